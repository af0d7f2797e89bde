#include "game/wheel/WheelRewardedAd.h"

#include "engine/core/Log.h"
#include "game/wheel/FortuneWheelManager.h"

namespace game {

void RequestWheelRewardedAd(FortuneWheelManager& wheel) {
    sf::Log::Info("No advertising controller yet: the wheel's rewarded spin is granted at once");
    wheel.RewardedSpinPaidOut();
}

}  // namespace game
