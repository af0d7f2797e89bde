// The demo pilot on the battle levels as a player starts them (--world, --level), headless at
// a fixed frame time: it flies the checkpoint course to the end, and brings four fighters
// down with special missiles, flies the desert's rings and lands on its runway; each level is
// won (the win unlocks the next) with no failure before it.
#include <gtest/gtest.h>

#include <iterator>
#include <regex>
#include <string>

#include "support/BinaryRun.h"

namespace sf {
namespace {

int Count(const std::string& text, const std::regex& pattern) {
    return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator()));
}

TEST(AutopilotObjectivesRun, TheDemoPilotWinsTheCoursesTheSpecialMissileLevelAndTheLanding) {
    struct Case {
        const char* args;
        int frames;
        const char* scene;
        const char* did;  // what the pilot does on the way
        int times;
        const char* won;
        const char* also;  // and this, at least once
    };
    const Case cases[] = {
        {"--world mountain --level 1", 6600, "TALGameplay", R"(Autopilot: through Checkpoint[0-9]+)", 6,
         R"(current and unlock level num\. 1 1)", R"(level completion check\.5)"},
        // A volley may bring down a fighter besides the one it flies at: the kills are counted.
        // The Medium pair's missiles are broken from, which takes its time.
        {"--world mountain --level 5", 9000, "TALGameplay", R"(level completion check\.)", 4,
         R"(current and unlock level num\. 5 1)", R"(Autopilot: special missiles away, [2-9] locked)"},
        {"--world desert --level 5", 17000, "TALGameplay_Desert", R"(Autopilot: through Checkpoint[0-9]+)", 6,
         R"(current and unlock level num\. 5 1)", R"(Autopilot: on the approach)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // A returning player's store: a fresh one holds the game on the first-run instructions.
        const test::BinaryRun run = test::RunSkyfire(
            {{"game_open_first_time", 1}},
            std::string("--headless --fixed-dt 0.0166667 --autopilot --frames ") + std::to_string(c.frames) + " " + c.args, true);
        if (run.code == 2 && run.out.find(std::string("there is no scene named '") + c.scene) != std::string::npos) {
            GTEST_SKIP() << c.scene << " is not in this build yet";
        }
        ASSERT_EQ(run.code, 0) << run.out;
        EXPECT_EQ(Count(run.log, std::regex(c.did)), c.times) << run.log;
        EXPECT_EQ(Count(run.log, std::regex(c.won)), 1) << "the level is won once\n" << run.log;
        EXPECT_GE(Count(run.log, std::regex(c.also)), 1) << run.log;
        std::smatch won;
        ASSERT_TRUE(std::regex_search(run.log, won, std::regex(c.won)));
        EXPECT_EQ(run.log.substr(0, static_cast<std::size_t>(won.position(0))).find("mission failure call"), std::string::npos)
            << "failed before it was won\n" << run.log;
    }
}

}  // namespace
}  // namespace sf
