// The mountain battle as the stored level builds it: each kind of level brings in what it is
// flown with (the checkpoint course, the gun's or the missiles' training fighters counted by
// the kill counter, the AI level's spawners with its round counter), a win unlocks the next
// level and pays, and every level's rings and patrols lie inside the battle area and over
// the ground, within the player's reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "content/Scenes.h"
#include "content/player/MapsHud.h"
#include "content/mountain/CheckpointCourse.h"
#include "content/mountain/MountainLevels.h"
#include "content/mountain/MountainPatrols.h"
#include "content/mountain/MountainScene.h"
#include "content/mountain/MountainWorld.h"
#include "engine/core/Time.h"
#include "game/ai/AIFighterCenterControlSystem.h"
#include "game/ai/AIFighterSpawner.h"
#include "game/ai/AIFighterSpawnerCounter.h"
#include "game/ai/Route.h"
#include "game/fighter/FighterCenterControlSystem.h"
#include "game/maps/EnvironmentAreaSettings.h"
#include "game/missions/CheckpointsCollisionHandler.h"
#include "game/missions/Level_Completion_Checker.h"
#include "game/missions/MissionManager.h"
#include "game/progress/StorageManager.h"
#include "game/weapons/FighterMachineGunSystem.h"
#include "game/weapons/FighterMissileSystem.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace content::mountain {
namespace {

using game::AIDifficultyMode;
using game::StorageManager;

// Members are built top to bottom and destroyed in reverse, so the scoped preference store is in
// place before the world exists and outlasts it. Each test makes a fresh Battle per level, and the
// constructor leaves the scene loaded but with no frame run yet.
struct Battle {
    sf::test::ScopedPreferenceStore prefs;
    sf::test::TestWorld t;
    explicit Battle(int level) {
        // The time scale is static and so outlives a world. It is set to 1 here and again on
        // destruction, so a value left behind by one battle cannot slow or stop the next.
        sf::Time::SetTimeScale(1);
        StorageManager::gameOpenFirstTime(1);
        // The level has to be stored before LoadSceneNow below, because the scene picks its
        // contents by the stored number while it loads.
        StorageManager::currentLevel(level);
        RegisterScenes(t.world());
        // A constructor cannot hold an ASSERT, which returns from the function, so a failed load
        // is recorded and the test body still runs.
        EXPECT_TRUE(t->LoadSceneNow(kSceneName));
    }
    ~Battle() { sf::Time::SetTimeScale(1); }

