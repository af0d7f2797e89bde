/*
 * Looks up the current world's physics afresh on every call.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"

namespace sf {

PhysicsWorld& Physics::Current() { return World::Current()->System<PhysicsWorld>(); }

}  // namespace sf
