// The mountain level creator setting up each of the ten levels from the stored level: the
// scripted group or the AI entry it switches on, the weapons each level gives, the
// instruction page it shows for four seconds, and the analytics event and log lines.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/Analytics.h"
#include "game/missions/LevelCreationManager.h"
#include "game/missions/UiControlls.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/progress/StorageManager.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// Takes the place of the analytics service and keeps the event names in the order received, so a
// test can count them.
class EventLog : public sf::Analytics {
public:
    std::vector<std::string> events;
    // Reports Available before returning, so logging an event does not depend on a later callback.
    void CheckAndFixDependencies(std::function<void(sf::AnalyticsStatus)> done) override {
        done(sf::AnalyticsStatus::Available);
    }
    void LogEvent(std::string_view name) override { events.emplace_back(name); }
};

// A mountain battle's material as the creator sees it: five scripted groups and five AI
// entries (two routes and two spawners each), all off; weapons, their controls and the
// first-run instruction page on, as the scene is built.
struct Mountain {
    // Declared first, so the store is in place before the constructor writes the level and, as
    // members are destroyed in reverse, outlives the world.
    sf::test::ScopedPreferenceStore store;
    std::shared_ptr<EventLog> analytics = std::make_shared<EventLog>();
    std::shared_ptr<sf::Analytics> previous = sf::Analytics::SetCurrent(analytics);
    sf::test::TestWorld t;
    std::vector<sf::SceneObject*> groups, paths, spawners;
    sf::SceneObject *counter, *gun, *gunUI, *missiles, *missileUI, *missileSwitch;
    sf::SceneObject *frame, *firstPage, *gunPage, *missilePage, *specialPage;

    // Sets the starting state along with the object, so a test can tell what the creator switched
    // from what was already that way.
    sf::SceneObject* Object(const std::string& name, bool active) {
        sf::SceneObject* o = t->CreateObject(name);
        o->SetActive(active);
        return o;
    }

    explicit Mountain(int level) {
        StorageManager::currentLevel(level);
        t->CreateObject("PlayerPrefsManager")->AddComponent<PlayerPrefsManager>();
        // Kept off while its lists and references are filled; switching it on is the constructor's
        // last step. Doing that earlier would let a half-filled creator run.
        sf::SceneObject* creatorObject = Object("LevelCreationManager", false);
        auto* creator = creatorObject->AddComponent<LevelCreationManager>();
        for (int i = 0; i < 5; ++i) {
            groups.push_back(Object(fmt::format("Level{0}", i + 1), false));
            creator->levelObjArr.emplace_back(groups.back());
        }
        // Entry i serves level i + 6. Its routes and spawners are also appended to the fixture's
        // flat lists, so entry i owns places 2i and 2i + 1 in each: level 8 is entry 2, at places
        // 4 and 5.
        for (int i = 0; i < 5; ++i) {
            EnemyLevelSpawner entry;
            for (int k = 0; k < 2; ++k) {
                paths.push_back(Object(fmt::format("Route{0}_{1}", i + 6, k), false));
                spawners.push_back(Object(fmt::format("Spawner{0}_{1}", i + 6, k), false));
                entry.LevelsPatrollingPath_Lst.emplace_back(paths.back());
                entry.LevelsEnemySpawner_Lst.emplace_back(spawners.back());
            }
            creator->enemy_levelSpawner_Lst.push_back(entry);
        }
        // Each chained assignment gives the creator and the fixture the same object, so the tests
        // watch exactly what the creator switches.
        creator->enemySpawnerCounterObj = counter = Object("Counter", false);
        creator->gunObj = gun = Object("Gun", true);
        creator->gunUIObj = gunUI = Object("GunButton", true);
        creator->missilesObj = missiles = Object("Missiles", true);
        creator->missileUIObj = missileUI = Object("MissileButton", true);
        creator->switchObj = missileSwitch = Object("MissileSwitch", true);
        creator->InstructionPanelHead = frame = Object("InstructionFrame", false);
        firstPage = Object("FirstPage", true);
        creator->gunInstructionPanel = gunPage = Object("GunPage", false);
        creator->missileInstructionPanel = missilePage = Object("MissilePage", false);
        creator->specialInstructionPanel = specialPage = Object("SpecialPage", false);
        // The first-run page is given to this component and not to the creator, so exchanging it
        // for a level's page needs this object in the scene.
        auto* panels = t->CreateObject("UiControlls")->AddComponent<UiControlls>();
        panels->instructionPanelObj = frame;
        panels->InstructionFirstPanelObj = firstPage;
        creatorObject->SetActive(true);
    }
    // Puts the earlier analytics service back, so later tests do not log into this recorder.
    ~Mountain() { sf::Analytics::SetCurrent(previous); }

    // Returns the flags in list order, so one comparison covers a whole list and catches a wrong
    // object left on as well as a right one left off.
    static std::vector<bool> Active(const std::vector<sf::SceneObject*>& objects) {
        std::vector<bool> out;
        for (const sf::SceneObject* o : objects) out.push_back(o->activeSelf());
        return out;
    }
};

