// The six planes of a camera's view volume, for culling bounds before they are drawn.
#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/render/MeshData.h"

namespace sf {

class Frustum {
public:
    Frustum() = default;
    // From a view-projection matrix whose clip volume is GL's (-w..w on every axis).
    static Frustum FromMatrix(const Mat4& viewProjection);

    bool Contains(const Vec3& point) const;
    // False only when the box lies wholly outside one plane (may keep a few that are out).
    bool Intersects(const Bounds& box) const;

    // a, b, c, d with a*x + b*y + c*z + d >= 0 inside; (a, b, c) has unit length.
    std::array<Vec4, 6> planes{};
};

// The axis-aligned box around a box moved by a matrix.
Bounds TransformBounds(const Bounds& box, const Mat4& matrix);

}  // namespace sf
