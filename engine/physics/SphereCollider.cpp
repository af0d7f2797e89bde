/*
 * Keeps a sphere's radius and turns it, with the object's scale, into a Bullet shape and its
 * volume.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace sf {

void SphereCollider::SetRadius(float radius) {
    m_Radius = std::max(radius, 0.0f);
    ShapeChanged();
}

Collider::BuiltShape SphereCollider::BuildShape(const Vec3& scale) const {
    // Radius 0.5 at scale (1, 3, 2) gives 1.5; a zero or negative product becomes 1e-4.
    const float r = std::max(m_Radius * std::max({scale.x, scale.y, scale.z}), 1e-4f);
    BuiltShape built;
    built.shape = std::make_unique<btSphereShape>(r);
    built.volume = 4.0f / 3.0f * math::Pi * r * r * r;
    return built;
}

}  // namespace sf
