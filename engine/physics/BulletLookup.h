// From what Bullet reports back to the collider it stands for.
#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include "engine/physics/PhysicsActor.h"

namespace sf::bullet {

// A contact side: a compound child or a convex shape carries its collider itself; a triangle
// of a mesh or terrain leads back through its object.
inline Collider* ColliderOf(const btCollisionObjectWrapper* side) {
    if (auto* c = static_cast<Collider*>(side->getCollisionShape()->getUserPointer())) return c;
    auto* actor = static_cast<const PhysicsActor*>(side->getCollisionObject()->getUserPointer());
    return actor ? actor->collider : nullptr;
}

// A query hit on an object; `part` is the compound child index for a body's compound.
inline Collider* ColliderOf(const btCollisionObject* object, int part) {
    auto* actor = static_cast<const PhysicsActor*>(object->getUserPointer());
    if (!actor) return nullptr;
    if (actor->collider) return actor->collider;
    auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
    if (part < 0 || part >= compound->getNumChildShapes()) return nullptr;
    return static_cast<Collider*>(compound->getChildShape(part)->getUserPointer());
}

}  // namespace sf::bullet
