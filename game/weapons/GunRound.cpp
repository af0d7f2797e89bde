/*
 * Fires one round by picking a single random pose at the muzzle and spawning both the flash and
 * the bullet there. Either pool may be absent without stopping the other.
 */
#include "game/weapons/GunRound.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/core/Pool.h"
#include "game/weapons/Bullet.h"

namespace game {

void FireGunRound(sf::Transform* muzzle, const sf::Transform& fallback, float spread, Pool* flashes, Pool* bullets,
                  sf::SceneObject& shooter, const sf::Vec3& shooterVelocity) {
    const sf::Transform& from = muzzle ? *muzzle : fallback;
    // The two offsets are independent and in the muzzle's local space, so a spread of 0.1 fills a
    // square 0.2 wide. Only the starting point varies; the direction stays the muzzle's.
    const float x = sf::Random::Range(-spread, spread);
    const float y = sf::Random::Range(-spread, spread);
    const sf::Vec3 position = from.TransformPoint(sf::Vec3(x, y, 0));
    const sf::Quat rotation = from.rotation();
    if (flashes) {
        if (sf::SceneObject* flash = flashes->SpawnGameObjectPoolItem(position, rotation); flash && muzzle)
            flash->transform().SetParent(muzzle);
    }
    if (bullets) {
        if (sf::SceneObject* round = bullets->SpawnGameObjectPoolItem(position, rotation)) {
            if (Bullet* bullet = round->GetComponent<Bullet>()) bullet->OpenFire(&shooter, shooterVelocity);
        }
    }
}

void ReserveMuzzleFlashes(sf::Transform* muzzle) {
    // A flash outlives a few rounds of a fast gun.
    constexpr std::size_t kFlashesAtOnce = 4;
    if (muzzle) muzzle->ReserveChildren(kFlashesAtOnce);
}

}  // namespace game
