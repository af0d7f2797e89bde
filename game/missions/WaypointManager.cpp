/*
 * Each frame first tests for arrival, then either announces the route's end or steers and moves.
 */
#include "game/missions/WaypointManager.h"

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StateDigest.h"
#include "engine/core/World.h"
#include "game/core/EventManager.h"

namespace game {

void WaypointManager::OnEnabled() {
    if (!instance) instance = this;
}

void WaypointManager::OnUpdate() {
    const int count = static_cast<int>(waypointArr.size());
    if (count == 0) return;  // a route needs a point; levels configure at least one
    // Both fields are public, so an index past a shortened list restarts the route.
    if (currentWP >= count) currentWP = 0;
    sf::Transform& self = transform();
    if (const sf::SceneObject* point = waypointArr[currentWP].get()) {
        if (sf::math::Distance(self.position(), point->transform().position()) < kArrivalDistance) ++currentWP;
    }
    if (currentWP >= count) {
        // Tank_Manager checks this flag and compares the number with currentWP, so the reset to 0
        // must follow the call. A four-point route announces 4.
        m_Announcing = true;
        EventManager::CurrentWayPointHandler(currentWP);
        m_Announcing = false;
        currentWP = 0;
        return;
    }
    const sf::SceneObject* point = waypointArr[currentWP].get();
    if (!point) return;
    const float dt = world().frameTime();
    const sf::Vec3 toPoint = point->transform().position() - self.position();
    if (glm::length(toPoint) > sf::math::Epsilon) {
        // At rotSpeed 10 and a 0.02 s frame, this closes a fifth of the remaining angle.
        self.SetRotation(sf::math::Slerp(self.rotation(), sf::math::LookRotation(toPoint), rotSpeed * dt));
    }
    self.Translate(sf::math::Forward * (speed * dt));
}

void WaypointManager::AddToDigest(sf::StateDigest& digest) const { digest.Add(currentWP); }

}  // namespace game
