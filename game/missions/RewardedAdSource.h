// What the mission flow needs of the rewarded advertisement: the gate that lets every other
// failure offer a continue, the request the continue and bonus buttons make, and the
// waiting panel's cancel. The component that implements it lives across scene loads.
#pragma once

namespace game {

class RewardedAdSource {
public:
    virtual ~RewardedAdSource() = default;

    virtual bool canShowRewardedAd() const = 0;
    virtual void canShowRewardedAd(bool value) = 0;
    // Counts down on the waiting panel, then shows the advertisement.
    virtual void RequestRewardedAd() = 0;
    // Stops the countdown: no advertisement is shown.
    virtual void StopRewardAdCounter() = 0;
};

}  // namespace game
