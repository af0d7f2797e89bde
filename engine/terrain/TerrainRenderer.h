// Draws a height field as chunks chosen per camera by distance (see TerrainQuadtree): near
// chunks fine, far chunks coarse, chunks out of view not at all. Each chunk hangs a skirt
// from its edges so the seams between chunks of different detail show no gaps. The field's
// corner (0, 0) sits at the object's position (rotation and scale are not applied).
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
    float lodDistance = 2.0f;   // a chunk splits while the camera is nearer than this many chunk sizes

    // After editing the field's heights: drop the chunks made from the old ones.
    void Rebuild();
    // The chunks drawn for the last camera, and their triangles.
    int lastChunkCount() const { return m_LastChunks; }
    std::uint64_t lastTriangleCount() const { return m_LastTriangles; }
    const TerrainQuadtree& quadtree() const { return m_Tree; }

    // The mesh of one chunk of the quadtree (made on first use).
    const Mesh& ChunkMesh(int nodeId) { return Chunk(nodeId); }

    // Height of the ground under a world point (the field's own sampling), for placing things.
    float SampleHeight(const Vec3& world) const;

    int renderLayer() const override;
    void PrepareFrame() override;
    void CollectDraws(const RenderView& view, DrawList& out) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    const Mesh& Chunk(int id);

    TerrainQuadtree m_Tree;
    const HeightField* m_BuiltFrom = nullptr;
    int m_BuiltCells = 0;
    std::vector<std::unique_ptr<Mesh>> m_Chunks;
    std::vector<int> m_Selected;
    int m_LastChunks = 0;
    std::uint64_t m_LastTriangles = 0;
};

}  // namespace sf
