/*
 * Builds a full quadtree of square chunks over a height field and picks the ones to draw for a
 * view. Build lays the nodes out level by level in one array and fills their height ranges from
 * the leaves up; ComputeErrors then derives errors and skirts from the finished nodes. Select,
 * ScreenError and bounds only read those results, so a changed field needs a new Build before they
 * are used again.
 */
#include "engine/terrain/TerrainQuadtree.h"

#include <algorithm>
#include <cmath>

namespace sf {

// Levels lie one after another, each row by row. Level 2 starts at 1 + 4 = 5, so its node at x =
// 3, z = 1 has id 5 + 4 + 3 = 12.
int TerrainQuadtree::Index(int level, int x, int z) const {
    return m_LevelStart[static_cast<std::size_t>(level)] + z * (1 << level) + x;
}

// A level's width is a power of two, so the low bits of the offset are the column and the rest the
// row: id 12 on level 2 has offset 7, giving column 7 & 3 = 3 and row 7 >> 2 = 1.
int TerrainQuadtree::Column(int id) const {
    const int level = node(id).level;
    return (id - m_LevelStart[static_cast<std::size_t>(level)]) & ((1 << level) - 1);
}

int TerrainQuadtree::Row(int id) const {
    const int level = node(id).level;
    return (id - m_LevelStart[static_cast<std::size_t>(level)]) >> level;
}

int TerrainQuadtree::Neighbour(int id, int side) const {
    static constexpr int kDx[kSides] = {0, 1, 0, -1}, kDz[kSides] = {-1, 0, 1, 0};
    const int level = node(id).level;
    const int x = Column(id) + kDx[side & 3], z = Row(id) + kDz[side & 3];
    const int dim = 1 << level;
    if (x < 0 || z < 0 || x >= dim || z >= dim) return -1;
    return Index(level, x, z);
}

// A field too small to hold one cell leaves the tree empty with no levels, which Select checks
// before it touches the root.
void TerrainQuadtree::Build(const HeightField& field, int chunkCells) {
    m_ChunkCells = std::max(1, chunkCells);
    m_Nodes.clear();
    m_LevelStart.clear();
    if (field.samplesX < 2 || field.samplesZ < 2) {
        m_Levels = 0;
        return;
    }
    // The smaller spacing sets the leaf size, so leaf cells are no coarser than the field along
    // either axis.
    const float spacing = std::min(field.spacingX(), field.spacingZ());
    const float leafSize = spacing * static_cast<float>(m_ChunkCells);
    const float extent = std::max(field.sizeX, field.sizeZ);
    // The root doubles until it covers the longer side: 16 m leaves over 1024 m need 7 levels, as
    // 16 * 64 = 1024. The millimetre of slack keeps rounding from adding a level, and the cap of
    // 14 keeps the node count, about 89 million at most, within an int.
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
            // The tree is square and may reach past the field. Leaves wholly outside are marked
            // empty and keep their zero heights, which must not enter any parent's range.
            n.empty = n.x0 >= field.sizeX - 1e-3f || n.z0 >= field.sizeZ - 1e-3f;
            if (n.empty) continue;
            // Rounded outwards, so that when a chunk's border falls between samples, those on both
            // sides count and the interpolated heights there stay within the range.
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
                    // The low bit of c picks the column and the high bit the row: c = 2 is the
                    // child at (2x, 2z + 1).
                    const Node& child = m_Nodes[static_cast<std::size_t>(Index(l + 1, 2 * x + (c & 1), 2 * z + (c >> 1)))];
                    if (child.empty) continue;
                    // The first child that is not empty starts the range; merging into the default
                    // zeros would stretch it to height 0.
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
    // Comes last because it relies on every node's position, size and empty flag.
    ComputeErrors(field);
}

// The error of a node is measured against every field sample it covers, interpolated over
// its grid's triangles exactly as the chunk mesh draws them; a parent's error is at least its
// children's, so refining never makes a chunk look worse.
void TerrainQuadtree::ComputeErrors(const HeightField& field) {
    const int n = m_ChunkCells;
    std::vector<float> grid(static_cast<std::size_t>(n + 1) * (n + 1));
    std::vector<float> xs(static_cast<std::size_t>(n + 1)), zs(static_cast<std::size_t>(n + 1));
    const float sx = field.spacingX(), sz = field.spacingZ();
    for (Node& node : m_Nodes) {
        node.error = 0;
        if (node.empty) continue;
        const float cell = node.size / static_cast<float>(n);
        for (int i = 0; i <= n; ++i) {
            // Points past the far edge are pulled back onto it, as the renderer does when it fills
            // a chunk, so the error is that of the mesh really drawn.
            xs[static_cast<std::size_t>(i)] = std::min(node.x0 + cell * static_cast<float>(i), field.sizeX);
            zs[static_cast<std::size_t>(i)] = std::min(node.z0 + cell * static_cast<float>(i), field.sizeZ);
        }
        for (int j = 0; j <= n; ++j) {
            for (int i = 0; i <= n; ++i) grid[static_cast<std::size_t>(j * (n + 1) + i)] = field.SampleHeight(xs[i], zs[j]);
        }
        // Rounded inwards, unlike the ranges in Build: only samples inside the node count. The
        // small tolerance keeps a sample on the border from being lost to rounding.
        const int ix0 = std::max(0, static_cast<int>(std::ceil(node.x0 / sx - 1e-4f)));
        const int iz0 = std::max(0, static_cast<int>(std::ceil(node.z0 / sz - 1e-4f)));
        const int ix1 = std::min(field.samplesX - 1, static_cast<int>(std::floor((node.x0 + node.size) / sx + 1e-4f)));
        const int iz1 = std::min(field.samplesZ - 1, static_cast<int>(std::floor((node.z0 + node.size) / sz + 1e-4f)));
        float worst = 0;
        for (int iz = iz0; iz <= iz1; ++iz) {
            const float pz = static_cast<float>(iz) * sz;
            // A sample on the far border would fall into cell n, so the clamp gives it to the last
            // one.
            const int j = std::clamp(static_cast<int>((pz - node.z0) / cell), 0, n - 1);
            const float dz = zs[j + 1] - zs[j];
            // Cells beyond the field's edge have collapsed to no width; the fraction is then 0
            // instead of a division by zero.
            const float fz = dz > 0 ? std::clamp((pz - zs[j]) / dz, 0.0f, 1.0f) : 0.0f;
            for (int ix = ix0; ix <= ix1; ++ix) {
                const float px = static_cast<float>(ix) * sx;
                const int i = std::clamp(static_cast<int>((px - node.x0) / cell), 0, n - 1);
                const float dx = xs[i + 1] - xs[i];
                const float fx = dx > 0 ? std::clamp((px - xs[i]) / dx, 0.0f, 1.0f) : 0.0f;
                const float h00 = grid[static_cast<std::size_t>(j * (n + 1) + i)];
                const float h10 = grid[static_cast<std::size_t>(j * (n + 1) + i + 1)];
                const float h01 = grid[static_cast<std::size_t>((j + 1) * (n + 1) + i)];
                const float h11 = grid[static_cast<std::size_t>((j + 1) * (n + 1) + i + 1)];
                // With h10 = 4, the other corners 0 and fx = fz = 0.5, this gives 0 + 2 - 2 = 0,
                // the height on the diagonal. A field sample of 3 there makes an error of 3.
                const float drawn = fx >= fz ? h00 + (h10 - h00) * fx + (h11 - h10) * fz
                                             : h00 + (h01 - h00) * fz + (h11 - h01) * fx;
                worst = std::max(worst, std::fabs(field.at(ix, iz) - drawn));
            }
        }
        node.error = worst;
    }
    // Runs from fine to coarse, so each child already carries the largest error of its own subtree
    // when its parent reads it.
    for (int l = m_Levels - 2; l >= 0; --l) {
        const int d = 1 << l;
        for (int z = 0; z < d; ++z) {
            for (int x = 0; x < d; ++x) {
                Node& parent = m_Nodes[static_cast<std::size_t>(Index(l, x, z))];
                for (int c = 0; c < 4; ++c) {
                    const Node& child = m_Nodes[static_cast<std::size_t>(Index(l + 1, 2 * x + (c & 1), 2 * z + (c >> 1)))];
                    if (!child.empty) parent.error = std::max(parent.error, child.error);
                }
            }
        }
    }
    // Two neighbouring chunks stray from the field by at most their two errors, so the step
    // between their edges is no larger. A neighbour up to two levels coarser or any finer one
    // lies within the three-by-three block around this node or its two nearest ancestors.
    for (int l = 0; l < m_Levels; ++l) {
        const int d = 1 << l;
        for (int z = 0; z < d; ++z) {
            for (int x = 0; x < d; ++x) {
                Node& node = m_Nodes[static_cast<std::size_t>(Index(l, x, z))];
                float around = 0;
                // Shifting gives the ancestor's place: column 5 on level 3 lies under column 2 on
                // level 2 and column 1 on level 1. Finer neighbours need no visit, since the pass
                // above made every node's error at least that of its descendants.
                for (int up = 0; up <= std::min(2, l); ++up) {
                    const int L = l - up, ax = x >> up, az = z >> up, dim = 1 << L;
                    for (int bz = std::max(0, az - 1); bz <= std::min(dim - 1, az + 1); ++bz) {
                        for (int bx = std::max(0, ax - 1); bx <= std::min(dim - 1, ax + 1); ++bx) {
                            around = std::max(around, m_Nodes[static_cast<std::size_t>(Index(L, bx, bz))].error);
                        }
                    }
                }
                const float cell = node.size / static_cast<float>(n);
                // Two cells is the least depth, even on flat ground where the errors are 0: a 16 m
                // chunk of 16 cells gets 2 m.
                node.skirt = std::max(cell * 2.0f, node.error + around);
            }
        }
    }
}

Bounds TerrainQuadtree::bounds(int id) const {
    const Node& n = node(id);
    const float skirt = skirtDepth(id);
    // Only the bottom is lowered, as skirts hang down. Culling and distance both use this box, so
    // a chunk stays in view while just its skirt might show.
    const Vec3 lo(n.x0, n.minHeight - skirt, n.z0), hi(n.x0 + n.size, n.maxHeight, n.z0 + n.size);
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

bool TerrainQuadtree::Visible(int id, const TerrainLodView& view) const {
    const Node& n = node(id);
    if (n.empty) return false;
    if (!view.frustum) return true;
    const Bounds box = bounds(id);
    // The box is in the field's frame and the frustum in the world's, so the box is moved by the
    // origin first.
    return view.frustum->Intersects({box.center + view.origin, box.extents});
}

float TerrainQuadtree::ScreenError(int id, const TerrainLodView& view) const {
    const Node& n = node(id);
    // Distance does not change the scale in an orthographic view.
    if (view.orthographic) return n.error * view.pixelsPerMetre;
    // The nearest point of the chunk's box sees its error largest.
    const Bounds box = bounds(id);
    const Vec3 nearest = glm::clamp(view.camera, box.min(), box.max());
    // A camera inside the box is at distance 0; the floor avoids dividing by it and makes the
    // chunk's error huge, so it is split early. Otherwise an error of 0.5 m at 600 pixels per
    // metre seen from 100 m shows as 3 pixels.
    const float distance = std::max(glm::length(view.camera - nearest), 1e-3f);
    return n.error * view.pixelsPerMetre / distance;
}

void TerrainQuadtree::Select(const TerrainLodView& view, std::vector<int>& out) const {
    out.clear();
    if (m_Levels == 0 || !Visible(0, view)) return;
    out.push_back(0);
    // Greedy: the chunk that looks most wrong is split first, so when the budget runs out
    // the detail went where it shows most. Few chunks: a linear search beats a heap here.
    for (;;) {
        int worst = -1;
        // Starting from the tolerance means a chunk must exceed it to be split; leaves are passed
        // over however wrong they look.
        float worstError = view.pixelError;
        for (std::size_t k = 0; k < out.size(); ++k) {
            const int id = out[k];
            if (isLeaf(id)) continue;
            const float e = ScreenError(id, view);
            if (e > worstError) {
                worstError = e;
                worst = static_cast<int>(k);
            }
        }
        if (worst < 0) return;
        const Node& n = node(out[static_cast<std::size_t>(worst)]);
        const int level = n.level + 1;
        // Position over size is the node's column or row; rounding removes float error, and
        // doubling gives its first child's place.
        const int cx = static_cast<int>(std::lround(n.x0 / n.size)) * 2, cz = static_cast<int>(std::lround(n.z0 / n.size)) * 2;
        int children[4], count = 0;
        for (int c = 0; c < 4; ++c) {
            const int child = Index(level, cx + (c & 1), cz + (c >> 1));
            if (Visible(child, view)) children[count++] = child;
        }
        // One chunk goes and count come: 10 chunks and 3 visible children make 12. Over the budget
        // the parent stays whole, so the ground it covers is still drawn.
        if (static_cast<int>(out.size()) - 1 + count > view.maxChunks) return;
        // The parent's box can touch the frustum when none of its children's smaller boxes do; it
        // then has nothing to show and is dropped.
        if (count == 0) {
            out.erase(out.begin() + worst);
            continue;
        }
        // The first child takes the parent's place and the others are appended, so a parent is
        // never drawn together with its children.
        out[static_cast<std::size_t>(worst)] = children[0];
        for (int c = 1; c < count; ++c) out.push_back(children[c]);
    }
}

}  // namespace sf