    sf::SceneObject* Find(const std::string& name) {
        for (sf::SceneObject* o : t->FindObjectsOfType<sf::SceneObject>(true)) {
            if (o->name() == name) return o;
        }
        return nullptr;
    }
    // The hub marks the player's aircraft, and the component is looked up on that same object.
    // Null means either that no hub is in the world or that its object has no T.
    template <class T> T* Player() {
        auto* hub = t->FindObjectOfType<game::FighterCenterControlSystem>();
        return hub ? hub->GetComponent<T>() : nullptr;
    }
    // Fighters in the air by difficulty.
    std::map<AIDifficultyMode, int> Fighters() {
        // A difficulty gets a key when its first fighter is counted, so no entry holds zero.
        // Comparing with an expected map therefore also fails on a difficulty that should not be
        // there, and no fighters gives an empty map.
        std::map<AIDifficultyMode, int> out;
        for (auto* hub : t->FindObjectsOfType<game::AIFighterCenterControlSystem>()) ++out[hub->difficultyMode];
        return out;
    }
};

TEST(MountainScene, CheckpointLevelsFlyTheirCourseWithoutWeapons) {
    for (const int level : {1, 2}) {
        SCOPED_TRACE(level);
        Battle b(level);
        // The checks below need the player's aircraft in the world, so the scene runs for 5.5
        // seconds first.
        b.t.Seconds(5.5f);
        ASSERT_NE(b.Player<game::FighterMachineGunSystem>(), nullptr) << "the aircraft is in";
        auto* course = game::CheckpointsCollisionHandler::instance.get();
        ASSERT_NE(course, nullptr);
        EXPECT_EQ(course->object().name(), "Level" + std::to_string(level));
        // Level numbers start at 1 and the table at 0, so level 2 reads entry 1.
        EXPECT_EQ(course->totalCheckpoint, static_cast<int>(MountainLevels()[level - 1].course.size()));
        // The tag search covers the whole scene, so rings left active from another level's course
        // would push the count above this course's total.
        EXPECT_EQ(static_cast<int>(b.t->FindObjectsWithTag("Checkpoint").size()), course->totalCheckpoint)
            << "only this level's rings are out";
        // The weapon components stay on the aircraft and are switched off, which is why enabled()
        // is tested and not a null pointer.
        EXPECT_FALSE(b.Player<game::FighterMachineGunSystem>()->enabled());
        EXPECT_FALSE(b.Player<game::FighterMissileSystem>()->enabled());
        EXPECT_TRUE(b.Fighters().empty());
        EXPECT_EQ(game::LevelCompletionChecker::instance, nullptr);
    }
}

TEST(MountainScene, TrainingLevelsSendTheFightersTheKillCounterWaitsFor) {
    struct Case {
        int level;
        bool gun, missiles;
        // The complete set expected in the air, compared as a whole map: for level 5, two Easy and
        // two Medium and nothing else.
        std::map<AIDifficultyMode, int> fighters;
    };
    const Case cases[] = {
        {3, true, false, {{AIDifficultyMode::Easy, 3}}},
        {4, false, true, {{AIDifficultyMode::Easy, 3}}},
        {5, false, true, {{AIDifficultyMode::Easy, 2}, {AIDifficultyMode::Medium, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Battle b(c.level);
        b.t.Seconds(8);
        EXPECT_EQ(b.Fighters(), c.fighters);
        // The static instance is held as the base type. The cast gives null both when there is no
        // checker and when it is of another kind, so the one assertion below covers both.
        auto* kills = dynamic_cast<game::Level_Completion_Checker*>(game::LevelCompletionChecker::instance);
        ASSERT_NE(kills, nullptr);
        int total = 0;
        // The kill total is derived from the same table as the fighters: level 5 gives 2 + 2 = 4.
        // A counter set higher than the fighters sent could not be satisfied, and one set lower
        // would end the level early.
        for (const auto& [mode, n] : c.fighters) total += n;
        EXPECT_EQ(kills->totalEnemy, total) << "every fighter sent must be shot down";
        EXPECT_EQ(b.Player<game::FighterMachineGunSystem>()->enabled(), c.gun);
        EXPECT_EQ(b.Player<game::FighterMissileSystem>()->enabled(), c.missiles);
        for (auto* hub : b.t->FindObjectsOfType<game::AIFighterCenterControlSystem>()) {
            EXPECT_EQ(hub->object().tag(), "Enemy");
            EXPECT_EQ(hub->patrolMode, game::AIPatrolMode::FollowTheRoute);
        }
    }
}

TEST(MountainScene, AILevelsSendTheirSpawnersRoundsHarderAsTheyGo) {
    struct Case {
        int level;
        // What is in the air after eight seconds, before any fighter has been shot down. The order
        // inside the braces does not matter, since the map sorts its keys.
        std::map<AIDifficultyMode, int> firstRounds;
    };
    const Case cases[] = {
        {6, {{AIDifficultyMode::Easy, 2}}},
        {8, {{AIDifficultyMode::Medium, 2}, {AIDifficultyMode::Easy, 2}}},
        {10, {{AIDifficultyMode::Hard, 2}, {AIDifficultyMode::Medium, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Battle b(c.level);
        b.t.Seconds(8);
        EXPECT_EQ(b.Fighters(), c.firstRounds);
        EXPECT_EQ(game::LevelCompletionChecker::instance, nullptr) << "AI levels end by the rounds, not by kills";
        auto* counter = b.t->FindObjectOfType<game::AIFighterSpawnerCounter>();
        ASSERT_NE(counter, nullptr);
        // Ending the prefix in the word after the number keeps levels apart: a bare "Level1" would
        // also match the names of level 10.
        const std::string prefix = "Level" + std::to_string(c.level) + "Spawner";
        EXPECT_EQ(counter->SpawnerList().size(), MountainLevels()[c.level - 1].spawners.size());
        // Searching backwards from position 0 can match at the start of the name and nowhere else,
        // so a result of 0 means the name begins with the prefix. A name without it gives npos.
        for (const auto& s : counter->SpawnerList()) EXPECT_EQ(s->object().name().rfind(prefix, 0), 0u);
        // The first rounds are still flying, so the end of all rounds must not have been announced
        // yet.
        EXPECT_FALSE(counter->AllSpawnerRoundIsEndEventLock());
        for (auto* hub : b.t->FindObjectsOfType<game::AIFighterCenterControlSystem>()) {
            ASSERT_NE(hub->RouteProgressTracker(), nullptr);
            // The two pointers are compared, so a fighter following an equal loop that belongs to
            // another spawner would fail here.
            EXPECT_EQ(hub->RouteProgressTracker()->route.get(), hub->AIFighterSpawner->route.get())
                << "each fighter patrols its spawner's loop";
        }
        EXPECT_TRUE(b.Player<game::FighterMachineGunSystem>()->enabled());
        EXPECT_TRUE(b.Player<game::FighterMissileSystem>()->enabled());
    }
}

TEST(MountainScene, AWinUnlocksTheNextLevelAndPays) {
    Battle b(6);
    // The unlocked level is set to the one being flown, so that the win has a next level to open:
    // 6 becomes 7.
    StorageManager::UnlockLevelNo(6);
    // The balance is read before the win, and the reward is checked as a difference, so the test
    // does not depend on how much gold a new game starts with.
    const int gold = StorageManager::totalAmount();
    b.t.Seconds(6);
    // This is the call that declares the win. The two frames after it give the scene time to act
    // on it before the stored progress is read.
    game::MissionManager::GetInstance()->MissileSuccess();
    b.t.Frames(2);
    EXPECT_EQ(StorageManager::UnlockLevelNo(), 7);
    EXPECT_EQ(StorageManager::totalAmount(), gold + 1000);
}

// Every ring and every patrol loop of every level, on the real landscape: inside the area
// the boundary keeps the player in, and over the ground with room to fly.
TEST(MountainLevels, EveryObjectiveLiesInsideTheBattleAreaOverTheGround) {
    sf::test::TestWorld t;
    const Terrain terrain = AddMountainWorld(t.world());
    const BattleAreaSpec area = AreaOverTerrain(FlightMountainsSpec().size);
    // The area is given by its centre and full sizes, hence the halves. An area 1000 wide centred
    // on x = 0 accepts -500 to 500 with both edges included. Height plays no part here and is
    // checked separately.
    auto inside = [&](const sf::Vec3& p) {
        return std::abs(p.x - area.centre.x) <= area.width * 0.5f && std::abs(p.z - area.centre.z) <= area.length * 0.5f;
    };
    for (const MountainLevel& level : MountainLevels()) {
        SCOPED_TRACE(level.number);
        if (level.kind == LevelKind::Checkpoints) {
            const std::vector<sf::Vec3> rings = CourseRings(terrain, level);
            ASSERT_GE(rings.size(), 5u);
            for (std::size_t i = 0; i < rings.size(); ++i) {
                EXPECT_TRUE(inside(rings[i]));
                // One unit of slack is allowed below the level's clearance: with a clearance of
                // 100, a ring 99.5 above the ground passes.
                EXPECT_GE(rings[i].y - terrain.HeightAt(rings[i].x, rings[i].z), level.ringClearance - 1);
                // The last ring starts no leg, and reading the ring after it would run past the
                // end of the vector.
                if (i + 1 == rings.size()) continue;
                // Two rings can both be high enough with a ridge between them, so the straight leg
                // is sampled about every fiftieth of its length: every 20 units on a leg of 1000.
                for (float f = 0; f <= 1; f += 0.02f) {
                    const sf::Vec3 at = sf::math::Lerp(rings[i], rings[i + 1], f);
                    EXPECT_GE(at.y - terrain.HeightAt(at.x, at.z), kCourseGroundClearance - 5) << "leg " << i;
                }
            }
            continue;
        }
        // Empty templates are enough, because the test looks at the routes and not at any fighter.
        FighterTemplates none{};
        // A level with no spawners has no patrol to measure, and without this check it could pass
        // with nothing tested.
        ASSERT_FALSE(level.spawners.empty());
        for (const Patrol& patrol : BuildPatrols(t.world(), terrain, level, none, nullptr, false)) {
            // The loop is walked by distance along the route and not by its waypoints, so the
            // curve between them is tested too. A route 950 long is checked at ten places, 0 to
            // 900.
            for (float d = 0; d < patrol.route->Length(); d += 100) {
                const sf::Vec3 p = patrol.route->GetRoutePosition(d);
                EXPECT_TRUE(inside(p));
                EXPECT_GE(p.y - terrain.HeightAt(p.x, p.z), 200);
            }
        }
    }
}

}  // namespace
}  // namespace content::mountain
