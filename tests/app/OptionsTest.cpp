#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

#include <string>
#include <vector>

#include "app/Options.h"

namespace sf::app {
namespace {

TEST(Options, GoodValuesAreTakenAndBadOnesRefusedWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        const char* messagePart;  // for refusals
    };
    const Case cases[] = {
        {{"--headless", "--frames", "30", "--fixed-dt", "0.02", "--seed", "7"}, true, ""},
        {{"--scene", "showcase", "--size", "640x360", "--set", "culture=de-DE"}, true, ""},
        {{"--bogus"}, false, "unknown option '--bogus'"},
        {{"--frames"}, false, "option --frames needs a value"},
        {{"--frames", "-3"}, false, "--frames takes a whole number"},
        {{"--frames", "12x"}, false, "--frames takes a whole number"},
        {{"--fixed-dt", "0"}, false, "--fixed-dt takes seconds"},
        {{"--fixed-dt", "abc"}, false, "--fixed-dt takes seconds"},
        {{"--seed", "4294967296"}, false, "--seed takes a whole number"},
        {{"--world", "moon"}, false, "--world is mountain or desert"},
        {{"--size", "1280"}, false, "--size takes WIDTHxHEIGHT"},
        {{"--set", "=1"}, false, "--set takes KEY=VALUE"},
    };
    for (const Case& c : cases) {
        Options options;
        std::string error;
        const bool ok = ParseOptions(c.args, options, error);
        EXPECT_EQ(ok, c.ok) << c.args.front();
        if (!c.ok) {
            EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
        }
    }
    Options options;
    std::string error;
    ASSERT_TRUE(ParseOptions({"--headless", "--frames", "30", "--fixed-dt", "0.02", "--seed", "7"}, options, error));
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 30);
    EXPECT_FLOAT_EQ(*options.fixedDt, 0.02f);
    EXPECT_EQ(*options.seed, 7u);
}

TEST(Options, TheBinaryPrintsTheUsageAndExitsWithTwoOnABadOption) {
    const std::string command = std::string(SKYFIRE_BINARY) + " --frames nine 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    const int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(out.find("--frames takes a whole number of frames, not 'nine'"), std::string::npos) << out;
    EXPECT_NE(out.find("usage: skyfire"), std::string::npos) << out;
}

TEST(Options, AHeadlessRunOfTheEmptySceneEndsNormally) {
    const std::string command = std::string(SKYFIRE_BINARY) + " --headless --scene empty --frames 10 2>/dev/null";
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 0);
}

}  // namespace
}  // namespace sf::app
