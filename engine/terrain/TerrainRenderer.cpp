#include "engine/terrain/TerrainRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace sf {

TerrainRenderer::TerrainRenderer(const TerrainRenderer& other)
    : Component(other), RenderSource(), heightField(other.heightField), material(other.material),
      chunkCells(other.chunkCells), pixelError(other.pixelError), triangleBudget(other.triangleBudget) {}

void TerrainRenderer::OnEnabled() { world().System<Renderer>().AddSource(this); }
void TerrainRenderer::OnDisabled() { world().System<Renderer>().RemoveSource(this); }
int TerrainRenderer::renderLayer() const { return object().layer(); }

void TerrainRenderer::Rebuild() { m_BuiltFrom = nullptr; }

float TerrainRenderer::SampleHeight(const Vec3& world) const {
    if (!heightField) return 0.0f;
    const Vec3 local = world - transform().position();
    return heightField->SampleHeight(local.x, local.z) + transform().position().y;
}

std::uint64_t TerrainRenderer::chunkTriangles() const {
    const auto n = static_cast<std::uint64_t>(std::max(1, m_Tree.chunkCells()));
    return 2 * n * n + 8 * n;  // the grid, and a wall two triangles high round its border
}

int TerrainRenderer::maxChunks() const {
    return std::max(4, static_cast<int>(static_cast<std::uint64_t>(std::max(0, triangleBudget)) / chunkTriangles()));
}

void TerrainRenderer::PrepareFrame() {
    if (!material) material = Material::Create("Terrain", "terrain");
    if (!heightField) return;
    if (m_BuiltFrom != heightField.get() || m_BuiltCells != chunkCells) {
        m_Tree.Build(*heightField, chunkCells);
        m_BuiltFrom = heightField.get();
        m_BuiltCells = chunkCells;
        m_BuiltBudget = 0;
        m_Pool.clear();
    }
    if (m_BuiltBudget != triangleBudget) MakePool();
    ++m_Frame;
}

// Several cameras a frame (a map view beside the main one) and a turning view both find
// their chunks still in the pool; more than that and slots are refilled.
void TerrainRenderer::MakePool() {
    m_BuiltBudget = triangleBudget;
    // Never more chunks at once than the tree has: a budget beyond that means "all of them".
    const auto nodes = static_cast<std::size_t>(m_Tree.nodeCount());
    const std::size_t slots = std::min(static_cast<std::size_t>(maxChunks()) * 3, nodes);
    m_Selected.reserve(std::min(static_cast<std::size_t>(maxChunks()) + 4, nodes));
    m_NodeSlot.assign(static_cast<std::size_t>(m_Tree.nodeCount()), -1);
    m_NodeChosen.assign(static_cast<std::size_t>(m_Tree.nodeCount()), 0);
    m_NodeSides.assign(static_cast<std::size_t>(m_Tree.nodeCount()), 0);
    m_Selection = 0;
    m_SlotNode.assign(slots, -1);
    m_SlotSeen.assign(slots, 0);
    m_Pool.clear();
    m_Pool.reserve(slots);
    const int n = m_Tree.chunkCells();
    MeshData d;
    const std::size_t vertices = static_cast<std::size_t>(n + 1) * (n + 1) + 4 * static_cast<std::size_t>(n);
    d.positions.resize(vertices);
    d.normals.resize(vertices);
    d.uvs.resize(vertices);
    auto grid = [n](int i, int j) { return static_cast<std::uint32_t>(j * (n + 1) + i); };
    // Seen from above, (i, j) -> (i, j+1) -> (i+1, j+1) turns clockwise; the diagonal is
    // the one the height field's own sampling uses.
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const std::uint32_t a = grid(i, j), b = grid(i, j + 1), c = grid(i + 1, j), e = grid(i + 1, j + 1);
            d.indices.insert(d.indices.end(), {a, b, e, a, e, c});
        }
    }
    // The skirt: a copy of the border lowered by the skirt depth, joined to it by a wall
    // facing outwards. The border is walked so that each wall runs left to right seen from
    // outside: the near edge (z0) in +x, the right edge in +z, the far edge in -x, the left
    // edge in -z. Each side's wall follows the grid in that order, so a view draws the grid
    // and the sides it needs as a few ranges.
    std::vector<std::uint32_t> ring;
    for (int i = 0; i < n; ++i) ring.push_back(grid(i, 0));
    for (int j = 0; j < n; ++j) ring.push_back(grid(n, j));
    for (int i = n; i > 0; --i) ring.push_back(grid(i, n));
    for (int j = n; j > 0; --j) ring.push_back(grid(0, j));
    const auto firstSkirt = static_cast<std::uint32_t>((n + 1) * (n + 1));
    const auto count = static_cast<std::uint32_t>(ring.size());
    for (std::uint32_t k = 0; k < count; ++k) {
        const std::uint32_t k1 = (k + 1) % count;
        const std::uint32_t t0 = ring[k], t1 = ring[k1], b0 = firstSkirt + k, b1 = firstSkirt + k1;
        d.indices.insert(d.indices.end(), {t0, t1, b1, t0, b1, b0});
    }
    m_Ring = std::move(ring);
    for (std::size_t s = 0; s < slots; ++s) m_Pool.push_back(std::make_unique<Mesh>(d, "terrain chunk"));
}

