#include "engine/terrain/TerrainRenderer.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace sf {

TerrainRenderer::TerrainRenderer(const TerrainRenderer& other)
    : Component(other), RenderSource(), heightField(other.heightField), material(other.material),
      chunkCells(other.chunkCells), lodDistance(other.lodDistance) {}

void TerrainRenderer::OnEnabled() { world().System<Renderer>().AddSource(this); }
void TerrainRenderer::OnDisabled() { world().System<Renderer>().RemoveSource(this); }
int TerrainRenderer::renderLayer() const { return object().layer(); }

void TerrainRenderer::Rebuild() {
    m_BuiltFrom = nullptr;
    m_Chunks.clear();
}

float TerrainRenderer::SampleHeight(const Vec3& world) const {
    if (!heightField) return 0.0f;
    const Vec3 local = world - transform().position();
    return heightField->SampleHeight(local.x, local.z) + transform().position().y;
}

void TerrainRenderer::PrepareFrame() {
    if (!material) material = Material::Create("Terrain", "terrain");
    if (!heightField) return;
    if (m_BuiltFrom != heightField.get() || m_BuiltCells != chunkCells) {
        m_Tree.Build(*heightField, chunkCells);
        m_Chunks.clear();
        m_Chunks.resize(static_cast<std::size_t>(m_Tree.nodeCount()));
        m_BuiltFrom = heightField.get();
        m_BuiltCells = chunkCells;
    }
}

void TerrainRenderer::CollectDraws(const RenderView& view, DrawList& out) {
    if (!heightField || !m_Tree.built() || !material) return;
    const Vec3 origin = transform().position();
    m_Tree.Select(view.position - origin, &view.frustum, origin, lodDistance, m_Selected);
    const Mat4 model = math::TRS(origin, math::Identity, Vec3(1));
    m_LastTriangles = 0;
    for (int id : m_Selected) {
        const Mesh& chunk = Chunk(id);
        out.Add(chunk, *material, model);
        m_LastTriangles += chunk.data().triangleCount();
    }
    m_LastChunks = static_cast<int>(m_Selected.size());
}

// A chunk: an (n+1) x (n+1) grid over the node, then a skirt: a copy of the border lowered
// by the skirt depth, joined to it by a wall facing outwards.
const Mesh& TerrainRenderer::Chunk(int id) {
    auto& slot = m_Chunks[static_cast<std::size_t>(id)];
    if (slot) return *slot;
    const HeightField& field = *heightField;
    const TerrainQuadtree::Node& node = m_Tree.node(id);
    const int n = m_Tree.chunkCells();
    const float cell = node.size / static_cast<float>(n);
    MeshData d;
    const std::size_t gridVertices = static_cast<std::size_t>(n + 1) * (n + 1);
    d.positions.reserve(gridVertices + 4 * n);
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            // Chunks past the field's far edges are cut at the edge.
            const float x = std::min(node.x0 + cell * i, field.sizeX);
            const float z = std::min(node.z0 + cell * j, field.sizeZ);
            const float h = field.SampleHeight(x, z);
            d.positions.emplace_back(x, h, z);
            d.normals.push_back(field.SampleNormal(x, z));
            d.uvs.emplace_back(h, 0.0f);
        }
    }
    auto grid = [n](int i, int j) { return static_cast<std::uint32_t>(j * (n + 1) + i); };
    // Seen from above, (i, j) -> (i, j+1) -> (i+1, j+1) turns clockwise; the diagonal is
    // the one the height field's own sampling uses.
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const std::uint32_t a = grid(i, j), b = grid(i, j + 1), c = grid(i + 1, j), e = grid(i + 1, j + 1);
            d.indices.insert(d.indices.end(), {a, b, e, a, e, c});
        }
    }
    // The border, walked so that each wall runs left to right seen from outside: along the
    // near edge (z0) in +x, the right edge in +z, the far edge in -x, the left edge in -z.
    std::vector<std::uint32_t> ring;
    ring.reserve(static_cast<std::size_t>(4 * n + 1));
    for (int i = 0; i < n; ++i) ring.push_back(grid(i, 0));
    for (int j = 0; j < n; ++j) ring.push_back(grid(n, j));
    for (int i = n; i > 0; --i) ring.push_back(grid(i, n));
    for (int j = n; j > 0; --j) ring.push_back(grid(0, j));
    const float depth = m_Tree.skirtDepth(id);
    const auto firstSkirt = static_cast<std::uint32_t>(d.positions.size());
    for (std::uint32_t top : ring) {
        d.positions.push_back(d.positions[top] - Vec3(0, depth, 0));
        d.normals.push_back(d.normals[top]);
        d.uvs.push_back(d.uvs[top]);  // coloured as the edge above it
    }
    const auto count = static_cast<std::uint32_t>(ring.size());
    for (std::uint32_t k = 0; k < count; ++k) {
        const std::uint32_t k1 = (k + 1) % count;
        const std::uint32_t t0 = ring[k], t1 = ring[k1], b0 = firstSkirt + k, b1 = firstSkirt + k1;
        d.indices.insert(d.indices.end(), {t0, t1, b1, t0, b1, b0});
    }
    slot = std::make_unique<Mesh>(std::move(d), "terrain chunk");
    return *slot;
}

}  // namespace sf
