/*
 * Drives a mission clock through a small test world and reads the countdown's remaining time
 * before and after each event. The fixture puts a mission, an aircraft, a countdown and the clock
 * in one world, and the tests change the first two and let frames pass. Time should go down only
 * while the mission is under way and the aircraft is alive, and running out should fail the
 * mission.
 */
#include "content/desert/MissionClock.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/fighter/FighterLifeSystem.h"
#include "game/missions/CountDown.h"
#include "game/missions/MissionManager.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace content::desert {
namespace {

// A timed level's clock with the mission it watches and the aircraft it waits for.
struct TimedLevel {
    // Declared before the world, so it is in place before the world is built and is destroyed
    // after it.
    sf::test::ScopedPreferenceStore store;
    sf::test::TestWorld t;
    game::MissionManager* mission = nullptr;
    game::FighterLifeSystem* life = nullptr;
    game::CountDown* timer = nullptr;
    MissionClock* clock = nullptr;

    explicit TimedLevel(float seconds, bool waitForStart = true) {
        mission = t->CreateObject("MissionManager")->AddComponent<game::MissionManager>();
        life = t->CreateObject("Aircraft")->AddComponent<game::FighterLifeSystem>();
        timer = t->CreateObject("CountDown")->AddComponent<game::CountDown>();
        timer->CurrentTime = seconds;
        sf::SceneObject* holder = t->CreateObject("MissionClock");
        // The object stays off while the clock's fields are filled in, so switching it on is the
        // first moment the clock can act, and by then the timer, mission and start rule are set.
        holder->SetActive(false);
        clock = holder->AddComponent<MissionClock>();
        clock->timer = timer;
        clock->mission = mission;
        clock->aircraft = life;
        clock->waitForMissionStart = waitForStart;
        holder->SetActive(true);
        t.Frames(1);
    }
};

TEST(MissionClock, TicksFromTheMissionsStartUntilItIsWon) {
    TimedLevel level(50);
    level.t.Seconds(1);
    EXPECT_FLOAT_EQ(level.timer->CurrentTime, 50) << "still in the briefing";
    level.mission->missionStartEvent.Invoke();
    level.t.Seconds(2);
    // Two of the 50 seconds are spent; the tolerance covers the frames at either end.
    EXPECT_NEAR(level.timer->CurrentTime, 48, 0.05f);
    level.mission->MissileSuccess();
    const float atWin = level.timer->CurrentTime;
    level.t.Seconds(1);
    EXPECT_FLOAT_EQ(level.timer->CurrentTime, atWin);
}

TEST(MissionClock, HoldsWhileTheAircraftIsDownAndFailsTheMissionOnceWhenTimeRunsOut) {
    TimedLevel level(1, false);  // a story level's clock runs from when it is switched on
    level.t.Seconds(0.5f);
    EXPECT_LT(level.timer->CurrentTime, 0.6f);
    level.life->LifeCurrent(0);
    const float held = level.timer->CurrentTime;
    level.t.Seconds(1);
    EXPECT_FLOAT_EQ(level.timer->CurrentTime, held) << "no time spent on a continue offer";
    level.life->LifeCurrent(100);
    // About half a second was left, so this runs well past zero and a failure repeated every frame
    // would be logged many times.
    level.t.Seconds(2);
    EXPECT_EQ(level.t.log().Count(sf::LogLevel::Info, "mission fail"), 1);
    EXPECT_FALSE(level.clock->running());
}

}  // namespace
}  // namespace content::desert
