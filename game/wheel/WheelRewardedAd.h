// Where the wheel asks for a rewarded advertisement, and the one place the advertising work
// replaces.
//
// The game has no advertising controller yet. Until it has, the advertisement counts as
// watched the moment it is asked for and pays out through the very call its reward will make
// in the main menu, FortuneWheelManager::RewardedSpinPaidOut (waiting panel closed, a spin
// that costs one of the day's rewarded spins). The controller's version tests the connection
// (the wheel's connection panel when there is none), counts down on the wheel's waiting panel
// and shows the advertisement, whose reward calls RewardedSpinPaidOut.
#pragma once

namespace game {

class FortuneWheelManager;

void RequestWheelRewardedAd(FortuneWheelManager& wheel);

}  // namespace game
