// A mesh in memory, as content builds it and the renderer uploads it: triangles over shared
// vertices with normals, texture coordinates and vertex colours.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace sf {

struct Bounds {
    Vec3 center{0};
    Vec3 extents{0};  // half size
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    void Encapsulate(const Vec3& p);
    bool Contains(const Vec3& p) const;
};

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;       // empty, or one per position
    std::vector<Vec2> uvs;           // empty, or one per position
    std::vector<Color> colors;       // empty, or one per position
    std::vector<std::uint32_t> indices;  // three per triangle, clockwise seen from the front

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    Bounds ComputeBounds() const;
    // Smooth normals from the triangles (area-weighted).
    void RecalculateNormals();
    // Appends another mesh, moved by a transform.
    void Append(const MeshData& other, const Mat4& transform = Mat4(1.0f));
};

}  // namespace sf
