// Level of detail and chunk meshes of the terrain, without drawing.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "content/art/TerrainShapes.h"
#include "engine/terrain/TerrainQuadtree.h"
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

TEST(TerrainQuadtree, SelectionCoversTheFieldOnceFineNearAndCoarseFar) {
    auto field = BattleField();
    TerrainQuadtree tree;
    tree.Build(*field, 16);
    const Vec3 camera{3000, field->SampleHeight(3000, 3000) + 100, 3000};
    std::vector<int> chosen;
    tree.Select(camera, nullptr, Vec3(0), 2.0f, chosen);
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
    tree.Select(eye, nullptr, Vec3(0), 2.0f, all);
    tree.Select(eye, &frustum, Vec3(0), 2.0f, seen);
    EXPECT_LT(seen.size(), all.size());
    for (int id : seen) {
        const auto& n = tree.node(id);
        EXPECT_GT(n.z0 + n.size, eye.z - 1) << "nothing wholly behind the camera";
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

}  // namespace
}  // namespace sf
