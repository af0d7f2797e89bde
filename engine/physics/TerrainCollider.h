// The ground of a battle: a height field, with its corner at the object's origin, so that
// heights along the collider match HeightField::SampleHeight at the same x and z.
#pragma once

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/terrain/HeightField.h"

namespace sf {

class TerrainCollider : public Collider {
public:
    const std::shared_ptr<const HeightField>& heightField() const { return m_Field; }
    // The field is shared, not copied; it must not change while the collider uses it.
    void SetHeightField(std::shared_ptr<const HeightField> field);

protected:
    BuiltShape BuildShape(const Vec3& scale) const override;
    bool StandsAlone() const override { return true; }
    Vec3 ShapeOrigin() const override;
    bool CastsOwnRays() const override { return true; }
    bool RaycastSegment(const Vec3& from, const Vec3& to, float& fraction, Vec3& normal) const override;

private:
    std::shared_ptr<const HeightField> m_Field;
};

}  // namespace sf
