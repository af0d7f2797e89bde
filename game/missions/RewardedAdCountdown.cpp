/*
 * Runs a routine in one-second steps, whose handle doubles as the sign that a countdown is on, and
 * turns its end into a payout. Control goes from RequestRewardedAd through Countdown and
 * ShowRewardedAd to RewardCallback. There MissionManager's static success flag chooses between
 * bonus and continue, so it has to hold the mission's result before the countdown ends.
 */
#include "game/missions/RewardedAdCountdown.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/fighter/AircraftJet_Manager.h"
#include "game/missions/MissionFlowParts.h"
#include "game/missions/MissionManager.h"
#include "game/missions/MissionVictoryManager.h"
#include "game/missions/RewardAdWaitingPanelController.h"
#include "game/missions/UiControlls.h"
#include "game/progress/Constants.h"
#include "game/progress/GameManager.h"

namespace game {
namespace {

void SetCounter(sf::World& world, std::string_view text) {
    if (auto* panel = world.FindObjectOfType<RewardAdWaitingPanelController>(true)) panel->SetCounterTxt(text);
}

}  // namespace

void RewardedAdCountdown::OnSingletonCreated() { m_CanShowRewardedAd = canShowRewardedAdOnStart; }

void RewardedAdCountdown::RequestRewardedAd() {
    sf::Log::Info("request reward ADD.....");
    // A request during a countdown drops the old routine first; otherwise both would run to their
    // end and each would grant a reward.
    StopRewardAdCounter();
    sf::Log::Info("request reward and internet check.....");
    if (UiControlls* panels = world().FindObjectOfType<UiControlls>(true)) {
        panels->InterConnectionPanelController(false);
        panels->waitDefaultTxtController(false);
        panels->WaitPanelObjControllers(true);
    }
    adCounterEnum = StartRoutine(Countdown());
}

void RewardedAdCountdown::StopRewardAdCounter() {
    if (adCounterEnum) StopRoutine(adCounterEnum);
    adCounterEnum = {};
}

sf::Routine RewardedAdCountdown::Countdown() {
    int counter = COUNTDOWN_SECONDS;
    sf::Log::Info("request reward counter.....");
    // Read once, before the first wait; in the menu the aircraft setup and the music change are
    // skipped.
    const bool inMenu = world().activeSceneName() == Constants::main_menu;
    while (true) {
        sf::Log::Info("request reward counter call.....");
        SetCounter(world(), std::to_string(counter));
        co_await sf::WaitForSeconds(1);
        --counter;
        if (!inMenu) {
            if (auto* jet = world().FindObjectOfType<AircraftJet_Manager>(true)) jet->SetUpAicraftObj();
        }
        // The panel shows 5, 4, 3, 2 and 1, each for one wait; the loop ends at 0 before that
        // number is written.
        if (counter <= 0) break;
    }
    if (!inMenu) mission_flow::SetBackgroundMusic(world(), false);
    SetCounter(world(), "wait");
    // Cleared before the payout, so CountingDown is already false there and a stop call made from
    // it leaves this still running routine alone.
    adCounterEnum = {};
    ShowRewardedAd();
}

void RewardedAdCountdown::ShowRewardedAd() {
    sf::Log::Info("Show rewarded ad call....");
    RewardCallback("coins", GameManager::COIN_REWARD);
}

// Both arguments only reach the log: the gold comes from PayBonus, whose own flag makes a repeated
// bonus pay nothing.
void RewardedAdCountdown::RewardCallback(std::string_view type, double amount) {
    sf::World& w = world();
    if (w.activeSceneName() == Constants::main_menu) {
        sf::Log::Warning("RewardedAdCountdown: a reward in the main menu has nothing to pay yet");
        return;
    }
    UiControlls* panels = w.FindObjectOfType<UiControlls>(true);
    if (MissionManager::isMissionSuccessReward) {
        sf::Log::Info("Rewarded ad rewarded the user. Type: {0}, amount: {1}.", type, amount);
        if (panels) panels->WaitPanelController(false);
        mission_flow::SetBackgroundMusic(w, true);
        if (auto* victory = w.FindObjectOfType<MissionVictoryManager>(true)) victory->PayBonus();
        return;
    }
    // The continue closes the offer and the waiting panel, brings back the aircraft and its sound,
    // and then tells the mission that it may fail again.
    if (panels) {
        panels->ResumePanelController(false);
        panels->WaitPanelController(false);
    }
    mission_flow::SetFighterAudio(w, true);
    if (auto* jet = w.FindObjectOfType<AircraftJet_Manager>(true)) jet->AircraftObjController();
    if (MissionManager* mission = MissionManager::GetInstance()) mission->MissionContinued();
    // A completed continue disarms the next failure's offer.
    m_CanShowRewardedAd = false;
}

}  // namespace game
