// A box, `size` metres along the object's axes, centred on `center`.
#pragma once

#include "engine/physics/Collider.h"

namespace sf {

class BoxCollider : public Collider {
public:
    const Vec3& size() const { return m_Size; }
    void SetSize(const Vec3& size);

protected:
    BuiltShape BuildShape(const Vec3& scale) const override;

private:
    Vec3 m_Size{1};
};

}  // namespace sf
