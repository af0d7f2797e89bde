// What a contact handler is told about the other side of a touching pair.
#pragma once

#include <cstddef>
#include <span>

#include "engine/core/Math.h"

namespace sf {

class Collider;
class RigidBody;
class SceneObject;

struct Contact {
    Vec3 point{0};       // on the other collider's surface
    Vec3 normal{0};      // unit, pointing away from the other collider toward this one
    float separation = 0;  // negative while the two overlap
};

// Valid for the call it is passed to; keep Refs to anything needed later.
struct Collision {
    Collider* collider = nullptr;     // the other collider
    SceneObject* object = nullptr;    // the other collider's object
    RigidBody* body = nullptr;        // the other collider's body; none when it is static
    Collider* thisCollider = nullptr; // this side's collider (on this object or a child)
    // This side's velocity minus the other's: on a begin, as they were before the step that
    // brought them together (how hard they hit); afterwards, as they are now.
    Vec3 relativeVelocity{0};
    std::span<const Contact> contacts;  // empty on an end

    std::size_t contactCount() const { return contacts.size(); }
};

}  // namespace sf
