// What a player sees of the F22's and F35's bay doors: shut, the belly is one painted skin;
// open, the dark bay shows from below and the doors hang down beside it, seen from the side.
#include <gtest/gtest.h>

#include "content/art/AircraftModels.h"
#include "content/art/LaunchAnimations.h"
#include "content/art/ModelTree.h"
#include "engine/anim/AnimationController.h"
#include "engine/render/Light.h"
#include "render/RenderTestSupport.h"

namespace sf::test {
namespace {

const Color kSky{0.1f, 0.3f, 0.7f, 1};

bool Painted(const Color& c) { return c.r > 0.3f && std::fabs(c.r - c.b) < 0.12f; }
bool Sky(const Color& c) { return Near(c, kSky, 0.04f); }

struct BayView {
    RenderWorld rw{Api::GL, 320, 240};
    SceneObject* model = nullptr;
    AnimationController* anim = nullptr;
    Camera* camera = nullptr;
    float doorY = 0, halfWidth = 0, z0 = 0, z1 = 0;

    explicit BayView(content::AircraftType type) {
        World& w = *rw.world;
        rw.renderer().settings().ambientColor = {0.35f, 0.35f, 0.35f, 1};
        rw.renderer().settings().fog.enabled = false;
        // A light from below and to the side, so that the belly and the doors' outer faces are lit.
        SceneObject* sun = w.CreateObject("Sun");
        sun->transform().SetForward(math::Normalized(Vec3(0.5f, 1, 0.2f)));
        sun->AddComponent<Light>();
        model = content::BuildAircraftModel(w, type);
        content::AddPartAnimation(*model, type);
        anim = model->GetComponent<AnimationController>();
        const Transform* left = content::FindPart(*model, "leftBayDoorHinge");
        const Transform* right = content::FindPart(*model, "rightBayDoorHinge");
        EXPECT_TRUE(left && right && anim);
        if (!left || !right) return;
        doorY = left->localPosition().y;
        halfWidth = right->localPosition().x;
        // The hinges sit at the bay's middle; both bays are longer than the three metres judged.
        z0 = left->localPosition().z - 1.5f;
        z1 = left->localPosition().z + 1.5f;
        camera = rw.AddCamera({0, 0, 0});
        camera->clearFlags = CameraClear::SolidColor;
        camera->backgroundColor = kSky;
    }
    void LookFromBelow() {
        camera->transform().SetPositionAndRotation({0, -12, (z0 + z1) * 0.5f}, math::LookRotation(math::Up, math::Forward));
    }
    void LookFromTheSide() {
        camera->transform().SetPositionAndRotation({-12, doorY - 0.4f, (z0 + z1) * 0.5f}, math::LookRotation(math::Right));
    }
    // The share of pixels over the world box (x0..x1, y, z from z0 to z1, a grid of samples)
    // for which `test` holds.
    template <class F>
    float Share(const Image& shot, float x0, float x1, float y0, float y1, F test) {
        int n = 0, hits = 0;
        for (int i = 0; i <= 6; ++i) {
            for (int k = 0; k <= 10; ++k) {
                const float f = static_cast<float>(i) / 6.0f, g = static_cast<float>(k) / 10.0f;
                const Vec3 p{x0 + (x1 - x0) * f, y0 + (y1 - y0) * f, z0 + (z1 - z0) * g};
                hits += test(AtScreen(shot, camera->WorldToScreenPoint(p))) ? 1 : 0;
                ++n;
            }
        }
        return static_cast<float>(hits) / static_cast<float>(n);
    }
};

TEST(LaunchAnimationRender, BayDoorsOpenToShowTheDarkBayAndHangBelowTheBelly) {
    for (content::AircraftType type : {content::AircraftType::F22, content::AircraftType::F35}) {
        SCOPED_TRACE(content::AircraftName(type));
        BayView v(type);
        ASSERT_NE(v.camera, nullptr);
        const float inner = v.halfWidth * 0.6f;
        auto dark = [](const Color& c) { return c.r < 0.15f && c.g < 0.15f && c.b < 0.15f; };

        // Each view is judged while its camera is in place.
        v.LookFromBelow();
        const Image shutBelow = v.rw.Frame(3);
        EXPECT_GT(v.Share(shutBelow, -inner, inner, v.doorY, v.doorY, Painted), 0.9f) << "shut: a painted belly";
        v.LookFromTheSide();
        const Image shutSide = v.rw.Frame(1);
        // Under the belly, where open doors would hang, the sky shows.
        EXPECT_GT(v.Share(shutSide, 0, 0, v.doorY - 0.2f, v.doorY - 0.45f, Sky), 0.9f);

        v.anim->SetTrigger("OpenSpecialMissileDoor");
        v.rw.Frame(static_cast<int>(content::LaunchAnimationTimesOf(type).switchLength * 60) + 6);
        v.LookFromBelow();
        const Image openBelow = v.rw.Frame(1);
        EXPECT_GT(v.Share(openBelow, -inner, inner, v.doorY, v.doorY, dark), 0.9f) << "open: the dark bay";
        // The belly beside the bay is still painted.
        const float outside = v.halfWidth + 0.25f;
        EXPECT_GT(v.Share(openBelow, outside, outside, v.doorY, v.doorY, Painted), 0.9f);
        v.LookFromTheSide();
        const Image openSide = v.rw.Frame(1);
        EXPECT_GT(v.Share(openSide, -v.halfWidth, -v.halfWidth, v.doorY - 0.2f, v.doorY - 0.45f, Painted), 0.9f)
            << "the left door hangs below the belly";
    }
}

}  // namespace
}  // namespace sf::test
