/*
 * Adds or removes the aircraft's rigid body and keeps fighterRigi in step with it.
 */
#include "game/fighter/FighterRigidbodyHandler.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace game {

void FighterRigidbodyHandler::SetRigidbodyData() {
    sf::RigidBody* body = GetComponent<sf::RigidBody>();
    // An existing body is reused and given the settings again, so repeated calls do not stack
    // bodies.
    if (!body) body = object().AddComponent<sf::RigidBody>();
    fighterRigi = body;
    if (!body) return;
    body->SetMass(1000);
    body->SetDrag(10);
    body->SetAngularDrag(10);
    body->SetInterpolation(sf::Interpolation::Extrapolate);
    body->SetCollisionDetection(sf::CollisionDetection::Continuous);
}

void FighterRigidbodyHandler::RemoveRigidBody() {
    if (auto* body = GetComponent<sf::RigidBody>()) world().DestroyImmediate(body);
    // Cleared even if no body was found.
    fighterRigi = nullptr;
}

}  // namespace game
