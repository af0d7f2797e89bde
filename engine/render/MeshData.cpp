/*
 * Computes boxes and normals for in-memory meshes and merges one mesh into another. Boxes are held
 * as centre and half size, so growing one goes through its corners and back. Indices are used
 * unchecked, so each must name an existing position.
 */
#include "engine/render/MeshData.h"

#include <cmath>

namespace sf {

void Bounds::Encapsulate(const Vec3& p) {
    // Both corners are taken before center changes, as each depends on it. A box from -1 to 1
    // given 3 spans -1 to 3: centre 1, extent 2.
    Vec3 lo = glm::min(min(), p), hi = glm::max(max(), p);
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
}

bool Bounds::Contains(const Vec3& p) const {
    Vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

Bounds MeshData::ComputeBounds() const {
    if (positions.empty()) return {};
    Vec3 lo = positions[0], hi = positions[0];
    for (const Vec3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void MeshData::RecalculateNormals() {
    normals.assign(positions.size(), Vec3(0));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec3& a = positions[indices[i]];
        const Vec3& b = positions[indices[i + 1]];
        const Vec3& c = positions[indices[i + 2]];
        // Clockwise front faces in a left-handed frame: cross(b - a, c - a) points out.
        Vec3 n = glm::cross(b - a, c - a);
        normals[indices[i]] += n;
        normals[indices[i + 1]] += n;
        normals[indices[i + 2]] += n;
    }
    for (Vec3& n : normals) n = math::Normalized(n);
}

void MeshData::Append(const MeshData& other, const Mat4& transform) {
    const auto base = static_cast<std::uint32_t>(positions.size());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling.
    const Mat3 normalMatrix = glm::transpose(glm::inverse(Mat3(transform)));
    // Read before the loop adds positions: an empty mesh takes on the other's normals, while one
    // with vertices but no normals stays without.
    const bool hadNormals = !normals.empty() || positions.empty();
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(math::TransformPoint(transform, other.positions[i]));
        if (!other.normals.empty() && hadNormals) normals.push_back(math::Normalized(normalMatrix * other.normals[i]));
        if (!other.uvs.empty()) uvs.push_back(other.uvs[i]);
        if (!other.colors.empty()) colors.push_back(other.colors[i]);
    }
    for (std::uint32_t idx : other.indices) indices.push_back(base + idx);
}

}  // namespace sf
