/*
 * Handles the player's answer to the continue offer: accepting shows the waiting panel and passes
 * the request to the advertisement source, while declining ends the mission through
 * MissionManager.
 */
#include "game/missions/UiControlls.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/missions/MissionManager.h"
#include "game/missions/RewardAdWaitingPanelController.h"
#include "game/missions/RewardedAdSource.h"

namespace game {

void UiControlls::RequestRewardedAd() {
    WaitPanelController(true);
    waitDefaultTxtController(true);
    if (auto* panel = world().FindObjectOfType<RewardAdWaitingPanelController>(true)) panel->SetCounterTxt("5");
    if (RewardedAdSource* ads = world().FindObjectOfType<RewardedAdSource>(true)) {
        ads->RequestRewardedAd();
        // The waiting panel stays up here; only the branch without a source closes it again.
        return;
    }
    // Nothing to show an advertisement: say so rather than wait for ever.
    WaitPanelController(false);
    NoAdsAvailablePanelController(true);
}

void UiControlls::CheckGameStatus() {
    sf::Log::Info("mission is {0}", MissionManager::isMissionSuccessReward);
    // A mission already marked as successful must not be turned into a loss.
    if (MissionManager::isMissionSuccessReward) return;
    if (MissionManager* mission = MissionManager::GetInstance()) mission->MissionGameOver();
}

}  // namespace game
