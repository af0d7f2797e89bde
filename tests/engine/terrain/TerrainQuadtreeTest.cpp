// Level of detail and chunk meshes of the terrain, without drawing.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "content/art/TerrainShapes.h"
#include "engine/terrain/TerrainQuadtree.h"
#include "engine/render/DrawList.h"
#include "engine/terrain/TerrainRenderer.h"
#include "tests/support/TestWorld.h"

namespace sf {
namespace {

std::shared_ptr<HeightField> BattleField() {
    auto field = std::make_shared<HeightField>(513, 513, 20480.0f, 20480.0f);
    content::MountainSettings mountains;
    mountains.height = 1500;
    mountains.featureSize = 6000;
    content::FillMountains(*field, mountains);
    return field;
}

// A 1280x720 view with a 60 degree vertical field of view.
TerrainLodView ViewFrom(const Vec3& camera, int maxChunks = 1 << 30, const Frustum* frustum = nullptr) {
    TerrainLodView view;
    view.camera = camera;
    view.frustum = frustum;
    view.pixelsPerMetre = 360.0f / std::tan(30 * math::Deg2Rad);
    view.pixelError = 2;
    view.maxChunks = maxChunks;
    return view;
}

// The height the chunk's grid draws at a point of its border (a grid line).
float EdgeHeight(const HeightField& field, const TerrainQuadtree::Node& n, int cells, float x, float z) {
    const float cell = n.size / static_cast<float>(cells);
    const bool alongX = std::fabs(z - n.z0) < 1e-3f || std::fabs(z - (n.z0 + n.size)) < 1e-3f;
    const float u = ((alongX ? x - n.x0 : z - n.z0)) / cell;
    const float k = std::clamp(std::floor(u), 0.0f, static_cast<float>(cells - 1)), t = u - k;
    const Vec2 a = alongX ? Vec2(n.x0 + k * cell, z) : Vec2(x, n.z0 + k * cell);
    const Vec2 b = alongX ? Vec2(a.x + cell, z) : Vec2(x, a.y + cell);
    return math::LerpUnclamped(field.SampleHeight(a.x, a.y), field.SampleHeight(b.x, b.y), t);
}

TEST(TerrainQuadtree, SelectionCoversTheFieldOnceFineNearAndCoarseFar) {
    auto field = BattleField();
    TerrainQuadtree tree;
    tree.Build(*field, 16);
    const Vec3 camera{3000, field->SampleHeight(3000, 3000) + 100, 3000};
    std::vector<int> chosen;
    tree.Select(ViewFrom(camera, 64), chosen);
    ASSERT_FALSE(chosen.empty());
    double area = 0;
    int finest = 0, coarsest = tree.levels();
    for (int id : chosen) {
        const auto& n = tree.node(id);
        area += double(std::min(n.size, field->sizeX - n.x0)) * std::min(n.size, field->sizeZ - n.z0);
        finest = std::max(finest, n.level);
        coarsest = std::min(coarsest, n.level);
        // The camera's own chunk is of the finest level.
        if (camera.x >= n.x0 && camera.x < n.x0 + n.size && camera.z >= n.z0 && camera.z < n.z0 + n.size) {
            EXPECT_EQ(n.level, tree.levels() - 1);
        }
    }
    EXPECT_NEAR(area, double(field->sizeX) * field->sizeZ, 1.0) << "every metre once, no overlaps, no holes";
    EXPECT_EQ(finest, tree.levels() - 1);
    EXPECT_LT(coarsest, finest - 2) << "far chunks are coarse";
    const int leaves = 1 << (2 * (tree.levels() - 1));
    EXPECT_LT(chosen.size() * 5, static_cast<std::size_t>(leaves)) << "a fraction of the chunks of full detail";
}

TEST(TerrainQuadtree, ChunksBehindTheCameraAreDropped) {
    auto field = BattleField();
    TerrainQuadtree tree;
    tree.Build(*field, 16);
    const Vec3 eye{10240, 2500, 2000};
    const Mat4 view = glm::lookAtLH(eye, eye + Vec3(0, -0.2f, 1), Vec3(0, 1, 0));
    const Frustum frustum = Frustum::FromMatrix(glm::perspectiveLH_NO(60 * math::Deg2Rad, 16 / 9.0f, 1.0f, 12000.0f) * view);
    std::vector<int> all, seen;
    tree.Select(ViewFrom(eye), all);
    tree.Select(ViewFrom(eye, 1 << 30, &frustum), seen);
    EXPECT_LT(seen.size(), all.size());
    for (int id : seen) {
        const auto& n = tree.node(id);
        EXPECT_GT(n.z0 + n.size, eye.z - 1) << "nothing wholly behind the camera";
    }
}

// Each node's error really bounds how far its grid strays from the field, and a parent
// strays at least as far as its children.
TEST(TerrainQuadtree, NodeErrorsBoundTheirGridsDeparture) {
    auto field = BattleField();
    TerrainQuadtree tree;
    tree.Build(*field, 16);
    EXPECT_EQ(tree.node(tree.nodeCount() - 1).error, 0.0f) << "a leaf draws every sample";
    EXPECT_GT(tree.node(0).error, 100.0f) << "the root's 16 cells miss the peaks";
    for (int id = 0; id < tree.nodeCount(); id += 37) {
        const auto& n = tree.node(id);
        if (n.empty || tree.isLeaf(id)) continue;
        // The grid's surface at the field's samples inside the node, as the mesh draws it.
        const float cell = n.size / 16.0f;
        float worst = 0;
        for (float z = n.z0; z <= n.z0 + n.size && z <= field->sizeZ; z += field->spacingZ()) {
            for (float x = n.x0; x <= n.x0 + n.size && x <= field->sizeX; x += field->spacingX()) {
                const float gx = std::min(std::floor((x - n.x0) / cell), 15.0f), gz = std::min(std::floor((z - n.z0) / cell), 15.0f);
                const float fx = (x - n.x0) / cell - gx, fz = (z - n.z0) / cell - gz;
                const float x0 = n.x0 + gx * cell, z0 = n.z0 + gz * cell;
                const float h00 = field->SampleHeight(x0, z0), h10 = field->SampleHeight(x0 + cell, z0);
                const float h01 = field->SampleHeight(x0, z0 + cell), h11 = field->SampleHeight(x0 + cell, z0 + cell);
                const float drawn = fx >= fz ? h00 + (h10 - h00) * fx + (h11 - h10) * fz : h00 + (h01 - h00) * fz + (h11 - h01) * fx;
                worst = std::max(worst, std::fabs(field->SampleHeight(x, z) - drawn));
            }
        }
        EXPECT_LE(worst, n.error + 0.05f) << "node " << id;
        EXPECT_GE(worst, n.error * 0.5f) << "node " << id << ": the error is not wildly pessimistic";
    }
}

// Far fewer chunks than the pixel tolerance asks for: the budget holds, the field is still
// covered once, and what the budget leaves goes where the view is closest.
TEST(TerrainQuadtree, TheChunkBudgetHoldsAndNearChunksKeepTheirDetail) {
    auto field = BattleField();
    TerrainQuadtree tree;
    tree.Build(*field, 16);
    const Vec3 camera{10240, field->SampleHeight(10240, 10240) + 60, 10240};
    const Mat4 look = glm::lookAtLH(camera, camera + Vec3(0.3f, -0.15f, 1), Vec3(0, 1, 0));
    const Frustum frustum = Frustum::FromMatrix(glm::perspectiveLH_NO(60 * math::Deg2Rad, 16 / 9.0f, 1.0f, 12000.0f) * look);
    std::vector<int> free, budgeted;
    tree.Select(ViewFrom(camera, 1 << 30, &frustum), free);
    tree.Select(ViewFrom(camera, 40, &frustum), budgeted);
    ASSERT_GT(free.size(), 40u);
    EXPECT_LE(budgeted.size(), 40u);
    EXPECT_GE(budgeted.size(), 37u) << "the budget is spent, not left over";
    for (int id : budgeted) {
        const auto& n = tree.node(id);
        if (camera.x >= n.x0 && camera.x < n.x0 + n.size && camera.z >= n.z0 && camera.z < n.z0 + n.size) {
            EXPECT_EQ(n.level, tree.levels() - 1) << "the chunk under the camera is at full detail";
        }
    }
}

// Wherever two chosen chunks meet, the higher edge's skirt reaches down past the lower edge,
// so no gap can open between them, for views near the ground, high up and with a budget.
TEST(TerrainQuadtree, SkirtsCloseEverySeamBetweenChosenChunks) {
    auto field = BattleField();
    TerrainQuadtree tree;
    tree.Build(*field, 16);
    struct Case {
        Vec3 camera;
        int maxChunks;
    } cases[] = {{{3000, 0, 3000}, 1 << 30}, {{10240, 0, 12000}, 40}, {{15000, 2000, 6000}, 1 << 30}};
    for (const Case& c : cases) {
        Vec3 camera = c.camera;
        camera.y += field->SampleHeight(camera.x, camera.z) + 80;
        std::vector<int> chosen;
        tree.Select(ViewFrom(camera, c.maxChunks), chosen);
        int seams = 0;
        for (int a : chosen) {
            for (int b : chosen) {
                const auto& na = tree.node(a);
                const auto& nb = tree.node(b);
                if (a == b || na.level >= nb.level) continue;  // from the coarser side
                // b's edges that lie on one of a's edges.
                const float lo[2] = {std::max(na.x0, nb.x0), std::max(na.z0, nb.z0)};
                const float hi[2] = {std::min(na.x0 + na.size, nb.x0 + nb.size), std::min(na.z0 + na.size, nb.z0 + nb.size)};
                const bool shareX = hi[0] - lo[0] > 1 && std::fabs(hi[1] - lo[1]) < 1e-2f;
                const bool shareZ = hi[1] - lo[1] > 1 && std::fabs(hi[0] - lo[0]) < 1e-2f;
                if (!shareX && !shareZ) continue;
                ++seams;
                for (int s = 0; s <= 64; ++s) {
                    const float t = s / 64.0f;
                    const float x = shareX ? lo[0] + (hi[0] - lo[0]) * t : lo[0];
                    const float z = shareX ? lo[1] : lo[1] + (hi[1] - lo[1]) * t;
                    const float ha = EdgeHeight(*field, na, 16, x, z), hb = EdgeHeight(*field, nb, 16, x, z);
                    if (ha > hb) EXPECT_LE(ha - tree.skirtDepth(a), hb + 1e-2f) << "coarse " << a << " over fine " << b;
                    else EXPECT_LE(hb - tree.skirtDepth(b), ha + 1e-2f) << "fine " << b << " over coarse " << a;
                }
            }
        }
        EXPECT_GT(seams, 10) << "the view mixes levels of detail";
    }
}

TEST(TerrainChunks, GridFollowsTheFieldFacesUpAndSkirtsFaceOut) {
    test::TestWorld w;
    auto field = BattleField();
    auto* terrain = w->CreateObject("Terrain")->AddComponent<TerrainRenderer>();
    terrain->heightField = field;
    terrain->PrepareFrame();
    const TerrainQuadtree& tree = terrain->quadtree();
    for (int id : {0, tree.nodeCount() - 1, tree.nodeCount() / 3}) {
        if (tree.node(id).empty) continue;
        const MeshData& d = terrain->ChunkMesh(id).data();
        const int n = tree.chunkCells();
        const int grid = (n + 1) * (n + 1);
        for (int v = 0; v < grid; ++v) {
            EXPECT_NEAR(d.positions[v].y, field->SampleHeight(d.positions[v].x, d.positions[v].z), 1e-3f);
        }
        int walls = 0;
        for (std::size_t t = 0; t < d.indices.size(); t += 3) {
            const Vec3 a = d.positions[d.indices[t]], b = d.positions[d.indices[t + 1]], c = d.positions[d.indices[t + 2]];
            // Clockwise seen from the front: the front's normal is (b - a) x (c - a).
            const Vec3 normal = glm::cross(b - a, c - a);
            if (glm::length(normal) < 1e-6f) continue;  // cut at the field's edge
            const bool wall = int(d.indices[t]) >= grid || int(d.indices[t + 1]) >= grid || int(d.indices[t + 2]) >= grid;
            if (!wall) {
                EXPECT_GT(normal.y, 0) << "ground faces up";
                continue;
            }
            ++walls;
            const auto& node = tree.node(id);
            const Vec3 centre(node.x0 + node.size / 2, 0, node.z0 + node.size / 2);
            const Vec3 out = Vec3(a.x, 0, a.z) + Vec3(c.x, 0, c.z) - 2.0f * centre;
            EXPECT_GT(glm::dot(Vec3(normal.x, 0, normal.z), out), 0) << "skirts face away from the chunk";
        }
        EXPECT_EQ(walls, 8 * n) << "two triangles for each border cell edge";
        for (std::size_t v = grid; v < d.positions.size(); ++v) {
            const Vec3 p = d.positions[v];
            EXPECT_NEAR(p.y, field->SampleHeight(p.x, p.z) - tree.skirtDepth(id), 1e-3f) << "skirts hang below the edge";
        }
    }
}

// A 1280x720 camera at `eye` looking along `forward`, as the renderer hands it to sources.
RenderView LookFrom(const Vec3& eye, const Vec3& forward) {
    RenderView view;
    view.position = eye;
    view.forward = glm::normalize(forward);
    view.view = glm::lookAt(eye, eye + view.forward, Vec3(0, 1, 0));
    view.projection = glm::perspective(60 * math::Deg2Rad, 1280.0f / 720.0f, 1.0f, 30000.0f);
    view.viewProjection = view.projection * view.view;
    view.frustum = Frustum::FromMatrix(view.viewProjection);
    view.pixelWidth = 1280;
    view.pixelHeight = 720;
    return view;
}

// The grid's corner points along one side of a chunk's drawn mesh, in order.
std::vector<Vec3> SidePoints(const MeshData& d, int n, int side) {
    std::vector<Vec3> points;
    for (int k = 0; k <= n; ++k) {
        const int i = side == 0 ? k : side == 1 ? n : side == 2 ? k : 0;
        const int j = side == 0 ? 0 : side == 1 ? k : side == 2 ? n : k;
        points.push_back(d.positions[static_cast<std::size_t>(j * (n + 1) + i)]);
    }
    return points;
}

// Skirts cost a fifth of a chunk's triangles: they hang only where the chunk beside is drawn
// at other detail. Beside one of the same detail both chunks draw the very same edge points,
// so nothing can show between them (the picture with no gaps is the terrain render test's).
TEST(TerrainChunks, SkirtsHangOnlyWhereTheNeighbourHasOtherDetail) {
    test::TestWorld w;
    auto field = BattleField();
    auto* terrain = w->CreateObject("Terrain")->AddComponent<TerrainRenderer>();
    terrain->heightField = field;
    terrain->PrepareFrame();
    const TerrainQuadtree& tree = terrain->quadtree();
    const int n = tree.chunkCells();
    const Vec3 eye{6000, field->SampleHeight(6000, 6000) + 150, 6000};
    for (const Vec3& forward : {Vec3(1, -0.2f, 1), Vec3(-1, -0.4f, 0.2f)}) {
        DrawList list;
        terrain->CollectDraws(LookFrom(eye, forward), list);
        const std::vector<int> chosen = terrain->lastChunks();
        std::vector<bool> isChosen(static_cast<std::size_t>(tree.nodeCount()), false);
        for (int id : chosen) isChosen[static_cast<std::size_t>(id)] = true;
        // Every draw is of a chosen chunk.
        for (const DrawCommand& c : list.commands()) {
            EXPECT_TRUE(std::any_of(chosen.begin(), chosen.end(), [&](int id) { return c.mesh == &terrain->ChunkMesh(id); }));
        }
        ASSERT_EQ(static_cast<int>(chosen.size()), terrain->lastChunkCount());
        int seams = 0, sameDetail = 0;
        std::uint64_t walls = 0;
        for (int id : chosen) {
            const unsigned sides = terrain->skirtSides(id);
            for (int side = 0; side < TerrainQuadtree::kSides; ++side) {
                const int other = tree.Neighbour(id, side);
                const bool inField = other >= 0 && !tree.node(other).empty;
                const bool same = inField && isChosen[static_cast<std::size_t>(other)];
                EXPECT_EQ(((sides >> side) & 1u) != 0, inField && !same) << "chunk " << id << " side " << side;
                if (inField && !same) ++seams;
                walls += (sides >> side) & 1u;
                if (!same) continue;
                ++sameDetail;
                std::vector<Vec3> mine = SidePoints(terrain->ChunkMesh(id).data(), n, side);
                const std::vector<Vec3> theirs = SidePoints(terrain->ChunkMesh(other).data(), n, (side + 2) % 4);
                EXPECT_EQ(mine, theirs) << "chunks " << id << " and " << other << " meet at the same points";
            }
        }
        EXPECT_GT(seams, 4) << "the view mixes levels of detail";
        EXPECT_GT(sameDetail, 20) << "and holds many chunks beside others of their own";
        // The drawn triangles are the grids and the hung skirts, nothing more.
        EXPECT_EQ(terrain->lastTriangleCount(), chosen.size() * 2 * n * n + walls * 2 * n);
        std::uint64_t drawn = 0;
        for (const DrawCommand& c : list.commands()) drawn += c.range.indexCount / 3;
        EXPECT_EQ(drawn, terrain->lastTriangleCount());
    }
}

}  // namespace
}  // namespace sf
