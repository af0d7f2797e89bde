#include "game/wheel/WheelRewardedAd.h"

#include "engine/core/World.h"
#include "game/services/AdsController.h"
#include "game/wheel/FortuneWheelManager.h"

namespace game {

void RequestWheelRewardedAd(FortuneWheelManager& wheel) {
    if (AdsController* ads = wheel.world().FindObjectOfType<AdsController>(true)) {
        ads->RequestRewardedAd();
        return;
    }
    // A menu without advertisements: say so rather than wait for ever.
    wheel.WaitPanelController(false);
    wheel.NoAdsAvailablePanelController(true);
}

void CancelWheelRewardedAd(FortuneWheelManager& wheel) {
    if (AdsController* ads = wheel.world().FindObjectOfType<AdsController>(true)) ads->StopRewardAdCounter();
}

}  // namespace game
