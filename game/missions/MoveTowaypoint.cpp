/*
 * Moves the object straight at the current point each frame and turns its nose separately by a
 * limited step, so after a sharp corner it slides sideways until the nose catches up.
 */
#include "game/missions/MoveTowaypoint.h"

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StateDigest.h"
#include "engine/core/World.h"

namespace game {

void MoveTowaypoint::OnUpdate() {
    const int count = static_cast<int>(wayDots.size());
    if (count == 0) return;
    // An index outside the path falls back to the last point.
    if (index_ < 0 || index_ >= count) index_ = count - 1;
    const sf::SceneObject* dot = wayDots[index_].get();
    if (!dot) return;
    const float dt = world().frameTime();
    sf::Transform& self = transform();
    const sf::Vec3 target = dot->transform().position();
    // At 200 m/s a 0.02 s frame covers 4 m; MoveTowards stops on the point instead of passing it,
    // so the small arrival distance can be met.
    self.SetPosition(sf::math::MoveTowards(self.position(), target, speed * dt));
    const sf::Vec3 toTarget = target - self.position();
    if (glm::length(toTarget) > sf::math::Epsilon) {
        const sf::Vec3 facing = sf::math::RotateTowards(self.forward(), toTarget, kTurnRadiansPerSecond * dt, 0.1f);
        if (glm::length(facing) > sf::math::Epsilon) self.SetForward(facing);
    }
    if (sf::math::Distance(self.position(), target) >= kArrivalDistance) return;
    if (index_ + 1 < count) ++index_;
    else if (IsLoop) index_ = 0;
}

void MoveTowaypoint::AddToDigest(sf::StateDigest& digest) const { digest.Add(index_); }

}  // namespace game
