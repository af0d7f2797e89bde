// Every mountain level flown by the demo pilot through the real binary, as a returning player
// starts the newest level unlocked: it is won within its time, with no failure before the
// win or after it, the victory's gold is paid once, and the next level is unlocked.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <regex>
#include <string>

#include "support/BinaryRun.h"

namespace sf {
namespace {

struct MountainLevelCase {
    int level;
    int seed;
    int frames;          // the limit, at 60 frames a game second
    const char* notYet;  // why the demo pilot does not win it yet, or null
};

void PrintTo(const MountainLevelCase& c, std::ostream* os) {
    *os << "level " << c.level << ", seed " << c.seed << ", " << c.frames << " frames";
}

class MountainLevelsRun : public ::testing::TestWithParam<MountainLevelCase> {};

constexpr int kLastLevel = 10;
constexpr int kGoldBefore = 500;
constexpr int kVictoryGold = 1000;

TEST_P(MountainLevelsRun, TheDemoPilotWinsAndUnlocksTheNext) {
    const MountainLevelCase& c = GetParam();
    if (c.notYet) GTEST_SKIP() << c.notYet;
    const std::string level = std::to_string(c.level);
    const test::BinaryRun run = test::RunSkyfire(
        {{"game_open_first_time", 1}, {"unlockLevelNo", c.level}, {"total_Amount", kGoldBefore}},
        "--headless --fixed-dt 0.0166667 --autopilot --seed " + std::to_string(c.seed) + " --frames " +
            std::to_string(c.frames) + " --world mountain --level " + level,
        true);
    ASSERT_EQ(run.code, 0) << run.out;
    ASSERT_NE(run.log.find("Starting the mountain world, level " + level), std::string::npos) << run.log;

    std::smatch won;
    ASSERT_TRUE(std::regex_search(run.log, won, std::regex("current and unlock level num\\. " + level + " " + level)))
        << "level " << level << " is not won within " << c.frames << " frames\n" << run.log;
    const std::size_t at = static_cast<std::size_t>(won.position(0));
    EXPECT_EQ(run.log.substr(0, at).find("mission failure call"), std::string::npos)
        << "failed before it was won\n" << run.log;
    EXPECT_EQ(run.log.find("mission failure call", at), std::string::npos) << "a failure reported after the win\n"
                                                                           << run.log;
    EXPECT_EQ(run.StoredInt("total_Amount"), kGoldBefore + kVictoryGold) << run.stored;
    EXPECT_EQ(run.StoredInt("unlockLevelNo"), std::min(c.level + 1, kLastLevel)) << run.stored;
}

// Each limit leaves a margin over the slowest of the eight seeds tried, and the seed is one that
// won. Every level won all eight; the slowest of level 5 (seed 4) wins about 137 s in, of level 7
// (seed 3) about 168 s in, of level 8 (seed 4) about 201 s in, of level 9 (seed 6) about 529 s in,
// of the last level (seed 5) about 612 s in.
INSTANTIATE_TEST_SUITE_P(
    Levels, MountainLevelsRun,
    ::testing::Values(MountainLevelCase{1, 1, 6600, nullptr}, MountainLevelCase{2, 1, 10800, nullptr},
                      MountainLevelCase{3, 1, 9000, nullptr}, MountainLevelCase{4, 1, 4800, nullptr},
                      MountainLevelCase{5, 1, 9600, nullptr}, MountainLevelCase{6, 1, 5400, nullptr},
                      MountainLevelCase{7, 1, 12000, nullptr}, MountainLevelCase{8, 2, 14400, nullptr},
                      MountainLevelCase{9, 1, 36000, nullptr}, MountainLevelCase{10, 1, 42000, nullptr}),
    [](const ::testing::TestParamInfo<MountainLevelCase>& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
}  // namespace sf
