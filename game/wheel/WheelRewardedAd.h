// Where the wheel meets the rewarded advertisement. The advertising controller tests the
// connection (the wheel's connection panel when there is none), counts down on the wheel's
// waiting panel and shows the advertisement; a watched one pays through
// FortuneWheelManager::RewardedSpinPaidOut (a spin that costs one of the day's rewarded
// spins). No advertisement ready opens the wheel's no-advertisement panel.
#pragma once

namespace game {

class FortuneWheelManager;

void RequestWheelRewardedAd(FortuneWheelManager& wheel);
// Nothing comes of the request any more.
void CancelWheelRewardedAd(FortuneWheelManager& wheel);

}  // namespace game
