/*
 * Loads a battle scene's banner and interstitial at start and destroys both with the component.
 * OnStarted settles the unit identifiers first, since the two requests create their advertisements
 * from them. ShowInterstitialAd tests no connection, and no close event is subscribed to, so a
 * further interstitial needs another call of RequestInterstitial.
 */
#include "game/services/AdsForGamePlay.h"

#include "game/progress/PlayerPrefsManager.h"
#include "game/progress/StorageManager.h"
#include "game/services/AdsController.h"

namespace game {

void AdsForGamePlay::OnStarted() {
    sf::Advertising::Current()->Initialize([] {});
    const PlayerPrefsManager* state = PlayerPrefsManager::instance.get();
    adUnitIdForinterstitial =
        AdsController::UnitId("ads.interstitialUnit", state ? state->adUnitIdinterstitialAndroid : std::string());
    // A banner identifier already configured is kept, whereas the interstitial's is overwritten
    // above.
    if (adUnitIdForBanner.empty())
        adUnitIdForBanner = AdsController::UnitId("ads.bannerUnit", state ? state->adUnitIdBannerAndroid : std::string());
    RequestBanner();
    RequestInterstitial();
}

void AdsForGamePlay::OnDestroyed() {
    HideBanner();
    if (interstitial) interstitial->Destroy();
    interstitial.reset();
}

void AdsForGamePlay::RequestBanner() {
    HideBanner();
    bannerView = sf::Advertising::Current()->CreateBanner(adUnitIdForBanner, sf::AdSize::Banner(), sf::AdPosition::Bottom);
    bannerView->LoadAd(AdsController::CreateRequestForBuild());
}

void AdsForGamePlay::HideBanner() {
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
}

void AdsForGamePlay::RequestInterstitial() {
    if (interstitial) interstitial->Destroy();
    interstitial = sf::Advertising::Current()->CreateInterstitial(adUnitIdForinterstitial);
    interstitial->Load(AdsController::CreateRequestForBuild());
}

void AdsForGamePlay::ShowInterstitialAd() {
    if (StorageManager::RemoveAd() == 1) return;
    // An interstitial still loading is skipped, not waited for.
    if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

}  // namespace game
