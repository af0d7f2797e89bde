/*
 * Tests the aircraft's position against the area each frame and, while it is outside, measures the
 * stay from a start time stamped on the first frame out. The lock flags make the stamp, the
 * time-out event and the alert's first showing happen once per excursion, and the return inside
 * releases them for the next one.
 */
#include "game/fighter/FighterDetectValidBattleArea.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/maps/EnvironmentAreaSettings.h"

namespace game {
namespace {

// "{0} s" without a heap string: the countdown is refreshed every frame outside.
void SetSecondsLeft(sf::UiText* text, int seconds) {
    if (!text) return;
    char buffer[16];
    const auto written = fmt::format_to_n(buffer, sizeof buffer, "{0} s", seconds);
    // format_to_n reports the full length even when it had to cut the text, so the length is
    // capped at what the buffer holds.
    text->SetText(std::string_view(buffer, std::min(written.size, sizeof buffer)));
}

void Show(sf::UiRect* panel, bool show) {
    if (panel && panel->object().activeSelf() != show) panel->object().SetActive(show);
}

}  // namespace

bool FighterDetectValidBattleArea::IsOutside() const {
    const EnvironmentAreaSettings* area = environmentAreaSettings.get();
    if (!area) return false;
    const sf::Vec3 centre = area->transform().position(), p = transform().position();
    // Height and the area's rotation play no part. The edge counts as inside: with a width of 200
    // around x = 0, x = 100 is in and 100.1 is out.
    return std::abs(p.x - centre.x) > area->validBattleAreaWidth / 2 ||
           std::abs(p.z - centre.z) > area->validBattleAreaLength / 2;
}

void FighterDetectValidBattleArea::OnUpdate() {
    m_IsOutOfValidBattleArea = IsOutside();
    const float now = world().gameTime();
    if (!m_IsOutOfValidBattleArea) {
        HideAlert();
        ShowCountDown(false);
        m_OutOfValidBattleAreaTimerInitLock = false;
        m_OutOfValidBattleAreaEventLock = false;
        return;
    }
    if (!m_OutOfValidBattleAreaTimerInitLock) {
        m_OutOfValidBattleAreaTimerInitLock = true;
        m_OutOfValidBattleAreaTimer = now;
    }
    m_OutOfValidBattleAreaCurrentDuration = now - m_OutOfValidBattleAreaTimer;
    if (m_OutOfValidBattleAreaCurrentDuration >= maxStayTime) {
        // After the time-out the remaining frames outside end here, which also keeps FlashAlert
        // from bringing the hidden alert back.
        if (m_OutOfValidBattleAreaEventLock) return;
        m_OutOfValidBattleAreaEventLock = true;
        stayTimeOutEvent.Invoke();
        HideAlert();
        ShowCountDown(false);
        return;
    }
    FlashAlert(m_OutOfValidBattleAreaCurrentDuration);
    ShowCountDown(true);
}

void FighterDetectValidBattleArea::FlashAlert(float duration) {
    // Fractions are cut off: with 5 seconds allowed, 0.3 seconds out leaves 4.7 and shows 4, and
    // the last second shows 0.
    const int secondsLeft = static_cast<int>(std::clamp(maxStayTime - duration, 0.0f, maxStayTime));
    sf::UiText* text = stayTimeCountdownText.get();
    const float now = world().gameTime();
    if (!m_AlertPanelInitTimerLock) {
        m_AlertPanelInitTimerLock = true;
        m_AlertPanelFlashTimer = now;
        Show(alertPanel.get(), true);
        SetSecondsLeft(text, secondsLeft);
    }
    if (now - m_AlertPanelFlashTimer >= alertFlashInterval) {
        if (sf::UiRect* alert = alertPanel.get()) Show(alert, !alert->object().activeSelf());
        // Restarts from the current time, so a late frame delays the following blinks instead of
        // bunching them.
        m_AlertPanelFlashTimer = now;
    }
    const sf::UiRect* alert = alertPanel.get();
    if (alert && alert->object().activeSelf()) SetSecondsLeft(text, secondsLeft);
}

void FighterDetectValidBattleArea::HideAlert() {
    Show(alertPanel.get(), false);
    // Makes the next alert open visible at once with a fresh blink interval.
    m_AlertPanelInitTimerLock = false;
}

void FighterDetectValidBattleArea::ShowCountDown(bool show) { Show(countDownPanel.get(), show); }

}  // namespace game
