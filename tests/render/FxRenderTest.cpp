// What a player sees of effects and models made by code: additive particles brighten what
// is behind them and vanish when cleared, a trail ribbon shows where its object flew, an
// aircraft model stands lit in its paint.
#include <gtest/gtest.h>

#include "content/art/AircraftModels.h"
#include "content/art/EffectPresets.h"
#include "content/art/ModelTree.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/fx/TrailRibbon.h"
#include "engine/render/Light.h"
#include "tests/render/RenderTestSupport.h"

namespace sf::test {
namespace {

// Builds small worlds in code, draws them at 160 by 120 and checks the pixels where known world
// points land. The fixture's parameter picks the graphics API, and the helpers supply a camera
// with a flat background and a particle effect that does nothing by itself. WorldToScreenPoint
// gives the place that AtScreen reads, so the camera must still stand where it did when the image
// was drawn. Wherever the subject must not show, the background is the expected colour.
constexpr int kWidth = 160, kHeight = 120;
const Color kGrey{0.25f, 0.25f, 0.25f, 1};

// A flat clear makes every uncovered pixel equal kGrey, and 0.25 leaves room above it for additive
// light to show.
Camera* GreyCamera(RenderWorld& rw, const Vec3& at = Vec3(0), const Quat& turn = math::Identity) {
    Camera* cam = rw.AddCamera(at, turn);
    cam->clearFlags = CameraClear::SolidColor;
    cam->backgroundColor = kGrey;
    cam->object().SetTag("MainCamera");
    return cam;
}

// The object stays inactive during setup, so the component is first enabled with playOnEnable
// already off. With no emission rate only Emit makes particles; zero speed and the point shape
// hold them in place, and the lifetime outlasts the test's few frames.
ParticleEffect* StillEffect(World& w, const Vec3& at) {
    SceneObject* o = w.CreateObject("fx");
    o->SetActive(false);
    o->transform().SetPosition(at);
    auto* fx = o->AddComponent<ParticleEffect>();
    fx->main.playOnEnable = false;
    fx->main.simulationSpace = SimulationSpace::World;
    fx->main.startSpeed = 0;
    fx->main.startLifetime = 100;
    fx->main.startSize = 4;
    fx->emission.rateOverTime = 0;
    fx->shape.shape = ParticleShape::Point;
    o->SetActive(true);
    return fx;
}

class FxRender : public ::testing::TestWithParam<Api> {};

TEST_P(FxRender, AdditiveParticlesBrightenTheViewAndGoWhenCleared) {
    RenderWorld rw(GetParam(), kWidth, kHeight);
    Camera* cam = GreyCamera(rw);
    ParticleEffect* fx = StillEffect(*rw.world, {0, 0, 10});
    fx->main.startColor = Color{0.5f, 0.5f, 0.5f, 1};
    fx->Emit(1);
    const Image frame = rw.Frame(2);
    // Twice the colour times the grey tint (0.5, alpha 0.5), weighted by its alpha, added.
    const Vec3 centre = cam->WorldToScreenPoint({0, 0, 10});
    EXPECT_TRUE(Near(AtScreen(frame, centre), {0.75f, 0.75f, 0.75f, 1}));
    const Vec3 beside = cam->WorldToScreenPoint({3.5f, 0, 10});
    EXPECT_TRUE(Near(AtScreen(frame, beside), kGrey)) << "outside the 4 m quad";

    // This tint has no green or blue, so those channels gain nothing and stay at 0.25 while red
    // rises to full.
    fx->OwnMaterial().SetColor("_TintColor", {0.5f, 0, 0, 1});
    EXPECT_TRUE(Near(AtScreen(rw.Frame(), centre), {1.0f, 0.25f, 0.25f, 1})) << "the tint colours the particles";

    fx->Clear();
    EXPECT_TRUE(Near(AtScreen(rw.Frame(), centre), kGrey));
}

TEST_P(FxRender, ATrailShowsWhereItsObjectFlew) {
    RenderWorld rw(GetParam(), kWidth, kHeight);
    Camera* cam = GreyCamera(rw);
    SceneObject* o = rw.world->CreateObject("trail");
    o->transform().SetPosition({-6, -2, 20});
    auto* trail = o->AddComponent<TrailRibbon>();
    trail->time = 10;
    trail->minVertexDistance = 0.5f;
    trail->widthMultiplier = 1.5f;
    // The 25 positions run from x -6 to x 6 in steps of 0.5. A frame follows each move so that the
    // ribbon can pick up that position; one long jump would give it nothing in between.
    for (int i = 0; i <= 24; ++i) {
        o->transform().SetPosition({-6.0f + 0.5f * static_cast<float>(i), -2, 20});
        rw.Frame();
    }
    const Image frame = rw.Frame();
    for (float x : {-5.0f, 0.0f, 5.0f}) {
        const Color on = AtScreen(frame, cam->WorldToScreenPoint({x, -2, 20}));
        EXPECT_GT(on.r, kGrey.r + 0.3f) << "on the path at x " << x;
    }
    // The path lies at y -2 and the ribbon is 1.5 wide, so it reaches up to about y -1.25. The
    // next point, x 8, is 2 past the object's last position.
    EXPECT_TRUE(Near(AtScreen(frame, cam->WorldToScreenPoint({0, 2, 20})), kGrey)) << "off the path";
    EXPECT_TRUE(Near(AtScreen(frame, cam->WorldToScreenPoint({8, -2, 20})), kGrey)) << "ahead of the head";
}

TEST_P(FxRender, AnAircraftModelStandsLitInItsPaint) {
    RenderWorld rw(GetParam(), kWidth, kHeight);
    rw.renderer().settings().ambientColor = {0.3f, 0.3f, 0.3f, 1};
    SceneObject* sun = rw.world->CreateObject("Sun");
    sun->transform().SetForward(Vec3(0.3f, -1, 0.4f));
    sun->AddComponent<Light>()->color = {1, 1, 1, 1};
    // Looking down on an F18 from above and behind.
    Camera* cam = GreyCamera(rw, {0, 25, -20}, math::LookRotation(Vec3(0, -25, 20)));
    SceneObject* model = content::BuildAircraftModel(*rw.world, content::AircraftType::F18);
    content::PaintModel(*model, {0.9f, 0.1f, 0.1f, 1});
    const Image frame = rw.Frame(2);
    // The top of the fuselage just ahead of the wings, and a wing.
    for (const Vec3& p : {Vec3(0, 0.8f, -1.5f), Vec3(3.5f, 0.1f, -1.2f)}) {
        const Color c = AtScreen(frame, cam->WorldToScreenPoint(p));
        // Paint times ambient gives only 0.9 x 0.3 = 0.27, so passing 0.3 takes sunlight as well.
        EXPECT_GT(c.r, 0.3f) << p.x;
        EXPECT_LT(c.g, 0.15f) << "red paint at " << p.x;
        EXPECT_LT(c.b, 0.15f) << p.x;
    }
    EXPECT_TRUE(Near(AtScreen(frame, cam->WorldToScreenPoint({9, 0, 0})), kGrey)) << "beyond the wing tip";
    if (const char* out = std::getenv("SKYFIRE_SAVE_FRAMES")) frame.SavePng(std::string(out) + "/f18.png");
}

// The API's name becomes the test's suffix, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Apis, FxRender, ::testing::Values(Api::GL, Api::GLES),
                         [](const ::testing::TestParamInfo<Api>& info) { return std::string(ApiName(info.param)); });

}  // namespace
}  // namespace sf::test