void TerrainRenderer::CollectDraws(const RenderView& view, DrawList& out) {
    if (!heightField || !m_Tree.built() || !material || m_Pool.empty()) return;
    const Vec3 origin = transform().position();
    TerrainLodView lod;
    lod.camera = view.position - origin;
    lod.frustum = &view.frustum;
    lod.origin = origin;
    lod.pixelsPerMetre = 0.5f * static_cast<float>(std::max(1, view.pixelHeight)) * std::fabs(view.projection[1][1]);
    lod.orthographic = view.orthographic;
    lod.pixelError = std::max(pixelError, 0.01f);
    lod.maxChunks = maxChunks();
    m_Tree.Select(lod, m_Selected);
    const Mat4 model = math::TRS(origin, math::Identity, Vec3(1));
    m_LastTriangles = 0;
    if (++m_Selection == 0) {  // wrapped: older marks could pass for this selection's
        std::fill(m_NodeChosen.begin(), m_NodeChosen.end(), 0);
        m_Selection = 1;
    }
    for (int id : m_Selected) m_NodeChosen[static_cast<std::size_t>(id)] = m_Selection;
    for (int id : m_Selected) {
        const unsigned sides = SidesToSkirt(id);
        m_NodeSides[static_cast<std::size_t>(id)] = static_cast<std::uint8_t>(sides);
        AddChunk(out, Chunk(id), model, sides);
    }
    m_LastChunks = static_cast<int>(m_Selected.size());
}

unsigned TerrainRenderer::skirtSides(int nodeId) const {
    const auto i = static_cast<std::size_t>(nodeId);
    if (i >= m_NodeChosen.size() || m_NodeChosen[i] != m_Selection || m_Selection == 0) return 0;
    return m_NodeSides[i];
}

// A neighbour of the same level chosen too meets this chunk at the very same points; one
// wholly outside the field meets nothing. Any other neighbour is drawn coarser or finer (or
// is out of view, where a skirt costs little and shows nothing).
unsigned TerrainRenderer::SidesToSkirt(int id) const {
    unsigned sides = 0;
    for (int side = 0; side < TerrainQuadtree::kSides; ++side) {
        const int other = m_Tree.Neighbour(id, side);
        if (other < 0 || m_Tree.node(other).empty) continue;
        if (m_NodeChosen[static_cast<std::size_t>(other)] == m_Selection) continue;
        sides |= 1u << side;
    }
    return sides;
}

// The grid with the skirts that follow it unbroken in one range, then each further run of
// sides in one more.
void TerrainRenderer::AddChunk(DrawList& out, const Mesh& chunk, const Mat4& model, unsigned sides) {
    const auto n = static_cast<std::uint32_t>(m_Tree.chunkCells());
    const std::uint32_t grid = 6 * n * n, side = 6 * n;
    int first = 0;
    while (first < TerrainQuadtree::kSides && (sides >> first) & 1u) ++first;
    SubMesh range{0, grid + side * static_cast<std::uint32_t>(first)};
    out.Add(chunk, *material, model, range);
    m_LastTriangles += range.indexCount / 3;
    for (int a = first; a < TerrainQuadtree::kSides; ++a) {
        if (!((sides >> a) & 1u)) continue;
        int b = a;
        while (b + 1 < TerrainQuadtree::kSides && (sides >> (b + 1)) & 1u) ++b;
        range = {grid + side * static_cast<std::uint32_t>(a), side * static_cast<std::uint32_t>(b - a + 1)};
        out.Add(chunk, *material, model, range);
        m_LastTriangles += range.indexCount / 3;
        a = b;
    }
}

