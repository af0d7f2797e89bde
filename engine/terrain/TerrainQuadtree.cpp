#include "engine/terrain/TerrainQuadtree.h"

#include <algorithm>
#include <cmath>

namespace sf {

int TerrainQuadtree::Index(int level, int x, int z) const {
    return m_LevelStart[static_cast<std::size_t>(level)] + z * (1 << level) + x;
}

void TerrainQuadtree::Build(const HeightField& field, int chunkCells) {
    m_ChunkCells = std::max(1, chunkCells);
    m_Nodes.clear();
    m_LevelStart.clear();
    if (field.samplesX < 2 || field.samplesZ < 2) {
        m_Levels = 0;
        return;
    }
    const float spacing = std::min(field.spacingX(), field.spacingZ());
    const float leafSize = spacing * static_cast<float>(m_ChunkCells);
    const float extent = std::max(field.sizeX, field.sizeZ);
    m_Levels = 1;
    while (leafSize * static_cast<float>(1 << (m_Levels - 1)) < extent - 1e-3f && m_Levels < 14) ++m_Levels;
    const float rootSize = leafSize * static_cast<float>(1 << (m_Levels - 1));

    int total = 0;
    for (int l = 0; l < m_Levels; ++l) {
        m_LevelStart.push_back(total);
        total += (1 << l) * (1 << l);
    }
    m_Nodes.resize(static_cast<std::size_t>(total));

    // Finest level: the range of the samples each chunk covers.
    const int leaf = m_Levels - 1, dim = 1 << leaf;
    for (int z = 0; z < dim; ++z) {
        for (int x = 0; x < dim; ++x) {
            Node& n = m_Nodes[static_cast<std::size_t>(Index(leaf, x, z))];
            n.level = leaf;
            n.size = leafSize;
            n.x0 = static_cast<float>(x) * leafSize;
            n.z0 = static_cast<float>(z) * leafSize;
            n.empty = n.x0 >= field.sizeX - 1e-3f || n.z0 >= field.sizeZ - 1e-3f;
            if (n.empty) continue;
            const int ix0 = std::clamp(static_cast<int>(std::floor(n.x0 / field.spacingX())), 0, field.samplesX - 1);
            const int ix1 = std::clamp(static_cast<int>(std::ceil((n.x0 + leafSize) / field.spacingX())), 0, field.samplesX - 1);
            const int iz0 = std::clamp(static_cast<int>(std::floor(n.z0 / field.spacingZ())), 0, field.samplesZ - 1);
            const int iz1 = std::clamp(static_cast<int>(std::ceil((n.z0 + leafSize) / field.spacingZ())), 0, field.samplesZ - 1);
            float lo = field.at(ix0, iz0), hi = lo;
            for (int j = iz0; j <= iz1; ++j) {
                for (int i = ix0; i <= ix1; ++i) {
                    lo = std::min(lo, field.at(i, j));
                    hi = std::max(hi, field.at(i, j));
                }
            }
            n.minHeight = lo;
            n.maxHeight = hi;
        }
    }
    // Coarser levels: the union of their children.
    for (int l = leaf - 1; l >= 0; --l) {
        const int d = 1 << l;
        const float size = rootSize / static_cast<float>(d);
        for (int z = 0; z < d; ++z) {
            for (int x = 0; x < d; ++x) {
                Node& n = m_Nodes[static_cast<std::size_t>(Index(l, x, z))];
                n.level = l;
                n.size = size;
                n.x0 = static_cast<float>(x) * size;
                n.z0 = static_cast<float>(z) * size;
                n.empty = true;
                for (int c = 0; c < 4; ++c) {
                    const Node& child = m_Nodes[static_cast<std::size_t>(Index(l + 1, 2 * x + (c & 1), 2 * z + (c >> 1)))];
                    if (child.empty) continue;
                    if (n.empty) {
                        n.minHeight = child.minHeight;
                        n.maxHeight = child.maxHeight;
                        n.empty = false;
                    } else {
                        n.minHeight = std::min(n.minHeight, child.minHeight);
                        n.maxHeight = std::max(n.maxHeight, child.maxHeight);
                    }
                }
            }
        }
    }
}

Bounds TerrainQuadtree::bounds(int id) const {
    const Node& n = node(id);
    const float skirt = skirtDepth(id);
    const Vec3 lo(n.x0, n.minHeight - skirt, n.z0), hi(n.x0 + n.size, n.maxHeight, n.z0 + n.size);
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void TerrainQuadtree::Select(const Vec3& camera, const Frustum* frustum, const Vec3& origin, float lodDistance,
                             std::vector<int>& out) const {
    out.clear();
    if (m_Levels == 0) return;
    SelectNode(0, 0, 0, camera, frustum, origin, lodDistance, out);
}

void TerrainQuadtree::SelectNode(int level, int x, int z, const Vec3& camera, const Frustum* frustum,
                                 const Vec3& origin, float lodDistance, std::vector<int>& out) const {
    const int id = Index(level, x, z);
    const Node& n = node(id);
    if (n.empty) return;
    const Bounds box = bounds(id);
    if (frustum && !frustum->Intersects({box.center + origin, box.extents})) return;
    const Vec3 nearest = glm::clamp(camera, box.min(), box.max());
    const float distance = glm::length(camera - nearest);
    if (level + 1 < m_Levels && distance < lodDistance * n.size) {
        for (int c = 0; c < 4; ++c) {
            SelectNode(level + 1, 2 * x + (c & 1), 2 * z + (c >> 1), camera, frustum, origin, lodDistance, out);
        }
        return;
    }
    out.push_back(id);
}

}  // namespace sf
