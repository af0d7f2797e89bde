// The firing range played headless through the real input path: the gun brings a drone
// down, a crash brings a new aircraft, and leaving the area puts the player back.
#include <gtest/gtest.h>

#include <string>

#include "content/Scenes.h"
#include "content/range/DroneField.h"
#include "content/range/RangeScene.h"
#include "content/range/TargetDrone.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"
#include "game/fighter/FighterCenterControlSystem.h"
#include "game/fighter/FighterLifeSystem.h"
#include "game/weapons/FighterMachineGunSystem.h"
#include "game/weapons/FighterMissileSystem.h"
#include "game/weapons/Missile.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace content::range {
namespace {

using sf::Vec3;

// The members are built in this order and destroyed in reverse, so the preference store is in
// place before the world and outlives it, and `input` can bind to a system of the finished world.
struct Range {
    sf::test::ScopedPreferenceStore prefs;
    sf::test::TestWorld t{1.0f / 60};
    sf::InputSystem& input = t->System<sf::InputSystem>();
    sf::SceneObject* aircraft = nullptr;
    DroneField* field = nullptr;

    // Fatal gtest assertions cannot be used in a constructor, so a failed load is only recorded
    // here and leaves the pointers null. That is why the tests assert on `aircraft` before they
    // use it.
    Range() {
        RegisterScenes(t.world());
        input.screen().width = 1280;
        input.screen().height = 720;
        EXPECT_TRUE(t->LoadSceneNow(kSceneName));
        auto* hub = t->FindObjectOfType<game::FighterCenterControlSystem>();
        if (hub) aircraft = &hub->object();
        field = t->FindObjectOfType<DroneField>();
    }
    // A script that does not parse fails the test, but ASSERT returns from this helper alone: the
    // caller carries on with no input played.
    void Play(const std::string& text) {
        sf::InputScript script;
        std::string error;
        ASSERT_TRUE(sf::InputScript::Parse(text, script, error)) << error;
        input.PlayScript(std::move(script));
    }
    // Puts the drone `ahead` metres in front of the aircraft, flying straight on the way the
    // aircraft points.
    void DroneAhead(TargetDrone& drone, float ahead) {
        // The offset and the heading use the same forward vector, so the drone starts dead on the
        // nose and keeps that bearing while the aircraft flies straight. It must therefore be
        // placed before any steering starts.
        const sf::Transform& a = aircraft->transform();
        drone.FlyStraight(a.position() + a.forward() * ahead, a.forward());
    }
};

TEST(RangeScene, HoldingTheTriggerOnADroneAheadBringsItDown) {
    Range r;
    ASSERT_NE(r.aircraft, nullptr);
    ASSERT_NE(r.field, nullptr);
    ASSERT_FALSE(r.field->drones.empty());
    TargetDrone* drone = r.field->drones.front().get();
    r.t.Frames(2);
    r.DroneAhead(*drone, 500);
    auto* gun = r.aircraft->GetComponent<game::FighterMachineGunSystem>();
    ASSERT_NE(gun, nullptr);
    const int rounds = gun->GetCurrentBulletVal();
    r.Play("0.00 key down LeftControl\n");
    bool down = false;
    // At 60 frames a second this allows 6 s of fire. The loop stops on the frame the drone goes
    // down, because the checks below must see it before the field brings it back.
    for (int frame = 0; frame < 6 * 60 && !down; ++frame) {
        r.t.Frames(1);
        down = drone->IsDown();
    }
    EXPECT_TRUE(down) << "life left " << drone->LifeCurrent();
    EXPECT_LT(gun->GetCurrentBulletVal(), rounds);
    EXPECT_FALSE(drone->object().activeSelf());
    // It comes back after its pause, whole.
    r.Play("0.00 key up LeftControl\n");
    // The trigger is let go first, so that fresh rounds do not cost the returning drone life
    // before it is compared with `lifeMax`. The extra 0.1 s is six frames of margin past the
    // pause.
    r.t.Seconds(r.field->respawnDelay + 0.1f);
    EXPECT_TRUE(drone->object().activeSelf());
    EXPECT_EQ(drone->LifeCurrent(), drone->lifeMax);
}

TEST(RangeScene, ACrashBringsANewAircraftAtTheStartAfterAPause) {
    Range r;
    ASSERT_NE(r.aircraft, nullptr);
    auto* life = r.aircraft->GetComponent<game::FighterLifeSystem>();
    ASSERT_NE(life, nullptr);
    // Read before the first frame runs, while the aircraft still stands where the scene put it.
    const Vec3 start = r.aircraft->transform().position();
    r.Play("0.20 key down K\n1.40 key up K\n");  // nose down into the mountains
    bool crashed = false;
    // A crash shows as the aircraft object being switched off. The dive gets up to 1200 frames, or
    // 20 s, to reach the ground.
    for (int frame = 0; frame < 20 * 60 && !crashed; ++frame) {
        r.t.Frames(1);
        crashed = !r.aircraft->activeSelf();
    }
    ASSERT_TRUE(crashed);
    EXPECT_TRUE(r.t.log().Has(sf::LogLevel::Info, "Crashed: a new aircraft arrives in 3 s"));
    // Twelve frames more than the announced 3 s. The same object is expected to be switched on
    // again, so `r.aircraft` and `life` are used after the crash without a new lookup.
    r.t.Seconds(3.2f);
    ASSERT_TRUE(r.aircraft->activeSelf());
    EXPECT_EQ(life->LifeCurrent(), life->lifeMax);
    // The new aircraft may have been flying for about 0.2 s by now, so the distance gets a limit
    // instead of an exact match: 0.2 s at 300 m/s would be 60 m.
    EXPECT_LT(glm::length(r.aircraft->transform().position() - start), 60) << "back at the start";
}

TEST(RangeScene, FiveSecondsOutsideTheBattleAreaPutThePlayerBackAtTheStart) {
    Range r;
    ASSERT_NE(r.aircraft, nullptr);
    const Vec3 start = r.aircraft->transform().position();
    r.t.Frames(5);
    const Vec3 outside(start.x, start.y, -1500);  // 2.5 km south of the area, too far to fly back in time
    r.aircraft->transform().SetPosition(outside);
    // The body is moved along with the transform so that the two agree when physics next steps.
    if (auto* body = r.aircraft->GetComponent<sf::RigidBody>()) body->SetPosition(outside);
    // The two waits bracket the five seconds: at 4.5 s the aircraft must still be outside, and at
    // 5.5 s it must be back, with up to half a second of flight since then allowed for by the 200
    // m limit.
    r.t.Seconds(4.5f);
    EXPECT_LT(r.aircraft->transform().position().z, 0) << "still out, counting down";
    r.t.Seconds(1);
    EXPECT_LT(glm::length(r.aircraft->transform().position() - start), 200) << "back at the start";
    EXPECT_FALSE(r.t->quitRequested()) << "the range goes on";
}

TEST(RangeScene, InAHardTurnTheSeekersMarkerStaysOnItsDroneAsDrawn) {
    Range r;
    ASSERT_NE(r.aircraft, nullptr);
    TargetDrone* drone = r.field->drones.front().get();
    r.t.Frames(2);
    r.DroneAhead(*drone, 700);
    auto* missiles = r.aircraft->GetComponent<game::FighterMissileSystem>();
    sf::Camera* camera = nullptr;
    // The scene may hold several cameras, so the one that draws the player's view is picked by its
    // tag.
    for (sf::Camera* c : r.t->FindObjectsOfType<sf::Camera>())
        if (c->object().tag() == "MainCamera") camera = c;
    ASSERT_NE(camera, nullptr);
    r.Play("0.00 key down L\n0.00 key down I\n");  // a hard pull in a roll: the view sweeps fast
    float worst = 0;
    int seen = 0;
    for (int frame = 0; frame < 40; ++frame) {
        r.t.Frames(1);
        sf::SceneObject* marker = missiles->MarkerOf(&drone->object());
        // Frames in which the seeker shows no marker for this drone are skipped, since there is
        // nothing to compare.
        if (!marker || !marker->activeInHierarchy()) continue;
        const Vec3 drawn = camera->WorldToScreenPoint(drone->transform().position());
        // A depth of zero or less puts the drone behind the camera, where its projected x and y
        // mean nothing.
        if (drawn.z <= 0) continue;
        const auto corners = marker->GetComponent<sf::UiRect>()->WorldCorners();
        // Corners 0 and 2 are diagonally opposite, so their mean is the centre: (100, 200) and
        // (140, 240) give (120, 220).
        const sf::Vec2 centre = (sf::Vec2(corners[0]) + sf::Vec2(corners[2])) * 0.5f;
        worst = std::max(worst, glm::length(centre - sf::Vec2(drawn)));
        ++seen;
    }
    // Without this, a marker that never appeared would leave `worst` at 0 and the next check would
    // pass on no evidence.
    ASSERT_GT(seen, 5) << "the drone stayed in the seeker's view for a while";
    EXPECT_LT(worst, 3) << "the marker follows the picture, not last frame's camera";
}

TEST(RangeScene, ALockedMissileRunsADroneDown) {
    Range r;
    ASSERT_NE(r.aircraft, nullptr);
    TargetDrone* drone = r.field->drones.front().get();
    r.t.Frames(2);
    r.DroneAhead(*drone, 1500);
    auto* missiles = r.aircraft->GetComponent<game::FighterMissileSystem>();
    ASSERT_NE(missiles, nullptr);
    bool locked = false;
    for (int frame = 0; frame < 5 * 60 && !locked; ++frame) {
        r.t.Frames(1);
        // A lock on any other drone of the field does not count, because the missile would then
        // run down the wrong one.
        locked = missiles->IsTargetLocked() && missiles->CurrentTarget() == &drone->object();
    }
    ASSERT_TRUE(locked) << "the seeker locks the drone ahead";
    // Taken after the lock and before the key press, so the tap of 0.1 s has to account for
    // exactly one missile.
    const int stock = missiles->GetCurrentMissileVal();
    r.Play("0.00 key down Space\n0.10 key up Space\n");
    bool down = false;
    for (int frame = 0; frame < 10 * 60 && !down; ++frame) {
        r.t.Frames(1);
        down = drone->IsDown();
    }
    EXPECT_TRUE(down) << "life left " << drone->LifeCurrent();
    EXPECT_EQ(missiles->GetCurrentMissileVal(), stock - 1);
    auto* gun = r.aircraft->GetComponent<game::FighterMachineGunSystem>();
    EXPECT_EQ(gun->GetCurrentBulletVal(), gun->bulletMaxNum) << "the missile did it, not the gun";
}

TEST(RangeScene, AMissileFiredWithoutALockFliesStraightOnUnguided) {
    Range r;
    ASSERT_NE(r.aircraft, nullptr);
    for (const auto& d : r.field->drones) d->object().SetActive(false);  // nothing to lock
    // Half a second for the seeker to drop whatever it had picked up before the drones were
    // switched off.
    r.t.Frames(30);
    r.Play("0.00 key down Space\n0.10 key up Space\n");
    // The stored aircraft may drop the missile off its pylon first: it leaves within a second.
    std::vector<sf::SceneObject*> flying;
    for (int frame = 0; frame < 60 && flying.empty(); ++frame) {
        r.t.Frames(1);
        flying = r.t->FindObjectsWithTag("Missile");
    }
    ASSERT_EQ(flying.size(), 1u);
    game::Missile* missile = flying.front()->GetComponent<game::Missile>();
    ASSERT_NE(missile, nullptr);
    EXPECT_EQ(missile->AttackTarget(), nullptr);
    // The heading is sampled a second after the missile appears, which keeps its launch out of the
    // comparison.
    r.t.Seconds(1);
    const Vec3 heading = missile->transform().forward();
    r.t.Seconds(2);
    EXPECT_FALSE(missile->AttackTargetTracking());
    // Both vectors have length one, so the dot product is the cosine of the angle between them,
    // and 0.9999 allows about 0.8 degrees of drift over the two seconds.
    EXPECT_GT(glm::dot(heading, missile->transform().forward()), 0.9999f) << "no seeker turns it";
    EXPECT_GT(missile->MissileSpeed(), 200) << "its motor still drives it on";
}

}  // namespace
}  // namespace content::range
