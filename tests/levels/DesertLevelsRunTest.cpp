// Every desert level flown by the demo pilot through the real binary, headless at a fixed frame
// time, from a store where that level is the newest one unlocked: the level is won inside its
// frame limit with no failure before the win, the victory pays its gold and the next level is
// unlocked (the last one stays the last).
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "support/BinaryRun.h"

namespace sf {
namespace {

constexpr int kDesertLevels = 10;
constexpr int kVictoryGold = 1000;

struct DesertLevel {
    int level;
    int seed;
    int frames;           // the limit, at 60 frames a game second
    const char* notYet;   // why the demo pilot does not win it yet, or null
};

void PrintTo(const DesertLevel& l, std::ostream* os) { *os << "level " << l.level << " seed " << l.seed; }

class DesertLevelsRun : public ::testing::TestWithParam<DesertLevel> {};

TEST_P(DesertLevelsRun, TheDemoPilotWinsTheLevelAndUnlocksTheNext) {
    const DesertLevel& l = GetParam();
    if (l.notYet) GTEST_SKIP() << l.notYet;
    const test::BinaryRun run = test::RunSkyfire(
        {{"game_open_first_time", 1}, {"unlockLevelNo_desert", l.level}, {"total_Amount", 0}},
        "--headless --fixed-dt 0.0166667 --autopilot --seed " + std::to_string(l.seed) + " --frames " +
            std::to_string(l.frames) + " --world desert --level " + std::to_string(l.level),
        true);
    if (run.code == 2 && run.out.find("there is no scene named 'TALGameplay_Desert'") != std::string::npos) {
        GTEST_SKIP() << "TALGameplay_Desert is not in this build yet";
    }
    ASSERT_EQ(run.code, 0) << run.out;
    ASSERT_NE(run.log.find("Starting the desert world, level " + std::to_string(l.level)), std::string::npos) << run.log;

    const std::string won = "current and unlock level num. " + std::to_string(l.level) + " " + std::to_string(l.level);
    const std::size_t at = run.log.find(won);
    ASSERT_NE(at, std::string::npos) << "not won within " << l.frames << " frames\n" << run.log;
    EXPECT_EQ(run.log.find(won, at + 1), std::string::npos) << "won twice\n" << run.log;
    EXPECT_EQ(run.log.substr(0, at).find("mission failure call"), std::string::npos) << "failed before it was won\n"
                                                                                     << run.log;
    EXPECT_EQ(run.StoredInt("total_Amount"), kVictoryGold) << run.stored;
    EXPECT_EQ(run.StoredInt("unlockLevelNo_desert"), std::min(l.level + 1, kDesertLevels)) << run.stored;
    EXPECT_EQ(run.StoredInt("current_level_Desert"), l.level) << run.stored;
}

// Each limit leaves a margin over the slowest of eight seeds that all won; the seed is one of them.
// The last push is won on six seeds of eight (not 1 and 8, where its 300 s clock runs out with a
// Hard fighter or two left), the slowest (seed 7) about 246 s in; its limit only runs past that clock.
INSTANTIATE_TEST_SUITE_P(Desert, DesertLevelsRun,
                         ::testing::Values(DesertLevel{1, 1, 6000, nullptr},
                                           DesertLevel{2, 1, 21000, nullptr},
                                           DesertLevel{3, 1, 12600, nullptr},
                                           DesertLevel{4, 1, 12600, nullptr},
                                           DesertLevel{5, 1, 17000, nullptr},
                                           DesertLevel{6, 1, 12600, nullptr},
                                           DesertLevel{7, 1, 18000, nullptr},
                                           DesertLevel{8, 1, 15000, nullptr},
                                           DesertLevel{9, 1, 18000, nullptr},
                                           DesertLevel{10, 3, 19800, nullptr}),
                         [](const ::testing::TestParamInfo<DesertLevel>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
}  // namespace sf
