/*
 * Writes the countdown's text and, on cancel, resets it and stops the counter through the
 * RewardedAdSource interface.
 */
#include "game/missions/RewardAdWaitingPanelController.h"

#include "engine/core/World.h"
#include "engine/ui/UiText.h"
#include "game/missions/RewardedAdSource.h"

namespace game {

void RewardAdWaitingPanelController::SetCounterTxt(std::string_view val) {
    if (sf::UiText* text = counterTxt.get()) text->SetText(val);
}

void RewardAdWaitingPanelController::StopADCounter() {
    // The same number a new countdown shows first.
    SetCounterTxt("5");
    if (RewardedAdSource* ads = world().FindObjectOfType<RewardedAdSource>(true)) ads->StopRewardAdCounter();
}

}  // namespace game
