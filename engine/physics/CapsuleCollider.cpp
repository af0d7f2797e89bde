/*
 * Builds a Bullet capsule from radius, end-to-end height and axis; the setters clamp negative
 * sizes to zero and go through ShapeChanged so that a simulated collider is rebuilt.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace sf {

void CapsuleCollider::SetRadius(float radius) {
    m_Radius = std::max(radius, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    m_Height = std::max(height, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Direction axis) {
    m_Direction = axis;
    ShapeChanged();
}

Collider::BuiltShape CapsuleCollider::BuildShape(const Vec3& scale) const {
    const int along = static_cast<int>(m_Direction);
    // The larger cross scale wins, since a capsule stays round. For Y (1) the other axes are 2 and
    // 0, so scale (1, 2, 3) gives 3.
    const float across = std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
    const float r = std::max(m_Radius * across, 1e-4f);
    // A capsule shorter than its two end caps is a ball.
    const float cylinder = std::max(m_Height * scale[along] - 2.0f * r, 0.0f);
    BuiltShape built;
    switch (m_Direction) {
        case Direction::X: built.shape = std::make_unique<btCapsuleShapeX>(r, cylinder); break;
        case Direction::Y: built.shape = std::make_unique<btCapsuleShape>(r, cylinder); break;
        case Direction::Z: built.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder); break;
    }
    // The two caps make one whole ball: radius 0.5 and height 2 leave a cylinder of 1, so about
    // 0.785 + 0.524 = 1.309.
    built.volume = math::Pi * r * r * cylinder + 4.0f / 3.0f * math::Pi * r * r * r;
    return built;
}

}  // namespace sf
