/*
 * Keeps geometry in step with what is derived from it. Changes through EditData() or the
 * DynamicMesh builders raise a version, to be compared with the one stored in gpu, while bounds
 * wait until they are next asked for. Both destructors free their GL objects through one helper.
 */
#include "engine/render/Mesh.h"

#include "engine/render/Gl.h"
#include "engine/render/GlContext.h"

namespace sf {
namespace {
template <class G>
void ReleaseBuffers(G& g) {
    // GL names belong to the context that made them; under another, the same number could be a
    // different object, so they are then only forgotten.
    if (g.context && g.context == gl::CurrentContext()) {
        if (g.vao) glDeleteVertexArrays(1, &g.vao);
        if (g.vbo) glDeleteBuffers(1, &g.vbo);
        if (g.ibo) glDeleteBuffers(1, &g.ibo);
    }
    g = G{};
}
}  // namespace

Mesh::Mesh(MeshData data, std::string name) : m_Data(std::move(data)), m_Name(std::move(name)) {}

Mesh::~Mesh() { ReleaseBuffers(gpu); }

MeshData& Mesh::EditData() {
    // Marked before the caller writes, so call EditData() again for each round of edits: a
    // bounds() call in between caches the box as it was then.
    ++m_Version;
    m_BoundsDirty = true;
    return m_Data;
}

const Bounds& Mesh::bounds() const {
    if (m_BoundsDirty) {
        m_Bounds = m_Data.ComputeBounds();
        m_BoundsDirty = false;
    }
    return m_Bounds;
}

SubMesh Mesh::subMesh(int i) const {
    if (m_SubMeshes.empty()) return {0, static_cast<std::uint32_t>(m_Data.indices.size())};
    return m_SubMeshes[static_cast<std::size_t>(i)];
}

DynamicMesh::~DynamicMesh() { ReleaseBuffers(gpu); }

void DynamicMesh::Clear() {
    vertices.clear();
    indices.clear();
    ++m_Version;
}

void DynamicMesh::AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, Color color, Vec4 uv) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    // a top-left, b top-right, c bottom-right, d bottom-left of the picture.
    vertices.push_back({a, {uv.x, uv.y}, color});
    vertices.push_back({b, {uv.x + uv.z, uv.y}, color});
    vertices.push_back({c, {uv.x + uv.z, uv.y + uv.w}, color});
    vertices.push_back({d, {uv.x, uv.y + uv.w}, color});
    // With 4 vertices already present this adds 4, 5, 6 and 4, 6, 7, sharing the a-c diagonal.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    ++m_Version;
}

void DynamicMesh::AddTriangle(const DynamicVertex& a, const DynamicVertex& b, const DynamicVertex& c) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    for (std::uint32_t i : {0u, 1u, 2u}) indices.push_back(base + i);
    ++m_Version;
}

}  // namespace sf
