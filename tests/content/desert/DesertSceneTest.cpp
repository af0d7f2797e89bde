// The desert battle loaded headless at each kind of level: the stored level's group and only
// it is live once the start gate has brought the aircraft in, every placed unit counts toward
// the kill total, ships land their tanks, boats float, timers tick, story levels open with
// their intro, destroying a level's units wins it and opens the next, and the landing level
// is won by stopping on the runway.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "content/desert/DesertLevels.h"
#include "content/desert/DesertScene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "content/world/Layers.h"
#include "engine/physics/Buoyancy.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/missions/EnemyAircraftMovement.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiText.h"
#include "game/ai/AIFighterLifeSystem.h"
#include "game/ai/AIFighterSpawner.h"
#include "game/fighter/FighterFlightSystem.h"
#include "game/fighter/FighterLifeSystem.h"
#include "game/missions/CheckpointsCollisionHandler.h"
#include "game/missions/CountDown.h"
#include "game/missions/DestinyPoint_Manager.h"
#include "game/missions/Level_Completion_Checker.h"
#include "game/missions/LevelCreationDesertManager.h"
#include "game/missions/MissionManager.h"
#include "game/missions/ShortCam_Level_Handler.h"
#include "game/missions/Tank_Manager.h"
#include "game/missions/TypeWriterAnim.h"
#include "game/progress/StorageManager.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace content::desert {
namespace {

using game::StorageManager;

constexpr float kPastTheGate = 6;  // the start gate brings the aircraft in after 5 s

// Loads the real scene at a stored level. The preference store is declared first so that it exists
// before the world and outlives it.
struct Desert {
    sf::test::ScopedPreferenceStore prefs;
    sf::test::TestWorld t{1.0f / 60};
    game::MissionManager* mission = nullptr;
    sf::SceneObject* aircraft = nullptr;
    // A count and not a flag, so that a level won twice shows as 2.
    int wins = 0;

