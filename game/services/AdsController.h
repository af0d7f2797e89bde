// The game's advertisements, kept from the menu across every scene load: the menu's banner,
// the interstitial shown after a mission (loaded in the menu, shown after the battle, a new
// one asked for after each close or failure), and the rewarded advertisement behind the
// wheel's extra spin, the continue after a failure and the victory bonus. Before any
// full-screen advertisement it tests the connection ("ads.probeUrl"; unset means no
// connection). A rewarded request counts down five seconds on the waiting panel of where
// the player is (the wheel's in the menu, the battle's otherwise), then shows the
// advertisement; what it pays depends on where it was watched.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/services/Advertising.h"
#include "game/core/Singleton.h"
#include "game/missions/RewardedAdSource.h"

namespace game {

class AdsController : public Singleton<AdsController>, public RewardedAdSource {
public:
    static constexpr int COUNTDOWN_SECONDS = 5;

    std::shared_ptr<sf::BannerView> bannerView;
    std::shared_ptr<sf::InterstitialAd> interstitial;
    std::shared_ptr<sf::RewardedAd> rewardedAd;
    std::string adUnitIdForBanner;
    std::string adUnitIdForinterstitial;
    std::string adUnitIdForRewarded;
    bool canShowRewardedAdOnStart = false;  // the continue gate's value when the game starts
    double probeTimeoutSeconds = 5;         // the connection test gives up after this

    // The one controller, made (kept across scene loads) when the world has none yet.
    static AdsController* MakeIn(sf::World& world);
    // The unit identifier for `setting`, else the game-state object's Android one.
    static std::string UnitId(std::string_view setting, const std::string& fromGameState);

    bool canShowRewardedAd() const override { return m_CanShowRewardedAd; }
    void canShowRewardedAd(bool value) override { m_CanShowRewardedAd = value; }

    void RequestForBannerAd() { RequestBanner(); }
    void WaitsomeTime() { RequestBanner(); }
    void RequestBanner();
    void HideBanner();

    void RequestInterstitial();
    // Nothing with the advertisements removed ("remove_ad" = 1); else, with a connection,
    // the loaded interstitial.
    void ShowInterstitialAd();

    void RequestRewardedAd() override;
    void ShowRewardedAd();
    // The waiting panel's cancel: no advertisement comes of the request, whatever stage it is at.
    void StopRewardAdCounter() override;
    void DestroyRewardAd();
    // What a watched advertisement pays: a wheel spin in the menu, the victory bonus after a
    // win, a continue otherwise.
    void RewardCallback(std::string_view type, double amount);

    static sf::AdRequest CreateRequestForBuild() { return sf::Advertising::DefaultRequest(); }
    void RegisterEventHandlers(sf::InterstitialAd& ad);
    void RegisterEventHandlers(sf::RewardedAd& ad);

    // Asks the probe address and calls back on the main thread: true for a 2xx answer.
    void checkInternetConnection(std::function<void(bool)> callback);

    bool CountingDown() const { return static_cast<bool>(adCounterEnum); }
    bool bannerShown() const { return static_cast<bool>(bannerView); }

protected:
    void OnSingletonCreated() override;
    void OnStarted() override;

private:
    sf::Routine ConnectionTest(std::function<void(bool)> callback);
    sf::Routine Countdown(int request);
    void RewardedAdConnected(bool connected, int request);
    void RewardedAdShowChecked(bool connected, int request);
    // Where a request that shows nothing leaves the player: back at the offer.
    void BackFromRewardedAd();
    void HandleInterstitialClosed();
    void HandleInterstitialFailed(const sf::AdError& error);
    void HandleRewardedClosed();
    void HandleRewardedFailed(const sf::AdError& error);
    bool InMenu() const;

    sf::RoutineHandle adCounterEnum;
    bool m_CanShowRewardedAd = false;
    int m_Request = 0;          // the rewarded request running; a cancel moves it on
    bool m_RewardPaid = false;  // by the rewarded advertisement on the screen
};

}  // namespace game
