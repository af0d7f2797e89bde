// A ball of `radius` metres around `center`; scaled by the object's largest scale.
#pragma once

#include "engine/physics/Collider.h"

namespace sf {

class SphereCollider : public Collider {
public:
    float radius() const { return m_Radius; }
    void SetRadius(float radius);

protected:
    BuiltShape BuildShape(const Vec3& scale) const override;

private:
    float m_Radius = 0.5f;
};

}  // namespace sf
