/*
 * Returns the aircraft to its start by one of two routes. PutBack does it at once, while
 * CrashAndComeBack switches the aircraft off and sets a time at which OnUpdate calls PutBack. A
 * negative time means that no return is pending.
 */
#include "content/range/RangeRespawn.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "game/fighter/FighterCameraSystem.h"
#include "game/fighter/FighterLifeSystem.h"

namespace content {

void RangeRespawn::PutBack() {
    // Cleared before anything else, so a return by the other route cancels a pending one, and a
    // missing aircraft is not retried on every update.
    m_ComeBackAt = -1;
    sf::SceneObject* root = aircraft.get();
    if (!root) return;
    // Switched off and on again, every system starts afresh where the aircraft reappears.
    root->SetActive(false);
    root->transform().SetPositionAndRotation(spawnPosition, spawnRotation);
    if (auto* body = root->GetComponent<sf::RigidBody>()) {
        body->SetPosition(spawnPosition);
        body->SetRotation(spawnRotation);
        body->SetVelocity(sf::Vec3(0));
        body->SetAngularVelocity(sf::Vec3(0));
    }
    // The camera rig has a transform of its own to move; left alone, it would start from where the
    // aircraft was lost.
    if (auto* camera = root->GetComponent<game::FighterCameraSystem>()) {
        if (sf::Transform* rig = camera->cameraRig.get()) rig->SetPositionAndRotation(spawnPosition, spawnRotation);
    }
    root->SetActive(true);
    // Life is refilled only after the root is on again, following whatever the systems do as they
    // wake.
    if (auto* life = root->GetComponent<game::FighterLifeSystem>()) {
        life->SetLife(life->lifeMax);
        life->Setm_DeathEventLock();
    }
}

void RangeRespawn::CrashAndComeBack() {
    // A further crash during the wait is ignored and does not lengthen the pause.
    if (waitingAfterCrash()) return;
    m_ComeBackAt = world().gameTime() + crashPause;
    sf::Log::Info("Crashed: a new aircraft arrives in {0} s", crashPause);
    if (sf::SceneObject* root = aircraft.get()) root->SetActive(false);
}

void RangeRespawn::OnUpdate() {
    if (waitingAfterCrash() && world().gameTime() >= m_ComeBackAt) PutBack();
}

}  // namespace content
