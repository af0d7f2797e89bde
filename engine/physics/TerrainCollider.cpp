#include "engine/physics/TerrainCollider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/core/Log.h"

namespace sf {

void TerrainCollider::SetHeightField(std::shared_ptr<const HeightField> field) {
    m_Field = std::move(field);
    ShapeChanged();
}

// Bullet centres a height field on its bounding box; the shape's origin goes there.
Vec3 TerrainCollider::ShapeOrigin() const {
    if (!m_Field) return center();
    const float middle = 0.5f * (m_Field->minHeight() + m_Field->maxHeight());
    return center() + Vec3(0.5f * m_Field->sizeX, middle, 0.5f * m_Field->sizeZ);
}

Collider::BuiltShape TerrainCollider::BuildShape(const Vec3& scale) const {
    BuiltShape built;
    const HeightField* field = m_Field.get();
    if (!field || field->samplesX < 2 || field->samplesZ < 2 ||
        field->heights.size() != static_cast<std::size_t>(field->samplesX) * field->samplesZ) {
        Log::Warning("TerrainCollider on {0} has no usable height field and collides with nothing", name());
        return built;
    }
    // Quad edges flipped: each cell is split on its (0,0)-(1,1) diagonal, as HeightField
    // samples it and the terrain mesh draws it.
    auto shape = std::make_unique<btHeightfieldTerrainShape>(field->samplesX, field->samplesZ, field->heights.data(),
                                                             field->minHeight(), field->maxHeight(), 1, true);
    shape->setLocalScaling(btVector3(field->spacingX() * scale.x, scale.y, field->spacingZ() * scale.z));
    shape->buildAccelerator();
    built.shape = std::move(shape);
    built.data = m_Field;
    return built;
}

}  // namespace sf
