// Shorthands for game code: the physics of the current world.
//
//     if (auto hit = Physics::Raycast(from, direction, distance, m_HitMask, QueryTriggers::Ignore)) {
//         Explode(hit->point, hit->normal, *hit->object);
//     }
//
// Contacts come to components as OnCollisionBegin/Stay/End(const Collision&) and
// OnTriggerBegin/Stay/End(Collider& other), after each physics step.
#pragma once

#include <optional>
#include <vector>

#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayHit.h"

namespace sf {

// Forwards each call to the PhysicsWorld of whichever world is current at that moment, and keeps
// no state of its own. The default arguments here decide what a plain call sees: casts leave out
// the IgnoreRaycast layer, and triggers follow the world's global setting.
class Physics {
public:
    static constexpr float Infinity = PhysicsWorld::Infinity;

    // Dereferences the current world without a check, so there must be one before any call in this
    // class.
    static PhysicsWorld& Current();

    // The direction need not be of unit length, as the world normalizes it. A zero direction or a
    // distance that is not positive gives no hit.
    static std::optional<RayHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = Infinity,
                                         LayerMask mask = layers::DefaultRaycast,
                                         QueryTriggers triggers = QueryTriggers::UseGlobal) {
        return Current().Raycast(origin, direction, maxDistance, mask, triggers);
    }
    // Clears `hits` first, then fills it nearest first with at most one hit for each collider.
    // Returns how many there are.
    static std::size_t RaycastAll(const Vec3& origin, const Vec3& direction, std::vector<RayHit>& hits,
                                  float maxDistance = Infinity, LayerMask mask = layers::DefaultRaycast,
                                  QueryTriggers triggers = QueryTriggers::UseGlobal) {
        return Current().RaycastAll(origin, direction, hits, maxDistance, mask, triggers);
    }
    // Colliders the sphere already touches at its origin are not reported; OverlapSphere finds
    // those.
    static std::optional<RayHit> SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                            float maxDistance = Infinity, LayerMask mask = layers::DefaultRaycast,
                                            QueryTriggers triggers = QueryTriggers::UseGlobal) {
        return Current().SphereCast(origin, radius, direction, maxDistance, mask, triggers);
    }
    // Unlike the casts, this defaults to all layers, IgnoreRaycast included. `colliders` is
    // cleared first and comes back in no particular order.
    static std::size_t OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& colliders,
                                     LayerMask mask = layers::All, QueryTriggers triggers = QueryTriggers::UseGlobal) {
        return Current().OverlapSphere(center, radius, colliders, mask, triggers);
    }
    static void IgnoreLayerCollision(int a, int b, bool ignore = true) { Current().IgnoreLayerCollision(a, b, ignore); }
    static bool GetIgnoreLayerCollision(int a, int b) { return Current().GetIgnoreLayerCollision(a, b); }
    static Vec3 Gravity() { return Current().gravity(); }
    static void SetGravity(const Vec3& gravity) { Current().SetGravity(gravity); }
    static void SyncTransforms() { Current().SyncTransforms(); }
};

}  // namespace sf
