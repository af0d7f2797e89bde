// A capsule: a cylinder with half-ball ends, `height` metres long from end to end along
// one of the object's axes, `radius` metres thick.
#pragma once

#include "engine/physics/Collider.h"

namespace sf {

class CapsuleCollider : public Collider {
public:
    enum class Direction { X = 0, Y = 1, Z = 2 };  // the object's axis it lies along

    float radius() const { return m_Radius; }
    void SetRadius(float radius);
    float height() const { return m_Height; }
    void SetHeight(float height);
    Direction direction() const { return m_Direction; }
    void SetDirection(Direction axis);

protected:
    BuiltShape BuildShape(const Vec3& scale) const override;

private:
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    Direction m_Direction = Direction::Y;
};

}  // namespace sf