TEST(LevelCreationManager, EachLevelSwitchesOnItsMaterialAndTheWeaponsItGives) {
    struct Case {
        int level;
        int group;      // scripted group on (0-based), -1 for none
        int aiEntry;    // AI entry on (0-based), -1 for none
        bool gun, missiles, missileSwitch;
        // A pointer to member, because the table exists before any Mountain does; m.*page finds
        // the object once the case has built its scene.
        sf::SceneObject* Mountain::*page;  // the instruction page shown, none for no frame
    };
    const Case cases[] = {
        {1, 0, -1, false, false, false, nullptr},
        {2, 1, -1, false, false, false, nullptr},
        {3, 2, -1, true, false, false, &Mountain::gunPage},
        {4, 3, -1, false, true, false, &Mountain::missilePage},
        {5, 4, -1, false, true, true, &Mountain::specialPage},
        {6, -1, 0, true, true, true, nullptr},
        {7, -1, 1, true, true, true, nullptr},
        {8, -1, 2, true, true, true, nullptr},
        {9, -1, 3, true, true, true, nullptr},
        {10, -1, 4, true, true, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The level has to be stored before the creator is switched on, so each case builds a new
        // scene instead of changing the level of a running one.
        Mountain m(c.level);
        m.t.Frames(1);
        std::vector<bool> groups(5, false);
        if (c.group >= 0) groups[static_cast<std::size_t>(c.group)] = true;
        EXPECT_EQ(Mountain::Active(m.groups), groups);
        std::vector<bool> ai(10, false);
        // Level 7 is entry 1, so places 2 and 3 are expected on and the other eight off.
        if (c.aiEntry >= 0) ai[static_cast<std::size_t>(c.aiEntry) * 2] = ai[static_cast<std::size_t>(c.aiEntry) * 2 + 1] = true;
        EXPECT_EQ(Mountain::Active(m.paths), ai) << "the level's routes, and only those";
        EXPECT_EQ(Mountain::Active(m.spawners), ai) << "the level's spawners, and only those";
        EXPECT_EQ(m.counter->activeSelf(), c.aiEntry >= 0) << "the spawner-round counter ends only AI levels";
        EXPECT_EQ(m.gun->activeSelf(), c.gun);
        EXPECT_EQ(m.gunUI->activeSelf(), c.gun);
        EXPECT_EQ(m.missiles->activeSelf(), c.missiles);
        EXPECT_EQ(m.missileUI->activeSelf(), c.missiles);
        EXPECT_EQ(m.missileSwitch->activeSelf(), c.missileSwitch);
        EXPECT_EQ(m.frame->activeSelf(), c.page != nullptr);
        // The comparison is between member pointers, so just the case's own page is expected on; a
        // case without a page expects all three off.
        for (sf::SceneObject* Mountain::*page : {&Mountain::gunPage, &Mountain::missilePage, &Mountain::specialPage})
            EXPECT_EQ((m.*page)->activeSelf(), page == c.page);
        EXPECT_EQ(m.firstPage->activeSelf(), c.page == nullptr) << "a level's page takes the first-run page's place";
        EXPECT_EQ(m.t.log().Count(sf::LogLevel::Info, fmt::format("current lvl is {0}", c.level)), 1);
        EXPECT_EQ(m.t.log().Count(sf::LogLevel::Info, "level 5"), c.level == 5 ? 1 : 0);
        EXPECT_EQ(std::count(m.analytics->events.begin(), m.analytics->events.end(), "MountainScene"), 1);

        // After the first frame, 3.9 s ends just short of the four seconds and the further 0.2 s
        // takes the total past them, to about 4.1 s. Levels without a page must keep the frame off
        // at both moments.
        m.t.Seconds(3.9f);
        EXPECT_EQ(m.frame->activeSelf(), c.page != nullptr) << "the page stays up four seconds";
        m.t.Seconds(0.2f);
        EXPECT_FALSE(m.frame->activeSelf());
    }
}

// The lists cover levels 1 to 10, so 0 and 11 test the first value outside at either end.
TEST(LevelCreationManager, ALevelOutsideTheListsLeavesTheSceneAsBuilt) {
    for (const int level : {0, 11}) {
        SCOPED_TRACE(level);
        Mountain m(level);
        m.t.Frames(1);
        EXPECT_EQ(Mountain::Active(m.groups), std::vector<bool>(5, false));
        EXPECT_EQ(Mountain::Active(m.spawners), std::vector<bool>(10, false));
        // Levels 1 and 2 switch the gun off, so finding it on shows that no weapon setup was
        // applied. The bad level must also be reported as an error and not pass silently.
        EXPECT_TRUE(m.gun->activeSelf());
        EXPECT_GE(m.t.log().CountAtLeast(sf::LogLevel::Error), 1);
    }
}

}  // namespace
}  // namespace game
