// Each world's battle started from the command line as a player starts it, and paused by the
// game losing the focus a few seconds in (briefing or flight alike).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/BinaryRun.h"
#include "support/TempDir.h"

namespace sf {
namespace {

TEST(BattleStartRun, EachWorldStartsItsLevelAndPausesWhenTheFocusGoes) {
    test::TempDir dir;
    const std::string script = (dir / "away.txt").string();
    std::ofstream(script) << "4.00 focus lost\n4.50 focus gained\n";
    struct Case {
        const char* args;
        const char* scene;
        const char* started;
        const char* levelKey;
        int level;
    };
    const Case cases[] = {
        {"--world mountain --level 6", "TALGameplay", "Starting the mountain world, level 6", "current_level", 6},
        {"--world desert --level 5", "TALGameplay_Desert", "Starting the desert world, level 5", "current_level_Desert", 5},
    };
    for (const Case& c : cases) {
        // A returning player's store: a fresh one opens on the first-run instructions, which
        // hold the game still on their own.
        const test::BinaryRun run = test::RunSkyfire(
            {{"game_open_first_time", 1}}, std::string("--headless --fixed-dt 0.0166667 --frames 330 --input-script '") + script + "' " + c.args, true);
        if (run.code == 2 && run.out.find(std::string("there is no scene named '") + c.scene) != std::string::npos) {
            GTEST_SKIP() << c.scene << " is not in this build yet";
        }
        ASSERT_EQ(run.code, 0) << c.args << "\n" << run.out;
        EXPECT_NE(run.log.find(c.started), std::string::npos) << c.args << "\n" << run.log;
        EXPECT_NE(run.log.find(std::string("Loading scene ") + c.scene), std::string::npos) << c.args;
        EXPECT_EQ(run.StoredInt(c.levelKey), c.level) << c.args << "\n" << run.stored;
        EXPECT_NE(run.log.find("The game lost the focus: paused"), std::string::npos) << c.args << "\n" << run.log;
    }
}

}  // namespace
}  // namespace sf
