// The level-of-detail tree over a height field: every node is a square chunk drawn with the
// same number of cells, so a node four times the area has a quarter of the detail. Select()
// walks from the root and splits a node while the camera is near it (closer than
// lodDistance node sizes), dropping nodes outside the view.
#pragma once

#include <vector>

#include "engine/render/Frustum.h"
#include "engine/render/MeshData.h"
#include "engine/terrain/HeightField.h"

namespace sf {

class TerrainQuadtree {
public:
    struct Node {
        int level = 0;     // 0 is the root
        float x0 = 0, z0 = 0, size = 0;  // in the field's frame
        float minHeight = 0, maxHeight = 0;
        bool empty = true;  // wholly outside the field
    };

    void Build(const HeightField& field, int chunkCells);
    bool built() const { return !m_Nodes.empty(); }

    int levels() const { return m_Levels; }
    int chunkCells() const { return m_ChunkCells; }
    const Node& node(int id) const { return m_Nodes[static_cast<std::size_t>(id)]; }
    int nodeCount() const { return static_cast<int>(m_Nodes.size()); }
    // The node's box in the field's frame, skirts included.
    Bounds bounds(int id) const;
    // How far a chunk's skirt hangs below its edge: enough to cover the step to a coarser
    // neighbour on the slopes a battle terrain has.
    float skirtDepth(int id) const { return node(id).size / static_cast<float>(m_ChunkCells) * 2.0f; }

    // The chunks to draw for a camera at `camera` (field frame). `frustum` may be none; it is
    // in the world, where the field's corner sits at `origin`.
    void Select(const Vec3& camera, const Frustum* frustum, const Vec3& origin, float lodDistance,
                std::vector<int>& out) const;

private:
    int Index(int level, int x, int z) const;
    void SelectNode(int level, int x, int z, const Vec3& camera, const Frustum* frustum, const Vec3& origin,
                    float lodDistance, std::vector<int>& out) const;

    std::vector<Node> m_Nodes;
    std::vector<int> m_LevelStart;
    int m_Levels = 0;
    int m_ChunkCells = 16;
};

}  // namespace sf