    explicit Desert(int level, int unlocked = 1) {
        // The level must be stored before the scene loads, because the scene chooses its live
        // content from it. The unlocked level is a separate value: a test about opening the next
        // level has to pass it too.
        StorageManager::currentLevel_Desert(level);
        StorageManager::UnlockLevelNo_Desert(unlocked);
        StorageManager::gameOpenFirstTime(1);  // the first-run instructions were seen
        sf::Time::SetTimeScale(1);
        RegisterScenes(t.world());
        // Non-fatal because gtest's fatal assertions return from the function, which a constructor
        // does not allow. A failed load therefore carries on to the lines below.
        EXPECT_TRUE(t->LoadSceneNow(kSceneName));
        mission = game::MissionManager::GetInstance();
        // The handler keeps a pointer to this fixture, so a Desert must stay where it was built
        // and not be copied or moved.
        if (mission) mission->missionSuccessEvent.Subscribe([this] { ++wins; });
        // Still waiting behind the start gate, out of reach of a search by name.
        if (auto* life = t->FindObjectOfType<game::FighterLifeSystem>(true)) aircraft = &life->object();
    }
    ~Desert() { sf::Time::SetTimeScale(1); }
    // Searches inactive objects as well. Group() uses the result unchecked, so the scene has to be
    // loaded first.
    game::LevelCreationDesertManager* Creator() { return t->FindObjectOfType<game::LevelCreationDesertManager>(true); }
    // Levels count from 1 and the list from 0: level 3 is entry 2.
    sf::SceneObject* Group(int level) { return Creator()->levelGrpObj_Lst[static_cast<std::size_t>(level - 1)].get(); }
    // Ground and sea units of the live level that count as kills (tanks still on deck too).
    std::vector<game::AIFighterLifeSystem*> Units(int level) {
        std::vector<game::AIFighterLifeSystem*> out;
        for (auto* life : Group(level)->GetComponentsInChildren<game::AIFighterLifeSystem>(true)) {
            // The test is on the object being live in the hierarchy, not on the component being
            // enabled, so a unit whose life system is still switched off is counted too.
            if (life->object().activeInHierarchy()) out.push_back(life);
        }
        return out;
    }
    // Adds up the fighters each round is set to send, so the sum does not depend on how many have
    // already taken off.
    int SpawnerFighters(int level) {
        int n = 0;
        for (auto* s : Group(level)->GetComponentsInChildren<game::AIFighterSpawner>(true)) {
            for (const auto& round : s->spawnAIFighterRoundArray) n += round.spawnNum;
        }
        return n;
    }
};

TEST(DesertScene, OnlyTheStoredLevelsContentIsLiveAndEveryPlacedEnemyCounts) {
    for (int level = 1; level <= kDesertLevels; ++level) {
        SCOPED_TRACE(fmt::format("level {0}", level));
        // A new world for each level, so nothing live in one level can pass for content of the
        // next.
        Desert d(level);
        d.t.Seconds(kPastTheGate);
        const DesertLevelPlan& plan = DesertLevelPlanOf(level);
        ASSERT_TRUE(d.aircraft);
        EXPECT_TRUE(d.aircraft->activeInHierarchy());
        for (int other = 1; other <= kDesertLevels; ++other) {
            // The landing level has no group of its own live: all of them stay off and the
            // checkpoints object takes their place.
            EXPECT_EQ(d.Group(other)->activeSelf(), other == level && level != kCheckpointLevel) << "group " << other;
        }
        EXPECT_EQ(d.Creator()->checkPointsObj->activeSelf(), level == kCheckpointLevel);
        for (const auto& control : d.Creator()->fire_Controls_Obj_Lst) {
            EXPECT_EQ(control->activeSelf(), level != kCheckpointLevel) << control->name();
        }

        auto* kills = d.t->FindObjectOfType<game::Level_Completion_Checker>();
        // With nothing to shoot down there is no kill total to compare, so the rest of the checks
        // do not apply.
        if (level == kCheckpointLevel) {
            EXPECT_EQ(plan.totalEnemy(), 0);
            continue;
        }
        ASSERT_TRUE(kills);
        // Units standing in the scene plus fighters still to be sent. This count, the checker's
        // total and the level plan must agree: a unit left out of the total would let the level
        // end early, and one too many would make it impossible to win.
        const int placed = static_cast<int>(d.Units(level).size()) + d.SpawnerFighters(level);
        EXPECT_EQ(kills->totalEnemy, placed);
        EXPECT_EQ(kills->totalEnemy, plan.totalEnemy());
        // Without this, three totals of zero would agree and pass.
        EXPECT_GT(placed, 0);

        auto* timer = d.Group(level)->GetComponentInChildren<game::CountDown>(true);
        EXPECT_EQ(timer != nullptr, plan.timer > 0);
        auto* depot = d.Group(level)->GetComponentInChildren<game::DestinyPoint_Manager>(true);
        // The depot may be present yet switched off, so it counts as defended only when it is
        // live.
        EXPECT_EQ(depot != nullptr && depot->object().activeInHierarchy(), plan.defendRunway);
        for (auto* spawner : d.Group(level)->GetComponentsInChildren<game::AIFighterSpawner>(true)) {
            EXPECT_TRUE(spawner->object().activeInHierarchy()) << "sending fighters once play begins";
        }
    }
}

TEST(DesertScene, StoryLevelsOpenWithTheIntroAndItsStoryThenHandOver) {
    for (int level = 6; level <= 10; ++level) {
        SCOPED_TRACE(fmt::format("level {0}", level));
        Desert d(level);
        // 1.5 s falls inside the intro, and the second step brings the total to 6 s, when play has
        // been handed over.
        d.t.Seconds(1.5f);
        auto* intro = d.Group(level)->GetComponentInChildren<game::ShortCam_Level_Handler>(true);
        ASSERT_TRUE(intro);
        EXPECT_TRUE(intro->object().activeInHierarchy());
        EXPECT_FALSE(d.t->System<sf::Renderer>().settings().fog.enabled);
        // Fatal, because the first entry is read on the next line and again after the intro.
        ASSERT_FALSE(intro->HUD_Aircraft.empty());
        EXPECT_FALSE(intro->HUD_Aircraft[0]->activeSelf());
        EXPECT_FALSE(intro->gameUIObj->activeSelf());
        EXPECT_FALSE(intro->radarObj->activeSelf());
        // This search leaves out inactive objects, so finding the typewriter also shows that it is
        // running.
        auto* story = d.t->FindObjectOfType<game::TypeWriterAnim>();
        ASSERT_TRUE(story);
        EXPECT_FALSE(story->story.empty()) << "the story is being typed";
        for (auto* spawner : d.Group(level)->GetComponentsInChildren<game::AIFighterSpawner>(true)) {
            EXPECT_FALSE(spawner->object().activeInHierarchy()) << "no fighters during the intro";
        }

        d.t.Seconds(kPastTheGate - 1.5f);
        EXPECT_FALSE(intro->object().activeInHierarchy());
        EXPECT_TRUE(d.t->System<sf::Renderer>().settings().fog.enabled);
        EXPECT_TRUE(intro->HUD_Aircraft[0]->activeSelf());
        EXPECT_TRUE(intro->gameUIObj->activeSelf());
        EXPECT_TRUE(intro->radarObj->activeSelf());
        auto* flight = d.aircraft->GetComponent<game::FighterFlightSystem>();
        EXPECT_GT(flight->speed_Settings.speedCruising, 0);
        // The speed is read soon after the gate opens, so an aircraft that started from rest would
        // be too slow here.
        EXPECT_GT(flight->Get_Speed_KMPH(), 200) << "the aircraft arrives flying";
    }
}

TEST(DesertScene, LandingShipsPutTheirTanksAshoreAsEnemies) {
    Desert ships(1);
    // Found while the tanks are still aboard and kept as pointers, so the same two can be followed
    // after they change parent.
    std::vector<game::Tank_Manager*> tanks = ships.Group(1)->GetComponentsInChildren<game::Tank_Manager>(true);
    ASSERT_EQ(tanks.size(), 2u);
    ships.t.Seconds(kPastTheGate);
    for (auto* tank : tanks) EXPECT_FALSE(tank->released());
    // Long enough for the ships to reach the shore and let both tanks go; before that, at 6 s,
    // neither may be released.
    ships.t.Seconds(120);
    for (auto* tank : tanks) {
        EXPECT_TRUE(tank->released());
        EXPECT_EQ(tank->object().tag(), "Enemy");
        EXPECT_EQ(tank->object().parent(), ships.Group(1)) << "left the ship";
        EXPECT_TRUE(tank->object().GetComponent<game::AIFighterLifeSystem>()->enabled()) << "destructible ashore";
    }
}

// Inland the road crosses the dunes: a tank keeps to the sand over every crest, where the
// aircraft's weapons can reach it, never ploughing on under it.
TEST(DesertScene, TanksAshoreDriveOverTheDunesNotThroughThem) {
    Desert ships(1);
    std::vector<game::Tank_Manager*> tanks = ships.Group(1)->GetComponentsInChildren<game::Tank_Manager>(true);
    ASSERT_EQ(tanks.size(), 2u);
    ships.t.Seconds(120);
    std::vector<sf::Vec3> released;
    for (auto* tank : tanks) {
        ASSERT_TRUE(tank->released());
        // Where each tank is after the landing, to measure its progress inland from.
        released.push_back(tank->transform().position());
    }
    // Starting values far outside any real height, so the first sample replaces both.
    float lowest = 1e6f, highest = -1e6f;
    for (int second = 0; second < 120; ++second) {
        ships.t.Seconds(1);
        for (auto* tank : tanks) {
            const sf::Vec3 at = tank->transform().position();
            // Cast from 200 above the tank to 200 below it, so the sand is found even if the tank
            // has sunk under it. The mask keeps to terrain, which stops the ray from ending on
            // something else.
            const auto ground = sf::Physics::Raycast(at + sf::Vec3(0, 200, 0), sf::math::Down, 400,
                                                     sf::layers::Bit(layers::Terrain), sf::QueryTriggers::Ignore);
            ASSERT_TRUE(ground) << at.x << ", " << at.z;
            // Height of the tank over the sand, which comes down to the hit distance less 200: a
            // hit at 199.7 gives -0.3, a tank 0.3 under the surface.
            const float over = at.y - (at.y + 200 - ground->distance);
            lowest = std::min(lowest, over);
            highest = std::max(highest, over);
        }
    }
    EXPECT_GT(lowest, -0.5f) << "a tank drove under the sand";
    EXPECT_LT(highest, 1.0f) << "a tank drove above the sand";
    for (std::size_t i = 0; i < tanks.size(); ++i) {
        // 600 in 120 s is a mean of 5 units a second in a straight line. A tank that stood still
        // would pass the height checks, so its progress is tested as well.
        EXPECT_GT(sf::math::Distance(tanks[i]->transform().position(), released[i]), 600) << "on its way inland";
    }
}

TEST(DesertScene, PatrolBoatsRideTheSeaAndKeepUnderWay) {
    Desert boats(2);
    boats.t.Seconds(kPastTheGate);
    std::vector<sf::SceneObject*> hulls;
    std::vector<sf::Vec3> starts;
    for (auto* life : boats.Units(2)) {
        // Level 2 may hold other units that count as kills; only the boats are expected to float
        // and move.
        if (life->object().name() != "PatrolBoat") continue;
        hulls.push_back(&life->object());
        starts.push_back(life->transform().position());
    }
    ASSERT_EQ(hulls.size(), 2u);
    boats.t.Seconds(30);
    for (std::size_t i = 0; i < hulls.size(); ++i) {
        const sf::Vec3 at = hulls[i]->transform().position();
        // Allows a height from -1 to 2, room for the swell but not for a boat that sinks or takes
        // off.
        EXPECT_NEAR(at.y, 0.5f, 1.5f) << "riding on the sea";
        EXPECT_GT(sf::math::Distance(at, starts[i]), 40) << "under way";
    }
}

TEST(DesertScene, TheTimerCountsDownOnceTheMissionStarts) {
    Desert d(3);
    auto* timer = d.Group(3)->GetComponentInChildren<game::CountDown>(true);
    ASSERT_TRUE(timer);
    // 14 s after loading, a clock running down from 180 cannot have gone below 166, so the lower
    // limit of 160 leaves some slack. Still reading 180 would mean it never started.
    d.t.Seconds(kPastTheGate + 8);  // past the briefing
    EXPECT_LT(timer->CurrentTime, 180);
    EXPECT_GT(timer->CurrentTime, 160);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(timer->countdonwText->text().rfind("Left Time: ", 0), 0u) << timer->countdonwText->text();
}

TEST(DesertScene, DestroyingEveryUnitWinsTheLevelAndOpensTheNext) {
    // Level 2 is also the furthest one unlocked, so the win has to move the stored mark from 2 to
    // 3.
    Desert d(2, 2);
    d.t.Seconds(kPastTheGate);
    // Listed once, before the first hit, because Units() leaves out whatever is no longer live.
    std::vector<game::AIFighterLifeSystem*> units = d.Units(2);
    ASSERT_EQ(static_cast<int>(units.size()), DesertLevelPlanOf(2).totalEnemy());
    for (std::size_t i = 0; i < units.size(); ++i) {
        EXPECT_EQ(d.wins, 0) << "before the last unit";
        units[i]->ReduceLife(10000);
        // A frame between hits lets the kill be dealt with before the next pass checks that the
        // level is not won yet.
        d.t.Frames(1);
    }
    EXPECT_EQ(d.wins, 1);
    EXPECT_EQ(StorageManager::UnlockLevelNo_Desert(), 3);
}

TEST(DesertScene, TheLandingLevelsRingsLeadToTheRunwayWhereComingToRestWins) {
    Desert d(kCheckpointLevel, kCheckpointLevel);
    d.t.Seconds(kPastTheGate);
    auto* course = game::CheckpointsCollisionHandler::instance.get();
    ASSERT_TRUE(course);
    EXPECT_EQ(course->totalCheckpoint, kCheckpointRings);
    sf::SceneObject* prompt = nullptr;
    // The prompt starts hidden, so the search has to include inactive objects. If there are
    // several texts the last one is kept.
    for (auto* text : d.Creator()->checkPointsObj->GetComponentsInChildren<sf::UiText>(true)) prompt = &text->object();
    ASSERT_TRUE(prompt);
    EXPECT_FALSE(prompt->activeSelf());
    std::vector<sf::SceneObject*> rings;
    for (sf::SceneObject* o : d.t->FindObjectsWithTag("Checkpoint")) rings.push_back(o);
    ASSERT_EQ(static_cast<int>(rings.size()), kCheckpointRings);
    // The rings are reported to the course directly instead of being flown through, which leaves
    // the aircraft free for the landing below.
    for (sf::SceneObject* ring : rings) course->check_LevelCompletion(ring);
    EXPECT_TRUE(prompt->activeSelf()) << "told to land once every ring is passed";
    EXPECT_EQ(d.wins, 0) << "the rings alone do not win";

    sf::SceneObject* runway = d.t->FindWithTag("Runway");
    ASSERT_TRUE(runway);
    // Set down just past the threshold, slow, wheels on the surface.
    const sf::Transform& strip = runway->transform();
    const sf::Vec3 forward = strip.forward();
    auto* flight = d.aircraft->GetComponent<game::FighterFlightSystem>();
    // With both speeds at zero the flight system has no flying speed to hold, so the aircraft can
    // roll to a stop.
    flight->speed_Settings.speedMin = flight->speed_Settings.speedCruising = 0;
    auto* body = d.aircraft->GetComponent<sf::RigidBody>();
    ASSERT_TRUE(body);
    // Placed through the rigid body so that physics starts from the new position, 1200 units back
    // from the strip's centre and 2 above it.
    body->SetPosition(strip.position() - forward * 1200.0f + sf::Vec3(0, 2, 0));
    body->SetRotation(strip.rotation());
    // At 20 units a second it covers at most 120 in the 6 s that follow, even without slowing, so
    // it stays well short of the centre of the strip.
    body->SetVelocity(forward * 20.0f);
    d.t.Seconds(6);
    // The count was 0 after the rings, so this one win comes from the landing.
    EXPECT_EQ(d.wins, 1);
    EXPECT_EQ(StorageManager::UnlockLevelNo_Desert(), kCheckpointLevel + 1);
}

}  // namespace
}  // namespace content::desert
