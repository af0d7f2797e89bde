// Geometry the renderer draws: a MeshData with its bounds and sub-meshes (index ranges, one
// material each), and the GPU copy the renderer makes on first draw and remakes after
// EditData(). Texture coordinates: (0, 0) is the top-left of the picture.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/MeshData.h"

namespace sf {

struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class Mesh {
public:
    explicit Mesh(MeshData data, std::string name = {});
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::string& name() const { return m_Name; }
    const MeshData& data() const { return m_Data; }
    // Change the geometry; bounds and the GPU copy follow.
    MeshData& EditData();
    const Bounds& bounds() const;

    // Index ranges drawn with the renderer's materials in order; none means one range of
    // all indices.
    void SetSubMeshes(std::vector<SubMesh> submeshes) { m_SubMeshes = std::move(submeshes); }
    int subMeshCount() const { return m_SubMeshes.empty() ? 1 : static_cast<int>(m_SubMeshes.size()); }
    SubMesh subMesh(int i) const;

    std::uint64_t version() const { return m_Version; }

    // The renderer's GPU copy.
    struct Gpu {
        std::uint32_t vao = 0, vbo = 0, ibo = 0, context = 0;
        std::uint64_t version = 0;
        bool shortIndices = false;
        std::size_t vboBytes = 0, iboBytes = 0;  // refilled in place while the sizes hold
    };
    mutable Gpu gpu;

private:
    MeshData m_Data;
    std::string m_Name;
    std::vector<SubMesh> m_SubMeshes;
    mutable Bounds m_Bounds;
    mutable bool m_BoundsDirty = true;
    std::uint64_t m_Version = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

// Geometry rebuilt every frame by its owner (particles, trails, UI): positions, texture
// coordinates and colours; streamed to the GPU when drawn after a change.
struct DynamicVertex {
    Vec3 position{0};
    Vec2 uv{0};
    Color color{1, 1, 1, 1};
};

class DynamicMesh {
public:
    DynamicMesh() = default;
    ~DynamicMesh();
    DynamicMesh(const DynamicMesh&) : DynamicMesh() {}  // a copy starts empty
    DynamicMesh& operator=(const DynamicMesh&) = delete;

    std::vector<DynamicVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle, clockwise seen from the front

    // Empties both lists (keeping their memory) and marks the mesh changed.
    void Clear();
    // Marks the mesh changed after writing the lists directly.
    void MarkChanged() { ++m_Version; }
    // A quad a-b-c-d in clockwise order seen from its front; uv rect x, y, w, h (y from the top).
    void AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, Color color,
                 Vec4 uvRect = {0, 0, 1, 1});
    void AddTriangle(const DynamicVertex& a, const DynamicVertex& b, const DynamicVertex& c);
    std::size_t triangleCount() const { return indices.size() / 3; }
    std::uint64_t version() const { return m_Version; }

    struct Gpu {
        std::uint32_t vao = 0, vbo = 0, ibo = 0, context = 0;
        std::uint64_t version = 0;
        std::size_t vboBytes = 0, iboBytes = 0;
    };
    mutable Gpu gpu;

private:
    std::uint64_t m_Version = 1;
};

}  // namespace sf
