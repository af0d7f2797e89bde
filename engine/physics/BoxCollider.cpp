#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/physics/BulletConvert.h"

namespace sf {

void BoxCollider::SetSize(const Vec3& size) {
    m_Size = glm::abs(size);
    ShapeChanged();
}

Collider::BuiltShape BoxCollider::BuildShape(const Vec3& scale) const {
    const Vec3 half = glm::max(m_Size * scale * 0.5f, Vec3(1e-4f));
    BuiltShape built;
    auto box = std::make_unique<btBoxShape>(bullet::ToBt(half));
    // Bullet keeps the margin inside the box; a thin box needs a thinner one.
    box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    built.shape = std::move(box);
    built.volume = 8.0f * half.x * half.y * half.z;
    return built;
}

}  // namespace sf
