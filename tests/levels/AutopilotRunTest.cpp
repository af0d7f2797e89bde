// The demo pilot in the real scenes: the game binary, headless at a fixed frame time, with
// --autopilot. In the range it shoots drones down and keeps its aircraft out of the
// mountains; in the duel it fights among the allies until the duel is decided.
#include <gtest/gtest.h>

#include <iterator>
#include <regex>
#include <string>

#include "support/BinaryRun.h"

namespace sf::app {
namespace {

using test::BinaryRun;

BinaryRun RunGame(const std::string& arguments) { return test::RunSkyfire("--headless --fixed-dt 0.0166667 " + arguments); }

int Count(const std::string& text, const std::regex& pattern) {
    return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator()));
}

TEST(AutopilotRun, InTheRangeItShootsDronesDownWithoutCrashing) {
    // Four game minutes.
    const BinaryRun run = RunGame("--scene range --autopilot --frames 14400");
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_NE(run.log.find("Autopilot: flying PlayerAircraft"), std::string::npos) << run.log;
    const int down = Count(run.log, std::regex(R"(Autopilot: TargetDrone[0-9]+ down after)"));
    EXPECT_GE(down, 3) << run.log;
    EXPECT_EQ(run.log.find("Crashed:"), std::string::npos) << "the range's respawn saw a crash:\n" << run.log;

    // Left alone, the aircraft shoots nothing: the drones go down only to the pilot's gun
    // and missiles.
    const BinaryRun alone = RunGame("--scene range --frames 3600");
    ASSERT_EQ(alone.code, 0);
    EXPECT_EQ(alone.log.find("Autopilot:"), std::string::npos);
}

TEST(AutopilotRun, WithNothingToShootItStaysInTheBattleArea) {
    // The flight test has no hostiles: six minutes of waiting, where a straight line leaves
    // the area within two.
    const BinaryRun run = RunGame("--scene flighttest --autopilot --frames 21600");
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_NE(run.log.find("Autopilot: flying PlayerAircraft"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("Out of the battle area too long"), std::string::npos) << run.log;
}

TEST(AutopilotRun, InTheDuelItFightsAmongTheAlliesToTheOutcome) {
    const BinaryRun run =
        RunGame("--scene duel --seed 3 --set duel=4v4:medium:medium --set duelPlayer=1 --autopilot --frames 20000");
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_NE(run.log.find("Autopilot: flying PlayerAircraft"), std::string::npos) << run.log;
    std::smatch outcome;
    ASSERT_TRUE(std::regex_search(
        run.out, outcome,
        std::regex(R"(Duel over: (ally wins|enemy wins|no winner) \(4v4 medium vs medium, the player among the allies\))")))
        << run.out;
    // Who wins is the duel's own business (the allies mostly do); the pilot engaged: missiles
    // (a single one or a special volley) went off at a lock, and enemies it was on went down.
    EXPECT_GE(Count(run.log, std::regex(R"(Autopilot: (missile away at \S+_Enemy|special missiles away, [1-9]))")), 1)
        << run.log;
    EXPECT_GE(Count(run.log, std::regex(R"(Autopilot: \S+_Enemy down after)")), 1) << run.log;
}

}  // namespace
}  // namespace sf::app
