// The result of a ray cast or a sphere cast, and how queries treat trigger colliders.
#pragma once

#include "engine/core/Math.h"

namespace sf {

class Collider;
class RigidBody;
class SceneObject;

enum class QueryTriggers {
    UseGlobal,  // as PhysicsWorld::queriesHitTriggers says (true unless changed)
    Ignore,
    Collide,
};

// Pointers are valid until something is destroyed; do not keep them across frames.
struct RayHit {
    Vec3 point{0};
    Vec3 normal{0};        // unit, facing the ray
    float distance = 0;    // from the origin along the ray
    Collider* collider = nullptr;
    SceneObject* object = nullptr;  // the collider's object
    RigidBody* body = nullptr;      // the collider's body; none for a static collider
};

}  // namespace sf
