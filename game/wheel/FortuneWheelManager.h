// The daily fortune wheel of the main menu. One free spin each calendar day, then up to three
// more paid by rewarded advertisements. A spin turns the wheel five times and up to one more
// over four seconds, stops on one of twelve 30-degree sectors and pays its gold half a second
// after it stops. The day's state is stored at once (free spin used, when, rewarded spins
// left), so leaving the menu or the game gains nothing and loses nothing.
#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "game/core/Singleton.h"

namespace sf {
class UiButton;
class UiText;
struct LocalDateTime;
}  // namespace sf

namespace game {

class CanvasHandler_3D;

class FortuneWheelManager : public Singleton<FortuneWheelManager> {
public:
    static constexpr int SECTOR_COUNT = 12;
    static constexpr float SPIN_SECONDS = 4;
    static constexpr float FULL_TURNS_DEGREES = 1800;  // five turns before the sector
    static constexpr int REWARDED_SPINS_A_DAY = 3;
    static constexpr int OFF_TABLE_GOLD = 300;

    struct Sector {
        int angle;  // degrees the wheel turns clockwise past the pointer to show it
        int gold;
    };
    // The prizes; the wheel's artwork prints its sectors from this table.
    static const std::array<Sector, SECTOR_COUNT>& Sectors();
    // Where the wheel rests after stopping on a sector: minus its angle, 360 resting at 0.
    static int RestingAngleOf(int sectorAngle);
    // The gold paid at a resting angle in whole degrees; any angle off the table pays 300.
    static int GoldAtRestingAngle(int restingAngle);
    // The wheel's angle `t` of the way through a spin (0..1): eased in and out.
    static float Ease(float t);

    bool isStarted = false;
    std::array<float, SECTOR_COUNT> sectorsAngles{};
    float finalAngle = 0;
    float startAngle = 0;
    float currentLerpRotationTime = 0;
    sf::Ref<sf::UiButton> TurnButton;
    sf::Ref<sf::UiButton> WatchAdButton;  // its first child holds its label
    sf::Ref<sf::SceneObject> Circle;      // turns about its z axis
    sf::Ref<sf::UiText> CoinsDeltaText;
    int rewardAdCounter = REWARDED_SPINS_A_DAY;
    sf::Ref<sf::SceneObject> waitingPanelController;
    sf::Ref<sf::SceneObject> waitDefaultTxt;
    sf::Ref<sf::SceneObject> waitPanelObjs;
    sf::Ref<sf::SceneObject> internetConnectionPanel;
    sf::Ref<sf::SceneObject> noAdsAvailableObj;  // says no advertisement is ready
    sf::Ref<sf::UiText> waitCounterTxt;     // the waiting panel's countdown
    sf::Ref<CanvasHandler_3D> goldDisplay;  // the menu's controller; found when not set
    int rewardedCoins = 0;

    // A spin to a sector drawn from the game's random source.
    void TurnWheel();
    // A spin to sector `index` (0..11) of Sectors().
    void TurnWheelToSector(int index);
    void SpeenButtonHandler();
    void GiveAwardByAngle();
    void RewardCoins(int awardCoins);
    // The watch-ad button.
    void RequestRewardedAd();
    // What a watched advertisement pays on the wheel: the waiting panel closes and a spin
    // starts that costs one of the day's rewarded spins.
    void RewardedSpinPaidOut();
    void MinuseRewardAdCounter();
    void SetRewardAdCounter(int val);
    void WaitPanelController(bool val);
    void waitDefaultTxtController(bool val);
    void WaitPanelObjControllers(bool val);
    void InterConnectionPanelController(bool val);
    void NoAdsAvailablePanelController(bool val);
    // The waiting panel's cancel: no advertisement, no spin.
    void StopADCounter();

    // A new calendar day on the player's clock since the last stored spin gives the day's
    // spins back. Run whenever the wheel is shown.
    void RenewDailySpins();
    // Whether `today` is a later calendar day than the one `stamp` falls on.
    static bool IsLaterCalendarDay(const sf::LocalDateTime& today, const sf::LocalDateTime& stamp);

    // The angle the wheel was last set to, unwrapped (degrees about z).
    float wheelAngle() const { return m_WheelAngle; }
    // Gold won but not yet added to the stored gold.
    bool creditPending() const { return m_CreditPending; }

    void AddToDigest(sf::StateDigest& digest) const override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;

private:
    void SetWheelAngle(float angle);
    void StopSpin();
    // The label and use of the watch-ad button for the spins left.
    void SetWatchAdButtonForCounter();
    void ShowTurnButton(bool shown);
    void ShowWatchAdButton(bool shown);
    void ShowPrizeLabel(bool shown);
    void CreditPrize();
    sf::Routine HidePrizeLabelAfterASecond();
    sf::Routine CreditAfterHalfASecond();

    float m_WheelAngle = 0;
    bool m_CreditPending = false;
};

}  // namespace game
