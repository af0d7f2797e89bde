/*
 * Runs the life system inside small simulated worlds and checks what it leaves behind after frames
 * or seconds have passed. Most tests build a fresh LifeWorld, change life through hits, healing or
 * a direct write, step the clock, then read life, death count, tint or effects. The collision
 * cases let a real body fall, so damage comes from contact and not from a call. The landing tests
 * use RunwayWorld, whose aircraft already touches the runway and whose wins are logged by game
 * time. Settings go in before the clock moves, because the system acts on whatever it finds in
 * that frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "game/fighter/BloodScreenEffect.h"
#include "game/fighter/FighterFlightSystem.h"
#include "game/fighter/FighterLifeSystem.h"
#include "game/fighter/FighterRigidbodyHandler.h"
#include "game/missions/CheckpointsCollisionHandler.h"
#include "game/missions/MissionManager.h"
#include "game/progress/StorageManager.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using sf::Vec3;

// An aircraft-sized box with a life system, and a main camera carrying the red tint.
struct LifeWorld {
    // Members are built in this order and destroyed in reverse, so the preference store exists
    // before the world and outlasts it.
    sf::test::ScopedPreferenceStore store;
    sf::test::TestWorld t;
    sf::SceneObject* aircraft = nullptr;
    FighterLifeSystem* life = nullptr;
    BloodScreenEffect* blood = nullptr;
    int deaths = 0;

    // The camera and its tint are built before the aircraft, so they are there to be found when
    // the life system starts. The default step suits tests that only count frames; the falling
    // tests pass 0.02 and ask for a body.
    explicit LifeWorld(float frameTime = 1.0f / 60.0f, bool withBody = false) : t(frameTime) {
        sf::SceneObject* eye = t->CreateObject("MainCamera");
        eye->SetTag("MainCamera");
        eye->AddComponent<sf::Camera>();
        blood = eye->AddComponent<BloodScreenEffect>();

        aircraft = t->CreateObject("aircraft");
        // Kept inactive until the box, body, life system and subscriber are all attached, so that
        // everything starts together when it is switched on below.
        aircraft->SetActive(false);
        aircraft->transform().SetPosition({0, 3, 0});
        if (withBody) {
            aircraft->AddComponent<sf::BoxCollider>()->SetSize({2, 2, 2});
            aircraft->AddComponent<sf::RigidBody>();
        }
        life = aircraft->AddComponent<FighterLifeSystem>();
        // The handler captures this, so a LifeWorld must stay where it was built and not be copied
        // or moved.
        life->deathEvent.Subscribe([this] { ++deaths; });
        aircraft->SetActive(true);
        t.Frames(1);
    }

    // A static block under the aircraft, for it to fall onto.
    sf::SceneObject* Block(const char* tag, int layer) {
        sf::SceneObject* o = t->CreateObject("block");
        o->SetTag(tag);
        o->SetLayer(layer);
        // With a height of 2 centred on -1 the top face lies at y = 0. A 2-unit aircraft box
        // centred at y = 3 has its underside at y = 2, which leaves a gap of 2 units to fall.
        o->transform().SetPosition({0, -1, 0});
        o->AddComponent<sf::BoxCollider>()->SetSize({50, 2, 50});
        return o;
    }
    // Lifted above the block and dropped onto it again.
    void DropAgain() {
        auto* body = aircraft->GetComponent<sf::RigidBody>();
        body->SetPosition({0, 3, 0});
        // Moving a body does not by itself stop it, so the speed is cleared to make the second
        // drop start from rest like the first.
        body->SetVelocity(Vec3(0));
        t.Seconds(1.5f);
    }
};

TEST(FighterLife, HitsTakeTheirDamageAndAHitOfLifeMaxOrMoreKillsAtOnce) {
    // The hits are applied one after another with no frame between them. In the 60 and 60 case
    // life goes 100, 40, then stops at 0 instead of -20.
    struct Case {
        int startLife;
        std::vector<int> hits;
        int expected;
    };
    const Case cases[] = {
        {100, {2}, 98},         // one bullet
        {100, {2, 2, 2}, 94},
        {100, {99}, 1},
        {100, {60, 60}, 0},     // never below zero
        {500, {100}, 0},        // above full life (written directly), a hit of lifeMax still kills
        {500, {99}, 401},
        {100, {0}, 100},
    };
    for (const Case& c : cases) {
        LifeWorld w;
        EXPECT_EQ(w.life->LifeCurrent(), 100) << "full at start";
        // This overload writes life directly and is not held to lifeMax, which is how the 500
        // cases start above a maximum of 100. A hit of 99 then subtracts normally to 401, while
        // 100 empties it.
        w.life->LifeCurrent(c.startLife);
        for (int hit : c.hits) w.life->ReduceLife(hit);
        EXPECT_EQ(w.life->LifeCurrent(), c.expected) << "from " << c.startLife << " hit " << c.hits.size() << " times";
    }
}

TEST(FighterLife, TouchingTerrainKillsAndAListedLayerCostsItsShareOfLifeEachTime) {
    struct Case {
        const char* tag;
        int layer;
        sf::LayerMask mask;
        int percent;
        int lifeMax;
        int afterFirst;
        int afterSecond;
    };
    // The loss is a percentage of lifeMax, not of the life that is left: 70% of 150 is 105,
    // leaving 45, and a second 105 ends at 0. For 29% the life goes 100, 71, 42; a loss cut down
    // to 28 would show 72 and 44.
    const Case cases[] = {
        {"Terrain", 8, 0, 70, 100, 0, 0},              // fatal whatever the mask
        {"Untagged", 10, sf::layers::All, 70, 100, 30, 0},
        {"Untagged", 10, sf::layers::All, 29, 100, 71, 42},  // whole points, not 28.999... truncated
        {"Untagged", 10, sf::layers::All, 70, 150, 45, 0},
        {"Untagged", 10, sf::layers::Bit(9), 70, 100, 100, 100},  // a layer outside the mask costs nothing
    };
    for (const Case& c : cases) {
        LifeWorld w(0.02f, true);
        w.life->collideLossLayerMask = c.mask;
        w.life->collideLossPercent = c.percent;
        // lifeMax is changed before life is filled to match, and both before the aircraft has
        // fallen far enough to touch the block.
        w.life->lifeMax = c.lifeMax;
        w.life->LifeCurrent(c.lifeMax);
        w.Block(c.tag, c.layer);
        w.t.Seconds(1.5f);
        EXPECT_EQ(w.life->LifeCurrent(), c.afterFirst) << c.tag << " " << c.percent << "% of " << c.lifeMax;
        // The extra second of resting contact separates a cost paid on each new touch from one
        // paid for as long as contact lasts.
        w.t.Seconds(1);
        EXPECT_EQ(w.life->LifeCurrent(), c.afterFirst) << "resting on it costs nothing more";
        w.DropAgain();
        EXPECT_EQ(w.life->LifeCurrent(), c.afterSecond) << c.tag << " " << c.percent << "% of " << c.lifeMax;
    }
}

TEST(FighterLife, RecoverModeRegainsAfterEachFullIntervalWhileHurtButNeverRevivesTheDead) {
    LifeWorld w;
    w.life->lifeMode = LifeMode::Recover;
    // Three seconds at full life must not count towards the wait. If they did, the regain would
    // come 7 s after the hit and the check at 9.9 s would fail.
    w.t.Seconds(3);
    w.life->ReduceLife(60);
    ASSERT_EQ(w.life->LifeCurrent(), 40);
    w.t.Seconds(9.9f);
    EXPECT_EQ(w.life->LifeCurrent(), 40);
    // Checks at 9.9 s and 10.1 s bracket the 10 s interval without depending on the exact frame.
    // The regain is 50 points, from 40 to 90.
    w.t.Seconds(0.2f);
    EXPECT_EQ(w.life->LifeCurrent(), 90) << "10 s after the last hit";
    // The clock stands 0.1 s past the first regain, so 9.8 s more is still short of the second
    // one, and the next 0.2 s crosses it. There 90 plus 50 is capped at 100.
    w.t.Seconds(9.8f);
    EXPECT_EQ(w.life->LifeCurrent(), 90);
    w.t.Seconds(0.2f);
    EXPECT_EQ(w.life->LifeCurrent(), 100) << "one interval later, capped";

    w.life->ReduceLife(30);
    w.t.Seconds(5);
    // Life is 100 - 30 - 10 = 60. Without the restart the regain would arrive 5 s from here, well
    // inside the 9.9 s in which life has to stay at 60.
    w.life->ReduceLife(10);  // a new hit restarts the wait
    w.t.Seconds(9.9f);
    EXPECT_EQ(w.life->LifeCurrent(), 60);
    w.t.Seconds(0.2f);
    EXPECT_EQ(w.life->LifeCurrent(), 100);

    w.life->ReduceLife(100);
    // Long enough for two whole intervals, so a regain that ignored death would show.
    w.t.Seconds(25);
    EXPECT_EQ(w.life->LifeCurrent(), 0) << "the dead stay dead";

    LifeWorld normal;
    normal.life->ReduceLife(60);
    normal.t.Seconds(25);
    EXPECT_EQ(normal.life->LifeCurrent(), 40) << "Normal mode does not regenerate";
}

TEST(FighterLife, DeathIsAnnouncedOnceAndAgainOnlyAfterTheLockIsClearedAndLifeRestored) {
    LifeWorld w;
    w.life->ReduceLife(100);
    w.t.Frames(1);
    EXPECT_EQ(w.deaths, 1);
    EXPECT_TRUE(w.life->DeathEventLocked());
    w.life->ReduceLife(5);
    w.t.Seconds(1);
    EXPECT_EQ(w.deaths, 1) << "once";

    // The lock is cleared and life restored with no frame in between, so the per-frame death check
    // does not meet zero life with the lock open.
    w.life->Setm_DeathEventLock();
    w.life->AddLife(200);
    EXPECT_EQ(w.life->LifeCurrent(), 100) << "capped at lifeMax";
    w.t.Seconds(1);
    EXPECT_EQ(w.deaths, 1) << "alive again";
    w.life->ReduceLife(150);
    w.t.Frames(2);
    EXPECT_EQ(w.deaths, 2) << "a later death is announced again";
}

TEST(FighterLife, WhileSwitchedOffItTakesNoDamageNoHealingAndDoesNothingEachFrame) {
    LifeWorld w;
    w.life->ReduceLife(50);
    w.t.Frames(1);
    ASSERT_FLOAT_EQ(w.blood->bloodAmount, 0.25f);
    w.life->SetActive(false);
    w.life->ReduceLife(30);
    w.life->AddLife(30);
    EXPECT_EQ(w.life->LifeCurrent(), 50);
    // A direct write still goes through while the system is off. Zero life would normally announce
    // a death and raise the tint to 0.5, so the unchanged values below show that the frame work
    // has stopped.
    w.life->LifeCurrent(0);
    w.t.Frames(3);
    EXPECT_EQ(w.deaths, 0);
    EXPECT_FLOAT_EQ(w.blood->bloodAmount, 0.25f) << "the tint is frozen too";
    // The zero written while off is still there, so the first frame after switching on announces
    // the death.
    w.life->SetActive(true);
    w.t.Frames(1);
    EXPECT_EQ(w.deaths, 1);
    w.life->SetLife(3);
    EXPECT_EQ(w.life->LifeCurrent(), 100) << "SetLife fills up whatever it is given";
}

TEST(FighterLife, TheRedTintFollowsTheLifeLost) {
    const struct {
        int life;
        float amount;
    } cases[] = {{100, 0}, {50, 0.25f}, {25, 0.375f}, {0, 0.5f}};
    // The tint is half of the share of life lost: at 25 of 100 the lost share is 0.75, giving
    // 0.375, and at zero life it peaks at 0.5.
    LifeWorld w;
    ASSERT_EQ(w.life->bloodScreenEffect(), w.blood) << "taken from the main camera";
    for (const auto& c : cases) {
        w.life->LifeCurrent(c.life);
        w.t.Frames(1);
        EXPECT_FLOAT_EQ(w.blood->bloodAmount, c.amount) << "at life " << c.life;
    }
}

TEST(FighterLife, DamageEffectsShowAtOrBelowTheirTriggerLifeAndHideAboveIt) {
    LifeWorld w;
    sf::SceneObject* smoke = w.t->CreateObject("smoke", w.aircraft);
    sf::SceneObject* fire = w.t->CreateObject("fire", w.aircraft);
    // Each entry pairs a trigger life with the object to show. Life values of 51 and 50, then 26
    // and 25, sit on both sides of each trigger, and the final 80 after 0 checks that effects
    // already showing are hidden again.
    w.life->damageEffectInfos = {{50, smoke}, {25, fire}};
    const struct {
        int life;
        bool smoke, fire;
    } cases[] = {{100, false, false}, {51, false, false}, {50, true, false}, {26, true, false},
                 {25, true, true},    {0, true, true},    {80, false, false}};
    for (const auto& c : cases) {
        w.life->LifeCurrent(c.life);
        w.t.Frames(1);
        EXPECT_EQ(smoke->activeSelf(), c.smoke) << "at life " << c.life;
        EXPECT_EQ(fire->activeSelf(), c.fire) << "at life " << c.life;
    }
}

// The real aircraft on a runway: flight model, body and box, as the flight test flies it.
struct RunwayWorld {
    sf::test::ScopedPreferenceStore store;
    sf::test::TestWorld t{0.02f};
    sf::SceneObject* runway = nullptr;
    sf::SceneObject* aircraft = nullptr;
    FighterFlightSystem* flight = nullptr;
    FighterLifeSystem* life = nullptr;
    sf::RigidBody* body = nullptr;
    std::vector<float> wonAt;

    explicit RunwayWorld(int desertLevel) {
        // The level is stored before the mission manager and the aircraft exist, so both start
        // with it in place.
        StorageManager::currentLevel_Desert(desertLevel);
        auto* mission = t->CreateObject("MissionManager")->AddComponent<MissionManager>();
        mission->missionSuccessEvent.Subscribe([this] { wonAt.push_back(sf::Time::GameTime()); });

        runway = t->CreateObject("runway");
        runway->SetTag("Runway");
        runway->transform().SetPosition({0, -5, 0});
        runway->AddComponent<sf::BoxCollider>()->SetSize({400, 10, 6000});

        aircraft = t->CreateObject("aircraft");
        aircraft->SetActive(false);
        // The runway's top is at y = 0 and the aircraft's box reaches 1 below its centre, so 0.98
        // sinks it in by 0.02 and contact begins at once. The runway spans z from -3000 to 3000,
        // leaving 5500 units ahead.
        aircraft->transform().SetPosition({0, 0.98f, -2500});
        aircraft->AddComponent<sf::BoxCollider>()->SetSize({10, 2, 14});
        flight = aircraft->AddComponent<FighterFlightSystem>();
        flight->speed_Settings.speedMin = 250;
        flight->speed_Settings.speedCruising = 250;
        auto* handler = aircraft->AddComponent<FighterRigidbodyHandler>();
        // Called by hand while the aircraft is inactive, so the body pointer is available to the
        // tests before the first frame.
        handler->SetRigidbodyData();
        body = handler->fighterRigi.get();
        life = aircraft->AddComponent<FighterLifeSystem>();
        // With no layer listed, touching the runway costs no life and cannot disturb the landing
        // checks.
        life->collideLossLayerMask = sf::layers::None;
        aircraft->SetActive(true);
    }
    void LiftOff() {
        body->SetPosition(body->position() + Vec3(0, 300, 0));
        body->SetVelocity(Vec3(0));
    }
    void TouchDown() {
        // The aircraft may have travelled, so x and z are kept and only the height returns to the
        // 0.98 that overlaps the runway.
        const Vec3 p = body->position();
        body->SetPosition({p.x, 0.98f, p.z});
    }
};

TEST(FighterLifeLanding, RestingOnTheRunwayForTwoSecondsWinsTheDesertLandingLevel) {
    RunwayWorld w(5);
    w.t.Seconds(0.1f);
    EXPECT_TRUE(w.life->isStay);
    EXPECT_EQ(w.flight->speed_Settings.speedMin, 0) << "free to roll to a stop";
    EXPECT_EQ(w.flight->speed_Settings.speedCruising, 0);
    // The total is now 1.95 s, just short of the two-second rest, and the next 0.2 s passes it.
    w.t.Seconds(1.85f);
    EXPECT_TRUE(w.wonAt.empty());
    w.t.Seconds(0.2f);
    ASSERT_EQ(w.wonAt.size(), 1u);
    EXPECT_NEAR(w.wonAt[0], 2.0f, 0.05f) << "two seconds after the first touch";
    EXPECT_FALSE(w.aircraft->activeSelf()) << "the aircraft leaves the scene";
    EXPECT_FALSE(w.life->isStay);
    w.t.Seconds(3);
    EXPECT_EQ(w.wonAt.size(), 1u) << "won once";
}

TEST(FighterLifeLanding, LeavingTheRunwayBeforeTwoSecondsDoesNotWinAndALaterTouchStartsAfresh) {
    RunwayWorld w(5);
    w.t.Seconds(1);
    ASSERT_TRUE(w.life->isStay);
    w.LiftOff();
    w.t.Seconds(0.1f);
    EXPECT_FALSE(w.life->isStay);
    EXPECT_EQ(w.flight->speed_Settings.speedMin, 250) << "flying speeds back";
    // The world was set up with a cruising speed of 250, so 400 shows that lifting off writes set
    // flying speeds and does not bring back the earlier values.
    EXPECT_EQ(w.flight->speed_Settings.speedCruising, 400);
    w.t.Seconds(0.4f);
    // Back down at 1.5 s: the first touch's countdown (due at 2 s) must not end this rest.
    w.TouchDown();
    w.t.Seconds(1.0f);
    EXPECT_TRUE(w.wonAt.empty()) << "only one second into the new rest";
    EXPECT_TRUE(w.aircraft->activeSelf());
    // The clock goes from 2.5 s to 3.7 s, past the 3.5 s at which a rest begun at 1.5 s is
    // complete.
    w.t.Seconds(1.2f);
    ASSERT_EQ(w.wonAt.size(), 1u);
    EXPECT_NEAR(w.wonAt[0], 3.5f, 0.1f) << "two seconds after the new touch";
}

TEST(FighterLifeLanding, OtherLevelsIgnoreTheRunway) {
    RunwayWorld w(4);
    w.t.Seconds(3);
    EXPECT_TRUE(w.wonAt.empty());
    EXPECT_FALSE(w.life->isStay);
    EXPECT_EQ(w.flight->speed_Settings.speedMin, 250) << "the flight model keeps its speeds";
    EXPECT_TRUE(w.aircraft->activeSelf());
}

TEST(FighterLifeCheckpoint, FlyingThroughACheckpointRingCountsIt) {
    LifeWorld w(0.02f, true);
    auto* handler = w.t->CreateObject("course")->AddComponent<CheckpointsCollisionHandler>();
    handler->totalCheckpoint = 2;
    int completed = 0;
    handler->allSpawnerRoundIsEndEvent.Subscribe([&] { ++completed; });
    ASSERT_EQ(CheckpointsCollisionHandler::instance.get(), handler);
    // Two rings below the falling aircraft, and an untagged volume that does not count.
    const struct {
        const char* tag;
        float y;
    } volumes[] = {{"Untagged", 0}, {"Checkpoint", -3}, {"Checkpoint", -14}};
    for (const auto& v : volumes) {
        sf::SceneObject* ring = w.t->CreateObject("ring");
        ring->SetTag(v.tag);
        ring->transform().SetPosition({0, v.y, 0});
        auto* box = ring->AddComponent<sf::BoxCollider>();
        box->SetSize({20, 1, 20});
        // Triggers report the overlap without stopping the body, so the aircraft falls on through
        // all three volumes.
        box->SetTrigger(true);
    }
    // In a free fall at 9.81 the aircraft drops about 7 units in 1.2 s, from y = 3 to about -4,
    // which takes it into the ring at -3 but not the one at -14.
    w.t.Seconds(1.2f);
    EXPECT_EQ(handler->counter, 1) << "the untagged volume is not a checkpoint";
    EXPECT_EQ(completed, 0);
    w.t.Seconds(1.2f);
    EXPECT_EQ(handler->counter, 2);
    EXPECT_EQ(completed, 1) << "the course is complete";
}

}  // namespace
}  // namespace game
