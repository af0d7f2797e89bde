/*
 * Asks the world to destroy this object on contact with one tagged Tank, and ignores every other
 * contact.
 */
#include "game/weapons/BulletCollision.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"

namespace game {

void BulletCollision::OnCollisionBegin(const sf::Collision& collision) {
    if (!collision.object || !collision.object->CompareTag("Tank")) return;
    sf::Log::Info("Enter Tank collision ...");
    world().Destroy(&object());
}

}  // namespace game
