// The damage tint and the blur as a player sees them: the view of a badly hit aircraft turns
// red from the edges in, a full-life view is untouched, and a screen effect without a usable
// shader leaves the picture exactly as it was.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/player/PlayerAircraft.h"
#include "content/player/PlayerLife.h"
#include "content/world/Environment.h"
#include "engine/render/Renderer.h"
#include "game/fighter/BloodScreenEffect.h"
#include "game/fighter/FighterLifeSystem.h"
#include "game/fighter/GaussianBlurScreenEffect.h"
#include "support/ScopedPreferenceStore.h"
#include "tests/render/RenderTestSupport.h"

namespace sf::test {
namespace {

// Compares pictures of the same view with a screen effect on and off, or before and after a hit.
// The tint test flies a whole player aircraft on each API and measures redness in patches at the
// corners and in the middle. The other tests use a bare green square on grey, where the right
// colour of a pixel is known exactly. In each test the reference picture is taken first, since the
// later ones are judged against it.
constexpr int kW = 320, kH = 180;

// How red a patch is beyond its blue and green.
float Redness(Color c) { return c.r - std::max(c.g, c.b); }

// Both corners are inclusive and y counts down from the top row, so 0 to 15 spans 16 pixels.
struct Patch {
    const char* name;
    int x0, y0, x1, y1;
};
const Patch kCorners[] = {{"top left", 0, 0, 15, 15},
                          {"top right", kW - 16, 0, kW - 1, 15},
                          {"bottom left", 0, kH - 16, 15, kH - 1},
                          {"bottom right", kW - 16, kH - 16, kW - 1, kH - 1}};

class DamageTint : public ::testing::TestWithParam<Api> {};

TEST_P(DamageTint, ALowLifeViewTurnsRedFromTheEdgesAndAFullLifeViewIsUntouched) {
    // Declared before the world, so it is in place while the world is built and is destroyed after
    // it.
    ScopedPreferenceStore prefs;
    RenderWorld rw(GetParam(), kW, kH);
    World& w = *rw.world;
    content::ApplyDaySky(w.System<Renderer>().settings(), 3000, 11500);
    content::AddSun(w);
    const content::PlayerAircraft aircraft = content::BuildPlayerAircraft(w, {{0, 1500, 0}, math::Identity, 0});
    const content::PlayerLife life = content::AddPlayerLife(w, aircraft, content::BuildEffectTemplates(w));
    ASSERT_NE(life.blood, nullptr);

    const Image full = rw.Frame(3);
    // Switching the effect off gives the untinted reference, one frame after the first picture. It
    // must be on again before the hit, or the hurt picture would show no tint.
    life.blood->SetEnabled(false);
    const Image plain = rw.Frame();
    life.blood->SetEnabled(true);
    for (const Patch& p : kCorners) {
        EXPECT_TRUE(Near(Mean(full, p.x0, p.y0, p.x1, p.y1), Mean(plain, p.x0, p.y0, p.x1, p.y1), 2.0f / 255))
            << "no tint at full life: " << p.name;
        EXPECT_LT(Redness(Mean(full, p.x0, p.y0, p.x1, p.y1)), 0) << "a blue day sky: " << p.name;
    }

    life.life->ReduceLife(90);
    const Image hurt = rw.Frame(2);
    // Fatal on purpose: the redness limits below only mean something at this tint strength.
    ASSERT_FLOAT_EQ(life.blood->bloodAmount, 0.45f);
    float cornerShift = 1;
    for (const Patch& p : kCorners) {
        const Color before = Mean(full, p.x0, p.y0, p.x1, p.y1);
        const Color after = Mean(hurt, p.x0, p.y0, p.x1, p.y1);
        EXPECT_GT(Redness(after), 0.3f) << "red at the edge: " << p.name;
        // Keeps the shift of the least reddened corner, so the middle is held against the weakest
        // edge. With redness below 0 before and above 0.3 after, every shift exceeds 0.3, and the
        // limit for the middle is then above 0.6 x 0.3 = 0.18.
        cornerShift = std::min(cornerShift, Redness(after) - Redness(before));
    }
    // The sky in the middle of the view, above the aircraft where the player aims, is tinted
    // much less than the edges.
    const Color middleBefore = Mean(full, kW / 2 - 30, 50, kW / 2 + 30, 65);
    const Color middleAfter = Mean(hurt, kW / 2 - 30, 50, kW / 2 + 30, 65);
    const float middleShift = Redness(middleAfter) - Redness(middleBefore);
    EXPECT_GT(middleShift, 0.03f) << "but still tinted";
    EXPECT_LT(middleShift, cornerShift * 0.6f);
}

INSTANTIATE_TEST_SUITE_P(Apis, DamageTint, ::testing::Values(Api::GL, Api::GLES),
                         [](const auto& info) { return std::string(ApiName(info.param)); });

// A grey view of a green square, for effects that must leave it alone.
struct SquareView {
    RenderWorld rw{Api::GL, 96, 64};
    Camera* camera = nullptr;
    SquareView() {
        camera = rw.AddCamera({0, 0, 0});
        camera->clearFlags = CameraClear::SolidColor;
        camera->backgroundColor = {0.5f, 0.5f, 0.5f, 1};
        // A side of 1 centred on x 0 puts the right edge at x 0.5, the point the blur test samples
        // around.
        AddMesh(*rw.world, Quad(1), Unlit({0, 1, 0, 1}), {0, 0, 2});
    }
};

// Pictures of different sizes never match. The tolerance lets a channel be one 8-bit step off, but
// not two.
bool SamePicture(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height) return false;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (!Near(a.GetPixel(x, y), b.GetPixel(x, y), 1.5f / 255)) return false;
        }
    }
    return true;
}

