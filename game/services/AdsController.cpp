/*
 * Runs the banner, the interstitial and the rewarded advertisement as chains of asynchronous
 * steps. A rewarded request goes from RequestRewardedAd through a connection test to
 * RewardedAdConnected, which loads the advertisement and starts Countdown; that leads to
 * ShowRewardedAd, a second test and RewardedAdShowChecked. m_Request ties the steps together: a
 * step holding an outdated number stops. The outcome then reaches RewardCallback or
 * BackFromRewardedAd, with m_RewardPaid telling the close handler whether a reward came first. The
 * test and reward callbacks hold an sf::Ref and check it, because the controller can be gone
 * before an answer comes.
 */
#include "game/services/AdsController.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/Http.h"
#include "engine/services/ServiceSettings.h"
#include "engine/ui/UiText.h"
#include "game/fighter/AircraftJet_Manager.h"
#include "game/missions/GameplaySoundManager.h"
#include "game/missions/MissionFlowParts.h"
#include "game/missions/MissionManager.h"
#include "game/missions/MissionVictoryManager.h"
#include "game/missions/RewardAdWaitingPanelController.h"
#include "game/missions/UiControlls.h"
#include "game/progress/Constants.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/progress/StorageManager.h"
#include "game/wheel/FortuneWheelManager.h"
#include "game/services/ConnectionTest.h"

namespace game {
namespace {

// The panels a rewarded request drives: the wheel's in the menu, the battle's elsewhere.
// Looked up each time, as the scene under the controller changes.
struct WaitingPanels {
    FortuneWheelManager* wheel = nullptr;
    UiControlls* battle = nullptr;
    RewardAdWaitingPanelController* counter = nullptr;

