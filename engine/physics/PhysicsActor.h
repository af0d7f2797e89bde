// What one Bullet collision object stands for. A rigid body's solid colliders share one
// compound object; static colliders, triggers, meshes and terrains each stand alone. The
// collision object's user pointer points here, so filters and queries get back to us.
#pragma once

#include "engine/physics/LayerMask.h"

class btCollisionObject;

namespace sf {

class Collider;
class RigidBody;

struct PhysicsActor {
    RigidBody* body = nullptr;         // the body it moves with; none for a static collider
    Collider* collider = nullptr;      // the collider standing alone; none for a body's compound
    btCollisionObject* object = nullptr;
    LayerMask layers = 0;              // layers of the colliders in it
    LayerMask collidesWith = 0;        // layers those colliders may touch
    int queryIndex = -1;               // place in this step's contact pass, -1 when not tested
    bool ownRays = false;              // ray casts ask the collider, not Bullet
};

}  // namespace sf
