// Watches the player's aircraft leave the battle area: outside it a blinking alert counts
// the seconds down, and staying out for maxStayTime raises stayTimeOutEvent once (the battle
// ends the mission with it). Flying back in calls everything off.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace sf {
class UiRect;
class UiText;
}  // namespace sf

namespace game {

class EnvironmentAreaSettings;

class FighterDetectValidBattleArea : public sf::Component {
public:
    sf::Ref<EnvironmentAreaSettings> environmentAreaSettings;
    sf::Ref<sf::UiRect> alertPanel;
    sf::Ref<sf::UiRect> countDownPanel;
    sf::Ref<sf::UiText> stayTimeCountdownText;
    float alertFlashInterval = 0.5f;
    float maxStayTime = 5;
    sf::Event<> stayTimeOutEvent;

    bool IsOutOfValidBattleArea() const { return m_IsOutOfValidBattleArea; }

protected:
    void OnUpdate() override;

private:
    bool IsOutside() const;
    void FlashAlert(float duration);
    void HideAlert();
    void ShowCountDown(bool show);

    bool m_IsOutOfValidBattleArea = false;
    float m_OutOfValidBattleAreaTimer = 0;
    bool m_OutOfValidBattleAreaTimerInitLock = false;
    float m_OutOfValidBattleAreaCurrentDuration = 0;
    bool m_OutOfValidBattleAreaEventLock = false;
    float m_AlertPanelFlashTimer = 0;
    bool m_AlertPanelInitTimerLock = false;
};

}  // namespace game
