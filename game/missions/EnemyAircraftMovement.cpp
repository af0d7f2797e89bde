#include "game/missions/EnemyAircraftMovement.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StateDigest.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"

namespace game {

void EnemyAircraftMovement::OnStarted() { aircraftRigidbody = GetComponent<sf::RigidBody>(); }

void EnemyAircraftMovement::OnUpdate() {
    sf::RigidBody* body = aircraftRigidbody.get();
    const int count = static_cast<int>(waypoints.size());
    if (!body || count == 0) return;
    if (currentWaypoint < 0 || currentWaypoint >= count) currentWaypoint = 0;
    const sf::SceneObject* point = waypoints[currentWaypoint].get();
    if (!point) return;
    // This frame still pulls toward the point just reached; the next one heads for the next.
    const sf::Vec3 d = point->transform().position() - transform().position();
    const float distance = glm::length(d);
    const bool arrived = distance < waypointRadius;
    // Kept short: within the string's own buffer, the lines allocate nothing each frame.
    sf::Log::Debug("arrived {0}", arrived);
    sf::Log::Debug("dist {0:.2f}", distance);
    if (arrived) currentWaypoint = (currentWaypoint + 1) % count;
    if (distance <= sf::math::Epsilon) return;
    body->AddForce(d / distance * speed);
    body->SetRotation(sf::math::Slerp(body->rotation(), sf::math::LookRotation(d), world().frameTime() * rotationSpeed));
}

void EnemyAircraftMovement::AddToDigest(sf::StateDigest& digest) const { digest.Add(currentWaypoint); }

}  // namespace game
