// Image effects, geometry added by other systems (dynamic meshes, the screen overlay),
// instancing and debug lines, as they show on screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/DebugDraw.h"
#include "engine/render/ImageEffect.h"
#include "tests/render/RenderTestSupport.h"

namespace sf::test {
namespace {

const Color kGrey{0.5f, 0.5f, 0.5f, 1}, kBlack{0, 0, 0, 1}, kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1};

Camera* GreyCamera(RenderWorld& rw, Color background = kGrey) {
    Camera* cam = rw.AddCamera({0, 0, 0});
    cam->clearFlags = CameraClear::SolidColor;
    cam->backgroundColor = background;
    return cam;
}

struct TintCase {
    const char* name;
    float amount;
    bool enabled;
    Color expected;
};

class TintEffect : public ::testing::TestWithParam<TintCase> {};

// A red tint driven by its "_Amount", as the damage overlay is.
TEST_P(TintEffect, MixesThePictureTowardsTheTintByItsAmount) {
    const TintCase& c = GetParam();
    RenderWorld rw(Api::GL, 64, 48);
    Camera* cam = GreyCamera(rw);
    auto* effect = cam->object().AddComponent<ImageEffect>();
    effect->material = Material::Create("ImageEffect/Tint");
    effect->material->SetColor("_TintColor", kRed);
    effect->material->SetFloat("_Amount", c.amount);
    effect->SetEnabled(c.enabled);
    const Image frame = rw.Frame();
    EXPECT_TRUE(Near(Mean(frame, 0, 0, 63, 47), c.expected));
}

INSTANTIATE_TEST_SUITE_P(Amounts, TintEffect,
                         ::testing::Values(TintCase{"None", 0.0f, true, kGrey},
                                           TintCase{"Half", 0.5f, true, {0.75f, 0.25f, 0.25f, 1}},
                                           TintCase{"Full", 1.0f, true, kRed},
                                           TintCase{"AboveOneIsFull", 3.0f, true, kRed},
                                           TintCase{"Disabled", 1.0f, false, kGrey}),
                         [](const auto& info) { return std::string(info.param.name); });

// A blur over a temporary half-size picture in two passes, as a game effect builds one.
class HalfSizeBlur : public ImageEffect {
public:
    void RenderImage(ImageEffectContext& fx, const RenderTexture& source, RenderTexture& destination) override {
        RenderTexture* small = fx.GetTemporary(source.width() / 2, source.height() / 2);
        fx.Blit(source, *small);
        RenderTexture* across = fx.GetTemporary(small->width(), small->height());
        fx.Blit(*small, *across, material.get(), 0);
        fx.Blit(*across, *small, material.get(), 1);
        fx.Blit(*small, destination);
        fx.ReleaseTemporary(small);
        fx.ReleaseTemporary(across);
    }
};

TEST(ImageEffects, ChainInComponentOrderWithinTheCamerasRectangle) {
    RenderWorld rw(Api::GL, 80, 40);
    World& w = *rw.world;
    // A green quad on the left half; the camera covers only the left half of the screen.
    Camera* cam = GreyCamera(rw, kBlack);
    cam->rect = {0, 0, 0.5f, 1};
    AddMesh(w, Quad(1), Unlit(kGreen), {0, 0, 2});
    auto* blur = cam->object().AddComponent<HalfSizeBlur>();
    blur->material = Material::Create("ImageEffect/Blur");
    blur->material->SetFloat("_BlurSize", 2);
    auto* tint = cam->object().AddComponent<ImageEffect>();
    tint->material = Material::Create("ImageEffect/Tint");
    tint->material->SetColor("_TintColor", {0, 0, 1, 1});
    tint->material->SetFloat("_Amount", 0.5f);
    const Image frame = rw.Frame();
    // Blurred then tinted: the quad's centre is still mostly green and half blue; the edge
    // of the quad is softened; the right half, outside the camera, stays black.
    const Color centre = At(frame, 20, 20);
    EXPECT_GT(centre.g, 0.35f);
    EXPECT_NEAR(centre.b, 0.5f, 0.03f);
    EXPECT_LT(centre.r, 0.02f);
    const Vec3 edge = cam->WorldToScreenPoint({0.5f, 0, 2});
    const float edgeGreen = AtScreen(frame, edge).g;
    EXPECT_GT(edgeGreen, 0.05f);
    EXPECT_LT(edgeGreen, centre.g - 0.05f);
    EXPECT_TRUE(Near(Mean(frame, 42, 0, 79, 39), kBlack));
}

// A camera with effects drawn over an earlier one (clearing depth only): its effect works
// on everything the earlier camera left in its rectangle, and the picture stays upright.
TEST(ImageEffects, AnEffectOverAnEarlierCameraTintsWhatThatCameraLeftAndKeepsThePictureUpright) {
    constexpr int kLayer = 8;
    for (Api api : {Api::GL, Api::GLES}) {
        SCOPED_TRACE(ApiName(api));
        RenderWorld rw(api, 80, 40);
        Camera* below = GreyCamera(rw, kRed);
        below->cullingMask = ~(1u << kLayer);
        Camera* over = rw.AddCamera({0, 0, 0});
        over->clearFlags = CameraClear::DepthOnly;
        over->cullingMask = 1u << kLayer;
        over->depth = 1;
        AddMesh(*rw.world, Quad(0.6f), Unlit(kGreen), {0, 0.4f, 2}, kLayer);  // above the middle
        auto* tint = over->object().AddComponent<ImageEffect>();
        tint->material = Material::Create("ImageEffect/Tint");
        tint->material->SetColor("_TintColor", {0, 0, 1, 1});
        tint->material->SetFloat("_Amount", 0.5f);
        const Image frame = rw.Frame();
        EXPECT_TRUE(Near(AtScreen(frame, over->WorldToScreenPoint({0, 0.4f, 2})), {0, 0.5f, 0.5f, 1})) << "the quad";
        EXPECT_TRUE(Near(AtScreen(frame, over->WorldToScreenPoint({0, -0.4f, 2})), {0.5f, 0, 0.5f, 1}))
            << "below the middle: the earlier camera's red, tinted";
        EXPECT_TRUE(Near(At(frame, 2, 2), {0.5f, 0, 0.5f, 1}));
    }
}

// Another system's geometry: a trail of additive quads rebuilt every frame, and a
// screen-space panel drawn over everything.
class TestTrail : public Component, public RenderSource {
public:
    MaterialPtr material = Material::Create("Particles/Additive");
    DynamicMesh mesh;
    int frames = 0;
    int renderLayer() const override { return object().layer(); }
    void PrepareFrame() override {
        ++frames;
        mesh.Clear();
        mesh.AddQuad({-1, 1, 3}, {1, 1, 3}, {1, -1, 3}, {-1, -1, 3}, {0.5f, 0, 0, 1});
    }
    void CollectDraws(const RenderView&, DrawList& out) override { out.AddDynamic(mesh, *material); }

protected:
    void OnEnabled() override { world().System<Renderer>().AddSource(this); }
    void OnDisabled() override { world().System<Renderer>().RemoveSource(this); }
};

class TestPanel : public Component, public OverlaySource {
public:
    MaterialPtr material = Material::Create("UI");
    DynamicMesh mesh;
    void CollectOverlay(const RenderView& view, DrawList& out) override {
        mesh.Clear();
        // 10..50 across, 10..30 up from the bottom-left corner, in pixels.
        mesh.AddQuad({10, 30, 0}, {50, 30, 0}, {50, 10, 0}, {10, 10, 0}, {1, 1, 1, 1});
        EXPECT_EQ(view.pixelWidth, 100);
        out.AddDynamic(mesh, *material);
    }

protected:
    void OnEnabled() override { world().System<Renderer>().AddOverlay(this); }
    void OnDisabled() override { world().System<Renderer>().RemoveOverlay(this); }
};

TEST(RenderExtensions, DynamicAdditiveGeometryAndTheScreenOverlayShow) {
    RenderWorld rw(Api::GL, 100, 80);
    World& w = *rw.world;
    GreyCamera(rw, {0.25f, 0.25f, 0.25f, 1});
    auto* trail = w.CreateObject("Trail")->AddComponent<TestTrail>();
    w.CreateObject("Panel")->AddComponent<TestPanel>();
    const Image frame = rw.Frame(2);
    EXPECT_EQ(trail->frames, 2) << "rebuilt once a frame";
    // Additive: 2 x vertex colour (0.5, 0, 0, 1) x tint (0.5, 0.5, 0.5, 0.5) added to the grey.
    EXPECT_TRUE(Near(At(frame, 50, 40), {0.75f, 0.25f, 0.25f, 1}));
    // The panel: white, at the bottom-left, over the scene.
    EXPECT_TRUE(Near(Mean(frame, 12, 80 - 28, 48, 80 - 12), {1, 1, 1, 1}));
    EXPECT_FALSE(Near(At(frame, 30, 80 - 35), {1, 1, 1, 1}, 0.2f)) << "just above the panel";

    trail->SetEnabled(false);
    EXPECT_TRUE(Near(At(rw.Frame(), 50, 40), {0.25f, 0.25f, 0.25f, 1})) << "a disabled source draws nothing";
}

TEST(Instancing, OneRendererDrawsEveryCopyInOneCall) {
    RenderWorld rw(Api::GL, 120, 60);
    World& w = *rw.world;
    Camera* cam = GreyCamera(rw, kBlack);
    SceneObject* o = AddMesh(w, Quad(0.5f), Unlit(kRed), {0, 0, 5});
    auto* r = o->GetComponent<MeshRenderer>();
    for (float x : {-2.0f, 0.0f, 2.0f}) r->instances.push_back(math::TRS({x, 0, 0}, math::Identity, Vec3(1)));
    const Image frame = rw.Frame();
    for (float x : {-2.0f, 0.0f, 2.0f}) {
        EXPECT_TRUE(Near(AtScreen(frame, cam->WorldToScreenPoint({x, 0, 5})), kRed)) << "copy at " << x;
    }
    EXPECT_TRUE(Near(AtScreen(frame, cam->WorldToScreenPoint({1, 0, 5})), kBlack)) << "between copies";
    EXPECT_EQ(rw.renderer().stats().drawCalls, 1);
    EXPECT_EQ(rw.renderer().stats().triangles, 6u);
}

TEST(DebugLines, ShowForTheirDurationOnly) {
    RenderWorld rw(Api::GL, 100, 60);
    Camera* cam = GreyCamera(rw, kBlack);
    (void)cam;
    DebugDraw::Line({-20, 0, 10}, {20, 0, 10}, kGreen);
    const Image first = rw.Frame();
    int green = 0;
    for (int x = 0; x < 100; ++x) green += Near(first.GetPixel(x, 30), kGreen, 0.1f) || Near(first.GetPixel(x, 29), kGreen, 0.1f);
    EXPECT_GT(green, 90) << "a line across the middle of the screen";
    const Image second = rw.Frame();
    EXPECT_TRUE(Near(Mean(second, 0, 25, 99, 35), kBlack)) << "gone the frame after";
}

// The game binary on the empty scene, as CI runs it.
struct BinaryCase {
    const char* name;
    const char* flags;
};

class ScreenshotBinary : public ::testing::TestWithParam<BinaryCase> {};

TEST_P(ScreenshotBinary, WritesAPngOfTheWindowSize) {
    const Image shot = RunGame(std::string("--scene empty --offscreen --frames 3 --size 320x200 ") + GetParam().flags);
    ASSERT_EQ(shot.width, 320);
    ASSERT_EQ(shot.height, 200);
    // The empty scene has no camera: the screen is cleared to black.
    EXPECT_TRUE(Near(Mean(shot, 0, 0, 319, 199), kBlack, 0));
    EXPECT_EQ(shot.GetPixel(160, 100).a, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Apis, ScreenshotBinary,
                         ::testing::Values(BinaryCase{"GL", ""}, BinaryCase{"GLES", "--gles"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sf::test
