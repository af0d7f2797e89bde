// The rewarded advertisement as a battle asks for it: a five-second countdown on the waiting
// panel (the aircraft is set up again each second), then the advertisement, whose reward
// either pays the victory bonus or grants the continue. It lives across scene loads, and so
// does its continue gate.
//
// There is no advertising SDK in the game yet: when the countdown ends the reward is granted
// at once, through the very RewardCallback the SDK's reward will call.
#pragma once

#include <string_view>

#include "engine/core/Routine.h"
#include "game/core/Singleton.h"
#include "game/missions/RewardedAdSource.h"

namespace game {

class RewardedAdCountdown : public Singleton<RewardedAdCountdown>, public RewardedAdSource {
public:
    static constexpr int COUNTDOWN_SECONDS = 5;

    bool canShowRewardedAdOnStart = false;  // the gate's value when the game starts

    bool canShowRewardedAd() const override { return m_CanShowRewardedAd; }
    void canShowRewardedAd(bool value) override { m_CanShowRewardedAd = value; }
    void RequestRewardedAd() override;
    void StopRewardAdCounter() override;

    void ShowRewardedAd();
    // What a watched advertisement pays: the victory bonus after a win, a continue otherwise.
    void RewardCallback(std::string_view type, double amount);

    bool CountingDown() const { return static_cast<bool>(adCounterEnum); }

protected:
    void OnSingletonCreated() override;

private:
    sf::Routine Countdown();

    sf::RoutineHandle adCounterEnum;
    bool m_CanShowRewardedAd = false;
};

}  // namespace game
