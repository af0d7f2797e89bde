// One round out of a gun's muzzle, the same for the player's gun and the AI's: a point spread
// at random across the muzzle's face, the muzzle flash hung on the muzzle so it moves with it,
// and a pooled bullet fired with the shooter's velocity.
#pragma once

#include "engine/core/Math.h"

namespace sf {
class SceneObject;
class Transform;
}  // namespace sf

namespace game {

class Pool;

// `muzzle` none fires from `fallback` (a muzzle destroyed with its part) and hangs no flash.
void FireGunRound(sf::Transform* muzzle, const sf::Transform& fallback, float spread, Pool* flashes, Pool* bullets,
                  sf::SceneObject& shooter, const sf::Vec3& shooterVelocity);

// Room on a muzzle for the flashes that hang on it at once, so that firing allocates nothing.
void ReserveMuzzleFlashes(sf::Transform* muzzle);

}  // namespace game