    // Fills only the pointers of the side asked for, so the null checks in the methods below also
    // choose between wheel and battle: in the menu, battle and counter stay null and calls reach
    // the wheel alone.
    static WaitingPanels In(sf::World& world, bool inMenu) {
        WaitingPanels p;
        if (inMenu) {
            p.wheel = world.FindObjectOfType<FortuneWheelManager>(true);
        } else {
            p.battle = world.FindObjectOfType<UiControlls>(true);
            p.counter = world.FindObjectOfType<RewardAdWaitingPanelController>(true);
        }
        return p;
    }
    void WaitPanel(bool on) const {
        if (wheel) wheel->WaitPanelController(on);
        if (battle) battle->WaitPanelController(on);
    }
    void DefaultText(bool on) const {
        if (wheel) wheel->waitDefaultTxtController(on);
        if (battle) battle->waitDefaultTxtController(on);
    }
    void WaitObjects(bool on) const {
        if (wheel) wheel->WaitPanelObjControllers(on);
        if (battle) battle->WaitPanelObjControllers(on);
    }
    void Connection(bool on) const {
        if (wheel) wheel->InterConnectionPanelController(on);
        if (battle) battle->InterConnectionPanelController(on);
    }
    void NoAds(bool on) const {
        if (wheel) wheel->NoAdsAvailablePanelController(on);
        if (battle) battle->NoAdsAvailablePanelController(on);
    }
    void Counter(std::string_view text) const {
        if (wheel && wheel->waitCounterTxt) wheel->waitCounterTxt->SetText(text);
        if (counter) counter->SetCounterTxt(text);
    }
};

GameplaySoundManager* SoundManager(sf::World& world) { return world.FindObjectOfType<GameplaySoundManager>(true); }

}  // namespace

// Returns a controller already in the world before making one, so calling it again adds no second.
AdsController* AdsController::MakeIn(sf::World& world) {
    if (AdsController* ads = world.FindObjectOfType<AdsController>(true)) return ads;
    AdsController config;
    config.keepAcrossScenes = true;
    return world.CreateObject("AdsController")->AddComponent<AdsController>(config);
}

std::string AdsController::UnitId(std::string_view setting, const std::string& fromGameState) {
    std::string fromSetting = sf::ServiceSettings::Get(setting);
    return fromSetting.empty() ? fromGameState : fromSetting;
}

void AdsController::OnSingletonCreated() { m_CanShowRewardedAd = canShowRewardedAdOnStart; }

// The identifiers are filled in before RequestInterstitial, which creates its advertisement from
// adUnitIdForinterstitial. Without a game-state object the fallback is an empty text.
void AdsController::OnStarted() {
    sf::Advertising::Current()->Initialize([] {});
    const PlayerPrefsManager* state = PlayerPrefsManager::instance.get();
    adUnitIdForBanner = UnitId("ads.bannerUnit", state ? state->adUnitIdBannerAndroid : std::string());
    adUnitIdForinterstitial =
        UnitId("ads.interstitialUnit", state ? state->adUnitIdinterstitialAndroid : std::string());
    adUnitIdForRewarded = UnitId("ads.rewardedUnit", state ? state->adUnitIdRewardAndroid : std::string());
    RequestInterstitial();
}

bool AdsController::InMenu() const { return world().activeSceneName() == Constants::main_menu; }

// --- Connection test

void AdsController::checkInternetConnection(std::function<void(bool)> callback) {
    StartRoutine(ConnectionTest(std::move(callback)));
}

sf::Routine AdsController::ConnectionTest(std::function<void(bool)> callback) {
    // Waited for here rather than called back, so that the answer of a controller gone meanwhile
    // reaches nothing.
    auto connected = std::make_shared<std::optional<bool>>();
    CheckInternetConnection([connected](bool answer) { *connected = answer; }, probeTimeoutSeconds);
    // A plain pointer in the predicate: g++ 12 can destroy a captured shared pointer of a
    // co_await's temporaries twice. The frame's own copy keeps it alive.
    co_await sf::WaitUntil([answer = connected.get()] { return answer->has_value(); });
    // The wait above ends only once the optional has a value, so both dereferences, shared pointer
    // then optional, are valid here.
    callback(**connected);
}

// --- Banner

void AdsController::RequestBanner() {
    sf::Log::Info("Banner..");
    // One banner on the screen: a menu shown again asks again.
    HideBanner();
    bannerView = sf::Advertising::Current()->CreateBanner(adUnitIdForBanner, sf::AdSize::Banner(), sf::AdPosition::Bottom);
    bannerView->LoadAd(CreateRequestForBuild());
    sf::Log::Info("Banner width in pixels: {0}", bannerView->GetWidthInPixels());
}

void AdsController::HideBanner() {
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
}

// --- Interstitial

void AdsController::RequestInterstitial() {
    // The previous advertisement is destroyed first, because the assignment below drops this
    // controller's pointer to it.
    if (interstitial) interstitial->Destroy();
    interstitial = sf::Advertising::Current()->CreateInterstitial(adUnitIdForinterstitial);
    interstitial->Load(CreateRequestForBuild());
    RegisterEventHandlers(*interstitial);
}

// The removal flag is checked before the connection test, so no probe is sent when advertisements
// are off. The rest runs in the callback once the test answers.
void AdsController::ShowInterstitialAd() {
    if (StorageManager::RemoveAd() == 1) return;
    sf::Ref<AdsController> self(this);
    checkInternetConnection([self](bool connected) {
        if (!self) return;
        if (!connected) {
            sf::Log::Info("Internet Not Available..");
            return;
        }
        if (!self->interstitial || !self->interstitial->IsLoaded()) return;
        // The music stops only once an advertisement is known to be loaded; the close and failure
        // handlers start it again.
        if (GameplaySoundManager* sound = SoundManager(self->world())) sound->StopBG();
        self->interstitial->Show();
    });
}

void AdsController::RegisterEventHandlers(sf::InterstitialAd& ad) {
    ad.OnAdFullScreenContentClosed.Subscribe(this, &AdsController::HandleInterstitialClosed);
    ad.OnAdFullScreenContentFailed.Subscribe(this, &AdsController::HandleInterstitialFailed);
}

// Brings the music back, then loads the next interstitial, since the one just closed has been
// used.
void AdsController::HandleInterstitialClosed() {
    sf::Log::Info("Interstitial ad full screen content closed.");
    if (GameplaySoundManager* sound = SoundManager(world())) sound->PlayBg();
    RequestInterstitial();
}

void AdsController::HandleInterstitialFailed(const sf::AdError& error) {
    sf::Log::Error("Interstitial ad failed to open full screen content with error : {0}", error.message);
    // The music was paused for an advertisement that never came.
    if (GameplaySoundManager* sound = SoundManager(world())) sound->PlayBg();
    RequestInterstitial();
}

// --- Rewarded

void AdsController::RequestRewardedAd() {
    StopRewardAdCounter();  // a new request replaces one still running
    // Read after StopRewardAdCounter has raised it: if m_Request was 3, this request is 4, and a
    // cancel makes it 5, so steps still carrying 4 stop at their comparison.
    const int request = m_Request;
    WaitingPanels::In(world(), InMenu()).DefaultText(true);
    sf::Log::Info("request reward ADD.....");
    sf::Ref<AdsController> self(this);
    checkInternetConnection([self, request](bool connected) {
        if (self) self->RewardedAdConnected(connected, request);
    });
}

// Second stage of a rewarded request: without a connection it swaps the waiting panel for the
// connection panel, otherwise it starts loading the advertisement and then the countdown, which
// gives the loading about five seconds.
void AdsController::RewardedAdConnected(bool connected, int request) {
    if (request != m_Request) return;  // cancelled while the test ran
    const bool inMenu = InMenu();
    const WaitingPanels panels = WaitingPanels::In(world(), inMenu);
    if (!connected) {
        panels.WaitObjects(false);
        panels.DefaultText(false);
        if (!inMenu) sf::Log::Info("request reward and internet check faild.....");
        // The connection panel stands on its own: nothing is left to wait for.
        panels.WaitPanel(false);
        panels.Connection(true);
        return;
    }
    sf::Log::Info("request reward and internet check.....");
    DestroyRewardAd();
    rewardedAd = sf::Advertising::Current()->CreateRewarded(adUnitIdForRewarded);
    rewardedAd->Load(CreateRequestForBuild());
    panels.Connection(false);
    panels.DefaultText(false);
    panels.WaitObjects(true);
    RegisterEventHandlers(*rewardedAd);
    adCounterEnum = StartRoutine(Countdown(request));
}

// Counted in real seconds: the waiting panel holds the player whatever the time scale.
sf::Routine AdsController::Countdown(int request) {
    // Shows 5, 4, 3, 2, 1 with a one-second wait after each; the fifth decrement gives 0 and
    // leaves the loop, and then "wait" appears.
    int counter = COUNTDOWN_SECONDS;
    sf::Log::Info("request reward counter.....");
    const bool inMenu = InMenu();
    while (true) {
        sf::Log::Info("request reward counter call.....");
        // The panels are looked up anew on each pass, since pointers kept across the co_await
        // could outlive their objects.
        WaitingPanels::In(world(), inMenu).Counter(std::to_string(counter));
        co_await sf::WaitForRealSeconds(1);
        --counter;
        if (!inMenu) {
            if (auto* jet = world().FindObjectOfType<AircraftJet_Manager>(true)) jet->SetUpAicraftObj();
        }
        if (counter <= 0) break;
    }
    // Battle music goes off ahead of the advertisement; RewardedAdShowChecked turns it on again
    // when nothing can be shown.
    if (!inMenu) mission_flow::SetBackgroundMusic(world(), false);
    WaitingPanels::In(world(), inMenu).Counter("wait");
    adCounterEnum = {};
    if (request == m_Request) ShowRewardedAd();
}

void AdsController::ShowRewardedAd() {
    sf::Log::Info("Show rewarded ad call....");
    const int request = m_Request;
    sf::Ref<AdsController> self(this);
    checkInternetConnection([self, request](bool connected) {
        if (self) self->RewardedAdShowChecked(connected, request);
    });
}

// Final stage, with three ways to end for a request still current: the advertisement is shown, the
// no-advertisement panel appears when connected but nothing is ready, or the connection panel
// appears when offline.
void AdsController::RewardedAdShowChecked(bool connected, int request) {
    if (request != m_Request) return;
    const WaitingPanels panels = WaitingPanels::In(world(), InMenu());
    if (connected && rewardedAd && rewardedAd->CanShowAd()) {
        // Cleared before Show, so that a flag left from an earlier paid advertisement cannot make
        // HandleRewardedClosed skip the way back.
        m_RewardPaid = false;
        sf::Ref<AdsController> self(this);
        rewardedAd->Show([self](const sf::AdReward& reward) {
            if (self) self->RewardCallback(reward.type, reward.amount);
        });
        return;
    }
    if (connected) {
        panels.WaitPanel(false);
        panels.NoAds(true);
    } else {
        sf::Log::Info("Internet Not Available..");
        panels.WaitObjects(false);
        panels.WaitPanel(false);
        panels.Connection(true);
    }
    // Reached only when nothing was shown: undoes the silence Countdown set in the battle.
    if (!InMenu()) mission_flow::SetBackgroundMusic(world(), true);
}

// Two mechanisms are needed: stopping the routine ends a running countdown, while the raised
// number makes connection tests still under way come back to nothing. A loaded advertisement is
// kept; DestroyRewardAd drops it.
void AdsController::StopRewardAdCounter() {
    ++m_Request;
    if (adCounterEnum) StopRoutine(adCounterEnum);
    adCounterEnum = {};
}

void AdsController::DestroyRewardAd() {
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd.reset();
}

void AdsController::RegisterEventHandlers(sf::RewardedAd& ad) {
    ad.OnAdFullScreenContentClosed.Subscribe(this, &AdsController::HandleRewardedClosed);
    ad.OnAdFullScreenContentFailed.Subscribe(this, &AdsController::HandleRewardedFailed);
}

// After a reward, RewardCallback has already moved the player on, so only a close without one goes
// back to the offer.
void AdsController::HandleRewardedClosed() {
    sf::Log::Info("Rewarded ad full screen content closed.");
    if (!m_RewardPaid) BackFromRewardedAd();
}

void AdsController::HandleRewardedFailed(const sf::AdError& error) {
    sf::Log::Error("Rewarded ad failed to open full screen content with error : {0}", error.message);
    BackFromRewardedAd();
}

void AdsController::BackFromRewardedAd() {
    const bool inMenu = InMenu();
    const WaitingPanels panels = WaitingPanels::In(world(), inMenu);
    panels.WaitPanel(false);
    // Replaces the "wait" left by Countdown with the starting number; it matches COUNTDOWN_SECONDS
    // and has to change with it.
    panels.Counter("5");
    if (!inMenu) mission_flow::SetBackgroundMusic(world(), true);
}

// What is paid follows from the scene and the mission flag at this moment; type and amount are
// only logged, in the victory case, and do not affect the reward.
void AdsController::RewardCallback(std::string_view type, double amount) {
    // Set first, because HandleRewardedClosed reads it to tell a paid close from an early one.
    m_RewardPaid = true;
    sf::World& w = world();
    if (InMenu()) {
        if (FortuneWheelManager* wheel = w.FindObjectOfType<FortuneWheelManager>(true)) wheel->RewardedSpinPaidOut();
        return;
    }
    UiControlls* panels = w.FindObjectOfType<UiControlls>(true);
    // This static flag separates the victory bonus from the continue; both switch the waiting
    // panel off, but only the continue also switches off the resume panel and has the mission go
    // on.
    if (MissionManager::isMissionSuccessReward) {
        sf::Log::Info("Rewarded ad rewarded the user. Type: {0}, amount: {1}.", type, amount);
        if (panels) panels->WaitPanelController(false);
        mission_flow::SetBackgroundMusic(w, true);
        if (auto* victory = w.FindObjectOfType<MissionVictoryManager>(true)) victory->PayBonus();
        return;
    }
    if (panels) {
        panels->ResumePanelController(false);
        panels->WaitPanelController(false);
    }
    mission_flow::SetFighterAudio(w, true);
    if (auto* jet = w.FindObjectOfType<AircraftJet_Manager>(true)) jet->AircraftObjController();
    if (MissionManager* mission = MissionManager::GetInstance()) mission->MissionContinued();
    // A completed continue disarms the next failure's offer.
    m_CanShowRewardedAd = false;
}

}  // namespace game
