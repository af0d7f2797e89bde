/*
 * Checks the command-line parser in process, then the built game binary through a shell. Two
 * tables feed ParseOptions accepted and refused arguments and look for part of the message, after
 * which the accepted values are read back from Options. The binary tests cover what the parser
 * alone can't show: that a refusal becomes exit code 2 with the usage text, and that a short
 * headless run ends with 0.
 */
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
        // Looked at only when ok is false, so the accepted rows leave it empty.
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
        // Options and error are new for each row, so nothing carries over from an earlier one.
        const bool ok = ParseOptions(c.args, options, error);
        EXPECT_EQ(ok, c.ok) << c.args.front();
        if (!c.ok) {
            EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
        }
    }
    // The table tells only that the first row is accepted; the same arguments are parsed again
    // here to see the values they leave.
    Options options;
    std::string error;
    ASSERT_TRUE(ParseOptions({"--headless", "--frames", "30", "--fixed-dt", "0.02", "--seed", "7"}, options, error));
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 30);
    // fixedDt and seed are dereferenced because they may be unset, which keeps "not given" apart
    // from a given 0.
    EXPECT_FLOAT_EQ(*options.fixedDt, 0.02f);
    EXPECT_EQ(*options.seed, 7u);
}

// Each numeric option against values its type cannot hold or its meaning does not allow: every
// one is refused, none wraps around into a value that looks good.
TEST(Options, NumbersOutsideAnOptionsRangeAreRefusedNeverWrapped) {
    struct Case {
        const char* option;
        const char* value;
        const char* messagePart;
    };
    // Several values are picked for what they would become if cut to fewer bits. 4294967297 is
    // 2^32 + 1 and would turn into 1, a valid level; 18446744073709551617 is 2^64 + 1 and would be
    // seed 1; the width 4294967360 is 2^32 + 64 and would be 64, the smallest side accepted. A
    // seed of -1 would turn into 4294967295, itself a valid seed. The sizes 63 and 16385 lie one
    // step outside the range.
    const Case refused[] = {
        {"--frames", "2147483648", "--frames takes a whole number"},  // one past int
        {"--frames", "4294967296", "--frames takes a whole number"},  // wrapped to 0 when cast
        {"--frames", "4294967297", "--frames takes a whole number"},  // wrapped to 1
        {"--frames", "99999999999999999999999", "--frames takes a whole number"},
        {"--frames", "+5", "--frames takes a whole number"},
        {"--frames", " 5", "--frames takes a whole number"},
        {"--frames", "", "--frames takes a whole number"},
        {"--level", "0", "--level takes a level number from 1 to 10"},
        {"--level", "11", "--level takes a level number from 1 to 10"},
        {"--level", "100", "--level takes a level number from 1 to 10"},
        {"--level", "4294967297", "--level takes a level number from 1 to 10"},
        {"--seed", "-1", "--seed takes a whole number"},
        {"--seed", "18446744073709551617", "--seed takes a whole number"},
        {"--fixed-dt", "nan", "--fixed-dt takes seconds"},
        {"--fixed-dt", "inf", "--fixed-dt takes seconds"},
        {"--fixed-dt", "1e40", "--fixed-dt takes seconds"},
        {"--fixed-dt", "1.5", "--fixed-dt takes seconds"},
        {"--fixed-dt", " 0.02", "--fixed-dt takes seconds"},
        {"--size", "4294967360x720", "--size takes WIDTHxHEIGHT"},
        {"--size", "1280x63", "--size takes WIDTHxHEIGHT"},
        {"--size", "16385x720", "--size takes WIDTHxHEIGHT"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(std::string(c.option) + " '" + c.value + "'");
        Options options;
        std::string error;
        EXPECT_FALSE(ParseOptions({c.option, c.value}, options, error));
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
        // The message has to quote the value as it was typed, so an empty one shows as '' and a
        // leading space stays visible.
        EXPECT_NE(error.find(std::string("'") + c.value + "'"), std::string::npos) << error;
    }

    // The ends of each range are still taken, as they are.
    Options options;
    std::string error;
    ASSERT_TRUE(ParseOptions({"--frames", "2147483647", "--level", "10", "--seed", "4294967295", "--fixed-dt", "1",
                              "--size", "16384x64"},
                             options, error))
        << error;
    EXPECT_EQ(options.frames, 2147483647);
    EXPECT_EQ(options.level, 10);
    EXPECT_EQ(options.seed, 4294967295u);
    EXPECT_EQ(options.fixedDt, 1.0f);
    EXPECT_EQ(options.width, 16384);
    EXPECT_EQ(options.height, 64);
    // The same Options is parsed into again, so frames must go from 2147483647 to 0 and level from
    // 10 to 1; a parse that skipped the low ends would leave the old numbers behind.
    ASSERT_TRUE(ParseOptions({"--frames", "0", "--level", "1", "--seed", "0", "--fixed-dt", "0.00001"}, options, error));
    EXPECT_EQ(options.frames, 0);
    EXPECT_EQ(options.level, 1);
}

TEST(Options, TheBinaryPrintsTheUsageAndExitsWithTwoOnABadOption) {
    // A value that once wrapped to zero frames, and so ended the run at once with success.
    const std::string command = std::string(SKYFIRE_BINARY) + " --headless --scene empty --frames 4294967296 2>&1";
    // The command ends in 2>&1, so the one pipe carries both output streams and the message and
    // the usage can be looked for in the same text.
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    // pclose waits for the game to end and returns its status, so it comes after the output has
    // been read to the end.
    const int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(out.find("--frames takes a whole number of frames from 0 to 2147483647, not '4294967296'"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("usage: skyfire"), std::string::npos) << out;
}

TEST(Options, AHeadlessRunOfTheEmptySceneEndsNormally) {
    // The frame count makes the run end by itself; std::system blocks until it does.
    const std::string command = std::string(SKYFIRE_BINARY) + " --headless --scene empty --frames 10 2>/dev/null";
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 0);
}

}  // namespace
}  // namespace sf::app
