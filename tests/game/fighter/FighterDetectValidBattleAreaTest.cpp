// Leaving the battle area: the blinking countdown, calling it off on return, and the
// time-out raised once.
#include <gtest/gtest.h>

#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/fighter/FighterDetectValidBattleArea.h"
#include "game/maps/EnvironmentAreaSettings.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace game {
namespace {

// A small world with one area and one aircraft, wired by hand. The detector takes its limits from
// the area, works the two panels and the text, and reports its time-out into timeOuts.
struct Boundary {
    sf::test::UiWorld w;
    FighterDetectValidBattleArea* detect = nullptr;
    sf::UiRect* alert = nullptr;
    sf::UiRect* countDown = nullptr;
    sf::UiText* text = nullptr;
    int timeOuts = 0;

    Boundary() {
        auto* area = w.world().CreateObject("Area")->AddComponent<EnvironmentAreaSettings>();
        // The limits lie half of this to each side of the area, so along x or z 499 is inside,
        // while 501 and -600 are outside.
        area->validBattleAreaWidth = area->validBattleAreaLength = 1000;
        alert = sf::ui::CreateElement(w.root(), "alert")->GetComponent<sf::UiRect>();
        // Hidden to begin with, as is the countdown panel, so a panel found active later was shown
        // by the detector.
        alert->object().SetActive(false);
        countDown = sf::ui::CreateElement(w.root(), "countDown")->GetComponent<sf::UiRect>();
        countDown->object().SetActive(false);
        text = sf::ui::CreateText(alert->object(), "seconds", "");
        detect = w.world().CreateObject("Aircraft")->AddComponent<FighterDetectValidBattleArea>();
        detect->environmentAreaSettings = area;
        detect->alertPanel = alert;
        detect->countDownPanel = countDown;
        detect->stayTimeCountdownText = text;
        // The handler keeps this pointer, so a Boundary must not be copied or moved while it is in
        // use.
        detect->stayTimeOutEvent.Subscribe([this] { ++timeOuts; });
    }
    void MoveTo(float x, float y, float z) { detect->transform().SetPosition({x, y, z}); }
    bool AlertShown() const { return alert->object().activeSelf(); }
};

TEST(FighterDetectValidBattleArea, CountsDownOutsideWithTheAlertBlinkingEveryHalfSecond) {
    Boundary b;
    b.MoveTo(0, 20000, 499);  // high above the area is still inside
    b.w.t.Frames(3);
    EXPECT_FALSE(b.detect->IsOutOfValidBattleArea());
    EXPECT_FALSE(b.countDown->object().activeSelf());

    b.MoveTo(0, 300, 501);
    b.w.t.Frames(1);
    EXPECT_TRUE(b.AlertShown());
    EXPECT_TRUE(b.countDown->object().activeSelf());
    EXPECT_EQ(b.text->text(), "5 s");
    // Blinks: visible for half a second, hidden for half a second.
    int toggles = 0;
    bool shown = b.AlertShown();
    for (int frame = 0; frame < 60; ++frame) {  // one second at 60 frames a second
        b.w.t.Frames(1);
        // One second holds two half-second marks, one hiding the alert and one showing it again,
        // hence two toggles.
        if (b.AlertShown() != shown) ++toggles;
        shown = b.AlertShown();
    }
    EXPECT_EQ(toggles, 2);
    EXPECT_EQ(b.text->text(), "4 s");
}

TEST(FighterDetectValidBattleArea, ReturningCallsItOffAndLeavingAgainStartsFromTheTop) {
    Boundary b;
    b.MoveTo(-600, 300, 0);
    b.w.t.Seconds(3);
    b.MoveTo(0, 300, 0);
    b.w.t.Frames(1);
    EXPECT_FALSE(b.AlertShown());
    EXPECT_FALSE(b.countDown->object().activeSelf());
    b.MoveTo(600, 300, 0);
    b.w.t.Frames(1);
    EXPECT_EQ(b.text->text(), "5 s");
    // The stays of 3 and 4.5 seconds add up to 7.5, so a clock that had merely paused would have
    // run out by now. A restarted one still has about half a second left.
    b.w.t.Seconds(4.5f);
    EXPECT_EQ(b.timeOuts, 0) << "the clock restarted when the aircraft came back";
}

TEST(FighterDetectValidBattleArea, StayingOutRaisesTheTimeOutOnceAndHidesTheAlert) {
    Boundary b;
    b.MoveTo(0, 300, -2000);
    b.w.t.Seconds(5.1f);
    EXPECT_EQ(b.timeOuts, 1);
    EXPECT_FALSE(b.AlertShown());
    EXPECT_FALSE(b.countDown->object().activeSelf());
    // Ten more seconds outside have room for two further countdowns, so a detector that started
    // over would bring the count to three.
    b.w.t.Seconds(10);
    EXPECT_EQ(b.timeOuts, 1);
    EXPECT_FALSE(b.AlertShown());
}

}  // namespace
}  // namespace game