TEST(ScreenEffectsOnScreen, WithoutAUsableShaderThePicturePassesUnchanged) {
    SquareView view;
    const Image bare = view.rw.Frame();
    // The source is not valid shader code, so this case has a shader object that cannot be used,
    // unlike the null case.
    auto broken = Shader::ImageEffect("Test/Broken", {"this is not a shader"});
    const struct {
        const char* name;
        ShaderPtr shader;
    } cases[] = {{"no shader", nullptr}, {"a shader that does not compile", broken}};
    for (const auto& c : cases) {
        auto* blood = view.camera->object().AddComponent<game::BloodScreenEffect>();
        blood->bloodShader = c.shader;
        // Full strength, so that a tint drawn by mistake would be plain to see.
        blood->bloodAmount = 1;
        auto* blur = view.camera->object().AddComponent<game::GaussianBlurScreenEffect>();
        blur->gaussianBlurShader = c.shader;
        const Image through = view.rw.Frame(2);
        // Without this check, effects that had switched themselves off would pass the comparison
        // too.
        EXPECT_TRUE(blood->enabled() && blur->enabled()) << "image effects run here";
        EXPECT_TRUE(SamePicture(through, bare)) << c.name;
        // Both effects go before the next case, so each case tests one pair alone on the camera.
        view.rw.world->DestroyImmediate(blood);
        view.rw.world->DestroyImmediate(blur);
    }
}

TEST(ScreenEffectsOnScreen, TheBlurSoftensEdgesAndKeepsFlatAreas) {
    SquareView view;
    const Image bare = view.rw.Frame();
    auto* blur = view.camera->object().AddComponent<game::GaussianBlurScreenEffect>();
    blur->gaussianBlurShader = Shader::Find("ImageEffect/Blur");
    const Image soft = view.rw.Frame(2);
    const Vec3 edge = view.camera->WorldToScreenPoint({0.5f, 0, 2});
    // Three pixels left of the edge must be pure green before blurring, which proves the sample
    // lies inside the square. Green is 1 inside and 0.5 in the grey, so blurring pulls the inner
    // sample below 0.95 and lifts the outer one above 0.55.
    const float sharp = AtScreen(bare, edge + Vec3(-3, 0, 0)).g;
    EXPECT_GT(sharp, 0.95f) << "inside the square, just left of its edge";
    const Color inside = AtScreen(soft, edge + Vec3(-3, 0, 0));
    const Color outside = AtScreen(soft, edge + Vec3(3, 0, 0));
    EXPECT_LT(inside.g, 0.95f) << "the grey bleeds in";
    EXPECT_GT(outside.g, 0.55f) << "the green bleeds out";
    EXPECT_TRUE(Near(At(soft, 3, 3), {0.5f, 0.5f, 0.5f, 1})) << "far from any edge nothing changes";
    EXPECT_TRUE(Near(AtScreen(soft, view.camera->WorldToScreenPoint({0, 0, 2})), {0, 1, 0, 1}, 0.03f));
}

}  // namespace
}  // namespace sf::test
