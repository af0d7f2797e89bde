// A whole round as a player plays it, through the real binary: the menu opens, the mouse
// picks PLAY, a world and its level 1; the demo pilot flies the level to victory; the victory
// panel's MENU brings the menu back, and the progress it reads has the reward and the next
// level. The script clicks MENU's place once a second from well before the win (the pilot's
// time to win varies with its laws): the battle has nothing else under it, and neither has
// the main screen when the clicks go on there.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "support/BinaryRun.h"
#include "support/TempDir.h"

namespace sf {
namespace {

constexpr int kGoldBefore = 500;
constexpr int kVictoryGold = 1000;
constexpr int kFrames = 9000;  // 150 s at 60 frames a second: either level 1 is won in under 110

// A left click at a point of the 1280x720 canvas (the screen's size: one unit a pixel), as
// the script gives it in screen fractions (0 0 bottom-left).
std::string Click(double at, double x, double y) {
    const std::string where = std::to_string(x / 1280) + " " + std::to_string(y / 720);
    return std::to_string(at) + " mouse down left " + where + "\n" + std::to_string(at + 0.05) + " mouse up left\n";
}

struct Round {
    const char* world;
    double worldButtonX;       // on the world card
    test::StoredInts stored;   // the progress before
    const char* levelEvent;
    const char* battle;
    const char* battleEvent;   // the level creator's, as the battle starts
    const char* unlockKey;
    const char* currentKey;
};

void PrintTo(const Round& r, std::ostream* os) { *os << r.world; }

class MenuToVictoryRun : public ::testing::TestWithParam<Round> {};

TEST_P(MenuToVictoryRun, FromTheMenuThroughAWonLevelBackToTheMenuWithTheReward) {
    const Round& r = GetParam();
    const test::TempDir dir;
    std::string script = "# the menu's PLAY, a world, its level 1, then the victory panel's MENU\n";
    script += Click(0.5, 1280 - 220, 100);           // PLAY, bottom right
    script += Click(1.0, 640 + r.worldButtonX, 380);  // the world
    script += Click(1.5, 640 - 400, 360 + 85);       // level 1, first of the top row
    for (int second = 20; second < kFrames / 60 - 2; ++second) script += Click(second, 640 + 150, 360 - 170);
    const std::string path = (dir / "menu-to-victory.txt").string();
    std::ofstream(path) << script;

    test::StoredInts stored = r.stored;
    stored.push_back({"game_open_first_time", 1});
    stored.push_back({"total_Amount", kGoldBefore});
    const test::BinaryRun run = test::RunSkyfire(
        stored,
        "--headless --fixed-dt 0.0166667 --autopilot --seed 1 --frames " + std::to_string(kFrames) +
            " --input-script '" + path + "'",
        true);
    ASSERT_EQ(run.code, 0) << run.out;

    // The round in the order a player meets it.
    const std::vector<std::string> steps = {
        "Loading scene firstScreen_3D",
        "MenuScene",
        "WorldSelectionScene",
        "levelSelectionScene",
        r.levelEvent,
        std::string("Loading scene ") + r.battle,
        r.battleEvent,
        "Autopilot: flying PlayerAircraft",  // the demo pilot takes a battle the menu loaded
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
    EXPECT_EQ(run.log.find("MenuScene", run.log.find("Loading scene " + std::string(r.battle))), std::string::npos)
        << "the game-state object of the first menu is kept: no second one reports the menu";

    EXPECT_EQ(run.StoredInt(r.currentKey), 1) << run.stored;
    EXPECT_EQ(run.StoredInt("total_Amount"), kGoldBefore + kVictoryGold) << run.stored;
    EXPECT_EQ(run.StoredInt(r.unlockKey), 2) << run.stored;
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, MenuToVictoryRun,
    ::testing::Values(Round{"mountain", -230, {}, "MountainLevelNumberOne", "TALGameplay", "MountainScene",
                            "unlockLevelNo", "current_level"},
                      // Mountain level 5 won: the desert is open.
                      Round{"desert", 230, {{"unlockLevelNo", 6}}, "DesertLevelNumberOne", "TALGameplay_Desert",
                            "DesertSelectionScene", "unlockLevelNo_desert", "current_level_Desert"}),
    [](const ::testing::TestParamInfo<Round>& info) { return std::string(info.param.world); });

}  // namespace
}  // namespace sf
