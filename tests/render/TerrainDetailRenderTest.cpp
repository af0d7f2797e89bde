// The terrain's level of detail seen by a player: a battle terrain drawn as the game draws it
// (coarser far away, within its triangle budget) beside the same view with every visible
// chunk at full detail. Where the player looks it must look the same: near ground unchanged,
// no gaps between chunks of different detail, the mountains' outline against the sky intact.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "content/art/TerrainShapes.h"
#include "engine/render/Light.h"
#include "engine/terrain/TerrainRenderer.h"
#include "tests/render/RenderTestSupport.h"

namespace sf::test {
namespace {

constexpr int kWidth = 640, kHeight = 360;
constexpr float kSize = 20000;
// Nothing the terrain, its fog or its light can give: whatever shows it is a hole.
const Color kBackdrop{1, 0, 1, 1};

bool IsBackdrop(const Image& image, int x, int y) {
    const std::uint8_t* p = image.at(x, y);
    return p[0] > 240 && p[1] < 16 && p[2] > 240;
}

int ColourStep(const Image& a, const Image& b, int x, int y) {
    const std::uint8_t* p = a.at(x, y);
    const std::uint8_t* q = b.at(x, y);
    return std::max({std::abs(p[0] - q[0]), std::abs(p[1] - q[1]), std::abs(p[2] - q[2])});
}

// The first row from the top that is ground, in each column (kHeight where none is).
std::vector<int> Skyline(const Image& image) {
    std::vector<int> rows(static_cast<std::size_t>(image.width), image.height);
    for (int x = 0; x < image.width; ++x) {
        for (int y = 0; y < image.height; ++y) {
            if (!IsBackdrop(image, x, y)) {
                rows[static_cast<std::size_t>(x)] = y;
                break;
            }
        }
    }
    return rows;
}

struct View {
    const char* what;
    Vec3 ground;        // the point the camera stands over
    float heightAbove;  // metres over the ground there
    float heading, pitch;
    bool nearGround;    // the bottom of the screen is ground close by
};

class TerrainDetailRender : public ::testing::TestWithParam<View> {};

TEST_P(TerrainDetailRender, LooksAsAtFullDetailWherePlayerLooks) {
    const View& v = GetParam();
    RenderWorld rw(Api::GL, kWidth, kHeight);
    World& w = *rw.world;
    RenderSettings& s = rw.renderer().settings();
    s.sky.enabled = false;
    s.fog.enabled = true;
    s.fog.start = 3000;
    s.fog.end = 11500;
    s.fog.color = {0.62f, 0.74f, 0.90f, 1};
    SceneObject* sun = w.CreateObject("Sun");
    sun->transform().SetRotation(math::Euler(50, 30, 0));
    sun->AddComponent<Light>();

    // The flight test's mountains.
    auto field = std::make_shared<HeightField>(513, 513, kSize, kSize);
    content::MountainSettings mountains;
    mountains.seed = 11;
    mountains.height = 1100;
    mountains.featureSize = 4000;
    content::FillMountains(*field, mountains);
    auto* terrain = w.CreateObject("Terrain")->AddComponent<TerrainRenderer>();
    terrain->heightField = field;
    terrain->material = Material::Create("Terrain");
    terrain->material->SetFloat("_HeightHigh", 1100 * 0.94f);
    terrain->material->SetFloat("_SnowHeight", 1100 * 0.9f);

    Vec3 eye = v.ground;
    eye.y = field->SampleHeight(eye.x, eye.z) + v.heightAbove;
    Camera* camera = rw.AddCamera(eye, math::Euler(v.pitch, v.heading, 0));
    camera->nearClip = 1;
    camera->farClip = 12000;
    camera->clearFlags = CameraClear::SolidColor;
    camera->backgroundColor = kBackdrop;

    const Image drawn = rw.Frame(2);
    const std::uint64_t drawnTriangles = terrain->lastTriangleCount();
    terrain->pixelError = 0.01f;
    terrain->triangleBudget = 1 << 30;
    const Image full = rw.Frame(2);
    const std::uint64_t fullTriangles = terrain->lastTriangleCount();
    ASSERT_FALSE(drawn.empty());
    ASSERT_FALSE(full.empty());
    EXPECT_LT(drawnTriangles * 2, fullTriangles) << v.what << ": the game's view saves most of the triangles";
    EXPECT_LE(drawnTriangles, 24000u) << v.what;

    // The outline against the sky: no column's skyline moves by more than a few pixels,
    // and on the whole it stays where it was.
    const std::vector<int> skyDrawn = Skyline(drawn), skyFull = Skyline(full);
    int worst = 0;
    double moved = 0;
    for (int x = 0; x < kWidth; ++x) {
        const int d = std::abs(skyDrawn[static_cast<std::size_t>(x)] - skyFull[static_cast<std::size_t>(x)]);
        worst = std::max(worst, d);
        moved += d;
    }
    EXPECT_LE(worst, 4) << v.what << ": the horizon's outline";
    EXPECT_LT(moved / kWidth, 1.0) << v.what << ": the horizon's outline on average";

    // No cracks: below the outline, whatever is ground at full detail is ground as drawn
    // (a gap between two chunks would show the backdrop through the terrain).
    int cracks = 0, ground = 0;
    for (int x = 0; x < kWidth; ++x) {
        for (int y = skyDrawn[static_cast<std::size_t>(x)] + 1; y < kHeight; ++y) {
            if (IsBackdrop(full, x, y)) continue;
            ++ground;
            if (IsBackdrop(drawn, x, y)) ++cracks;
        }
    }
    EXPECT_GT(ground, kWidth * kHeight / 3) << v.what << ": the view holds ground";
    EXPECT_EQ(cracks, 0) << v.what << ": pixels of backdrop seen through the terrain";

    // The ground nearest the camera (the bottom quarter of the screen, within a few hundred
    // metres in the low views) is drawn at full detail: the same pixels, light and shade,
    // bar rounding.
    if (!v.nearGround) return;
    int changed = 0, near = 0;
    for (int y = kHeight * 3 / 4; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            ++near;
            if (ColourStep(drawn, full, x, y) > 6) ++changed;
        }
    }
    EXPECT_LT(changed, near / 200) << v.what << ": near ground changed in " << changed << " of " << near << " pixels";
}

INSTANTIATE_TEST_SUITE_P(
    Views, TerrainDetailRender,
    ::testing::Values(View{"low over a valley towards the ranges", {10000, 0, 4000}, 150, 0, 6, true},
                      View{"cruising height, turned", {6000, 0, 9000}, 1400, 70, 12, false},
                      View{"diving at the slopes", {12000, 0, 12000}, 250, 200, 30, true}),
    [](const ::testing::TestParamInfo<View>& info) { return std::to_string(info.index); });

// The sky is left out only where ground surely covers it: from over the field, near its
// edge and beyond it, looking out past the edge and down, every pixel is ground or sky,
// never the backdrop the camera clears to.
TEST(TerrainSkyFloor, TheSkyShowsWhereverTheGroundLeavesItOpen) {
    RenderWorld rw(Api::GL, 320, 180);
    World& w = *rw.world;
    rw.renderer().settings().fog.enabled = false;
    w.CreateObject("Sun")->AddComponent<Light>();
    auto field = std::make_shared<HeightField>(65, 65, 2000.0f, 2000.0f);
    content::MountainSettings hills;
    hills.height = 150;
    hills.featureSize = 900;
    content::FillMountains(*field, hills);
    auto* terrain = w.CreateObject("Terrain")->AddComponent<TerrainRenderer>();
    terrain->heightField = field;
    Camera* camera = rw.AddCamera({1000, 400, 1000});
    camera->farClip = 3000;
    camera->nearClip = 1;
    camera->backgroundColor = kBackdrop;  // cleared to it, then the sky goes over what stays open
    struct Case {
        const char* what;
        Vec3 eye;
        float heading, pitch;
    } cases[] = {
        {"over the middle, towards the horizon", {1000, 400, 1000}, 0, 10},
        {"near the edge, looking out and down", {1000, 300, 1850}, 0, 35},
        {"beyond the edge, looking away", {1000, 600, 2300}, 0, 30},
        {"high over a corner, looking out", {150, 1500, 150}, 225, 40},
        {"far plane short of the ground", {1000, 2900, 1000}, 0, 60},
    };
    for (const Case& c : cases) {
        camera->transform().SetPositionAndRotation(c.eye, math::Euler(c.pitch, c.heading, 0));
        const Image shot = rw.Frame(2);
        ASSERT_FALSE(shot.empty());
        int open = 0;
        for (int y = 0; y < shot.height; ++y) {
            for (int x = 0; x < shot.width; ++x) open += IsBackdrop(shot, x, y) ? 1 : 0;
        }
        EXPECT_EQ(open, 0) << c.what << ": pixels with neither ground nor sky";
    }
}

}  // namespace
}  // namespace sf::test
