/*
 * Alternates between walking to the current point and resting on it; the index already names the
 * next point while the unit rests.
 */
#include "game/missions/Patrol.h"

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StateDigest.h"
#include "engine/core/World.h"

namespace game {

void Patrol::OnUpdate() {
    const int count = static_cast<int>(waypoints.size());
    if (count == 0) return;  // levels configure at least one point
    const float dt = world().frameTime();
    if (_waiting) {
        // With a 1 s rest and 0.4 s frames the counter reads 0.4, 0.8, 1.2, so the third frame
        // ends the rest and walks on at once.
        _waitCounter += dt;
        if (_waitCounter < _waitTime) return;
        _waiting = false;
    }
    if (_currentWaypointIndex < 0 || _currentWaypointIndex >= count) _currentWaypointIndex = 0;
    const sf::SceneObject* point = waypoints[_currentWaypointIndex].get();
    if (!point) return;
    sf::Transform& self = transform();
    const sf::Vec3 target = point->transform().position();
    if (sf::math::Distance(self.position(), target) >= kArrivalDistance) {
        self.SetPosition(sf::math::MoveTowards(self.position(), target, _speed * dt));
        // A step that ends on the point leaves no direction to face; the next frame handles the
        // arrival.
        if (sf::math::Distance(self.position(), target) > sf::math::Epsilon) self.LookAt(target);
        return;
    }
    self.SetPosition(target);
    _waitCounter = 0;
    _waiting = true;
    // With three points, 2 is followed by 0; a single point follows itself, so the unit keeps
    // resting there.
    _currentWaypointIndex = (_currentWaypointIndex + 1) % count;
}

void Patrol::AddToDigest(sf::StateDigest& digest) const {
    digest.Add(_currentWaypointIndex);
    digest.Add(_waitCounter);
    digest.Add(_waiting);
}

}  // namespace game
