#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "game/ai/AIFighterAttackState.h"
#include "game/ai/AIFighterAvoidHitState.h"
#include "game/ai/AIFighterEvadeState.h"
#include "game/ai/AIFighterPatrolState.h"
#include "game/ai/AIFighterSpawner.h"
#include "game/ai/AIFighterTransitionCondition.h"
#include "game/core/PoolManager.h"
#include "tests/game/ai/AIFighterBrainRig.h"

namespace game::test {
namespace {

using sf::Vec3;

// The hub, the aim system and the flight model are stopped so that the test alone drives the
// state under test and places the fighter and its target.
void DriveByHand(AIFighterBrainRig& r) {
    r.hub->SetEnabled(false);
    r.aim->SetEnabled(false);
    r.flight->SetEnabled(false);
}

// Attack view 500 m, best distance 250 m, closest 100 m. Speeds are forward speeds in m/s,
// each frame 1/16 s long, so the measured speeds come out exact; b = d = 0 is the first frame.
TEST(AIFighterAttackState, ThrottleHoldsTheBestDistanceByMatchingTheTargetsSpeed) {
    struct Case {
        const char* what;
        float distance, own, target;
        float throttle;
    };
    const Case cases[] = {
        {"beyond the attack view", 600, 160, 320, 1},
        {"too close, same speed", 50, 160, 160, -0.8f},
        {"too close, target faster", 50, 160, 320, -0.8f},
        {"too close, target slower", 50, 320, 160, -1},
        {"inside best, target faster", 150, 160, 320, 0.3f},
        {"inside best, same speed", 150, 160, 160, -0.4f},
        {"inside best, target slower", 150, 320, 160, 0},
        {"at best, same speed", 250, 160, 160, 0},
        {"at best, target slower", 250, 320, 160, -0.5f},
        {"at best, target faster", 250, 160, 320, 1},
        {"beyond best, target faster", 400, 160, 320, 0.8f},
        {"beyond best, same speed", 400, 160, 160, 0.6f},
        {"beyond best, target slower", 400, 320, 160, -0.5f},
        {"first frame at best", 250, 0, 0, 0},
        {"first frame beyond best", 400, 0, 0, 0.6f},
        {"first frame too close", 50, 0, 0, -0.8f},
    };
    AIFighterBrainRig r(AIDifficultyMode::Medium);
    r.Activate();
    DriveByHand(r);
    const float dt = sf::Time::FrameTime();
    ASSERT_FLOAT_EQ(dt, 1.0f / 16.0f);
    sf::SceneObject* target = r.Player({0, 0, 0});
    r.aim->singleTargetStateInfo.target = target;
    AIFighterAttackState attack(r.hub);
    for (const Case& c : cases) {
        const Vec3 start{0, 1000, 0};
        r.fighter->transform().SetPositionAndRotation(start, sf::math::Identity);
        target->transform().SetPositionAndRotation(start + Vec3{0, 0, c.distance - (c.target - c.own) * dt},
                                                   sf::math::Identity);
        attack.OnEnter();
        r.fighter->transform().SetPosition(r.fighter->transform().position() + Vec3{0, 0, c.own * dt});
        target->transform().SetPosition(target->transform().position() + Vec3{0, 0, c.target * dt});
        attack.OnUpdate();
        EXPECT_NEAR(r.flight->controls().throttleControl, c.throttle, 1e-5f) << c.what;
        EXPECT_NEAR(attack.Velocity().z, c.own, 1e-3f) << c.what;
        EXPECT_NEAR(attack.AttackTargetVelocity().z, c.target, 1e-3f) << c.what;
        const Vec3 aimed = r.flight->controls().flightTargetPos - target->transform().position();
        EXPECT_NEAR(sf::math::Distance(aimed, Vec3{0, 0, -10}), 0, 1e-3f) << c.what << ": ten metres behind the target";
        EXPECT_EQ(attack.Weapons().LaunchMissileInterval(), c.distance > 500 ? 5 : 3) << c.what;
        attack.OnExit();
    }
}

// Entering the attack starts the launch clock, so the first missile leaves a full 3 s later;
// while any mount holds a missile the gun stays silent, and it opens up once both are empty.
TEST(AIFighterAttackState, FirstMissileWaitsAFullIntervalAndTheGunWaitsForEmptyMounts) {
    AIFighterBrainRig r(AIDifficultyMode::Medium);
    r.gun->maxHeat = 1000;
    r.missiles->missileNum = 2;  // what the two mounts hold, with nothing to reload
    r.Activate();
    DriveByHand(r);
    r.t.Seconds(1);
    sf::SceneObject* target = r.Player(r.fighter->transform().position() + Vec3{0, 0, 300});
    auto& info = r.aim->singleTargetStateInfo;
    info.target = target;
    info.isTargetInMissileAttackRange = true;
    info.isTargetInFireGunRange = true;

    AIFighterAttackState attack(r.hub);
    attack.OnEnter();
    const float entered = sf::Time::GameTime();
    std::vector<float> launches;
    float firstRound = -1;
    for (int frame = 0; frame < 16 * 9; ++frame) {
        const int missilesBefore = r.missiles->MissileCurrentNum();
        const int roundsBefore = r.gun->BulletCurrentNum();
        attack.OnUpdate();
        const bool anyMounted = r.missiles->IfMissileHasBeenLoaded(0) || r.missiles->IfMissileHasBeenLoaded(1);
        if (anyMounted) {
            EXPECT_FALSE(attack.Weapons().OpenFire()) << "frame " << frame;
        }
        r.t.Frames(1);
        const float at = sf::Time::GameTime() - entered;
        if (r.missiles->MissileCurrentNum() < missilesBefore) launches.push_back(at);
        if (r.gun->BulletCurrentNum() < roundsBefore && firstRound < 0) firstRound = at;
    }
    ASSERT_EQ(launches.size(), 2u);
    EXPECT_GT(launches[0], 3.0f);
    EXPECT_LE(launches[0], 3.0f + 2 * r.t.frameTime());
    EXPECT_NEAR(launches[1] - launches[0], 3.0f, 2 * r.t.frameTime());
    EXPECT_GT(firstRound, launches[1]) << "the gun waits until the last mount is empty";
    EXPECT_LE(firstRound, launches[1] + 3 * r.t.frameTime());
    attack.OnExit();
    EXPECT_FALSE(attack.Weapons().OpenFire());
}

// A hostile close behind sends a Hard fighter into evasion. The first evasion turns one way,
// the next one (after a spell back in patrol) the other.
TEST(AIFighterEvadeState, ConsecutiveEvasionsStartOnOppositeSides) {
    AIFighterBrainRig r(AIDifficultyMode::Hard);
    r.Activate();
    sf::SceneObject* hostile = r.Player({0, 0, 0});
    std::vector<float> sides;
    for (int evasion = 0; evasion < 3; ++evasion) {
        const sf::Transform& self = r.fighter->transform();
        hostile->transform().SetPosition(self.position() - 100.0f * self.forward());
        r.t.Frames(1);
        ASSERT_EQ(r.CurrentName(), "AIFighterEvadeState") << evasion;
        const Vec3 toPoint = r.flight->controls().flightTargetPos - self.position();
        sides.push_back(glm::dot(toPoint, self.right()));
        EXPECT_EQ(r.flight->controls().throttleControl, 1) << evasion;
        hostile->transform().SetPosition({0, -50000, 0});
        r.t.Frames(1);
        ASSERT_EQ(r.CurrentName(), "AIFighterPatrolState") << evasion;
    }
    EXPECT_GT(sides[0], 0.5f) << "the first evasion rolls right";
    EXPECT_LT(sides[1], -0.5f) << "the second turns left";
    EXPECT_GT(sides[2], 0.5f) << "and the third right again";
}

// Within one evasion: turn for 2 s, straight for 1 s, then turn the other way.
TEST(AIFighterEvadeState, TurnsTwoSecondsFliesStraightOneAndTurnsTheOtherWay) {
    AIFighterBrainRig r(AIDifficultyMode::Hard);
    r.Activate();
    DriveByHand(r);
    AIFighterEvadeState evade(r.hub);
    evade.OnEnter();
    const float entered = sf::Time::GameTime();
    struct Phase {
        float until;        // seconds since entering
        bool turning;
        bool right;
    };
    const Phase phases[] = {{2, true, false}, {3, false, false}, {5, true, true}, {6, false, true}, {8, true, false}};
    for (const Phase& p : phases) {
        while (sf::Time::GameTime() - entered < p.until - 0.01f) {
            evade.OnUpdate();
            const float at = sf::Time::GameTime() - entered;
            EXPECT_EQ(evade.ChangeDirection(), p.turning) << at;
            EXPECT_EQ(evade.IsDirectionRight(), p.right) << at;
            EXPECT_EQ(r.flight->controls().throttleControl, p.turning ? 1 : 0) << at;
            r.t.Frames(1);
        }
        r.t.Frames(1);
    }
}

// The flee point is taken once on entry and kept, although the sensor's answers change every
// frame; the turn rates double near the ground or after a hit, and leaving clears the hazards.
TEST(AIFighterAvoidHitState, KeepsTheFleePointOfItsEntryForTheWholeStay) {
    AIFighterBrainRig r(AIDifficultyMode::Easy);
    r.Activate();
    DriveByHand(r);
    r.sensor->SetEnabled(false);
    r.sensor->IsHitSomething = true;
    r.sensor->IsHit_AvoidPos = {30, 900, 40};
    AIFighterAvoidHitState avoid(r.hub);
    avoid.OnEnter();
    avoid.OnUpdate();
    EXPECT_EQ(r.flight->controls().flightTargetPos, (Vec3{30, 900, 40}));
    EXPECT_EQ(r.flight->controls().throttleControl, -1);
    EXPECT_EQ(r.flight->controls().rollRotationControl, 2);

    r.sensor->IsHitSomething = false;
    r.sensor->WillHitUnit = true;
    r.sensor->IsHit_AvoidPos = {-500, 0, 0};
    r.fighter->transform().SetPosition({200, 1200, -300});
    avoid.OnUpdate();
    EXPECT_EQ(r.flight->controls().flightTargetPos, (Vec3{30, 900, 40}));
    EXPECT_EQ(r.flight->controls().pitchRotationControl, 1);

    r.sensor->WillHitGround = true;
    avoid.OnExit();
    EXPECT_FALSE(r.sensor->WillHitUnit);
    EXPECT_FALSE(r.sensor->WillHitGround);
    EXPECT_FALSE(r.sensor->IsHitSomething);
}

int ActiveExplosions(sf::World& world) {
    int n = 0;
    for (PoolItem* item : world.FindObjectsOfType<PoolItem>()) {
        if (item->object().name().rfind("Explosion", 0) == 0 && item->object().activeInHierarchy()) ++n;
    }
    return n;
}

// A spawned fighter that dies explodes, is counted off its spawner's round, announces its
// death and goes back to its pool; handed out again it starts over in patrol.
TEST(AIFighterDieState, ASpawnedFighterIsCountedOffItsRoundAndRecycled) {
    sf::test::TestWorld t;
    t->CreateObject("PoolManager")->AddComponent<PoolManager>();
    auto* spawner = t->CreateObject("Spawner")->AddComponent<AIFighterSpawner>();
    spawner->CurrentRoundFighterNum(3);
    sf::SceneObject* prefab = t->CreateTemplate("AIFighter");
    prefab->AddComponent<AIFighterMachineGunSystem>();
    prefab->AddComponent<AIFighterMissileSystem>();
    AIFighterParts templateParts;
    templateParts.AddBrain(prefab, AIDifficultyMode::Medium);
    templateParts.life->unitDieEffect = t->CreateTemplate("Explosion")->AddComponent<PoolItem>();
    t.Frames(1);
    Pool* pool = PoolManager::GetInstance()->GetPool_AutoCreate(templateParts.hub);
    ASSERT_NE(pool, nullptr);

    sf::SceneObject* fighter = pool->SpawnGameObjectPoolItem({0, 1000, 0}, sf::math::Identity);
    ASSERT_NE(fighter, nullptr);
    auto* hub = fighter->GetComponent<AIFighterCenterControlSystem>();
    hub->ResetDifficultyMode(AIDifficultyMode::Medium);
    hub->AIFighterSpawner = spawner;
    int deaths = 0;
    hub->AIFighterLifeSystem()->deathEvent.Subscribe([&deaths] { ++deaths; });
    t.Frames(2);
    ASSERT_EQ(hub->FiniteStateMachine()->GetCurrentFSMState()->Name(), "AIFighterPatrolState");
    EXPECT_EQ(hub->AI_FighterFlightSystem(), fighter->GetComponent<AIFighterFlightSystem>()) << "the copy's own systems";

    hub->AIFighterLifeSystem()->LifeCurrent(0);
    t.Frames(1);
    EXPECT_EQ(spawner->CurrentRoundFighterNum(), 2);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(hub->IsInPool());
    EXPECT_FALSE(fighter->activeInHierarchy());
    EXPECT_EQ(ActiveExplosions(t.world()), 1);
    t.Frames(5);
    EXPECT_EQ(spawner->CurrentRoundFighterNum(), 2) << "counted once";
    EXPECT_EQ(deaths, 1);

    // The pool hands its copies out in turn; the dead fighter waits at the back of the queue.
    sf::SceneObject* again = nullptr;
    for (int i = 0; i < 20 && again != fighter; ++i) again = pool->SpawnGameObjectPoolItem({0, 1000, 0}, sf::math::Identity);
    ASSERT_EQ(again, fighter);
    hub->ResetDifficultyMode(AIDifficultyMode::Medium);
    t.Frames(1);
    EXPECT_EQ(hub->FiniteStateMachine()->GetCurrentFSMState()->Name(), "AIFighterPatrolState");
    EXPECT_EQ(hub->AIFighterLifeSystem()->LifeCurrent(), hub->AIFighterLifeSystem()->lifeMax);
    EXPECT_EQ(spawner->CurrentRoundFighterNum(), 2);
}

// A fighter placed by hand has no pool to go back to: it announces its death and is removed.
TEST(AIFighterDieState, AFighterWithoutSpawnerIsDestroyed) {
    AIFighterBrainRig r(AIDifficultyMode::Easy);
    r.Activate();
    int deaths = 0;
    r.life->deathEvent.Subscribe([&deaths] { ++deaths; });
    const sf::Ref<sf::SceneObject> fighter(r.fighter);
    r.life->LifeCurrent(0);
    r.t.Frames(1);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(fighter.get(), nullptr);
    EXPECT_EQ(ActiveExplosions(r.t.world()), 1);
}

// The middle of each of the four edges, or the centre one time in nine.
TEST(AIFighterPatrolState, EdgePointsAreEdgeMiddlesOrTheCentre) {
    sf::test::TestWorld t;
    auto* area = t->CreateObject("BattleArea")->AddComponent<EnvironmentAreaSettings>();
    area->validBattleAreaWidth = 1000;
    area->validBattleAreaLength = 600;
    const std::vector<Vec3> expected = {{500, 2000, 0}, {-500, 2000, 0}, {0, 2000, 300}, {0, 2000, -300}, {0, 2000, 0}};
    std::vector<int> counts(expected.size(), 0);
    const int draws = 900;
    for (int i = 0; i < draws; ++i) {
        const Vec3 p = AIFighterPatrolState::EdgePoint(*area, 2000);
        bool known = false;
        for (std::size_t k = 0; k < expected.size(); ++k) {
            if (p == expected[k]) ++counts[k], known = true;
        }
        ASSERT_TRUE(known) << p.x << " " << p.y << " " << p.z;
    }
    // Sides 1/3 each, near and far edges 1/9 each, centre 1/9.
    EXPECT_NEAR(counts[0], draws / 3, 45);
    EXPECT_NEAR(counts[1], draws / 3, 45);
    for (int k : {2, 3, 4}) EXPECT_NEAR(counts[static_cast<std::size_t>(k)], draws / 9, 30) << k;
}

TEST(AIFighterPatrolState, CirclePointsLieOnTheRimAtTheCentresHeight) {
    sf::test::TestWorld t;
    const Vec3 centre{100, 700, -50};
    float minX = 1e9f, maxX = -1e9f;
    for (int i = 0; i < 200; ++i) {
        const Vec3 p = AIFighterPatrolState::CirclePoint(centre, 1000);
        EXPECT_NEAR(sf::math::Distance(p, centre), 1000, 0.05f);
        EXPECT_EQ(p.y, centre.y);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    EXPECT_LT(minX, centre.x - 900);
    EXPECT_GT(maxX, centre.x + 900);
}

// Inside the area the fighter keeps its point, even once it has reached it; each time it
// leaves it draws exactly one new point and holds it until it is back inside.
TEST(AIFighterPatrolState, InTheBattleAreaOneNewPointEachTimeTheFighterLeaves) {
    AIFighterBrainRig r(AIDifficultyMode::Medium);
    auto* area = r.t->CreateObject("BattleArea")->AddComponent<EnvironmentAreaSettings>();
    area->validBattleAreaWidth = 1000;
    area->validBattleAreaLength = 600;
    r.hub->patrolMode = AIPatrolMode::InValidBattleArea;
    r.hub->environmentAreaSettings = area;
    r.Activate();
    r.flight->SetEnabled(false);
    auto* patrol = r.Find<AIFighterPatrolState>();
    ASSERT_EQ(r.Current(), patrol);
    std::set<std::pair<float, float>> drawn;
    for (int leaving = 0; leaving < 12; ++leaving) {
        const Vec3 point = patrol->TargetPosition();
        EXPECT_EQ(point.y, AIFighterPatrolState::kHeightWithoutSpawner);
        r.fighter->transform().SetPosition({point.x, 1000, point.z});  // at the point, on the area's edge
        for (int frame = 0; frame < 3; ++frame) {
            r.t.Frames(1);
            EXPECT_EQ(patrol->TargetPosition(), point) << leaving;
            EXPECT_FALSE(patrol->RandomPositionLock()) << leaving;
        }
        r.fighter->transform().SetPosition({leaving % 2 ? 5000.0f : -400.0f, 1000, leaving % 2 ? 0.0f : 900.0f});
        r.t.Frames(1);
        ASSERT_EQ(r.Current(), patrol);
        EXPECT_TRUE(patrol->RandomPositionLock()) << leaving;
        const Vec3 fresh = patrol->TargetPosition();
        drawn.insert({fresh.x, fresh.z});
        for (int frame = 0; frame < 4; ++frame) {
            r.t.Frames(1);
            EXPECT_EQ(patrol->TargetPosition(), fresh) << leaving << ": no second point while outside";
        }
        EXPECT_EQ(r.flight->controls().flightTargetPos, fresh);
    }
    EXPECT_GE(drawn.size(), 3u) << "each leaving draws anew";
}

// Round the spawner the points lie on the patrol circle at the spawner's height; a fighter
// within the circle keeps its point, one that strays out gets one new point.
TEST(AIFighterPatrolState, AroundTheSpawnerOneNewPointOnTheCircleEachTimeTheFighterStrays) {
    AIFighterBrainRig r(AIDifficultyMode::Medium);
    auto* spawner = r.t->CreateObject("Spawner")->AddComponent<AIFighterSpawner>();
    spawner->transform().SetPosition({1000, 800, -2000});
    r.hub->patrolMode = AIPatrolMode::AroundSpawner;
    r.hub->AIFighterSpawner = spawner;
    r.hub->patrolAroundSpawner_MaxDistance = 600;
    r.fighter->transform().SetPosition({1000, 1500, -2000});
    r.Activate();
    r.flight->SetEnabled(false);
    auto* patrol = r.Find<AIFighterPatrolState>();
    ASSERT_EQ(r.Current(), patrol);
    const Vec3 centre = spawner->transform().position();
    for (int straying = 0; straying < 6; ++straying) {
        const Vec3 point = patrol->TargetPosition();
        EXPECT_NEAR(sf::math::Distance(point, centre), 600, 0.05f) << straying;
        // Just inside the rim; height does not count, so high above it is still within.
        const Vec3 near = centre + 0.99f * (point - centre);
        r.fighter->transform().SetPosition({near.x, 3000, near.z});
        r.t.Frames(2);
        EXPECT_EQ(patrol->TargetPosition(), point) << straying;
        EXPECT_FALSE(patrol->RandomPositionLock()) << straying;
        r.fighter->transform().SetPosition(centre + Vec3{0, 0, 700});
        r.t.Frames(1);
        const Vec3 fresh = patrol->TargetPosition();
        EXPECT_NE(fresh, point) << straying;
        r.t.Frames(3);
        EXPECT_EQ(patrol->TargetPosition(), fresh) << straying;
        EXPECT_EQ(r.flight->controls().flightTargetPos, fresh) << straying;
    }
}

// Without the area or the spawner its mode needs, or without a route to follow, the patrol
// has no point to fly to and leaves the fighter to fly free.
TEST(AIFighterPatrolState, WithoutWhatItsModeNeedsTheFighterFliesFree) {
    for (AIPatrolMode mode : {AIPatrolMode::FollowTheRoute, AIPatrolMode::InValidBattleArea, AIPatrolMode::AroundSpawner}) {
        AIFighterBrainRig r(AIDifficultyMode::Medium);
        r.hub->patrolMode = mode;
        r.Activate();
        r.flight->FlightSystemInterface(0, 1, 1, 1, Vec3{0, 0, 0});
        ASSERT_FALSE(r.flight->freeFlight());
        r.t.Frames(1);
        EXPECT_EQ(r.CurrentName(), "AIFighterPatrolState");
        EXPECT_TRUE(r.flight->freeFlight()) << static_cast<int>(mode);
    }
}

// Each condition against the situations that tell it apart; a destroyed target counts as none.
TEST(AIFighterTransitionCondition, EachConditionReadsItsSystems) {
    AIFighterBrainRig r(AIDifficultyMode::Hard);
    r.Activate();
    DriveByHand(r);
    r.sensor->SetEnabled(false);
    r.life->SetEnabled(false);
    AIFighterCenterControlSystem* hub = r.hub;
    std::vector<std::pair<const char*, std::shared_ptr<IFSMTransitionCondition>>> conditions = {
        {"AnyToDie", std::make_shared<AIFighterAnyToDieCondition>(hub)},
        {"AnyToAvoidHit", std::make_shared<AIFighterAnyToAvoidHitCondition>(hub)},
        {"AvoidHitUnitToPatrol", std::make_shared<AIFighterAvoidHitUnitToPatrolCondition>(hub)},
        {"AnyToEvade", std::make_shared<AIFighterAnyToEvadeCondition>(hub)},
        {"EvadeToPatrol", std::make_shared<AIFighterEvadeToPatrolCondition>(hub)},
        {"PatrolToChase", std::make_shared<AIFighterPatrolToChaseCondition>(hub)},
        {"AttackToChase", std::make_shared<AIFighterAttackToChaseCondition>(hub)},
        {"PatrolToAttack", std::make_shared<AIFighterPatrolToAttackCondition>(hub)},
        {"ChaseToAttack", std::make_shared<AIFighterChaseToAttackCondition>(hub)},
        {"ChaseToPatrol", std::make_shared<AIFighterChaseToPatrolCondition>(hub)},
        {"AttackToPatrol", std::make_shared<AIFighterAttackToPatrolCondition>(hub)},
        {"DieToExit", std::make_shared<AIFighterDieToExitCondition>(hub)},
    };
    auto quiet = [&r] {
        r.life->LifeCurrent(100);
        r.sensor->WillHitUnit = r.sensor->WillHitGround = r.sensor->IsHitSomething = false;
        r.sensor->WillBeAttack = r.sensor->WillBeAttackByMissile = false;
        r.aim->singleTargetStateInfo.target = nullptr;
        r.aim->singleTargetStateInfo.isTargetInMissileAttackRange = false;
    };
    struct Case {
        const char* what;
        std::function<void()> set;
        const char* holds;  // one letter per condition above, in order: 1 holds, 0 not
    };
    sf::SceneObject* target = r.Player({0, 1000, 300});
    const Case cases[] = {
        {"nothing going on", [] {}, "001010000110"},
        {"life at zero", [&r] { r.life->LifeCurrent(0); }, "101010000110"},
        {"life below zero", [&r] { r.life->LifeCurrent(-5); }, "101010000110"},
        {"obstacle ahead", [&r] { r.sensor->WillHitUnit = true; }, "010010000110"},
        {"ground ahead", [&r] { r.sensor->WillHitGround = true; }, "010010000110"},
        {"just hit something", [&r] { r.sensor->IsHitSomething = true; }, "010010000110"},
        {"hostile behind", [&r] { r.sensor->WillBeAttack = true; }, "001100000110"},
        {"missile behind", [&r] { r.sensor->WillBeAttackByMissile = true; }, "001100000110"},
        {"target out of missile range", [&r, target] { r.aim->singleTargetStateInfo.target = target; },
         "001011100000"},
        {"target in missile range",
         [&r, target] {
             r.aim->singleTargetStateInfo.target = target;
             r.aim->singleTargetStateInfo.isTargetInMissileAttackRange = true;
         },
         "001010011000"},
        {"in range but no target", [&r] { r.aim->singleTargetStateInfo.isTargetInMissileAttackRange = true; },
         "001010000110"},
    };
    for (const Case& c : cases) {
        quiet();
        c.set();
        for (std::size_t i = 0; i < conditions.size(); ++i) {
            EXPECT_EQ(conditions[i].second->CheckCondition(), c.holds[i] == '1') << c.what << ": " << conditions[i].first;
        }
    }
    quiet();
    r.aim->singleTargetStateInfo.target = target;
    r.aim->singleTargetStateInfo.isTargetInMissileAttackRange = true;
    r.t->DestroyImmediate(target);
    EXPECT_FALSE(conditions[8].second->CheckCondition()) << "a destroyed target is none";
    EXPECT_TRUE(conditions[10].second->CheckCondition()) << "a destroyed target is none";
}

}  // namespace
}  // namespace game::test
