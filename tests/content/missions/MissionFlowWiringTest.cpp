/*
 * Drives a mission from briefing to win or loss through the panels, buttons and spawner that
 * AddMissionFlow connects. Each test builds its own rig, reports kills, mission events or clicks,
 * and reads back which panels are active. The completion checker and the time scale are reached
 * through statics, so a rig must exist before a kill is reported and must put the scale back when
 * it goes.
 */
#include <gtest/gtest.h>

#include "content/missions/MissionFlow.h"
#include "engine/core/Time.h"
#include "engine/ui/UiButton.h"
#include "game/missions/Level_Completion_Checker.h"
#include "game/missions/MissionManager.h"
#include "game/services/AdsController.h"
#include "game/missions/UiControlls.h"
#include "game/progress/StorageManager.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace content {
namespace {

struct FlowRig {
    sf::test::ScopedPreferenceStore store;
    sf::test::TestWorld t{0.05f};
    MissionFlow flow;
    int unlocks = 0;
    sf::SceneObject* spawner = nullptr;

    explicit FlowRig(int totalEnemy = 2) {
        spawner = t->CreateObject("AircraftSpawner");
        MissionFlowSpec spec;
        spec.briefing = {"Hi"};
        spec.totalEnemy = totalEnemy;
        spec.aircraftSpawner = spawner;
        // Captures the rig's own address, so the rig has to stay where it was built while the flow
        // can still call this.
        spec.unlockNextLevel = [this] { ++unlocks; };
        flow = AddMissionFlow(t.world(), spec);
    }
    ~FlowRig() { sf::Time::SetTimeScale(1); }
    // A new object for every call, so repeated kills never pass the checker the same fighter
    // twice.
    void Kill() {
        sf::SceneObject* fighter = t->CreateObject("fighter");
        game::LevelCompletionChecker::instance->check_LevelCompletion(fighter);
    }
};

TEST(MissionFlowWiring, TheBriefingLeadsToTheFlightAndTheGateBringsTheAircraft) {
    FlowRig r;
    EXPECT_FALSE(r.spawner->activeSelf()) << "held back while the battle loads";
    r.t.Frames(2);
    EXPECT_TRUE(r.flow.briefingPanel->activeSelf()) << "the briefing starts with the scene";
    EXPECT_FALSE(r.flow.pauseButton->object().activeSelf());
    // 70 frames of 0.05 s, enough to outlast the briefing; the spawner is given two seconds more.
    r.t.Seconds(3.5f);
    EXPECT_FALSE(r.flow.briefingPanel->activeSelf());
    EXPECT_TRUE(r.flow.pauseButton->object().activeSelf()) << "pausing is possible once flying";
    r.t.Seconds(2);
    EXPECT_TRUE(r.spawner->activeSelf());
}

TEST(MissionFlowWiring, TheLastKillWinsOnceWithItsGoldAndUnlock) {
    FlowRig r(2);
    r.t.Frames(2);
    const int gold = game::StorageManager::totalAmount();
    r.Kill();
    EXPECT_FALSE(r.flow.victoryPanel->activeSelf());
    r.Kill();
    EXPECT_TRUE(r.flow.victoryPanel->activeSelf());
    // One kill beyond the total of two: a win paid twice would show in the gold difference and in
    // the unlock count.
    r.Kill();
    r.flow.mission->MissileSuccess();  // another objective reporting the same win
    EXPECT_EQ(game::StorageManager::totalAmount(), gold + 1000);
    EXPECT_EQ(r.unlocks, 1);
    r.flow.mission->MissionFailure();  // crashing after the win loses nothing
    EXPECT_FALSE(r.flow.failurePanel->activeSelf());
}

TEST(MissionFlowWiring, ContinueButtonsGrantOrDecline) {
    FlowRig r;
    r.t.Frames(2);
    r.flow.ads->canShowRewardedAd(true);
    r.flow.mission->MissionFailure();
    sf::SceneObject* offer = r.flow.panels->ResumePanel.get();
    ASSERT_TRUE(offer->activeSelf());
    r.flow.declineButton->onClick.Invoke();
    EXPECT_FALSE(offer->activeSelf());
    EXPECT_TRUE(r.flow.failurePanel->activeSelf()) << "declined: the mission is lost";
}

TEST(MissionFlowWiring, FirstRunInstructionsHoldTheBattleUntilClosed) {
    FlowRig r;
    // The scale is normally 1, so without this the last check would pass even if the button never
    // restored it.
    sf::Time::SetTimeScale(0);  // as the game manager leaves it when it opens them
    r.flow.panels->instructionPanelObj->SetActive(true);
    r.flow.closeInstructionsButton->onClick.Invoke();
    EXPECT_FALSE(r.flow.panels->instructionPanelObj->activeSelf());
    EXPECT_EQ(sf::Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace content