// A ray from the eye that drops to the field's lowest height before it leaves the field
// and before the far plane has crossed the drawn ground on the way (every chunk, coarse or
// fine, lies above that height): the sky behind it can never show.
float TerrainRenderer::GroundBelow(const RenderView& view) const {
    if (!heightField || !m_Tree.built() || !material || m_Pool.empty() || material->transparent() || !view.camera) return -2.0f;
    const Vec3 eye = view.position - transform().position();
    const float height = eye.y - m_Tree.node(0).minHeight;
    const float room = std::min({eye.x, heightField->sizeX - eye.x, eye.z, heightField->sizeZ - eye.z});
    const float far = view.camera->farClip;
    if (height <= 0 || room <= 0 || far <= height) return -2.0f;
    // Falling by `height` takes a ray of steepness s (the y of its unit direction) a length
    // of height / s, of which height * sqrt(1 - s^2) / s is across the ground.
    const float steepness = std::max(height / far, height / std::sqrt(height * height + room * room));
    return -std::min(1.0f, steepness * 1.01f + 0.005f);
}

const Mesh& TerrainRenderer::Chunk(int id) {
    if (m_Pool.empty()) MakePool();
    int& slot = m_NodeSlot[static_cast<std::size_t>(id)];
    if (slot < 0) {
        // The slot seen longest ago, but never one this frame still draws.
        int oldest = -1;
        for (std::size_t s = 0; s < m_Pool.size(); ++s) {
            if (m_SlotSeen[s] >= m_Frame && m_SlotNode[s] >= 0) continue;
            if (oldest < 0 || m_SlotSeen[s] < m_SlotSeen[static_cast<std::size_t>(oldest)]) oldest = static_cast<int>(s);
        }
        if (oldest < 0) {  // more chunks in one frame than the pool holds: grow it
            oldest = static_cast<int>(m_Pool.size());
            m_Pool.push_back(std::make_unique<Mesh>(m_Pool.front()->data(), "terrain chunk"));
            m_SlotNode.push_back(-1);
            m_SlotSeen.push_back(0);
        }
        const auto s = static_cast<std::size_t>(oldest);
        if (m_SlotNode[s] >= 0) m_NodeSlot[static_cast<std::size_t>(m_SlotNode[s])] = -1;
        m_SlotNode[s] = id;
        slot = oldest;
        Fill(*m_Pool[s], id);
    }
    m_SlotSeen[static_cast<std::size_t>(slot)] = m_Frame;
    return *m_Pool[static_cast<std::size_t>(slot)];
}

// The grid over the node, then the skirt under its border; the indices never change.
void TerrainRenderer::Fill(Mesh& mesh, int id) {
    ++m_Fills;
    const HeightField& field = *heightField;
    const TerrainQuadtree::Node& node = m_Tree.node(id);
    const int n = m_Tree.chunkCells();
    const float cell = node.size / static_cast<float>(n);
    // Points counted on the level's own grid: a neighbour of the same level works out its
    // shared edge to the same bits, so the two meet without a skirt.
    const int column = m_Tree.Column(id) * n, row = m_Tree.Row(id) * n;
    MeshData& d = mesh.EditData();
    std::size_t v = 0;
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i, ++v) {
            // Chunks past the field's far edges are cut at the edge.
            const float x = std::min(static_cast<float>(column + i) * cell, field.sizeX);
            const float z = std::min(static_cast<float>(row + j) * cell, field.sizeZ);
            const float h = field.SampleHeight(x, z);
            d.positions[v] = Vec3(x, h, z);
            d.normals[v] = field.SampleNormal(x, z);
            d.uvs[v] = Vec2(h, 0.0f);
        }
    }
    const float depth = m_Tree.skirtDepth(id);
    for (std::uint32_t top : m_Ring) {
        d.positions[v] = d.positions[top] - Vec3(0, depth, 0);
        d.normals[v] = d.normals[top];
        d.uvs[v] = d.uvs[top];  // coloured as the edge above it
        ++v;
    }
}

}  // namespace sf
