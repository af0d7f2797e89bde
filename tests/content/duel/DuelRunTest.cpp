// The duel run as a player or a script runs it: the game binary, headless, with the duel's
// settings on the command line. The duel is fought to its outcome, the line saying who won
// goes to standard output and the log file, and the run ends there rather than when its
// frames run out; a run cut short says how far the duel got.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/BinaryRun.h"

namespace content::duel {
namespace {

using sf::test::BinaryRun;

BinaryRun RunDuel(const std::string& arguments) {
    return sf::test::RunSkyfire("--headless --scene duel --fixed-dt 0.0166667 --digest " + arguments);
}

TEST(DuelRun, AHeadlessDuelIsFoughtToItsOutcomeWhichEndsTheRun) {
    const BinaryRun run = RunDuel("--seed 5 --set duel=1v1:hard:easy --frames 20000");
    ASSERT_EQ(run.code, 0) << run.out;
    const std::regex line(R"(Duel over: (ally wins|enemy wins|no winner) \(1v1 hard vs easy\) after ([0-9]+\.[0-9]) s)");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(run.out, found, line)) << run.out;
    EXPECT_NE(run.log.find(found.str(0)), std::string::npos) << "the same line in the log";
    const float seconds = std::stof(found.str(2));
    EXPECT_LE(seconds, 300.1f) << "never past the time limit";
    // The run stopped at the outcome, not after its 20000 frames.
    std::smatch digest;
    ASSERT_TRUE(std::regex_search(run.out, digest, std::regex(R"(digest [0-9a-f]+ after ([0-9]+) frames)"))) << run.out;
    const int frames = std::stoi(digest.str(1));
    EXPECT_LT(frames, 20000);
    // A win is called once the loser's side has stayed empty for half a second.
    EXPECT_GE(frames / 60.0f, seconds - 0.05f);
    EXPECT_LE(frames / 60.0f, seconds + 0.6f);
}

TEST(DuelRun, ARunThatStopsFirstSaysHowFarTheDuelGotAndTheTimeLimitIsASetting) {
    const BinaryRun cut = RunDuel("--set duel=2v3:easy:medium --frames 120");
    EXPECT_EQ(cut.code, 0);
    EXPECT_NE(cut.out.find("Duel unfinished: 2 of 2 allies and 3 of 3 enemies left (2v3 easy vs medium) after 2.0 s"),
              std::string::npos)
        << cut.out;
    EXPECT_EQ(cut.out.find("Duel over"), std::string::npos);

    const BinaryRun limited = RunDuel("--set duel=1v1:easy:easy --set duelTime=3 --frames 600");
    EXPECT_EQ(limited.code, 0);
    EXPECT_NE(limited.out.find("Duel over: no winner (1v1 easy vs easy) after 3.0 s"), std::string::npos) << limited.out;
}

}  // namespace
}  // namespace content::duel
