// A battle scene's own advertisements: a banner at the bottom while the battle runs and an
// interstitial loaded for the scene. Both go when the scene goes.
#pragma once

#include <memory>
#include <string>

#include "engine/services/Advertising.h"
#include "engine/core/Component.h"

namespace game {

class AdsForGamePlay : public sf::Component {
public:
    std::shared_ptr<sf::BannerView> bannerView;
    std::shared_ptr<sf::InterstitialAd> interstitial;
    std::string adUnitIdForBanner;        // configured; unset: "ads.bannerUnit", else the game-state object's
    std::string adUnitIdForinterstitial;  // copied at start

    void RequestBanner();
    void HideBanner();
    void RequestInterstitial();
    // The loaded interstitial; nothing with the advertisements removed ("remove_ad" = 1).
    void ShowInterstitialAd();

protected:
    void OnStarted() override;
    void OnDestroyed() override;
};

}  // namespace game
