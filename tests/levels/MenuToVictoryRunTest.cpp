// A whole round as a player plays it, through the real binary: the menu opens, the mouse
// picks PLAY, the mountain world and level 1; the demo pilot flies the level to victory; the
// victory panel's MENU brings the menu back, and the progress it reads has the reward and
// the next level. The script clicks MENU's place once a second from well before the win
// (the pilot's time to win varies with its laws): the battle has nothing else under it, and
// neither has the main screen when the clicks go on there.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/BinaryRun.h"
#include "support/TempDir.h"

namespace sf {
namespace {

constexpr int kGoldBefore = 500;
constexpr int kVictoryGold = 1000;
constexpr int kFrames = 9000;  // 150 s at 60 frames a second: level 1 is won in under 110

// A left click at screen fractions (0 0 bottom-left) of the 1280x720 screen.
std::string Click(double at, double x, double y) {
    return std::to_string(at) + " mouse down left " + std::to_string(x) + " " + std::to_string(y) + "\n" +
           std::to_string(at + 0.05) + " mouse up left\n";
}

// Where a point of the 1280x720 canvas is, in screen fractions.
double X(double canvas) { return canvas / 1280; }
double Y(double canvas) { return canvas / 720; }

TEST(MenuToVictoryRun, FromTheMenuThroughAWonLevelBackToTheMenuWithTheReward) {
    const test::TempDir dir;
    std::string script = "# the menu's PLAY, the mountain world, level 1, then the victory panel's MENU\n";
    script += Click(0.5, X(1280 - 220), Y(100));     // PLAY, bottom right
    script += Click(1.0, X(640 - 230), Y(360 + 20));  // MOUNTAIN, left of the world card
    script += Click(1.5, X(640 - 400), Y(360 + 85));  // level 1, first of the top row
    for (int second = 20; second < kFrames / 60 - 2; ++second) script += Click(second, X(640 + 150), Y(360 - 170));
    const std::string path = (dir / "menu-to-victory.txt").string();
    std::ofstream(path) << script;

    const test::BinaryRun run = test::RunSkyfire(
        {{"game_open_first_time", 1}, {"total_Amount", kGoldBefore}},
        "--headless --fixed-dt 0.0166667 --autopilot --seed 1 --frames " + std::to_string(kFrames) +
            " --input-script '" + path + "'",
        true);
    ASSERT_EQ(run.code, 0) << run.out;

    // The round in the order a player meets it.
    const std::vector<std::string> steps = {
        "Loading scene firstScreen_3D",   "MenuScene",
        "WorldSelectionScene",            "levelSelectionScene",
        "MountainLevelNumberOne",         "Loading scene TALGameplay",
        "MountainScene",                  "Autopilot: flying PlayerAircraft",
        "current and unlock level num. 1 1",
        "Loading scene firstScreen_3D",
    };
    std::size_t at = 0;
    for (const std::string& step : steps) {
        const std::size_t found = run.log.find(step, at);
        ASSERT_NE(found, std::string::npos) << "no \"" << step << "\" after what came before\n" << run.log;
        at = found + step.size();
    }
    EXPECT_EQ(run.log.find("Loading scene", at), std::string::npos) << "the run ends in the menu\n" << run.log;
    EXPECT_EQ(run.log.find("mission failure call"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("MenuScene", run.log.find("Loading scene TALGameplay")), std::string::npos)
        << "the game-state object of the first menu is kept: no second one reports the menu";

    EXPECT_EQ(run.StoredInt("current_level"), 1) << run.stored;
    EXPECT_EQ(run.StoredInt("total_Amount"), kGoldBefore + kVictoryGold) << run.stored;
    EXPECT_EQ(run.StoredInt("unlockLevelNo"), 2) << run.stored;
}

}  // namespace
}  // namespace sf
