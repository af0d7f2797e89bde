// The firing range as a player sees it, drawn at 1280x720: markers on the drones, the red
// lock box on the locked one, tracers streaming out while the trigger is held, a missile's
// smoke trail after the launch, and the explosion where the missile strikes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/Scenes.h"
#include "content/range/DroneField.h"
#include "content/range/RangeScene.h"
#include "content/range/TargetDrone.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "game/fighter/FighterCenterControlSystem.h"
#include "game/weapons/FighterMissileSystem.h"
#include "support/ScopedPreferenceStore.h"
#include "tests/render/RenderTestSupport.h"

namespace sf::test {
namespace {

bool IsAmber(Color c) { return c.r > 0.8f && c.g > 0.55f && c.g < 0.9f && c.b < 0.4f; }
bool IsLockRed(Color c) { return c.r > 0.8f && c.g < 0.4f && c.b < 0.4f; }
// A tracer's glow: hot orange to white-yellow, more red than blue by far.
bool IsTracer(Color c) { return c.r > 0.9f && c.g > 0.6f && c.r - c.b > 0.3f; }
// A round's white-hot head, or its amber glow.
bool IsRound(Color c) { return IsTracer(c) || (c.r > 0.93f && c.g > 0.93f && c.b > 0.85f); }
// Smoke: bright and grey, unlike the blue sky and the green and brown ground.
bool IsSmoke(Color c) {
    return c.r > 0.6f && std::abs(c.r - c.g) < 0.07f && std::abs(c.g - c.b) < 0.09f;
}
// Fire: orange and yellow, red well over blue.
bool IsFire(Color c) { return c.r > 0.85f && c.g > 0.35f && c.r - c.b > 0.45f; }

struct RangeView {
    ScopedPreferenceStore prefs;
    RenderWorld rw{Api::GL, 1280, 720};
    SceneObject* aircraft = nullptr;
    content::TargetDrone* drone = nullptr;
    game::FighterMissileSystem* missiles = nullptr;
    Camera* camera = nullptr;

    RangeView() {
        World& w = *rw.world;
        content::RegisterScenes(w);
        EXPECT_TRUE(w.LoadSceneNow(content::range::kSceneName));
        auto* hub = w.FindObjectOfType<game::FighterCenterControlSystem>();
        if (!hub) return;
        aircraft = &hub->object();
        missiles = aircraft->GetComponent<game::FighterMissileSystem>();
        for (Camera* c : w.FindObjectsOfType<Camera>())
            if (c->object().tag() == "MainCamera") camera = c;
        drone = w.FindObjectOfType<content::DroneField>()->drones.front().get();
        rw.Frame(2);
        // The drone flies straight on ahead, the way the aircraft points.
        const Transform& a = aircraft->transform();
        drone->FlyStraight(a.position() + a.forward() * 900.0f, a.forward());
    }
    void Play(const std::string& text) {
        InputScript script;
        std::string error;
        ASSERT_TRUE(InputScript::Parse(text, script, error)) << error;
        rw.world->System<InputSystem>().PlayScript(std::move(script));
    }
    // The screen box spanning two points, `pad` pixels wider on each side.
    Box Between(const Image& frame, const Vec3& a, const Vec3& b, int pad) const {
        const Box pa = Around(frame, a, pad), pb = Around(frame, b, pad);
        return {std::min(pa.x0, pb.x0), std::min(pa.y0, pb.y0), std::max(pa.x1, pb.x1), std::max(pa.y1, pb.y1)};
    }
    Box Around(const Image& frame, const Vec3& world, int half) const {
        const Vec3 p = camera->WorldToScreenPoint(world);
        const int x = static_cast<int>(p.x), y = frame.height - 1 - static_cast<int>(p.y);
        return {x - half, y - half, x + half, y + half};
    }
};

TEST(RangeRender, MarkersLockTracersMissileSmokeAndTheExplosionShowWhereThePlayerLooks) {
    RangeView v;
    ASSERT_NE(v.aircraft, nullptr);
    ASSERT_NE(v.camera, nullptr);
    ASSERT_NE(v.missiles, nullptr);

    // Markers on the drones, and the red box once the one ahead is locked.
    Image frame = v.rw.Frame(1);
    for (int i = 0; i < 300 && !v.missiles->IsTargetLocked(); ++i) frame = v.rw.Frame(1);
    ASSERT_TRUE(v.missiles->IsTargetLocked());
    ASSERT_EQ(v.missiles->CurrentTarget(), &v.drone->object());
    frame = v.rw.Frame(1);
    EXPECT_GT(Count(frame, v.Around(frame, v.drone->transform().position(), 45), IsLockRed), 40) << "the lock box";
    EXPECT_GT(Count(frame, {0, 0, frame.width - 1, frame.height - 1}, IsAmber), 40) << "markers on the other drones";

    // Tracers: the screen along the first few hundred metres ahead of the nose, where the
    // rounds stream toward the drone, less the drone's own markers; clear before the trigger.
    // The gun shakes the camera, so the lane is found again in the frame that shows the rounds.
    auto tracers = [&v](const Image& shown) {
        const Transform& a = v.aircraft->transform();
        const Box lane = v.Between(shown, a.position() + a.forward() * 12.0f, a.position() + a.forward() * 300.0f, 20);
        const Box marks = v.Around(shown, v.drone->transform().position(), 50);
        const Box both{std::max(lane.x0, marks.x0), std::max(lane.y0, marks.y0), std::min(lane.x1, marks.x1),
                       std::min(lane.y1, marks.y1)};
        int count = Count(shown, lane, IsRound);
        if (both.x0 <= both.x1 && both.y0 <= both.y1) count -= Count(shown, both, IsRound);
        return count;
    };
    const int tracerBefore = tracers(frame);
    v.Play("0.00 key down LeftControl\n0.40 key up LeftControl\n");
    frame = v.rw.Frame(18);
    EXPECT_GT(tracers(frame), tracerBefore + 20) << "tracer rounds streaming toward the drone";
    frame = v.rw.Frame(30);

    // The missile out ahead, and the smoke it laid hanging behind and below the aircraft,
    // where there was only ground before.
    const Box behind{430, 560, 580, 719};
    const int smokeBefore = Count(frame, behind, IsSmoke);
    v.Play("0.00 key down Space\n0.10 key up Space\n");
    frame = v.rw.Frame(90);
    EXPECT_GT(Count(frame, behind, IsSmoke), smokeBefore + 150) << "a smoke trail behind the missile";
    const std::vector<SceneObject*> flying = v.rw.world->FindObjectsWithTag("Missile");
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_GT(Count(frame, v.Around(frame, flying.front()->transform().position(), 6), IsSmoke), 3)
        << "the missile itself, white against the haze";

    // The explosion where it strikes.
    for (int i = 0; i < 600 && !v.drone->IsDown(); ++i) frame = v.rw.Frame(1);
    ASSERT_TRUE(v.drone->IsDown());
    const Vec3 struck = v.drone->transform().position();
    frame = v.rw.Frame(4);
    const int fire = Count(frame, v.Around(frame, struck, 60), IsFire);
    EXPECT_GT(fire, 30) << "fire and flash where the drone was";
    const Image later = v.rw.Frame(40);
    EXPECT_LT(Count(later, v.Around(later, struck, 60), IsFire), fire / 4) << "a blast, burnt out a moment later";
}

}  // namespace
}  // namespace sf::test
