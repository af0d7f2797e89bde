/*
 * Checks how LevelCreationDesertManager turns a stored desert level into a scene, and how a win
 * moves the unlocked level on. DesertScene stores the level, builds the objects and fills the
 * creator's lists; the tests then run one frame before they read anything, so whatever a case
 * needs must be in place by then. Results come back through the objects, the log, the preference
 * store and a recording analytics service that the fixture installs and later removes.
 */
#include "game/missions/LevelCreationDesertManager.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Analytics.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/progress/StorageManager.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace game {
namespace {

class EventNames : public sf::Analytics {
public:
    std::vector<std::string> events;
    // Answers inside the call, so a caller waiting for the status can log its event without a
    // further frame.
    void CheckAndFixDependencies(std::function<void(sf::AnalyticsStatus)> done) override {
        done(sf::AnalyticsStatus::Available);
    }
    void LogEvent(std::string_view name) override { events.emplace_back(name); }
};

constexpr int kGroups = 10;

// A desert battle as the creator sees it: ten level groups, the checkpoint course, the player's
// aircraft and area, two fire controls, and a start for every level.
struct DesertScene {
    sf::test::ScopedPreferenceStore store;
    std::shared_ptr<EventNames> analytics = std::make_shared<EventNames>();
    // Declared after analytics because its initializer installs that object; it keeps the replaced
    // service for the destructor.
    std::shared_ptr<sf::Analytics> previous = sf::Analytics::SetCurrent(analytics);
    sf::test::TestWorld t;
    LevelCreationDesertManager* creator = nullptr;
    sf::SceneObject* aircraft = nullptr;
    sf::SceneObject* area = nullptr;
    sf::SceneObject* checkpoints = nullptr;
    std::vector<sf::SceneObject*> controls;
    std::vector<sf::SceneObject*> groups;

    explicit DesertScene(int level) {
        // With an argument the storage functions write, without one they read. The level is stored
        // before the creator exists.
        StorageManager::currentLevel_Desert(level);
        t->CreateObject("GameState")->AddComponent<PlayerPrefsManager>();
        aircraft = t->CreateObject("Aircraft");
        area = t->CreateObject("PlayerArea");
        checkpoints = t->CreateObject("Checkpoints");
        for (const char* name : {"GunButton", "MissileButton"}) controls.push_back(t->CreateObject(name));
        creator = t->CreateObject("LevelCreation")->AddComponent<LevelCreationDesertManager>();
        creator->airCraft_Obj = aircraft;
        creator->checkPointsObj = checkpoints;
        creator->playerArea_Obj = area;
        for (sf::SceneObject* c : controls) creator->fire_Controls_Obj_Lst.emplace_back(c);
        // The three lists run in parallel, index i belonging to level i + 1. Level 3 has group
        // index 2, start (300, 500, -120) and a yaw of 60 degrees.
        for (int i = 0; i < kGroups; ++i) {
            groups.push_back(t->CreateObject(fmt::format("Level{0}", i + 1)));
            creator->levelGrpObj_Lst.emplace_back(groups.back());
            creator->airCraftCoordinatesLst.push_back(StartOf(i + 1));
            creator->airCraftRotationCoordinatesLst.push_back({0, 30.0f * static_cast<float>(i), 0});
        }
    }
    // The destructor body runs before the members are destroyed, so the earlier service is back
    // before the world and the recorder go.
    ~DesertScene() { sf::Analytics::SetCurrent(previous); }

    static sf::Vec3 StartOf(int level) { return {100.0f * static_cast<float>(level), 500, -40.0f * static_cast<float>(level)}; }
};

TEST(LevelCreationDesert, EachLevelPlacesTheAircraftAndSwitchesOnOnlyItsGroup) {
    for (int level = 1; level <= kGroups; ++level) {
        SCOPED_TRACE(fmt::format("level {0}", level));
        DesertScene scene(level);
        scene.t.Frames(1);

        // Level 5 is the checkpoint course: the area is tagged as an enemy, the fire controls are
        // hidden, and even the group at its own index, 4, stays off.
        const bool course = level == 5;
        const sf::Vec3 at = scene.aircraft->transform().position();
        EXPECT_NEAR(at.x, DesertScene::StartOf(level).x, 1e-3f);
        EXPECT_NEAR(at.z, DesertScene::StartOf(level).z, 1e-3f);
        EXPECT_NEAR(scene.aircraft->transform().eulerAngles().y, 30.0f * static_cast<float>(level - 1), 1e-2f);
        EXPECT_EQ(scene.area->tag(), course ? "Enemy" : "Untagged");
        EXPECT_EQ(scene.checkpoints->activeSelf(), course);
        for (sf::SceneObject* control : scene.controls) EXPECT_EQ(control->activeSelf(), !course) << control->name();
        for (int i = 0; i < kGroups; ++i) {
            EXPECT_EQ(scene.groups[i]->activeSelf(), !course && i == level - 1) << "group " << i + 1;
        }
        EXPECT_TRUE(scene.t.log().Has(sf::LogLevel::Info, fmt::format("current desert level is {0}", level)));
        EXPECT_EQ(std::count(scene.analytics->events.begin(), scene.analytics->events.end(), "DesertSelectionScene"), 1);
    }
}

TEST(LevelCreationDesert, FireControlsHandlerShowsAndHidesEveryControl) {
    DesertScene scene(2);
    scene.t.Frames(1);
    // Level 2 starts with the controls on, so hiding goes first; showing them first would prove
    // nothing.
    scene.creator->FireControls_Handler(false);
    for (sf::SceneObject* control : scene.controls) EXPECT_FALSE(control->activeSelf());
    scene.creator->FireControls_Handler(true);
    for (sf::SceneObject* control : scene.controls) EXPECT_TRUE(control->activeSelf());
}

TEST(LevelCreationDesert, WinningTheNewestLevelOpensTheNextUpToTheLastGroup) {
    struct Case {
        int current, unlocked, after;
    };
    const Case cases[] = {
        {1, 1, 2},    // the newest level won
        {3, 6, 6},    // an older level replayed opens nothing
        {9, 9, 10},   // the last level opens
        {10, 10, 10}, // nothing past the last group
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("level {0} won with {1} open", c.current, c.unlocked));
        DesertScene scene(c.current);
        // Stored after the scene is built, but before the first frame and before the win that
        // compares it with the current level.
        StorageManager::UnlockLevelNo_Desert(c.unlocked);
        scene.t.Frames(1);
        scene.creator->SetCurrentLevel();
        EXPECT_EQ(StorageManager::UnlockLevelNo_Desert(), c.after);
        // The log line carries the values from before the unlock: winning level 9 logs 9 and 9,
        // though 10 is stored afterwards.
        EXPECT_TRUE(scene.t.log().Has(sf::LogLevel::Info, fmt::format("current and unlock level num. {0} {1}", c.current, c.unlocked)));
    }
}

}  // namespace
}  // namespace game
