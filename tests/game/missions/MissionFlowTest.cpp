/*
 * Tests the stages around a mission: typing the briefing, counting kills, unlocking the next level
 * and bringing in the aircraft. Each test builds its own TestWorld, sets the components' fields,
 * then steps frames or calls a component directly. Briefing adds a recorder that samples the typed
 * text once a frame, so its timings are good to about one frame. The unlock tests use a scoped
 * preference store and run no frames, since SetCurrentLevel does its work inside the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/missions/CheckMissionController.h"
#include "game/missions/LevelCreationDesertManager.h"
#include "game/missions/LevelCreationManager.h"
#include "game/missions/Level_Completion_Checker.h"
#include "game/missions/MissionManager.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/progress/StorageManager.h"
#include "game/weapons/FighterMissileSystem.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// A briefing stepped at 100 frames a second, with the time each text first showed.
struct Briefing {
    sf::test::TestWorld t{0.01f};
    MissionManager* mission = nullptr;
    sf::UiText* text = nullptr;
    sf::UiImage* bg = nullptr;
    // Because of the sampling, two changes within one frame would leave only the later text here.
    std::vector<std::pair<std::string, float>> shown;  // each new text and its game time
    std::vector<float> starts, beforeStarts;

    // Wires the text and backdrop and subscribes before the first frame, so no event is missed. No
    // PlayerPrefsManager is created, so the middle sentence stays as passed instead of being
    // replaced by a mission's description.
    explicit Briefing(std::vector<std::string> sentences) {
        sf::SceneObject* ui = t->CreateObject("ui");
        text = t->CreateObject("typeText", ui)->AddComponent<sf::UiText>();
        bg = t->CreateObject("BG", ui)->AddComponent<sf::UiImage>();
        bg->object().SetActive(false);
        mission = t->CreateObject("MissionManager")->AddComponent<MissionManager>();
        mission->typeText = text;
        mission->BG = bg;
        mission->sentenceArray = std::move(sentences);
        mission->missionStartEvent.Subscribe([this] { starts.push_back(sf::Time::GameTime()); });
        mission->missionBeforeStartEvent.Subscribe([this] { beforeStarts.push_back(sf::Time::GameTime()); });
        t.Frames(1);
    }
    // Runs `seconds`, noting every change of the typed text.
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame count; plain truncation would turn 0.25 / 0.01
        // into 24 frames if the quotient came out just under 25.
        const int frames = static_cast<int>(seconds / t.frameTime() + 0.5f);
        for (int i = 0; i < frames; ++i) {
            t.Frames(1);
            // The first sample is kept even when the text is empty, which gives the later ones
            // something to be compared with.
            if (shown.empty() || shown.back().first != text->text()) shown.emplace_back(text->text(), sf::Time::GameTime());
        }
    }
    // Returns -1 for a text that never appeared, which makes the timing checks fail instead of
    // reading a missing entry.
    float FirstShown(const std::string& what) const {
        for (const auto& [s, at] : shown)
            if (s == what) return at;
        return -1;
    }
};

TEST(MissionBriefing, TypesLetterByLetterPausesBetweenSentencesAndStartsTheFlightAfterTheLastWait) {
    Briefing b({"Go", "Fly", "Win"});
    const float t0 = sf::Time::GameTime();
    b.mission->EnableDescribeMission();
    EXPECT_EQ(b.beforeStarts.size(), 1u) << "raised as the briefing begins";
    EXPECT_TRUE(b.bg->object().activeSelf()) << "the backdrop comes up";
    b.Run(12);
    // Changes are seen only on whole frames, so a time may be one frame out; 1.5 frames, or 0.015
    // s, also leaves room for float error.
    const float frame = b.t.frameTime() * 1.5f;

    // One letter each 0.1 s, the first 0.1 s in; the whole sentence stays for the 1 s pause.
    EXPECT_NEAR(b.FirstShown("G") - t0, 0.1f, frame);
    EXPECT_NEAR(b.FirstShown("Go") - t0, 0.2f, frame);
    // The pause plus the next sentence's first letter: 1 + 0.1 s. Counted from t0, G is due at
    // 0.1, Go at 0.2, F at 1.3, Fly at 1.5, W at 2.6 and Win at 2.8, so the flight starts near 4.8
    // s, well within the 12 s run.
    EXPECT_NEAR(b.FirstShown("F") - b.FirstShown("Go"), 1.1f, frame);
    EXPECT_NEAR(b.FirstShown("Fly") - b.FirstShown("F"), 0.2f, frame);
    EXPECT_NEAR(b.FirstShown("W") - b.FirstShown("Fly"), 1.1f, frame);
    ASSERT_EQ(b.starts.size(), 1u) << "the flight starts once";
    EXPECT_NEAR(b.starts[0] - b.FirstShown("Win"), 2.0f, frame) << "two seconds after the last letter";
    EXPECT_EQ(b.text->text(), "") << "the text is cleared for the flight";
    EXPECT_FALSE(b.bg->object().activeSelf()) << "the backdrop faded out at one alpha a second";
}

TEST(MissionBriefing, BackdropFadesAtItsSpeedAndAnEmptyBriefingStartsAtOnce) {
    Briefing b({});
    b.mission->BGFadeSpeed = 2;
    b.mission->EnableDescribeMission();
    b.Run(0.25f);
    EXPECT_EQ(b.starts.size(), 1u) << "nothing to read: the flight starts on the next frame";
    // Alpha falls from 1 by 2 a second: 0.5 is left after 0.25 s, and it reaches 0 at 0.5 s,
    // within the next run. The tolerance of 0.03 covers one frame's change of 0.02.
    EXPECT_NEAR(b.bg->color().a, 0.5f, 0.03f);
    EXPECT_TRUE(b.bg->object().activeSelf());
    b.Run(0.3f);
    EXPECT_FALSE(b.bg->object().activeSelf());
    EXPECT_EQ(b.starts.size(), 1u);
}

TEST(MissionBriefing, TheChosenMissionsDescriptionBecomesTheSecondSentence) {
    sf::test::TestWorld t;
    auto* prefs = t->CreateObject("prefs")->AddComponent<PlayerPrefsManager>();
    prefs->activeMissionDescription = "Mountain pass";
    prefs->activeDesertMissionDescription = "Desert strike";
    for (int world : {0, 1}) {
        // The world is chosen before the mission manager is created, because the sentence is
        // replaced by the end of the manager's first frame. World 0 takes the mountain text, world
        // 1 the desert text.
        prefs->currentWorldVal(world);
        auto* mission = t->CreateObject("mission")->AddComponent<MissionManager>();
        mission->sentenceArray = {"Pilot,", "placeholder", "Good luck."};
        t.Frames(1);
        EXPECT_EQ(mission->sentenceArray[1], world == 0 ? "Mountain pass" : "Desert strike");
        EXPECT_EQ(mission->sentenceArray.size(), 3u);
    }
}

TEST(KillCounter, RaisesTheCompletionEventOnceOnTheKillThatReachesTheTotal) {
    sf::test::TestWorld t;
    auto* counter = t->CreateObject("counter")->AddComponent<Level_Completion_Checker>();
    counter->totalEnemy = 3;
    int raised = 0;
    counter->allSpawnerRoundIsEndEvent.Subscribe([&] { ++raised; });
    // Asserted, not just expected, because the loop calls through this pointer. No frame has run
    // yet, so adding the component is enough to set it.
    ASSERT_EQ(LevelCompletionChecker::instance, counter) << "the AI's kills find it";

    // The event belongs to the kill that brings the count to the total; the fourth is still
    // counted but raises nothing.
    const int raisedAfter[] = {0, 0, 1, 1};  // after kills 1..4
    for (int kill = 0; kill < 4; ++kill) {
        sf::SceneObject* fighter = t->CreateObject("fighter");
        fighter->SetTag("Enemy");
        LevelCompletionChecker::instance->check_LevelCompletion(fighter);
        EXPECT_EQ(raised, raisedAfter[kill]) << "kill " << kill + 1;
        EXPECT_EQ(fighter->tag(), "Untagged");
        EXPECT_FALSE(fighter->activeSelf()) << "taken out of play";
    }
    EXPECT_EQ(counter->counter, 4);
    counter->object().SetActive(false);
    EXPECT_EQ(LevelCompletionChecker::instance, nullptr) << "a counter switched off counts nothing";
}

TEST(LevelUnlock, MountainOpensTheNextLevelOnlyFromTheNewestAndStopsAtTen) {
    struct Case {
        int current, unlocked, expected;
        bool desertOpen;
    };
    const Case cases[] = {
        {1, 1, 2, false},   // the first win
        {3, 3, 4, false},
        {4, 4, 5, true},    // past the fifth level the desert opens
        {3, 5, 5, true},    // an older level replayed opens nothing
        {9, 9, 10, true},
        {10, 10, 10, true}, // ten is the last
    };
    for (const Case& c : cases) {
        // Declared before the world so that the store outlives it. A new pair for each case keeps
        // the stored levels and desertWorldUnlock from carrying over.
        sf::test::ScopedPreferenceStore store;
        sf::test::TestWorld t;
        auto* prefs = t->CreateObject("prefs")->AddComponent<PlayerPrefsManager>();
        StorageManager::currentLevel(c.current);
        StorageManager::UnlockLevelNo(c.unlocked);
        // This creator's lists are empty, so the mountain's limit of ten does not come from them,
        // unlike the desert's limit in the next test.
        t->CreateObject("creator")->AddComponent<LevelCreationManager>()->SetCurrentLevel();
        EXPECT_EQ(StorageManager::UnlockLevelNo(), c.expected) << c.current << "/" << c.unlocked;
        // The flag follows the highest unlocked level, not the one just won: replaying 3 with 5
        // open still sets it.
        EXPECT_EQ(prefs->desertWorldUnlock, c.desertOpen) << c.current << "/" << c.unlocked;
    }
}

TEST(LevelUnlock, DesertOpensUpToItsNumberOfLevelGroups) {
    struct Case {
        int current, unlocked, expected;
    };
    const Case cases[] = {{1, 1, 2}, {5, 5, 6}, {6, 6, 6}, {2, 4, 4}};
    for (const Case& c : cases) {
        sf::test::ScopedPreferenceStore store;
        sf::test::TestWorld t;
        auto* creator = t->CreateObject("creator")->AddComponent<LevelCreationDesertManager>();
        // Six groups make 6 the limit: winning 5 opens 6, and winning 6 leaves it there.
        for (int i = 0; i < 6; ++i) creator->levelGrpObj_Lst.emplace_back(t->CreateObject("group"));
        StorageManager::currentLevel_Desert(c.current);
        StorageManager::UnlockLevelNo_Desert(c.unlocked);
        creator->SetCurrentLevel();
        EXPECT_EQ(StorageManager::UnlockLevelNo_Desert(), c.expected) << c.current << "/" << c.unlocked;
    }
}

TEST(MissionStartGate, BringsTheAircraftInFiveSecondsAfterTheSceneStarts) {
    for (int activeMission : {0, 3}) {
        sf::test::TestWorld t{0.05f};
        auto* prefs = t->CreateObject("prefs")->AddComponent<PlayerPrefsManager>();
        prefs->activeMissionNumber = activeMission;
        sf::SceneObject* spawner = t->CreateObject("AircraftSpawner");
        spawner->SetActive(false);
        auto* missiles = t->CreateObject("aircraft")->AddComponent<FighterMissileSystem>();
        auto* gate = t->CreateObject("gate")->AddComponent<CheckMissionController>();
        gate->AircraftSpawner = spawner;
        gate->fighterMissileSystem_Virtual = missiles;
        // Read before any frame runs, so it is the untouched scale that the ordinary mission must
        // keep.
        const float markers = missiles->m_AimSystemHUDInfo.unitUIItemSizeScale;
        t.Seconds(4.8f);
        EXPECT_FALSE(spawner->activeSelf()) << "still loading";
        // Now 5.2 s in total: the 5 s wait ends between the two checks, with four frames to spare
        // on each side.
        t.Seconds(0.4f);
        if (activeMission == 3) {
            EXPECT_FALSE(spawner->activeSelf()) << "the mission flown without the aircraft";
            EXPECT_FLOAT_EQ(missiles->m_AimSystemHUDInfo.unitUIItemSizeScale, 0.05f);
        } else {
            EXPECT_TRUE(spawner->activeSelf());
            EXPECT_FLOAT_EQ(missiles->m_AimSystemHUDInfo.unitUIItemSizeScale, markers);
        }
    }
}

}  // namespace
}  // namespace game
