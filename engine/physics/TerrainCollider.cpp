#include "engine/physics/TerrainCollider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/core/Log.h"
#include "engine/physics/HeightFieldRay.h"

namespace sf {
namespace {

// What a built terrain shape reads: the field, and its height range found once.
struct TerrainShapeData {
    std::shared_ptr<const HeightField> field;
    float lowest = 0, highest = 0;
};

}  // namespace

void TerrainCollider::SetHeightField(std::shared_ptr<const HeightField> field) {
    m_Field = std::move(field);
    ShapeChanged();
}

// Bullet centres a height field on its bounding box; the shape's origin goes there.
Vec3 TerrainCollider::ShapeOrigin() const {
    auto* data = static_cast<const TerrainShapeData*>(shapeData().get());
    if (!data) return center();
    const float middle = 0.5f * (data->lowest + data->highest);
    return center() + Vec3(0.5f * data->field->sizeX, middle, 0.5f * data->field->sizeZ);
}

bool TerrainCollider::RaycastSegment(const Vec3& from, const Vec3& to, float& fraction, Vec3& normal) const {
    auto* data = static_cast<const TerrainShapeData*>(shapeData().get());
    if (!data) return false;
    const Transform& t = transform();
    // The field's frame: its corner at the object's origin (moved by `center`), its scale.
    const Vec3 a = t.InverseTransformPoint(from) - center();
    const Vec3 b = t.InverseTransformPoint(to) - center();
    auto hit = RaycastHeightField(*data->field, data->lowest, data->highest, a, b);
    if (!hit) return false;
    fraction = hit->fraction;
    normal = math::Normalized(t.rotation() * (hit->normal / t.lossyScale()));
    if (glm::dot(normal, to - from) > 0) normal = -normal;  // facing the ray, as Bullet's hits do
    return true;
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
    auto data = std::make_shared<TerrainShapeData>();
    data->field = m_Field;
    data->lowest = field->minHeight();
    data->highest = field->maxHeight();
    auto shape = std::make_unique<btHeightfieldTerrainShape>(field->samplesX, field->samplesZ, field->heights.data(),
                                                             data->lowest, data->highest, 1, true);
    shape->setLocalScaling(btVector3(field->spacingX() * scale.x, scale.y, field->spacingZ() * scale.z));
    shape->buildAccelerator();
    built.shape = std::move(shape);
    built.data = std::move(data);
    return built;
}

}  // namespace sf
