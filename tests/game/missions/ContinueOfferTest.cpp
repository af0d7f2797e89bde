/*
 * Plays out what happens after a mission fails or is won, when a rewarded advertisement can buy a
 * continue or a gold bonus. A failure either shows the offer or raises the failure event,
 * depending on a gate held by the advertisement controller: a final failure opens it and a granted
 * continue closes it. Accepting the offer runs a connection test, a five-second countdown and the
 * advertisement, and the reward comes after that. Most tests drive this through one shared rig,
 * and the last covers pausing through the global time scale.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/UiText.h"
#include "game/fighter/AircraftJet_Manager.h"
#include "game/missions/MissionManager.h"
#include "game/missions/MissionVictoryManager.h"
#include "game/missions/PauseGameManager.h"
#include "game/missions/RewardAdWaitingPanelController.h"
#include "game/missions/UiControlls.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/progress/StorageManager.h"
#include "game/services/AdsController.h"
#include "support/AdTestRig.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// A battle with the failure's panels, the advertisements and an aircraft manager, online
// through a local probe server, with one-second rewarded advertisements.
struct Battle {
    // The order of these members matters. The settings need the probe's address, so the probe
    // comes first, and the world comes after all three because members are destroyed in reverse:
    // it is torn down while the store, probe and settings still exist.
    sf::test::ScopedPreferenceStore store;
    sf::test::ProbeServer probe;
    sf::test::ScopedServiceSettings settings{
        {{"ads.probeUrl", probe.Url()}, {"ads.watchSeconds", "1"}, {"ads.loadSeconds", "0"}}};
    sf::test::TestWorld t{0.05f};
    PlayerPrefsManager* prefs = nullptr;
    MissionManager* mission = nullptr;
    UiControlls* panels = nullptr;
    AdsController* ads = nullptr;
    RewardAdWaitingPanelController* waiting = nullptr;
    AircraftJet_Manager* jet = nullptr;
    sf::UiText* counter = nullptr;
    int failures = 0;
    std::vector<std::string> counterShown;

    explicit Battle(bool gate) {
        // The flag is static and outlives a world, so it is set here to give each Battle the same
        // start. Being true, it also lets a test see a failure clear it.
        MissionManager::isMissionSuccessReward = true;
        prefs = t->CreateObject("prefs")->AddComponent<PlayerPrefsManager>();
        // Runs before panels is set, which works because the failure handler looks at the pointer
        // when the event arrives and not when it subscribes.
        NewMission();
        panels = t->CreateObject("panels")->AddComponent<UiControlls>();
        panels->ResumePanel = t->CreateObject("ResumePanel");
        panels->waitingPanelController = t->CreateObject("WaitingPanel");
        panels->waitPanelObjs = t->CreateObject("waitPanelObjs");
        panels->waitDefaultTxt = t->CreateObject("waitDefaultTxt");
        panels->noAdsAvailableObj = t->CreateObject("noAds");
        for (auto* o : {panels->ResumePanel.get(), panels->waitingPanelController.get(), panels->waitPanelObjs.get(),
                        panels->noAdsAvailableObj.get()})
            o->SetActive(false);
        counter = t->CreateObject("counterTxt")->AddComponent<sf::UiText>();
        waiting = t->CreateObject("waiting")->AddComponent<RewardAdWaitingPanelController>();
        waiting->counterTxt = counter;
        AdsController config;
        config.canShowRewardedAdOnStart = gate;
        ads = t->CreateObject("ads")->AddComponent<AdsController>(config);
        jet = t->CreateObject("jet")->AddComponent<AircraftJet_Manager>();
        // The aircraft is created under the jet's object, so its local position can be disturbed
        // and reset apart from the jet's own place in the world.
        jet->AircraftObj = t->CreateObject("aircraft", &jet->object());
        jet->DefaultPosition = {0, 300, 50};
        t.Frames(1);
    }
    // The battle flown again: a restarted scene has a mission manager of its own, while the
    // advertisement's gate outlives it.
    void NewMission() {
        // The old manager goes before its successor is created, so two never exist together. The
        // failures count belongs to the Battle and carries on across missions.
        if (mission) t->DestroyImmediate(&mission->object());
        mission = t->CreateObject("mission")->AddComponent<MissionManager>();
        // The failure panel takes the continue offer's place, as the battle's panels do.
        mission->missionFailureEvent.Subscribe([this] {
            ++failures;
            if (panels) panels->ResumePanelController(false);
        });
    }
    bool Offered() const { return panels->ResumePanel->activeSelf(); }
    // The connection test answered and the countdown runs.
    void UntilCounting() { ASSERT_TRUE(sf::test::StepUntil(t.world(), t.frameTime(), [this] { return ads->CountingDown(); })); }
    // After the countdown: the advertisement comes up, plays to its end and is closed.
    void WatchTheAd() {
        ASSERT_TRUE(sf::test::StepUntil(t.world(), t.frameTime(), [this] { return t->Find("AdRewarded") != nullptr; }));
        // A little longer than the one second set in ads.watchSeconds, so the advertisement has
        // played out before it is closed.
        t.Seconds(1.1f);
        ASSERT_TRUE(sf::test::PressAdClose(t.world()));
        t.Frames(2);
    }
    // Accepting the offer, the countdown and the advertisement watched.
    void Continue() {
        panels->RequestRewardedAd();
        UntilCounting();
        // Five seconds of countdown and a small margin, which brings the flow to the point where
        // WatchTheAd can wait for the advertisement.
        t.Seconds(5.2f);
        WatchTheAd();
    }
    // Runs `seconds`, noting each new counter text and moving the aircraft off each frame,
    // so that the countdown's set-ups show.
    int RunCountingSetUps(float seconds) {
        int setUps = 0;
        // Adding 0.5 before the cast rounds to the nearest frame: 5.2 s at 0.05 s a frame gives
        // 104, even if the division falls slightly short.
        const int frames = static_cast<int>(seconds / t.frameTime() + 0.5f);
        for (int i = 0; i < frames; ++i) {
            jet->AircraftObj->transform().SetLocalPosition({7, 0, 0});
            t.Frames(1);
            // The aircraft was put at x = 7 just before the frame, so a 0 here means something set
            // it back during that frame.
            if (jet->AircraftObj->transform().localPosition().x == 0) ++setUps;
            // A text is stored when it differs from the last one, which turns a hundred or so
            // frames into the short sequence the test compares.
            if (counterShown.empty() || counterShown.back() != counter->text()) counterShown.push_back(counter->text());
        }
        return setUps;
    }
};

TEST(ContinueOffer, EveryOtherFailureOffersAndAGrantedContinueDisarmsTheNext) {
    Battle b(false);
    // Fresh run, gate closed: straight to the failure panel, which arms the next failure.
    b.mission->MissionFailure();
    EXPECT_FALSE(MissionManager::isMissionSuccessReward);
    EXPECT_FALSE(b.Offered());
    EXPECT_EQ(b.failures, 1);
    EXPECT_TRUE(b.ads->canShowRewardedAd());

    // The first mission is already lost and would ignore another failure, so the second one needs
    // a manager of its own. The gate opened by the first failure is still open.
    b.NewMission();
    b.mission->MissionFailure();
    EXPECT_TRUE(b.Offered()) << "the second failure offers a continue";
    EXPECT_EQ(b.failures, 1) << "and waits for the player";

    b.panels->RequestRewardedAd();
    EXPECT_TRUE(b.panels->waitingPanelController->activeSelf());
    EXPECT_EQ(b.counter->text(), "5");
    b.UntilCounting();
    const int setUps = b.RunCountingSetUps(5.2f);
    EXPECT_EQ(b.counterShown, (std::vector<std::string>{"5", "4", "3", "2", "1", "wait"}));
    EXPECT_EQ(setUps, 5) << "the aircraft is set up again each second";
    EXPECT_TRUE(b.Offered()) << "nothing is granted before the advertisement is watched";
    b.WatchTheAd();
    EXPECT_FALSE(b.Offered()) << "the continue was granted";
    EXPECT_FALSE(b.panels->waitingPanelController->activeSelf());
    EXPECT_EQ(b.jet->transform().position(), sf::Vec3(0, 300, 50)) << "flies on from its default position";
    EXPECT_FALSE(b.ads->canShowRewardedAd());

    // The same manager is used on purpose: the granted continue has reopened its mission, so this
    // failure counts and raises the total from 1 to 2.
    b.mission->MissionFailure();
    EXPECT_FALSE(b.Offered()) << "right after a continue the next failure is final";
    EXPECT_EQ(b.failures, 2);
}

TEST(ContinueOffer, DeclineLosesTheMissionAndCancelStopsTheCountdown) {
    Battle b(true);
    b.mission->MissionFailure();
    ASSERT_TRUE(b.Offered());
    b.panels->RequestRewardedAd();
    b.UntilCounting();
    b.t.Seconds(2.1f);
    // The counter shows 5 at first, 4 after one second and 3 after two.
    EXPECT_EQ(b.counter->text(), "3");
    b.waiting->StopADCounter();
    EXPECT_EQ(b.counter->text(), "5");
    // Longer than the whole countdown, so one that was still running would have reached its
    // advertisement by now.
    b.t.Seconds(8);
    EXPECT_EQ(b.counter->text(), "5") << "no advertisement after a cancel";
    EXPECT_EQ(b.t->Find("AdRewarded"), nullptr);
    EXPECT_TRUE(b.Offered()) << "the offer stands until accepted or declined";
    EXPECT_TRUE(b.ads->canShowRewardedAd());

    b.panels->CheckGameStatus();
    EXPECT_EQ(b.failures, 1) << "declining is the game over";
}

TEST(ContinueOffer, DesertLevelsPastTheFifthNeverOffer) {
    struct Case {
        int world, desertLevel;
        bool offered;
    };
    // The level counts in world 1 alone: level 9 in world 0 still gets an offer, while in world 1
    // the limit lies between 5 and 6.
    const Case cases[] = {{0, 9, true}, {1, 5, true}, {1, 6, false}, {1, 10, false}};
    for (const Case& c : cases) {
        Battle b(true);
        b.prefs->currentWorldVal(c.world);
        StorageManager::currentLevel_Desert(c.desertLevel);
        b.mission->MissionFailure();
        EXPECT_EQ(b.Offered(), c.offered) << "world " << c.world << " level " << c.desertLevel;
        // The two outcomes exclude each other: an offer holds the failure event back, and no offer
        // means it is raised at once.
        EXPECT_EQ(b.failures, c.offered ? 0 : 1);
    }
}

// The world has no advertisement controller, so no gate can be asked and the failure event comes
// immediately.
TEST(ContinueOffer, WithoutAnAdvertisementTheFailureIsFinal) {
    sf::test::TestWorld t;
    auto* mission = t->CreateObject("mission")->AddComponent<MissionManager>();
    int failures = 0;
    mission->missionFailureEvent.Subscribe([&] { ++failures; });
    mission->MissionFailure();
    EXPECT_EQ(failures, 1);
}

// Once the mission is decided, what still reports a failure (the wreck's death, the battle
// area's time-out, a second crash) changes nothing; while the continue is offered, nothing
// but the player's answer decides it.
TEST(ContinueOffer, ADecidedMissionStaysDecided) {
    struct Case {
        const char* name;
        bool gate;
        std::vector<const char*> steps;  // "win", "fail", "over", "decline", "continue"
        bool won;
        int failures;
        bool offered;
        bool gateAfter;
    };
    // In the last row the first failure makes an offer, and the continue closes the gate. The next
    // failure is therefore final and opens the gate again, and the fourth step changes nothing:
    // one failure, gate open.
    const Case cases[] = {
        {"a death after the win", false, {"win", "fail", "fail"}, true, 0, false, false},
        {"a time-out after the win, the gate open", true, {"win", "fail"}, true, 0, false, true},
        {"a defended point reached after the win", false, {"win", "over"}, true, 0, false, false},
        {"a second failure while the offer stands", true, {"fail", "fail"}, false, 0, true, true},
        {"declined, then the wreck's death", true, {"fail", "fail", "decline", "fail"}, false, 1, false, true},
        {"lost, then more failures", false, {"fail", "fail", "over"}, false, 1, false, true},
        {"the last kill while the offer stands", true, {"fail", "win", "fail"}, true, 0, false, true},
        {"continued, then a final failure", true, {"fail", "continue", "fail", "fail"}, false, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Battle b(c.gate);
        // Replaces the true set by the Battle constructor, so that a true at the end can only come
        // from the win.
        MissionManager::isMissionSuccessReward = false;
        int wins = 0;
        b.mission->missionSuccessEvent.Subscribe([&] { ++wins; });
        // Copying each step into a std::string makes the comparisons below compare text; on the
        // const char* itself they would compare addresses.
        for (const std::string step : c.steps) {
            if (step == "win") b.mission->MissileSuccess();
            if (step == "fail") b.mission->MissionFailure();
            if (step == "over") b.mission->MissionGameOver();
            if (step == "decline") b.panels->CheckGameStatus();
            if (step == "continue") {
                b.Continue();
                ASSERT_FALSE(b.Offered()) << "the continue was granted";
            }
        }
        EXPECT_EQ(wins, c.won ? 1 : 0);
        EXPECT_EQ(MissionManager::isMissionSuccessReward, c.won);
        EXPECT_EQ(b.mission->outcome() == MissionManager::Outcome::Won, c.won);
        EXPECT_EQ(b.failures, c.failures);
        EXPECT_EQ(b.Offered(), c.offered);
        EXPECT_EQ(b.ads->canShowRewardedAd(), c.gateAfter);
    }
}

TEST(VictoryGold, TheMissionsGoldAndTheBonusArePaidOnceEach) {
    Battle b(false);
    auto* victory = b.t->CreateObject("victory")->AddComponent<MissionVictoryManager>();
    victory->victoryRwrdBtn = b.t->CreateObject("bonusButton");
    victory->rwrdCoin_Txt = b.t->CreateObject("coins")->AddComponent<sf::UiText>();
    b.t.Frames(1);
    EXPECT_TRUE(victory->victoryRwrdBtn->activeSelf());
    const int start = StorageManager::totalAmount();
    victory->PayVictory();
    // The repeated call must add nothing, so the total rises by 1000 and not 2000.
    victory->PayVictory();
    EXPECT_EQ(StorageManager::totalAmount(), start + 1000);

    // The bonus: an advertisement watched after the win.
    b.mission->MissileSuccess();
    // No failure has made an offer here; the helper asks for the advertisement directly. As the
    // mission is won, the reward is paid as another 1000 in gold, and the text shows both payments
    // together.
    b.Continue();
    EXPECT_EQ(StorageManager::totalAmount(), start + 2000);
    EXPECT_FALSE(victory->victoryRwrdBtn->activeSelf());
    EXPECT_EQ(victory->rwrdCoin_Txt->text(), "2,000");
    b.ads->RewardCallback("coins", 1000);
    EXPECT_EQ(StorageManager::totalAmount(), start + 2000) << "a second reward pays nothing";
    // A continue would have moved the jet to its default position at 0, 300, 50; it is still at
    // the origin.
    EXPECT_EQ(b.jet->transform().position(), sf::Vec3(0)) << "a reward after a win is no continue";
}

TEST(Pause, StopsTheClockAndResumeStartsIt) {
    sf::test::TestWorld t;
    sf::SceneObject* panel = t->CreateObject("PausePanel");
    // Inactive before the component is added, so that switching the panel on later is what stops
    // the clock.
    panel->SetActive(false);
    auto* pause = panel->AddComponent<PauseGameManager>();
    auto* mission = t->CreateObject("mission")->AddComponent<MissionManager>();
    t.Frames(1);
    EXPECT_EQ(sf::Time::TimeScale(), 1.0f);
    panel->SetActive(true);
    EXPECT_EQ(sf::Time::TimeScale(), 0.0f);
    const float before = sf::Time::GameTime();
    t.Frames(10);
    EXPECT_EQ(sf::Time::GameTime(), before) << "the battle stands still";
    pause->ResumeGameControl();
    EXPECT_EQ(sf::Time::TimeScale(), 1.0f);

    // The mission manager offers a second way to the same time scale, without the panel.
    mission->PauseGame();
    EXPECT_EQ(sf::Time::TimeScale(), 0.0f);
    mission->UnPauseGame();
    EXPECT_EQ(sf::Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace game
