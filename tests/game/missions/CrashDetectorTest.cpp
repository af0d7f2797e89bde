/*
 * Drives a CollisionWithOther trigger through a stepped physics world and checks which contacts
 * end the mission or take the aircraft out of play. CrashRig builds on MissionRig, whose
 * constructor runs first, so outcomes are already being recorded when the detector is added. One
 * test lowers the aircraft onto a tagged slab and reads the outcomes and the log; the other holds
 * it still inside two overlapping triggers and counts steps. A fresh rig for each case also sets
 * the static success flag back to true.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/missions/CollisionWithOther.h"
#include "tests/game/missions/MissionRig.h"

namespace game {
namespace {

using sf::LogLevel;
using sf::SceneObject;
using sf::Vec3;

// At 10 m/s one step moves the aircraft 0.2 m, so a touch can be timed only to within a step.
constexpr float kStep = 0.02f;

// The aircraft's crash trigger, gliding along -y at 10 m/s without gravity, above whatever
// the case puts below it.
struct CrashRig : test::MissionRig {
    SceneObject* aircraft = nullptr;
    sf::RigidBody* body = nullptr;
    sf::BoxCollider* box = nullptr;
    CollisionWithOther* detector = nullptr;

    CrashRig() : MissionRig(kStep) {
        aircraft = t->CreateObject("aircraft");
        aircraft->transform().SetPosition({0, 10, 0});
        box = aircraft->AddComponent<sf::BoxCollider>();
        box->SetSize({4, 1, 4});
        box->SetTrigger(true);
        body = aircraft->AddComponent<sf::RigidBody>();
        body->SetUseGravity(false);
        body->SetVelocity({0, -10, 0});
        detector = aircraft->AddComponent<CollisionWithOther>();
    }
    SceneObject* Below(const char* tag, float top, bool trigger = false) {
        SceneObject* o = t->CreateObject(tag);
        o->SetTag(tag);
        // The box is 2 m high and centred on the object, so the centre goes 1 m under the wanted
        // surface: top = 5 puts it at 4, spanning 3 to 5.
        o->transform().SetPosition({0, top - 1, 0});
        auto* b = o->AddComponent<sf::BoxCollider>();
        b->SetSize({40, 2, 40});
        b->SetTrigger(trigger);
        return o;
    }
};

TEST(CrashDetector, TouchingTheTerrainFailsTheMissionAtOnceAndOnlyTheTerrainDoes) {
    struct Case {
        const char* tag;
        bool fails;
    };
    const Case cases[] = {{"Terrain", true}, {"Untagged", false}, {"Runway", false}, {"Enemy", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        CrashRig rig;
        rig.Below(c.tag, 5);
        rig.t.Seconds(0.4f);  // 4.5 m down: the trigger's lower face is at 5 m
        EXPECT_TRUE(rig.outcomes.empty()) << "not touching yet";
        rig.t.Seconds(0.2f);
        EXPECT_EQ(rig.Count("failure"), c.fails ? 1 : 0);
        // During this second the aircraft, being a trigger, passes out through the slab's
        // underside, so neither staying nor leaving may add a failure.
        rig.t.Seconds(1);
        EXPECT_EQ(rig.Count("failure"), c.fails ? 1 : 0) << "once, on entering";
        // The harmless tags record no outcome, so outcomeTimes[0] exists only in the failing case.
        if (!c.fails) continue;
        EXPECT_NEAR(rig.outcomeTimes[0], 0.45f, kStep + 1e-3f) << "the step that first touches";
        std::vector<std::string> lines;
        for (const auto& line : rig.t.log().Lines()) {
            if (line.text == "Enter..." || line.text == "mission failure call........." || line.text == "Mission Fail") lines.push_back(line.text);
        }
        EXPECT_EQ(lines, (std::vector<std::string>{"Enter...", "mission failure call.........", "Mission Fail"}));
        EXPECT_FALSE(MissionManager::isMissionSuccessReward);
    }
}

TEST(CrashDetector, MoreThanTwoStepsInATankMissilesBlastTakeTheAircraftOutOfThePhysics) {
    CrashRig rig;
    // Held still at the blast's centre, the aircraft stays in the overlap, so the count depends on
    // steps alone.
    rig.body->SetVelocity(Vec3(0));
    rig.body->SetUseGravity(false);
    SceneObject* blast = rig.t->CreateObject("blast");
    blast->SetTag("TankBaseMissile");
    blast->transform().SetPosition({0, 10, 0});
    blast->AddComponent<sf::BoxCollider>()->SetTrigger(true);
    SceneObject* smoke = rig.t->CreateObject("smoke");  // another overlap, counted for nothing
    smoke->transform().SetPosition({1, 10, 0});
    smoke->AddComponent<sf::BoxCollider>()->SetTrigger(true);

    int steps = 0;
    // The limit of 20 steps lets a detector that never counts fail the assertion below instead of
    // looping for ever.
    while (rig.detector->missileCounter < 2 && steps < 20) {
        rig.t.Frames(1);
        ++steps;
    }
    ASSERT_EQ(rig.detector->missileCounter, 2);
    EXPECT_FALSE(rig.body->isKinematic()) << "two steps are survived";
    EXPECT_TRUE(rig.box->enabled());
    rig.t.Frames(1);
    EXPECT_EQ(rig.detector->missileCounter, 3);
    EXPECT_TRUE(rig.body->isKinematic());
    EXPECT_FALSE(rig.box->enabled());
    rig.t.Frames(5);
    EXPECT_EQ(rig.detector->missileCounter, 3) << "with its trigger off it feels nothing more";
    EXPECT_TRUE(rig.outcomes.empty()) << "the blast alone does not end the mission";
    EXPECT_GE(rig.t.log().Count(LogLevel::Info, "Tag - TankBaseMissile"), 3);
    // The last step's stay with the smoke may come after the trigger went off.
    EXPECT_GE(rig.t.log().Count(LogLevel::Info, "Tag - Untagged"), 2);
    // Each stay has to log one tag line, so the sums agree whether or not the smoke was reported
    // in the last step.
    EXPECT_EQ(rig.t.log().Count(LogLevel::Info, "Stay..."),
              rig.t.log().Count(LogLevel::Info, "Tag - TankBaseMissile") + rig.t.log().Count(LogLevel::Info, "Tag - Untagged"));
}

}  // namespace
}  // namespace game
