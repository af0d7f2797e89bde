// Advertising on the desktop: no outside network, just honest in-game panels a player can
// see and a test can drive. A banner is a light strip marked "AD", an interstitial a
// full-screen card with a close control, a rewarded advertisement a card that counts down its
// play time ("ads.watchSeconds") and pays only when it has played to its end and is closed.
// "ads.fill" says whether there is an advertisement to load, "ads.loadSeconds" how long a
// load takes, "ads.failToOpen" makes showing fail with an error. Settings are read when an
// advertisement is loaded or shown, so a run may change them as it goes.
#pragma once

#include "engine/services/Advertising.h"

namespace sf {

class DesktopAdvertising final : public Advertising {
public:
    static constexpr const char* kRewardType = "reward";
    static constexpr double kRewardAmount = 1;

    void Initialize(std::function<void()> done) override;
    std::unique_ptr<BannerView> CreateBanner(std::string_view unitId, AdSize size, AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(std::string_view unitId) override;
    std::unique_ptr<RewardedAd> CreateRewarded(std::string_view unitId) override;
};

}  // namespace sf
