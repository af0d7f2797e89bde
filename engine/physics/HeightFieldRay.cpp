/*
 * Clips the segment to the box around the field, then walks the grid cells under it from near to
 * far and tests the two triangles of each cell whose heights it could meet. Clip limits, cell
 * borders and triangle crossings are all fractions of the original segment, so they compare
 * directly with each other. The first cell with a crossing ends the walk, since later cells lie
 * farther along.
 */
#include "engine/physics/HeightFieldRay.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sf {
namespace {

// Marks both a missed triangle and an axis the segment never moves along, so std::min picks the
// other candidate without a special case.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Segment parameter of the crossing with triangle (p0, p1, p2), double-sided; kInf if none.
float CrossTriangle(const Vec3& a, const Vec3& d, const Vec3& p0, const Vec3& p1, const Vec3& p2) {
    const Vec3 e1 = p1 - p0, e2 = p2 - p0;
    const Vec3 p = glm::cross(d, e2);
    const float det = glm::dot(e1, p);
    // A determinant near zero means the segment runs parallel to the triangle, and dividing by it
    // would give meaningless coordinates.
    if (std::fabs(det) < 1e-12f) return kInf;
    const float inv = 1.0f / det;
    const Vec3 s = a - p0;
    const float u = glm::dot(s, p) * inv;
    constexpr float edge = 1e-5f;  // rays along an edge hit one of its two triangles
    if (u < -edge || u > 1.0f + edge) return kInf;
    const Vec3 q = glm::cross(s, e1);
    const float v = glm::dot(d, q) * inv;
    if (v < -edge || u + v > 1.0f + edge) return kInf;
    const float t = glm::dot(e2, q) * inv;
    return t >= 0.0f && t <= 1.0f ? t : kInf;
}

// The part [t0, t1] of the segment inside the slab lo..hi along one axis.
bool ClipSlab(float start, float delta, float lo, float hi, float& t0, float& t1) {
    // With no movement along the axis the divisions below would give infinities or NaN. The
    // segment is then inside the slab for its whole length or not at all.
    if (delta == 0.0f) return start >= lo && start <= hi;
    float ta = (lo - start) / delta, tb = (hi - start) / delta;
    if (ta > tb) std::swap(ta, tb);
    // The limits only narrow, so calls for several axes leave the part inside all their slabs.
    // From -5 with delta 20, the slab 0..10 gives 0.25..0.75.
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    return t0 <= t1;
}

}  // namespace

std::optional<HeightFieldRayHit> RaycastHeightField(const HeightField& field, float lowest, float highest,
                                                    const Vec3& a, const Vec3& b) {
    const int cellsX = field.samplesX - 1, cellsZ = field.samplesZ - 1;
    if (cellsX < 1 || cellsZ < 1) return std::nullopt;
    const Vec3 d = b - a;
    float t0 = 0.0f, t1 = 1.0f;
    if (!ClipSlab(a.x, d.x, 0.0f, field.sizeX, t0, t1) || !ClipSlab(a.z, d.z, 0.0f, field.sizeZ, t0, t1) ||
        !ClipSlab(a.y, d.y, lowest, highest, t0, t1)) {
        return std::nullopt;
    }

    // Walk the cells the segment passes over, nearest first (a 2-D grid traversal).
    const float sx = field.spacingX(), sz = field.spacingZ();
    const float u0 = (a.x + d.x * t0) / sx, v0 = (a.z + d.z * t0) / sz;
    const float du = d.x / sx, dv = d.z / sz;
    // A start exactly on the far border floors to cellsX, one past the last cell, and rounding can
    // also land just outside. The clamp keeps the corner reads in range.
    int cx = std::clamp(static_cast<int>(std::floor(u0)), 0, cellsX - 1);
    int cz = std::clamp(static_cast<int>(std::floor(v0)), 0, cellsZ - 1);
    const int stepX = du > 0 ? 1 : -1, stepZ = dv > 0 ? 1 : -1;
    const float deltaX = du != 0 ? std::fabs(1.0f / du) : kInf;
    const float deltaZ = dv != 0 ? std::fabs(1.0f / dv) : kInf;
    // Fraction at which the next x border is crossed. With t0 = 0, u0 = 2.25 and du = 4 the border
    // is 3 and nextX is 0.1875; with du = -4 it is 2 and nextX is 0.0625.
    float nextX = du != 0 ? t0 + (static_cast<float>(cx + (du > 0 ? 1 : 0)) - u0) / du : kInf;
    float nextZ = dv != 0 ? t0 + (static_cast<float>(cz + (dv > 0 ? 1 : 0)) - v0) / dv : kInf;

    float enter = t0;
    while (true) {
        const float leave = std::min({nextX, nextZ, t1});
        const float h00 = field.at(cx, cz), h10 = field.at(cx + 1, cz);
        const float h01 = field.at(cx, cz + 1), h11 = field.at(cx + 1, cz + 1);
        const float ya = a.y + d.y * enter, yb = a.y + d.y * leave;
        // Only cells whose heights span the ray's height over them can be hit.
        if (std::min(ya, yb) <= std::max({h00, h10, h01, h11}) && std::max(ya, yb) >= std::min({h00, h10, h01, h11})) {
            const float x0 = static_cast<float>(cx) * sx, x1 = x0 + sx;
            const float z0 = static_cast<float>(cz) * sz, z1 = z0 + sz;
            const Vec3 p00(x0, h00, z0), p10(x1, h10, z0), p01(x0, h01, z1), p11(x1, h11, z1);
            const float ta = CrossTriangle(a, d, p00, p10, p11);  // the x >= z half
            const float tb = CrossTriangle(a, d, p00, p11, p01);
            if (ta != kInf || tb != kInf) {
                HeightFieldRayHit hit;
                hit.fraction = std::min(ta, tb);
                // The operand order differs between the halves so that both normals have a
                // positive y.
                hit.normal = ta <= tb ? glm::cross(p11 - p00, p10 - p00) : glm::cross(p01 - p00, p11 - p00);
                return hit;
            }
        }
        // The segment ends in this cell. A vertical segment has both borders at infinity, so it
        // leaves here after its single cell.
        if (leave >= t1) return std::nullopt;
        if (nextX < nextZ) {
            cx += stepX;
            enter = nextX;
            nextX += deltaX;
        } else {
            cz += stepZ;
            enter = nextZ;
            nextZ += deltaZ;
        }
        if (cx < 0 || cx >= cellsX || cz < 0 || cz >= cellsZ) return std::nullopt;
    }
}

}  // namespace sf
