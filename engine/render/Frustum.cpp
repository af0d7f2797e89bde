/*
 * Extracts clip planes from a matrix and tests points and boxes against them, stopping at the
 * first plane that has the shape outside.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace sf {

Frustum Frustum::FromMatrix(const Mat4& m) {
    // Rows of the matrix (glm is column-major: m[column][row]).
    auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    Frustum f;
    // Clip space keeps x >= -w, which is dot(r3 + r0, point) >= 0; the other five planes follow
    // likewise.
    f.planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (Vec4& p : f.planes) {
        const float len = glm::length(Vec3(p));
        if (len > 0) p /= len;
    }
    return f;
}

bool Frustum::Contains(const Vec3& point) const {
    for (const Vec4& p : planes) {
        if (glm::dot(Vec3(p), point) + p.w < 0) return false;
    }
    return true;
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Vec4& p : planes) {
        const Vec3 n(p);
        // Distance of the box's centre, less how far the box reaches towards the plane.
        const float reach = box.extents.x * std::fabs(n.x) + box.extents.y * std::fabs(n.y) + box.extents.z * std::fabs(n.z);
        if (glm::dot(n, box.center) + p.w + reach < 0) return false;
    }
    return true;
}

Bounds TransformBounds(const Bounds& box, const Mat4& m) {
    const Vec3 center = Vec3(m * Vec4(box.center, 1.0f));
    Vec3 extents(0);
    for (int axis = 0; axis < 3; ++axis) {
        // Absolute values add up each axis's reach whatever its sign: extents (2, 1, 1) turned 90
        // degrees about z become (1, 2, 1).
        for (int k = 0; k < 3; ++k) extents[axis] += std::fabs(m[k][axis]) * box.extents[k];
    }
    return {center, extents};
}

}  // namespace sf
