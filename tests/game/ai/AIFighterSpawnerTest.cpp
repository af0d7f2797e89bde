/*
 * Builds a small battle and follows spawners as they send rounds of pooled fighters, count their
 * deaths and move on. A test sets up its spawners, then steps time: the round starts on the first
 * frame, fighters leave the pool one interval apart, and Kill shoots them down and waits until
 * they are back. A round is over when all its fighters have died, and only then does the next
 * begin. Fighters are reused, so what a spawner tells them at hand-out, such as patrol and
 * difficulty, has to replace what the last flight left behind. Counters listen for the end of all
 * this.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/ai/AIFighterCenterControlSystem.h"
#include "game/ai/AIFighterSpawner.h"
#include "game/ai/AIFighterSpawnerCounter.h"
#include "game/ai/Route.h"
#include "game/core/PoolManager.h"
#include "game/missions/Level_Completion_Checker.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/progress/StorageManager.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using sf::SceneObject;
using sf::Vec3;
using Round = AIFighterSpawner::SpawnAIFighterRound;

// A battle with a pool manager, the game state (which world is played) and a bare AI fighter
// template: the eight systems with their own defaults.
struct SpawnWorld {
    // Declared ahead of the world because members are built in order and destroyed in reverse: the
    // store exists before the first component and outlasts the last one.
    sf::test::ScopedPreferenceStore store;
    sf::test::TestWorld t{0.1f};
    PlayerPrefsManager* prefs = nullptr;
    PoolManager* pools = nullptr;
    AIFighterCenterControlSystem* fighterTemplate = nullptr;

    SpawnWorld() {
        prefs = t->CreateObject("GameState")->AddComponent<PlayerPrefsManager>();
        pools = t->CreateObject("PoolManager")->AddComponent<PoolManager>();
        fighterTemplate = MakeTemplate("Su35");
    }

    // The centre control goes on last, after the seven systems it works with. The die effect needs
    // a template of its own, since it is a pooled item as well.
    AIFighterCenterControlSystem* MakeTemplate(const char* name) {
        SceneObject* fighter = t->CreateTemplate(name);
        fighter->AddComponent<AIFighterFlightSystem>();
        fighter->AddComponent<game::AIFighterAimSystem>();
        fighter->AddComponent<game::AIFighterMachineGunSystem>();
        fighter->AddComponent<game::AIFighterMissileSystem>();
        fighter->AddComponent<game::AIFighterSensorSystem>();
        fighter->AddComponent<game::AIFighterLifeSystem>()->unitDieEffect =
            t->CreateTemplate("Explosion")->AddComponent<PoolItem>();
        fighter->AddComponent<game::RouteProgressTracker>();
        return fighter->AddComponent<AIFighterCenterControlSystem>();
    }

    // The spawner does not act until the next frame, so a test can still set its patrol, route or
    // faction on the returned pointer.
    AIFighterSpawner* MakeSpawner(std::vector<Round> rounds, Vec3 position = {0, 500, 0}) {
        SceneObject* object = t->CreateObject("Spawner");
        object->transform().SetPosition(position);
        auto* spawner = object->AddComponent<AIFighterSpawner>();
        spawner->spawnAIFighterRoundArray = std::move(rounds);
        return spawner;
    }

    Round MakeRound(int count, float interval, AIDifficultyMode mode = AIDifficultyMode::Easy,
                    AIFighterCenterControlSystem* prefab = nullptr) {
        Round round;
        round.aiFighterPrefab = prefab ? prefab : fighterTemplate;
        round.spawnNum = count;
        round.spawnInterval = interval;
        round.aiDifficultyMode = mode;
        return round;
    }

    // The fighters of a spawner's pool that are out now.
    std::vector<AIFighterCenterControlSystem*> Out() {
        // Nothing here filters by spawner: the result holds the fighters in flight from all
        // spawners in the world. Tests with several spawners look at aiFighter instead.
        std::vector<AIFighterCenterControlSystem*> out;
        for (auto* hub : t->FindObjectsOfType<AIFighterCenterControlSystem>()) {
            if (!hub->IsInPool()) out.push_back(hub);
        }
        return out;
    }

    // Shot down: the machine's die state counts the death and gives the fighter back.
    void Kill(AIFighterCenterControlSystem* hub) {
        // Taking lifeMax is enough to kill at any remaining life. The four frames give the die
        // state time to run and return the fighter to its pool. They also move the clock on by 0.4
        // s at this world's step, which counts towards the spawn intervals that are running.
        hub->AIFighterLifeSystem()->ReduceLife(hub->AIFighterLifeSystem()->lifeMax);
        t.Frames(4);
    }
};

TEST(AIFighterSpawner, RoundsSendTheirFightersApartAndEndOnlyWhenAllHaveDied) {
    SpawnWorld w;
    AIFighterSpawner* spawner = w.MakeSpawner({w.MakeRound(2, 3), w.MakeRound(1, 1, AIDifficultyMode::Hard)});
    int deaths = 0;
    spawner->AIFighterDeathEvent.Subscribe([&] { ++deaths; });

    w.t.Frames(1);  // the round starts
    // This counts the round's fighters that have yet to die, not those in the air: it is 2 before
    // the first has arrived and drops to 1 with the first kill.
    EXPECT_EQ(spawner->CurrentRoundFighterNum(), 2);
    w.t.Seconds(2.9f);
    EXPECT_TRUE(w.Out().empty()) << "the first fighter waits a full interval";
    w.t.Seconds(0.3f);
    ASSERT_EQ(w.Out().size(), 1u);

    // Shooting the first one down before the second arrives does not end the round.
    AIFighterCenterControlSystem* first = w.Out()[0];
    EXPECT_EQ(first->object().name(), "Su35");
    EXPECT_EQ(first->AIFighterSpawner.get(), spawner);
    w.Kill(first);
    EXPECT_TRUE(first->IsInPool()) << "the die state gives the fighter back to its pool";
    EXPECT_EQ(spawner->CurrentRoundFighterNum(), 1);
    EXPECT_GE(deaths, 1) << "the spawner's death event is the fighter's";
    EXPECT_EQ(spawner->CurrentRoundIndex(), 0);

    w.t.Seconds(3.1f);
    ASSERT_EQ(w.Out().size(), 1u);
    // This one counts fighters sent, the dead included, so it reads 2 while a single fighter is
    // flying.
    EXPECT_EQ(spawner->spawnAIFighterRoundArray[0].spawnNumCounter(), 2);
    w.t.Seconds(5);
    EXPECT_EQ(w.Out().size(), 1u) << "a round sends no more than it has";
    w.Kill(w.Out()[0]);
    EXPECT_EQ(spawner->CurrentRoundIndex(), 1);
    EXPECT_FALSE(spawner->IsEnd());

    // The next round brings its own difficulty; the pooled fighter rebuilds its machine.
    w.t.Seconds(1.2f);
    ASSERT_EQ(w.Out().size(), 1u);
    EXPECT_EQ(w.Out()[0]->difficultyMode, AIDifficultyMode::Hard);
    // The mode is written when the fighter is handed out, but the previous mode catches up only
    // when the machine has been rebuilt for it, which takes another frame.
    w.t.Frames(1);
    EXPECT_EQ(w.Out()[0]->PreviousDifficultyMode(), AIDifficultyMode::Hard);
    w.Kill(w.Out()[0]);
    EXPECT_TRUE(spawner->IsEnd());
}

TEST(AIFighterSpawner, EachFighterIsToldItsPatrolAsTheSpawnerSays) {
    SpawnWorld w;
    std::vector<Vec3> points{{0, 500, 0}, {1000, 500, 0}, {1000, 500, 1000}};
    Route* route = Route::Build(w.t.world(), "Route", points);
    auto* area = w.t->CreateObject("Area")->AddComponent<EnvironmentAreaSettings>();

    struct Case {
        AIPatrolMode mode;
        bool routeGiven;
        bool areaGiven;
    } cases[] = {
        {AIPatrolMode::FollowTheRoute, true, false},
        {AIPatrolMode::InValidBattleArea, false, true},
        {AIPatrolMode::AroundSpawner, false, false},
    };
    // An interval of 0 brings the fighter out within two frames. The settings are made before
    // those frames, because the spawner passes them on when it hands the fighter out.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        AIFighterSpawner* spawner = w.MakeSpawner({w.MakeRound(1, 0)});
        spawner->patrolMode = c.mode;
        // Each spawner gets both a route and an area, whatever its mode. The fighter must receive
        // only the one its mode uses, and neither of them when it patrols around the spawner.
        spawner->route = route;
        spawner->environmentAreaSettings = area;
        spawner->patrolAroundSpawner_MaxDistance = 1234;
        spawner->progressStyle = RouteProgressTracker::ProgressStyle::PointToPoint;
        w.t.Frames(2);
        auto* hub = spawner->aiFighter->GetComponent<AIFighterCenterControlSystem>();
        ASSERT_NE(hub, nullptr);
        EXPECT_EQ(hub->patrolMode, c.mode);
        EXPECT_EQ(hub->patrolAroundSpawner_MaxDistance, 1234);
        EXPECT_EQ(hub->environmentAreaSettings.get() != nullptr, c.areaGiven);
        EXPECT_EQ(hub->RouteProgressTracker()->route.get() != nullptr, c.routeGiven);
        EXPECT_EQ(hub->RouteProgressTracker()->progressStyle, RouteProgressTracker::ProgressStyle::PointToPoint);
        w.Kill(hub);
        // Killing the fighter and switching the spawner off leaves the next case on its own. If
        // the pool then hands out the same copy, the old route or area has to be cleared for the
        // later cases to pass.
        spawner->object().SetActive(false);
    }
}

TEST(AIFighterSpawner, RandomPositionsLieOnTheSpawnersOwnDisc) {
    SpawnWorld w;
    struct Case {
        Vec3 position;
        Vec3 euler;
        float scale;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}, 1},
        {{300, 1200, -50}, {0, 90, 0}, 1},
        {{-40, 700, 900}, {30, 0, 20}, 2},  // a tilted, scaled spawner tilts and scales its disc
    };
    for (const Case& c : cases) {
        AIFighterSpawner* spawner = w.MakeSpawner({}, c.position);
        sf::Transform& at = spawner->transform();
        at.SetEulerAngles(c.euler);
        at.SetLocalScale(Vec3{c.scale});
        float farthest = 0;
        for (int i = 0; i < 400; ++i) {
            // Going back to the spawner's local space undoes its position, tilt and scale, so one
            // check fits all three cases: height 0 and at most 100 from the centre. With scale 2
            // the same disc reaches 200 units in the world.
            const Vec3 local = at.InverseTransformPoint(spawner->RandomPos(100));
            EXPECT_NEAR(local.y, 0, 1e-3f);
            const float r = std::hypot(local.x, local.z);
            EXPECT_LE(r, 100 + 1e-3f);
            farthest = std::max(farthest, r);
        }
        // If the points are spread evenly over the area, 19 percent of them lie beyond 90, so 400
        // draws are practically certain to include one.
        EXPECT_GT(farthest, 90) << "the whole disc is used";
    }
}

TEST(AIFighterSpawner, DesertLevelSevenStartsEveryFighterAtOnePoint) {
    struct Case {
        int world;
        int desertLevel;
        bool fixed;
    } cases[] = {{1, 7, true}, {1, 6, false}, {0, 7, false}};
    // World and level must both match: each of the other two cases changes just one of them and
    // must get the ordinary placement. A new world per case keeps earlier fighters out.
    for (const Case& c : cases) {
        SpawnWorld w;
        w.prefs->crnt_Val = c.world;
        StorageManager::currentLevel_Desert(c.desertLevel);
        AIFighterSpawner* spawner = w.MakeSpawner({w.MakeRound(1, 0)});
        w.t.Frames(2);
        ASSERT_TRUE(spawner->aiFighter);
        const Vec3 at = spawner->aiFighter->transform().position();
        // The spawner itself stands at (0, 500, 0), more than 10,000 units from this point, so
        // coming within 1 unit of it shows that the fixed position was used.
        EXPECT_EQ(sf::math::Distance(at, {3631, 700, 9918}) < 1, c.fixed) << c.world << " " << c.desertLevel;
    }
}

TEST(AIFighterSpawner, SpawnersWithOneTemplateShareItsPool) {
    SpawnWorld w;
    w.pools->autoPreloadNum = 1;  // one waiting copy, so the second spawner gets the first one's
    AIFighterSpawner* a = w.MakeSpawner({w.MakeRound(1, 0, AIDifficultyMode::Easy)});
    // The 2 s interval leaves time for the first fighter to die before this spawner needs one.
    // Three frames and a kill take 0.7 s, so the single copy is back in the pool well ahead of the
    // hand-out, and the 2 s that follow carry the clock past it.
    AIFighterSpawner* b = w.MakeSpawner({w.MakeRound(1, 2, AIDifficultyMode::Medium)});
    w.t.Frames(2);
    EXPECT_EQ(a->spawnAIFighterRoundArray[0].aiFighterPool(), b->spawnAIFighterRoundArray[0].aiFighterPool());
    ASSERT_TRUE(a->aiFighter);
    SceneObject* fighter = a->aiFighter.get();
    w.t.Frames(1);
    w.Kill(fighter->GetComponent<AIFighterCenterControlSystem>());
    ASSERT_TRUE(fighter->GetComponent<AIFighterCenterControlSystem>()->IsInPool());
    w.t.Seconds(2);
    // The same copy comes back under the other spawner, with that spawner's difficulty.
    EXPECT_EQ(b->aiFighter.get(), fighter);
    auto* hub = fighter->GetComponent<AIFighterCenterControlSystem>();
    EXPECT_EQ(hub->AIFighterSpawner.get(), b);
    EXPECT_EQ(hub->PreviousDifficultyMode(), AIDifficultyMode::Medium);
}

// Where every kill goes to the level's counter (the desert), a shot-down fighter still leaves
// through its die state: the round ends, the next one is sent, and the copy it hands out again
// is as much a target as the first.
TEST(AIFighterSpawner, KillsCountedOneByOneStillEndTheRoundAndSendTheNext) {
    SpawnWorld w;
    w.prefs->crnt_Val = 1;
    w.pools->autoPreloadNum = 1;  // one copy: the second round flies the first one's
    // The tag is set on the template before the first frame, so that copies made for the pool
    // carry it from the start.
    w.fighterTemplate->object().SetTag("Enemy");
    auto* counter = w.t->CreateObject("Counter")->AddComponent<Level_Completion_Checker>();
    counter->totalEnemy = 2;
    int completed = 0;
    counter->allSpawnerRoundIsEndEvent.Subscribe([&] { ++completed; });
    AIFighterSpawner* spawner = w.MakeSpawner({w.MakeRound(1, 0.5f), w.MakeRound(1, 0.5f, AIDifficultyMode::Hard)});

    w.t.Seconds(1);
    ASSERT_EQ(w.Out().size(), 1u);
    SceneObject* first = &w.Out()[0]->object();
    w.Kill(w.Out()[0]);
    EXPECT_EQ(counter->counter, 1);
    EXPECT_TRUE(first->GetComponent<AIFighterCenterControlSystem>()->IsInPool());
    EXPECT_EQ(spawner->CurrentRoundIndex(), 1) << "the first round is over";

    w.t.Seconds(1);
    ASSERT_EQ(w.Out().size(), 1u) << "the second round is sent";
    // With one copy in the pool, the second round has to fly the same object. Its tag is checked
    // next, because a copy that lost it on the first death would no longer be found as an enemy.
    EXPECT_EQ(&w.Out()[0]->object(), first);
    EXPECT_EQ(first->tag(), "Enemy");
    w.Kill(w.Out()[0]);
    EXPECT_EQ(counter->counter, 2);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(spawner->IsEnd());
}

TEST(AIFighterSpawnerCounter, FiresOnceWhenEverySpawnerOfItsSideIsDone) {
    SpawnWorld w;
    AIFighterSpawner* enemy = w.MakeSpawner({w.MakeRound(1, 0)});
    // An empty round list counts as ended, so this spawner neither holds the side back nor
    // completes it while the other one is still fighting. It is still listed, which makes the list
    // two long.
    w.MakeSpawner({})->faction = AIFighterSpawner::AIFaction::Enemy;  // no rounds: done from the start
    auto* counter = w.t->CreateObject("EnemyCounter")->AddComponent<AIFighterSpawnerCounter>();
    auto* allyCounter = w.t->CreateObject("AllyCounter")->AddComponent<AIFighterSpawnerCounter>();
    allyCounter->faction = AIFighterSpawner::AIFaction::Ally;
    int enemyDone = 0, allyDone = 0;
    counter->allSpawnerRoundIsEndEvent.Subscribe([&] { ++enemyDone; });
    allyCounter->allSpawnerRoundIsEndEvent.Subscribe([&] { ++allyDone; });

    w.t.Frames(3);
    EXPECT_EQ(counter->SpawnerList().size(), 2u);
    EXPECT_EQ(allyDone, 1) << "a side without spawners is done on its first frame";
    EXPECT_EQ(enemyDone, 0);
    ASSERT_TRUE(enemy->aiFighter);
    w.Kill(enemy->aiFighter->GetComponent<AIFighterCenterControlSystem>());
    // The extra frames leave room for a second call: a counter that reported on each frame after
    // the end would push both totals above 1.
    w.t.Frames(5);
    EXPECT_EQ(enemyDone, 1);
    EXPECT_EQ(allyDone, 1);
}

TEST(AIFighterSpawner, ToolingPathsNameTheTemplateOfEachType) {
    SpawnWorld w;
    AIFighterSpawner* spawner = w.MakeSpawner({});
    using S = AIFighterSpawner;
    struct Case {
        S::AIFaction faction;
        int country;
        int type;
        const char* tail;
    } cases[] = {
        {S::AIFaction::Enemy, 0, static_cast<int>(S::AIFighterUSA::F16_C), "/Enemy/USA/F16_C.prefab"},
        {S::AIFaction::Ally, 1, static_cast<int>(S::AIFighterRussia::Su35), "/Ally/Russia/Su35.prefab"},
        {S::AIFaction::Enemy, 2, static_cast<int>(S::AIFighterEurope::MirageIII), "/Enemy/Europe/Mirage_III.prefab"},
        {S::AIFaction::Enemy, 7, static_cast<int>(S::AIFighterEurope::MirageV), "/Enemy/Europe/Mirage_V.prefab"},
        {S::AIFaction::Ally, 0, 99, "/Ally/USA/"},  // a type outside its list: no file name
    };
    // The one type number is written into all three lists, and the country decides which of them
    // is read. Country 7 matches none and is treated as Europe. File names can differ from the
    // enumerators, as with MirageIII and Mirage_III. For type 99 no name is found and the path
    // stops at the folder.
    for (const Case& c : cases) {
        spawner->faction = c.faction;
        S::AIFighterTypeInfo info;
        info.AIFighterCountry = static_cast<S::AIFighterCountry>(c.country);
        info.AIFighterUSA = static_cast<S::AIFighterUSA>(c.type);
        info.AIFighterRussia = static_cast<S::AIFighterRussia>(c.type);
        info.AIFighterEurope = static_cast<S::AIFighterEurope>(c.type);
        const std::string path = spawner->GetAIFighterConfigurationRelativePath(info);
        // Only the end of the path and the configuration folder are compared. What comes before
        // that folder is left open.
        EXPECT_TRUE(path.ends_with(c.tail)) << path;
        EXPECT_NE(path.find("FighterConfigs/AIFighters/"), std::string::npos) << path;
    }
    EXPECT_TRUE(spawner->GetAIFighterRoutePath().ends_with("FighterConfigs/AIFighterRoute/AIFighter_Route.prefab"));
}

}  // namespace
}  // namespace game
