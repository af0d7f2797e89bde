/*
 * Each update shifts the object by kSpeed times the frame time, so its pace does not depend on the
 * frame rate, while collisions with objects tagged Bullet raise a count that goes into the state
 * digest.
 */
#include "game/missions/EnemyMover.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StateDigest.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"

namespace game {

void EnemyMover::OnUpdate() { transform().Translate(sf::math::Forward * (kSpeed * world().frameTime())); }

void EnemyMover::OnCollisionBegin(const sf::Collision& collision) {
    if (!collision.object || !collision.object->CompareTag("Bullet")) return;
    ++bulletTouchCount;
    sf::Log::Info("bullet touch - {0}", bulletTouchCount);
}

void EnemyMover::AddToDigest(sf::StateDigest& digest) const { digest.Add(bulletTouchCount); }

}  // namespace game
