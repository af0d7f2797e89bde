// The demo pilot going for a level's objective in small worlds built by hand: the player's
// real aircraft (flight model, body, life, gun and missiles) flown by the pilot the seat puts
// in, over flat ground whose touch is a crash.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/player/MapsHud.h"
#include "content/range/RangePlayer.h"
#include "content/units/GroundUnitTemplates.h"
#include "content/world/DesertRunway.h"
#include "content/world/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/ai/AIFighterFlightSystem.h"
#include "game/fighter/FighterAutopilotInputSystem.h"
#include "game/fighter/FighterAutopilotSeat.h"
#include "game/fighter/FighterFlightSystem.h"
#include "game/fighter/FighterLifeSystem.h"
#include "game/fighter/LevelObjectiveTarget.h"
#include "game/missions/CheckpointsCollisionHandler.h"
#include "game/missions/DestinyPoint_Manager.h"
#include "game/missions/MissionManager.h"
#include "game/missions/Patrol.h"
#include "game/progress/StorageManager.h"
#include "game/weapons/FighterMissileSystem.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using sf::Vec3;
namespace math = sf::math;

TEST(FighterAutopilotLanding, JoinsTheApproachOnlyFarOutAndHeadedInThenBrakesDownItAndOnTheRunway) {
    const FighterAutopilotInputSystem::Law law;
    FighterAutopilotInputSystem::Runway runway;  // north from the origin
    runway.length = 2800;
    runway.width = 45;
    const float slope = std::tan(law.glideSlope * math::Deg2Rad);
    struct Case {
        const char* what;
        Vec3 at;
        float heading;  // degrees from north toward east
        bool onFinal;
        bool brakes;
    };
    const Case cases[] = {
        {"far out on the centre line, headed in", {0, 5000 * slope, -5000}, 0, true, true},
        {"beyond the start of the approach: cruises on", {0, 8000 * slope, -8000}, 0, true, false},
        {"far out but headed away", {0, 300, -5000}, 180, false, false},
        {"beside the runway, crossing it", {1500, 400, 500}, 90, false, false},
        {"too close in and well off to the side", {1500, 200, -1500}, 0, false, false},
        {"rolling on the surface", {2, 1, 900}, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FighterAutopilotInputSystem::Situation s;
        s.goal = FighterAutopilotInputSystem::Goal::Land;
        s.runway = runway;
        s.position = c.at;
        s.rotation = math::Euler(0, c.heading, 0);
        s.speed = 70;
        const auto out = FighterAutopilotInputSystem::Steer(s, law);
        EXPECT_EQ(out.onFinal, c.onFinal);
        EXPECT_EQ(out.speed < 0, c.brakes);
        EXPECT_FALSE(out.avoidingGround);
        if (c.onFinal) {
            EXPECT_LT(std::fabs(out.roll), 0.2f) << "lined up: wings level";
        }
    }
}

TEST(FighterAutopilotGroundAttack, DivesOnAUnitOnlyFromAboveAndAheadElseClimbsAwayToComeBackHigh) {
    const FighterAutopilotInputSystem::Law law;
    struct Case {
        const char* what;
        Vec3 at;        // the aircraft, flying north (the unit sits at the origin, on the ground)
        float heading;  // degrees from north toward east
        bool pullsUp;   // nose up rather than down
        bool fullThrottle;
    };
    const Case cases[] = {
        {"far off at the dunes' height: climbs to the dive's height first", {0, 80, -6000}, 0, true, false},
        {"inside the dive's start, high and headed at it: dives", {0, 500, -1800}, 0, false, false},
        {"close in but far too low to dive: climbs away at full throttle", {0, 60, -1200}, 0, true, true},
        {"just past it, high enough: away and round, not a loop onto it", {0, 300, 200}, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FighterAutopilotInputSystem::Situation s;
        s.goal = FighterAutopilotInputSystem::Goal::Attack;
        s.aimPoint = Vec3(0);
        s.aimHeight = 0;
        s.position = c.at;
        s.rotation = math::Euler(0, c.heading, 0);
        s.speed = 150;
        const auto out = FighterAutopilotInputSystem::Steer(s, law);
        EXPECT_FALSE(out.avoidingGround);
        EXPECT_EQ(out.pitch > 0, c.pullsUp) << out.pitch;
        EXPECT_EQ(out.speed == 1, c.fullThrottle) << out.speed;
    }
}

// Beside a unit, close in, it runs out before coming round; once on the way out it keeps going a
// little past where it started, so it does not circle the unit with it on the beam.
TEST(FighterAutopilotGroundAttack, OnItsWayOutFromBesideAUnitItRunsOnBeforeTurningIn) {
    const FighterAutopilotInputSystem::Law law;
    struct Case {
        const char* what;
        float abeam;      // metres east of the unit, flying north past it, 500 m above
        bool wasOut;      // on its way out at the last look
        bool runsOut;     // full throttle straight on rather than turning in
    };
    const Case cases[] = {
        {"close beside it: out", law.diveStart * 0.4f, false, true},
        {"a little farther, coming past: turns in", law.diveStart * 0.6f, false, false},
        {"as far, already on the way out: on out", law.diveStart * 0.6f, true, true},
        {"past the farther ring: turns in", law.diveStart * 0.8f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FighterAutopilotInputSystem::Situation s;
        s.goal = FighterAutopilotInputSystem::Goal::Attack;
        s.aimPoint = Vec3(0);
        s.aimHeight = 0;
        s.position = Vec3(c.abeam, 500, 0);
        s.speed = 150;
        s.climbingOut = c.wasOut;
        const auto out = FighterAutopilotInputSystem::Steer(s, law);
        EXPECT_EQ(out.climbingOut, c.runsOut);
        EXPECT_EQ(out.speed == 1, c.runsOut) << out.speed;
    }
}

struct ObjectiveWorld {
    sf::test::ScopedPreferenceStore store;
    sf::test::TestWorld t{1.0f / 60.0f};
    content::range::RangePlayer player;
    MissionManager* mission = nullptr;
    int wins = 0;

    ObjectiveWorld(int desertLevel, const Vec3& start, const sf::Quat& heading) {
        StorageManager::currentLevel_Desert(desertLevel);
        mission = t->CreateObject("MissionManager")->AddComponent<MissionManager>();
        mission->missionSuccessEvent.Subscribe([this] { ++wins; });
        sf::SceneObject* ground = t->CreateObject("Ground");
        ground->SetTag("Terrain");
        ground->SetLayer(content::layers::Terrain);
        ground->transform().SetPosition({0, -5, 0});
        ground->AddComponent<sf::BoxCollider>()->SetSize({60000, 10, 60000});
        content::BattleAreaSpec areaSpec;
        areaSpec.width = areaSpec.length = 50000;
        game::EnvironmentAreaSettings* area = content::AddBattleArea(t.world(), areaSpec);
        content::PlayerAircraftSpec spec;
        spec.position = start;
        spec.rotation = heading;
        player = content::range::BuildRangePlayer(t.world(), spec, *area, "Respawn");
        t->System<FighterAutopilotSeat>().groundMask =
            sf::layers::Bit(content::layers::Terrain) | sf::layers::Bit(content::layers::Ground);
    }
    sf::SceneObject& aircraft() { return *player.aircraft.root; }
    FighterAutopilotInputSystem* pilot() { return aircraft().GetComponent<FighterAutopilotInputSystem>(); }
    FighterLifeSystem& life() { return *player.life.life; }
    // An enemy drone standing at `at`, facing along +z or, `comingAtUs`, back toward -z.
    sf::SceneObject* Drone(const Vec3& at, bool comingAtUs = false) {
        sf::SceneObject* drone = t->CreateObject("Drone");
        drone->SetTag("Enemy");
        drone->SetLayer(content::layers::Enemy);
        drone->transform().SetPosition(at);
        drone->transform().SetRotation(comingAtUs ? math::Euler(0, 180, 0) : math::Identity);
        return drone;
    }
    // Frames until `done` or `seconds` of game time; the seconds it took, or -1.
    template <class Done>
    float RunUntil(float seconds, Done done) {
        const float start = sf::Time::GameTime();
        while (sf::Time::GameTime() - start < seconds) {
            t.Frames(30);
            if (done()) return sf::Time::GameTime() - start;
        }
        return -1;
    }
};

TEST(FighterAutopilotObjectives, FliesThroughACheckpointCourseRingByRingUntilItIsComplete) {
    ObjectiveWorld w(1, {0, 400, 0}, math::Identity);
    auto* course = w.t->CreateObject("Course")->AddComponent<CheckpointsCollisionHandler>();
    int completed = 0;
    course->allSpawnerRoundIsEndEvent.Subscribe([&] { ++completed; });
    // Low and high, to either side and one back the way it came: turns, climbs and descents.
    const Vec3 rings[] = {{0, 250, 2500}, {1800, 150, 5000}, {-500, 400, 6500}, {-2500, 120, 3000}};
    course->totalCheckpoint = static_cast<int>(std::size(rings));
    for (const Vec3& at : rings) {
        sf::SceneObject* ring = w.t->CreateObject("Ring");
        ring->SetTag("Checkpoint");
        ring->transform().SetPosition(at);
        auto* box = ring->AddComponent<sf::BoxCollider>();
        box->SetSize({70, 70, 70});
        box->SetTrigger(true);
    }
    w.t.Frames(2);
    ASSERT_NE(w.pilot(), nullptr);
    const float took = w.RunUntil(240, [&] { return completed > 0; });
    EXPECT_GT(took, 0) << "passed " << course->counter << " of " << course->totalCheckpoint;
    EXPECT_EQ(course->counter, course->totalCheckpoint);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(w.life().LifeCurrent(), w.life().lifeMax) << "never touched the ground";
    EXPECT_EQ(w.pilot()->targetsDown(), 0) << "rings are flown through, not shot down";
}

TEST(FighterAutopilotObjectives, LandsOnTheRunwayInTheLandingLevelAndRestsThereUntilItIsWon) {
    // Started to the side of the runway and heading across it: out to the approach first.
    ObjectiveWorld w(5, {-4000, 500, -3000}, math::Euler(0, 90, 0));
    content::RunwayPose pose;
    pose.centre = {0, content::kRunwayRaise, 0};
    pose.heading = 12;
    pose.length = 2800;
    pose.width = 45;
    sf::SceneObject* runway = content::AddRunway(w.t.world(), pose, true);
    bool approached = false, touched = false;
    const float took = w.RunUntil(400, [&] {
        if (FighterAutopilotInputSystem* p = w.pilot()) approached |= p->onFinal();
        touched |= w.life().isStay;
        return w.wins > 0 || w.life().LifeCurrent() <= 0;
    });
    EXPECT_EQ(w.pilot()->currentTarget(), runway);
    EXPECT_TRUE(approached);
    EXPECT_TRUE(touched) << "came to rest on the runway";
    EXPECT_GT(took, 0) << "aircraft at " << w.aircraft().transform().position().x << ", "
                       << w.aircraft().transform().position().y << ", " << w.aircraft().transform().position().z;
    EXPECT_EQ(w.wins, 1);
    EXPECT_GT(w.life().LifeCurrent(), 0) << "no crash";
    EXPECT_FALSE(w.aircraft().activeSelf()) << "the won landing takes the aircraft out of the scene";
    EXPECT_TRUE(w.t.log().Has(sf::LogLevel::Info, "Autopilot: landing on Runway"));
    // Resting on the runway, on the surface inside its edges.
    const Vec3 at = w.aircraft().transform().position();
    EXPECT_TRUE(pose.Contains(at.x, at.z));
    EXPECT_NEAR(at.y, pose.centre.y, 3);
}

TEST(FighterAutopilotObjectives, OutsideTheLandingLevelTheRunwayIsNoObjectiveAndAGroundUnitIsDestroyed) {
    ObjectiveWorld w(1, {0, 600, 0}, math::Identity);
    content::RunwayPose pose;
    pose.centre = {3000, content::kRunwayRaise, 0};
    pose.length = 2800;
    pose.width = 45;
    content::AddRunway(w.t.world(), pose, true);
    const content::GroundUnitEffects effects;
    sf::SceneObject* truckTemplate = content::BuildPatrolTruckTemplate(w.t.world(), effects);
    sf::SceneObject* truck = w.t->Instantiate(*truckTemplate, {800, 1.5f, 5000}, math::Identity);
    sf::SceneObject* a = w.t->CreateObject("A");
    sf::SceneObject* b = w.t->CreateObject("B");
    a->transform().SetPosition({800, 1.5f, 5000});
    b->transform().SetPosition({800, 1.5f, 5200});
    truck->GetComponent<Patrol>()->waypoints = {a, b};
    const LifeSystem* truckLife = truck->GetComponent<LifeSystem>();
    ASSERT_NE(truckLife, nullptr);
    w.t.Frames(2);
    const float took = w.RunUntil(180, [&] {
        return truckLife->LifeCurrent() <= 0 || w.life().LifeCurrent() <= 0; });
    EXPECT_GT(took, 0) << "truck life " << truckLife->LifeCurrent();
    EXPECT_LE(truckLife->LifeCurrent(), 0);
    EXPECT_EQ(w.life().LifeCurrent(), w.life().lifeMax) << "no crash into the ground";
    EXPECT_EQ(w.pilot()->targetsDown(), 1);
    EXPECT_FALSE(w.life().isStay);
}

TEST(FighterAutopilotObjectives, EnemiesMakingForADefendedDestinationComeFirst) {
    ObjectiveWorld w(1, {0, 600, 0}, math::Identity);
    auto* destination = w.t->CreateObject("Destination");
    destination->transform().SetPosition({0, 0, -8000});
    destination->AddComponent<DestinyPoint_Manager>();
    auto unit = [&](const char* name, const char* tag, const Vec3& at) {
        sf::SceneObject* o = w.t->CreateObject(name);
        o->SetTag(tag);
        o->transform().SetPosition(at);
        return o;
    };
    unit("Near", "Enemy", {0, 600, 1500});
    sf::SceneObject* raider = unit("Raider", "Enemy", {0, 50, -6500});
    unit("Boat", "Tank", {0, 0, -7000});  // a ground unit does not count as reaching it
    w.t.Frames(3);
    EXPECT_EQ(w.pilot()->currentTarget(), raider);
    // A fighter closing from behind is fought before the raider, and still when it has
    // pulled a little farther off than it came in from.
    sf::SceneObject* fighter = unit("Fighter", "Enemy", {0, 700, -900});
    fighter->AddComponent<AIFighterFlightSystem>()->SetEnabled(false);  // held where it is
    w.t.Frames(2);
    EXPECT_EQ(w.pilot()->currentTarget(), fighter) << "close behind on the radar";
    fighter->transform().SetPosition(w.aircraft().transform().position() + Vec3(0, 0, -2800));
    w.t.Frames(2);
    EXPECT_EQ(w.pilot()->currentTarget(), fighter) << "kept while it is not far off";
    fighter->transform().SetPosition(w.aircraft().transform().position() + Vec3(0, 0, -4500));
    w.t.Frames(2);
    EXPECT_EQ(w.pilot()->currentTarget(), raider) << "far off again: the destination's attacker";
    fighter->SetActive(false);
    destination->SetActive(false);
    w.t.Seconds(1.1f);
    EXPECT_EQ(w.pilot()->currentTarget()->name(), "Near") << "no destination to defend: the nearest ahead";
}

// With few general missiles left, a locked fighter running away from some way off is not
// fired at (it would see the missile and break); one coming at the aircraft is, and with
// missiles to spare so is the runner.
TEST(FighterAutopilotObjectives, FewMissilesLeftAreKeptForShotsTheTargetDoesNotSeeComing) {
    struct Case {
        const char* what;
        bool fleeing;
        int missilesLeft;
        bool fires;
    };
    const Case cases[] = {
        {"running away, few left: held", true, 4, false},
        {"running away, plenty left: fired", true, 20, true},
        {"coming at it, few left: fired", false, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectiveWorld w(1, {0, 1500, 0}, math::Identity);
        sf::SceneObject* drone = w.Drone({0, 1500, 1900}, !c.fleeing);
        FighterMissileSystem* missiles = w.aircraft().GetComponent<FighterMissileSystem>();
        ASSERT_NE(missiles, nullptr);
        w.t.Frames(2);
        missiles->m_GeneraMissileCurrentNum = c.missilesLeft;
        missiles->m_SpecialMissileCurrentNum = 0;  // the general missiles alone are the choice here
        bool fired = false;
        // Until it is in close, where even a runner is fired at.
        while (!fired && math::Distance(w.aircraft().transform().position(), drone->transform().position()) > 650 &&
               sf::Time::GameTime() < 30) {
            w.t.Frames(1);
            fired = missiles->GetCurrentMissileVal() < c.missilesLeft;
        }
        EXPECT_EQ(fired, c.fires);
        EXPECT_EQ(missiles->CurrentAimMode, AimMode::SingleTarget);
    }
}

TEST(FighterAutopilotObjectives, SeveralEnemiesInSightBringOutTheSpecialMissiles) {
    ObjectiveWorld w(1, {0, 1500, 0}, math::Identity);
    for (float x : {-120.0f, 120.0f}) {
        w.Drone({x, 1500, 3500});
    }
    w.t.Frames(2);
    FighterMissileSystem* missiles = w.aircraft().GetComponent<FighterMissileSystem>();
    ASSERT_NE(missiles, nullptr);
    const int special = missiles->GetCurrentSpecialMissileVal(), general = missiles->GetCurrentMissileVal();
    ASSERT_GT(special, 0);
    bool switched = false;
    const float took = w.RunUntil(20, [&] {
        switched |= missiles->CurrentAimMode == AimMode::MultiTarget;
        return missiles->GetCurrentSpecialMissileVal() < special;
    });
    EXPECT_TRUE(switched) << "the type button went to the special missiles";
    EXPECT_GT(took, 0) << "special missiles launched";
    EXPECT_EQ(missiles->GetCurrentMissileVal(), general) << "no general missile while the special ones are up";
    // Every slot fires at once: the volley waits until each one is locked, none goes blind.
    const int slots = static_cast<int>(missiles->multiTargetStateInfo.targetStateInfoArray.size());
    EXPECT_EQ(missiles->GetCurrentSpecialMissileVal(), special - slots);
    EXPECT_TRUE(w.t.log().Has(sf::LogLevel::Info, "Autopilot: special missiles away, " + std::to_string(slots) + " locked"));
}

// A fighter coming nose on never sees what is fired at it: it is fired at from farther out, and
// alone it gets a whole special volley, every slot led onto it.
TEST(FighterAutopilotObjectives, AFighterComingAtItIsFiredAtFromFartherThanOneGoingAway) {
    struct Case {
        const char* what;
        bool comingAtIt;
        bool specialsLeft;
        bool firedFar;  // fired while still beyond the range for other shots
        bool volley;    // with the special missiles
    };
    const Case cases[] = {{"nose on: a special volley from far out", true, true, true, true},
                          {"going away: not before the usual range", false, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectiveWorld w(1, {0, 1500, 0}, math::Identity);
        sf::SceneObject* drone = w.Drone({0, 1500, 2800}, c.comingAtIt);
        FighterMissileSystem* missiles = w.aircraft().GetComponent<FighterMissileSystem>();
        ASSERT_NE(missiles, nullptr);
        w.t.Frames(2);
        const FighterAutopilotInputSystem* pilot = w.pilot();
        ASSERT_NE(pilot, nullptr);
        if (!c.specialsLeft) missiles->m_SpecialMissileCurrentNum = 0;
        const int general = missiles->GetCurrentMissileVal(), special = missiles->GetCurrentSpecialMissileVal();
        bool firedFar = false;
        while (math::Distance(w.aircraft().transform().position(), drone->transform().position()) > pilot->missileShotRange &&
               sf::Time::GameTime() < 20) {
            w.t.Frames(1);
            firedFar |= missiles->GetCurrentMissileVal() < general || missiles->GetCurrentSpecialMissileVal() < special;
        }
        EXPECT_EQ(firedFar, c.firedFar);
        const int slots = static_cast<int>(missiles->multiTargetStateInfo.targetStateInfoArray.size());
        if (c.firedFar) {
            EXPECT_EQ(missiles->GetCurrentSpecialMissileVal(), c.volley ? special - slots : special);
        }
    }
}

}  // namespace
}  // namespace game
