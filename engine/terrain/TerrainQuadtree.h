// The level-of-detail tree over a height field: every node is a square chunk drawn with the
// same number of cells, so a node four times the area has a quarter of the detail. Each node
// knows how far (in metres, up or down) its coarse grid strays from the full field; Select()
// refines from the root, always splitting the chunk that looks most wrong on screen, until
// every chunk is within the pixel tolerance or the chunk budget is spent. Chunks outside the
// view are dropped.
#pragma once

#include <vector>

#include "engine/render/Frustum.h"
#include "engine/render/MeshData.h"
#include "engine/terrain/HeightField.h"

namespace sf {

// What the selection needs to know about the view, in the field's frame.
struct TerrainLodView {
    Vec3 camera{0};
    const Frustum* frustum = nullptr;  // in the world, where the field's corner sits at `origin`
    Vec3 origin{0};
    // Pixels one metre covers seen from one metre away (half the viewport's height in pixels
    // times the projection's vertical scale); with an orthographic view, pixels per metre.
    float pixelsPerMetre = 600;
    bool orthographic = false;
    float pixelError = 2;  // the largest height error a chunk may show, in pixels
    int maxChunks = 1 << 30;
};

class TerrainQuadtree {
public:
    struct Node {
        int level = 0;     // 0 is the root
        float x0 = 0, z0 = 0, size = 0;  // in the field's frame
        float minHeight = 0, maxHeight = 0;
        float error = 0;   // the most its grid's surface departs from the field's, metres
        float skirt = 0;   // how far its skirt hangs below its edges
        bool empty = true;  // wholly outside the field
    };

    void Build(const HeightField& field, int chunkCells);
    bool built() const { return !m_Nodes.empty(); }

    int levels() const { return m_Levels; }
    int chunkCells() const { return m_ChunkCells; }
    const Node& node(int id) const { return m_Nodes[static_cast<std::size_t>(id)]; }
    int nodeCount() const { return static_cast<int>(m_Nodes.size()); }
    bool isLeaf(int id) const { return node(id).level + 1 >= m_Levels; }
    // The node's box in the field's frame, skirts included.
    Bounds bounds(int id) const;
    // How far a chunk's skirt hangs below its edge: enough to cover the step to a neighbour
    // of other detail (the two grids' errors together), so no gap opens between them.
    float skirtDepth(int id) const { return node(id).skirt; }

    // Sides of a chunk, in the order its border is walked: the near edge (z0), the +x edge,
    // the far edge, the -x edge.
    static constexpr int kSides = 4;
    // The node of the same level across `side`, or -1 past the field's tree.
    int Neighbour(int id, int side) const;
    // The node's column and row among the nodes of its level.
    int Column(int id) const;
    int Row(int id) const;

    // The chunks to draw: together they cover the visible field once, with no overlaps.
    void Select(const TerrainLodView& view, std::vector<int>& out) const;
    // The node's height error as seen from the view, in pixels.
    float ScreenError(int id, const TerrainLodView& view) const;

private:
    int Index(int level, int x, int z) const;
    bool Visible(int id, const TerrainLodView& view) const;
    void ComputeErrors(const HeightField& field);

    std::vector<Node> m_Nodes;
    std::vector<int> m_LevelStart;
    int m_Levels = 0;
    int m_ChunkCells = 16;
};

}  // namespace sf
