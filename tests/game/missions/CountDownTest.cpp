/*
 * Exercises a mission timer that moves only when something calls it. A small component stands in
 * for the scene and ticks the live timer once a frame, and the rig records the mission outcomes
 * with their times. Each tick takes off the frame's time, rewrites the display and, once the value
 * is below zero, reports a failure. The timer repeats that report on later ticks, while the
 * mission accepts it once.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiText.h"
#include "game/missions/CountDown.h"
#include "tests/game/missions/MissionRig.h"

namespace game {
namespace {

using sf::LogLevel;

// What the scene wires up: the timer ticked once a frame while the mission runs.
class TimerTicker : public sf::Component {
public:
    // Turned off to freeze the countdown while frames go on, or to let a test make single ticks by
    // hand.
    bool ticking = true;

protected:
    void OnUpdate() override {
        // The instance is looked up each frame, so the ticker follows whichever timer is live and
        // does nothing when there is none.
        if (CountDown* timer = CountDown::instance.get(); timer && ticking) timer->CountDownStart();
    }
};

struct TimedLevel : test::MissionRig {
    sf::UiText* text = nullptr;
    CountDown* timer = nullptr;
    TimerTicker* ticker = nullptr;

    explicit TimedLevel(float seconds = 50, bool ticking = true) {
        sf::SceneObject* hud = t->CreateObject("hud");
        text = hud->AddComponent<sf::UiText>();
        sf::SceneObject* holder = t->CreateObject("timer");
        // The holder stays inactive until the time and the text are set, so the timer first wakes
        // with both in place and can show its starting seconds.
        holder->SetActive(false);
        timer = holder->AddComponent<CountDown>();
        timer->CurrentTime = seconds;
        timer->countdonwText = text;
        holder->SetActive(true);
        ticker = t->CreateObject("wiring")->AddComponent<TimerTicker>();
        ticker->ticking = ticking;
    }
};

TEST(MissionTimer, ShowsTheSecondsAloneAtStartThenLeftTimeFromTheFirstTick) {
    TimedLevel level(50, false);
    level.t.Frames(1);
    EXPECT_EQ(level.text->text(), "50") << "the number alone before the first tick";
    level.timer->CountDownStart();
    EXPECT_EQ(level.text->text(), "Left Time: 50") << "49.98 s shown rounded";
    EXPECT_NEAR(level.timer->CurrentTime, 50 - level.t.frameTime(), 1e-5f);
}

TEST(MissionTimer, ShowsTheTimeLeftRoundedToWholeSeconds) {
    struct Case {
        float left;  // after the tick
        const char* shown;
    };
    // Display and failure follow different rules. At -0.4 the text rounds to 0, without a minus
    // sign, yet the mission has failed because the value itself is below zero; at 0.4 the same
    // text goes with a running mission.
    const Case cases[] = {
        {12.4f, "Left Time: 12"}, {12.6f, "Left Time: 13"}, {0.6f, "Left Time: 1"},
        {0.4f, "Left Time: 0"},   {-0.4f, "Left Time: 0"},  {-1.6f, "Left Time: -2"},
    };
    for (const Case& c : cases) {
        TimedLevel level(c.left, false);
        level.t->SetTimeScale(0);  // a tick of no time, so the value shown is the one set
        level.t.Frames(1);
        level.timer->CountDownStart();
        EXPECT_EQ(level.text->text(), c.shown) << c.left;
        EXPECT_EQ(level.Count("failure"), c.left < 0 ? 1 : 0) << c.left;
    }
}

TEST(MissionTimer, FailsTheMissionOnceAfterALittleMoreThanItsTimeAndReportsEveryTickAfter) {
    TimedLevel level(50);
    level.t.Seconds(49.9f);
    EXPECT_EQ(level.Count("failure"), 0) << level.text->text();
    // About 0.1 s is left, which already rounds to 0, so a zero on the display does not yet mean
    // failure.
    EXPECT_EQ(level.text->text(), "Left Time: 0");
    int frames = 0;
    // The limit of 60 frames ends the loop if the failure never comes, and the ASSERT then reports
    // it.
    while (level.outcomes.empty() && frames < 60) {
        level.t.Frames(1);
        ++frames;
    }
    ASSERT_EQ(level.Count("failure"), 1);
    EXPECT_GT(level.outcomeTimes[0], 50.0f);
    EXPECT_LT(level.outcomeTimes[0], 50.0f + 2 * level.t.frameTime()) << "the first tick below zero fails it";
    EXPECT_EQ(level.t.log().Count(LogLevel::Info, "mission fail"), 1);
    EXPECT_FALSE(MissionManager::isMissionSuccessReward);

    // The timer keeps reporting until the scene stops ticking it; the mission, once lost,
    // stays lost and fails only once.
    level.t.Frames(10);
    // One report from the failing tick and ten from the frames after it make 11.
    EXPECT_EQ(level.t.log().Count(LogLevel::Info, "mission fail"), 11);
    EXPECT_EQ(level.Count("failure"), 1);
    level.ticker->ticking = false;
    level.t.Frames(10);
    EXPECT_EQ(level.t.log().Count(LogLevel::Info, "mission fail"), 11);
}

TEST(MissionTimer, ASecondTimerRemovesItselfAndTheFirstStaysLive) {
    TimedLevel level(30);
    level.t.Seconds(1);
    level.ticker->ticking = false;  // so that only the second timer could touch the display
    sf::SceneObject* other = level.t->CreateObject("another timer");
    // This reference turns null when the object is destroyed, which lets the test ask about it
    // afterwards without touching a dead pointer.
    const sf::Ref<sf::SceneObject> otherRef(other);
    auto* second = other->AddComponent<CountDown>();
    // A value far from the first timer's, so a second timer writing to the shared text would be
    // noticed.
    second->CurrentTime = 90;
    second->countdonwText = level.text;
    level.t.Frames(1);
    EXPECT_EQ(otherRef.get(), nullptr) << "gone at the end of its first frame";
    EXPECT_EQ(level.text->text(), "Left Time: 29") << "the display stays the live timer's";
    level.ticker->ticking = true;
    EXPECT_EQ(CountDown::instance.get(), level.timer);
    level.t.Seconds(1);
    // Two seconds have been ticked off 30. The frame in between does not count, as ticking was
    // off.
    EXPECT_NEAR(level.timer->CurrentTime, 28, 0.05f) << "ticked once a frame, not twice";
}

TEST(MissionTimer, WithoutAMissionManagerTheFailureIsOnlyLogged) {
    sf::test::TestWorld t;
    auto* timer = t->CreateObject("timer")->AddComponent<CountDown>();
    // Less than one tick takes off, so the single call below goes under zero.
    timer->CurrentTime = 0.01f;
    t.Frames(1);
    timer->CountDownStart();
    EXPECT_EQ(t.log().Count(LogLevel::Info, "mission fail"), 1);
}

}  // namespace
}  // namespace game
