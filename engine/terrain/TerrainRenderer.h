// Draws a height field as chunks chosen per camera by how wrong they would look on screen
// (see TerrainQuadtree): chunks whose height error would show more than `pixelError` pixels
// are split, up to `triangleBudget`; chunks out of view are not drawn. A chunk hangs a skirt
// from each edge it shares with a chunk of other detail, so those seams show no gaps; beside
// a chunk of its own detail the two edges are the same points and need none. Chunk
// meshes live in a pool made when the field is first drawn: a chunk coming into view
// refills the slot seen longest ago, so a frame allocates nothing. The field's corner (0, 0)
// sits at the object's position (rotation and scale are not applied).
// The material colours by height and slope; the default is the built-in "Terrain" shader
// ("_LowColor", "_HighColor", "_SlopeColor", "_SnowColor", "_HeightLow", "_HeightHigh",
// "_SnowHeight", "_SlopeStart").
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/terrain/HeightField.h"
#include "engine/terrain/TerrainQuadtree.h"

namespace sf {

class TerrainRenderer : public Component, public RenderSource {
public:
    TerrainRenderer() = default;
    TerrainRenderer(const TerrainRenderer& other);

    std::shared_ptr<const HeightField> heightField;
    MaterialPtr material;
    int chunkCells = 16;        // cells along a chunk's side, at every level of detail
    float pixelError = 2.0f;    // the height error a chunk may show on screen, in pixels
    int triangleBudget = 24000;  // a camera's terrain triangles at most (skirts included)

    // After editing the field's heights: drop the chunks made from the old ones.
    void Rebuild();
    // The chunks drawn for the last camera, and their triangles.
    int lastChunkCount() const { return m_LastChunks; }
    const std::vector<int>& lastChunks() const { return m_Selected; }
    std::uint64_t lastTriangleCount() const { return m_LastTriangles; }
    const TerrainQuadtree& quadtree() const { return m_Tree; }

    // The mesh of one chunk of the quadtree (filled into a pool slot when not there).
    const Mesh& ChunkMesh(int nodeId) { return Chunk(nodeId); }
    // Triangles a chunk draws at most, all four skirts included.
    std::uint64_t chunkTriangles() const;
    // The sides (bit k: TerrainQuadtree side k) a chunk hung skirts from for the last camera.
    unsigned skirtSides(int nodeId) const;
    // Chunk meshes kept; and how often one had to be filled since the pool was made.
    int poolSize() const { return static_cast<int>(m_Pool.size()); }
    std::uint64_t chunkFills() const { return m_Fills; }

    // Height of the ground under a world point (the field's own sampling), for placing things.
    float SampleHeight(const Vec3& world) const;

    int renderLayer() const override;
    void PrepareFrame() override;
    void CollectDraws(const RenderView& view, DrawList& out) override;
    float GroundBelow(const RenderView& view) const override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    const Mesh& Chunk(int id);
    int maxChunks() const;
    void MakePool();
    void Fill(Mesh& mesh, int id);
    unsigned SidesToSkirt(int id) const;
    void AddChunk(DrawList& out, const Mesh& chunk, const Mat4& model, unsigned sides);

    TerrainQuadtree m_Tree;
    const HeightField* m_BuiltFrom = nullptr;
    int m_BuiltCells = 0;
    int m_BuiltBudget = 0;
    std::vector<std::unique_ptr<Mesh>> m_Pool;
    std::vector<int> m_SlotNode;              // the node each slot holds, or -1
    std::vector<std::uint64_t> m_SlotSeen;    // the frame each slot was last drawn in
    std::vector<int> m_NodeSlot;              // the slot holding each node, or -1
    std::vector<std::uint32_t> m_Ring;        // the border vertices the skirt hangs from
    std::uint64_t m_Frame = 0;
    std::uint64_t m_Fills = 0;
    std::vector<int> m_Selected;
    std::vector<std::uint32_t> m_NodeChosen;  // the selection each node was last chosen in
    std::vector<std::uint8_t> m_NodeSides;    // the sides skirted when it was
    std::uint32_t m_Selection = 0;
    int m_LastChunks = 0;
    std::uint64_t m_LastTriangles = 0;
};

}  // namespace sf
