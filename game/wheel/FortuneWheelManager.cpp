#include "game/wheel/FortuneWheelManager.h"

#include <cmath>
#include <optional>
#include <string>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StateDigest.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/LocalDateTime.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/menu/CanvasHandler_3D.h"
#include "game/progress/StorageManager.h"
#include "game/wheel/WheelRewardedAd.h"

namespace game {
namespace {

void Show(const sf::Ref<sf::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

const std::array<FortuneWheelManager::Sector, FortuneWheelManager::SECTOR_COUNT>& FortuneWheelManager::Sectors() {
    static const std::array<Sector, SECTOR_COUNT> sectors = {{
        {30, 100}, {60, 300}, {90, 700}, {120, 100}, {150, 200}, {180, 900},
        {210, 100}, {240, 300}, {270, 500}, {300, 100}, {330, 200}, {360, 1000},
    }};
    return sectors;
}

int FortuneWheelManager::RestingAngleOf(int sectorAngle) { return sectorAngle % 360 == 0 ? 0 : -sectorAngle; }

int FortuneWheelManager::GoldAtRestingAngle(int restingAngle) {
    for (const Sector& sector : Sectors())
        if (RestingAngleOf(sector.angle) == restingAngle) return sector.gold;
    return OFF_TABLE_GOLD;
}

float FortuneWheelManager::Ease(float t) { return t * t * t * (t * (6 * t - 15) + 10); }

bool FortuneWheelManager::IsLaterCalendarDay(const sf::LocalDateTime& today, const sf::LocalDateTime& stamp) {
    return std::tie(today.year, today.month, today.day) > std::tie(stamp.year, stamp.month, stamp.day);
}

void FortuneWheelManager::AddToDigest(sf::StateDigest& digest) const {
    digest.Add(isStarted);
    digest.Add(finalAngle);
    digest.Add(startAngle);
    digest.Add(currentLerpRotationTime);
    digest.Add(rewardAdCounter);
    digest.Add(rewardedCoins);
    digest.Add(m_CreditPending);
}

void FortuneWheelManager::OnEnabled() {
    RenewDailySpins();
    SpeenButtonHandler();
}

void FortuneWheelManager::OnDisabled() {
    // Leaving the wheel (or the menu) stops its routines. The spin was paid for when it
    // started, so its gold is settled now rather than lost with them.
    StopAllRoutines();
    if (isStarted) StopSpin();
    if (m_CreditPending) CreditPrize();
    ShowPrizeLabel(false);
}

void FortuneWheelManager::RenewDailySpins() {
    // Only a later calendar day renews. Comparing year, month and day one by one would renew
    // on the 30th after a spin on the 1st of the next month (the month is smaller), so a clock
    // set back a day would give the day's spins again, and once more when set right. A stamp
    // later than today (the clock was set back since) renews nothing and is kept.
    // An unreadable stamp is logged by the reader and counts as none.
    const sf::LocalDateTime today = sf::LocalDateTime::Now();
    const std::optional<sf::LocalDateTime> stamp = StorageManager::ReadSpeenWheelStoreTime();
    if (!stamp || IsLaterCalendarDay(today, *stamp)) {
        StorageManager::usedFreeSpeenWheel(0);
        StorageManager::RewardAdCounter(REWARDED_SPINS_A_DAY);
    } else if (IsLaterCalendarDay(*stamp, today)) {
        sf::Log::Warning("The wheel was last spun on {0}-{1:02}-{2:02}, after today {3}-{4:02}-{5:02}: no new spins",
                         stamp->year, stamp->month, stamp->day, today.year, today.month, today.day);
    }
    rewardAdCounter = StorageManager::RewardAdCounter();
}

void FortuneWheelManager::SpeenButtonHandler() {
    if (StorageManager::usedFreeSpeenWheel() != 1) {
        ShowWatchAdButton(false);
        ShowTurnButton(true);
        return;
    }
    SetWatchAdButtonForCounter();
    ShowWatchAdButton(true);
    ShowTurnButton(false);
}

void FortuneWheelManager::SetWatchAdButtonForCounter() {
    sf::Log::Info("count re {0}", rewardAdCounter);
    sf::UiButton* button = WatchAdButton.get();
    if (!button) return;
    sf::UiText* label = button->GetComponentInChildren<sf::UiText>(true);
    if (rewardAdCounter <= 0) {
        button->SetInteractable(false);
        if (label) label->SetText("NO MORE ADS");
    } else {
        button->SetInteractable(true);
        if (label) label->SetText("WATCH AD - " + std::to_string(rewardAdCounter));
    }
}

void FortuneWheelManager::TurnWheel() { TurnWheelToSector(sf::Random::Range(0, SECTOR_COUNT)); }

void FortuneWheelManager::TurnWheelToSector(int index) {
    if (index < 0 || index >= SECTOR_COUNT) {
        sf::Log::Error("The wheel has no sector {0}", index);
        return;
    }
    ShowTurnButton(false);
    currentLerpRotationTime = 0;
    for (int i = 0; i < SECTOR_COUNT; ++i) sectorsAngles[i] = static_cast<float>(Sectors()[i].angle);
    finalAngle = -(sectorsAngles[index] + FULL_TURNS_DEGREES);
    isStarted = true;
    if (isActiveAndEnabled()) StartRoutine(HidePrizeLabelAfterASecond());
    StorageManager::usedFreeSpeenWheel(1);
    StorageManager::WriteSpeenWheelStoreTime(sf::LocalDateTime::Now());
}

void FortuneWheelManager::OnUpdate() {
    if (!isStarted) return;
    currentLerpRotationTime += sf::Time::FrameTime();
    if (currentLerpRotationTime >= SPIN_SECONDS) {
        StopSpin();
        StartRoutine(HidePrizeLabelAfterASecond());
        return;
    }
    SetWheelAngle(startAngle + (finalAngle - startAngle) * Ease(currentLerpRotationTime / SPIN_SECONDS));
}

void FortuneWheelManager::StopSpin() {
    currentLerpRotationTime = SPIN_SECONDS;
    isStarted = false;
    // fmod keeps the sign: the wheel rests in (-360, 0], where the prize table looks.
    startAngle = std::fmod(finalAngle, 360.0f);
    SetWheelAngle(finalAngle);  // startAngle + (finalAngle - startAngle) * Ease(1)
    GiveAwardByAngle();
}

void FortuneWheelManager::SetWheelAngle(float angle) {
    m_WheelAngle = angle;
    if (Circle) Circle->transform().SetLocalEulerAngles({0, 0, angle});
}

void FortuneWheelManager::GiveAwardByAngle() { RewardCoins(GoldAtRestingAngle(static_cast<int>(startAngle))); }

void FortuneWheelManager::RewardCoins(int awardCoins) {
    if (CoinsDeltaText) CoinsDeltaText->SetText("+" + std::to_string(awardCoins));
    ShowPrizeLabel(true);
    rewardedCoins = awardCoins;
    m_CreditPending = true;
    if (isActiveAndEnabled()) StartRoutine(CreditAfterHalfASecond());
}

sf::Routine FortuneWheelManager::CreditAfterHalfASecond() {
    float waited = 0;
    while (waited < 0.5f) {
        co_await sf::NextFrame();
        waited += sf::Time::FrameTime();
    }
    if (m_CreditPending) CreditPrize();
}

void FortuneWheelManager::CreditPrize() {
    m_CreditPending = false;
    ShowTurnButton(false);
    // The label follows the counter: after a new day's free spin it still read yesterday's.
    SetWatchAdButtonForCounter();
    ShowWatchAdButton(true);
    // Found, never made: this may run while the menu is being taken down.
    CanvasHandler_3D* menu = goldDisplay ? goldDisplay.get() : world().FindObjectOfType<CanvasHandler_3D>();
    if (menu) {
        menu->Add_GoldVal_Controll(rewardedCoins);
    } else {
        StorageManager::totalAmount(StorageManager::totalAmount() + rewardedCoins);
    }
}

sf::Routine FortuneWheelManager::HidePrizeLabelAfterASecond() {
    co_await sf::WaitForSeconds(1);
    ShowPrizeLabel(false);
}

void FortuneWheelManager::RequestRewardedAd() {
    if (isStarted || rewardAdCounter <= 0) return;  // the button is hidden or off then
    WaitPanelController(true);
    waitDefaultTxtController(true);
    if (waitCounterTxt) waitCounterTxt->SetText("5");
    RequestWheelRewardedAd(*this);
}

void FortuneWheelManager::RewardedSpinPaidOut() {
    WaitPanelController(false);
    StorageManager::usedFreeSpeenWheel(0);
    ShowWatchAdButton(false);
    TurnWheel();
    MinuseRewardAdCounter();
}

void FortuneWheelManager::MinuseRewardAdCounter() {
    SetRewardAdCounter(rewardAdCounter - 1);
    // Label and use only: the button comes back when the spin has paid.
    SetWatchAdButtonForCounter();
}

void FortuneWheelManager::SetRewardAdCounter(int val) {
    rewardAdCounter = val;
    StorageManager::RewardAdCounter(val);
}

void FortuneWheelManager::WaitPanelController(bool val) { Show(waitingPanelController, val); }
void FortuneWheelManager::waitDefaultTxtController(bool val) { Show(waitDefaultTxt, val); }
void FortuneWheelManager::WaitPanelObjControllers(bool val) { Show(waitPanelObjs, val); }
void FortuneWheelManager::InterConnectionPanelController(bool val) { Show(internetConnectionPanel, val); }
void FortuneWheelManager::NoAdsAvailablePanelController(bool val) { Show(noAdsAvailableObj, val); }

void FortuneWheelManager::StopADCounter() {
    if (waitCounterTxt) waitCounterTxt->SetText("5");
    CancelWheelRewardedAd(*this);
    WaitPanelController(false);
}

void FortuneWheelManager::ShowTurnButton(bool shown) {
    if (TurnButton) TurnButton->object().SetActive(shown);
}

void FortuneWheelManager::ShowWatchAdButton(bool shown) {
    if (WatchAdButton) WatchAdButton->object().SetActive(shown);
}

void FortuneWheelManager::ShowPrizeLabel(bool shown) {
    if (CoinsDeltaText) CoinsDeltaText->object().SetActive(shown);
}

}  // namespace game
