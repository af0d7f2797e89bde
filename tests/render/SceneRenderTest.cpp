// A player's view of a battle scene: sky above, terrain below, a lit model in between.
#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "content/art/TerrainShapes.h"
#include "engine/terrain/TerrainRenderer.h"
#include "tests/render/RenderTestSupport.h"

namespace sf::test {
namespace {

constexpr int kWidth = 320, kHeight = 240;
const Color kSkyTop{0.10f, 0.30f, 0.80f, 1};
const Color kSkyHorizon{0.60f, 0.70f, 0.90f, 1};
const Vec3 kCubeCentre{1000, 140, 730};
constexpr float kCube = 4.0f;

struct Scene {
    Camera* camera = nullptr;
};

// Camera 150 m over gentle hills, pitched 10 degrees down; a red cube 30 m ahead; the sun
// shines down and forward so that the cube's face towards the camera gets half its light.
Scene Build(RenderWorld& rw) {
    World& w = *rw.world;
    RenderSettings& s = rw.renderer().settings();
    s.ambientColor = {0.2f, 0.2f, 0.2f, 1};
    s.sky.top = kSkyTop;
    s.sky.horizon = kSkyHorizon;
    s.fog.enabled = false;

    SceneObject* sun = w.CreateObject("Sun");
    sun->transform().SetForward(Vec3(0, -std::sqrt(3.0f) / 2.0f, 0.5f));
    auto* light = sun->AddComponent<Light>();
    light->color = {1, 1, 1, 1};

    auto field = std::make_shared<HeightField>(65, 65, 2000.0f, 2000.0f);
    content::MountainSettings hills;  // low rolling hills
    hills.height = 20.0f;
    hills.featureSize = 800.0f;
    hills.ridgeShare = 0;
    content::FillMountains(*field, hills);
    SceneObject* ground = w.CreateObject("Terrain");
    ground->AddComponent<TerrainRenderer>()->heightField = field;

    auto red = Material::Create("Lit");
    red->SetColor({1, 0, 0, 1});
    AddMesh(w, Cube(kCube), red, kCubeCentre);

    Scene scene;
    scene.camera = rw.AddCamera({1000, 150, 700}, math::Euler(10, 0, 0));
    return scene;
}

Color ExpectedSky(const Camera& camera, const Vec2& screen) {
    const float y = camera.ScreenPointToRay(screen).direction.y;
    return Color::Lerp(kSkyHorizon, kSkyTop, std::pow(std::max(y, 0.0f), 0.6f));
}

class SceneRender : public ::testing::TestWithParam<Api> {};

TEST_P(SceneRender, ShowsSkyAboveTerrainBelowAndALitModel) {
    RenderWorld rw(GetParam(), kWidth, kHeight);
    Scene scene = Build(rw);
    const Image frame = rw.Frame(2);
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);

    // Sky: the gradient for the direction each pixel looks in.
    for (float x : {10.0f, 160.0f, 310.0f}) {
        const Vec2 top(x, kHeight - 4.0f), high(x, kHeight - 40.0f);
        EXPECT_TRUE(Near(AtScreen(frame, Vec3(top, 0)), ExpectedSky(*scene.camera, top), 6.0f / 255)) << "x " << x;
        EXPECT_TRUE(Near(AtScreen(frame, Vec3(high, 0)), ExpectedSky(*scene.camera, high), 6.0f / 255)) << "x " << x;
    }
    // Terrain: the default low-ground colour, lit from high up (ambient 0.2 + 0.87 of the sun).
    const Color ground = Mean(frame, 0, kHeight - 20, kWidth - 1, kHeight - 1);
    const float light = 0.2f + std::sqrt(3.0f) / 2.0f;
    EXPECT_TRUE(Near(ground, {0.30f * light, 0.42f * light, 0.20f * light}, 0.05f));

    // The cube's face towards the camera: red, ambient plus half the sun.
    const Vec3 face = scene.camera->WorldToScreenPoint(kCubeCentre - Vec3(0, 0, kCube / 2));
    EXPECT_TRUE(Near(AtScreen(frame, face), {0.7f, 0, 0, 1}, 4.0f / 255));
    // Its top, which the sun shines on more steeply, gets ambient + 0.87: full red.
    const Vec3 top = scene.camera->WorldToScreenPoint(kCubeCentre + Vec3(0, kCube / 2, 0));
    EXPECT_TRUE(Near(AtScreen(frame, top), {1, 0, 0, 1}, 4.0f / 255));
}

TEST(SceneRenderApis, GlAndGlesDrawTheSamePicture) {
    Image pictures[2];
    for (Api api : {Api::GL, Api::GLES}) {
        RenderWorld rw(api, kWidth, kHeight);
        Build(rw);
        pictures[api == Api::GL ? 0 : 1] = rw.Frame(2);
    }
    ASSERT_EQ(pictures[0].pixels.size(), pictures[1].pixels.size());
    int worst = 0;
    for (std::size_t i = 0; i < pictures[0].pixels.size(); ++i) {
        worst = std::max(worst, std::abs(int(pictures[0].pixels[i]) - int(pictures[1].pixels[i])));
    }
    EXPECT_LE(worst, 2);
    // Not a blank picture: sky at the top and ground at the bottom differ.
    EXPECT_FALSE(Near(Mean(pictures[0], 0, 0, kWidth - 1, 10), Mean(pictures[0], 0, kHeight - 11, kWidth - 1, kHeight - 1), 0.1f));
}

INSTANTIATE_TEST_SUITE_P(Apis, SceneRender, ::testing::Values(Api::GL, Api::GLES),
                         [](const auto& info) { return std::string(ApiName(info.param)); });

}  // namespace
}  // namespace sf::test
