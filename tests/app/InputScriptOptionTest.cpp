// The game binary with --input-script: a bad script stops it before it starts.
#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace {

struct GameRun {
    // Stays -1 unless the process exits by itself, so a crash matches neither 0 nor 2.
    int exitCode = -1;
    std::string err;
};

// The files of one test, in a directory of its own: ctest runs tests side by side.
sf::test::TempDir& Files() {
    // Made on first use and kept until the test process ends, so paths built from it stay valid
    // across the tests that share it.
    static sf::test::TempDir dir;
    return dir;
}

GameRun RunGame(const std::string& args) {
    const std::string errPath = (Files() / "game.err").string();
    // The shell reads args as it stands, so a caller can quote a path inside it. Standard error
    // goes to a file because std::system hands back a status and no text.
    const std::string command = std::string(SKYFIRE_BINARY) + " " + args + " >/dev/null 2>" + errPath;
    const int status = std::system(command.c_str());
    GameRun run;
    // An exit code exists only after a normal exit; a run ended by a signal, such as an abort, is
    // reported as -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errPath);
    std::stringstream text;
    text << in.rdbuf();
    run.err = text.str();
    std::remove(errPath.c_str());
    return run;
}

std::string WriteScript(const std::string& name, const std::string& text) {
    const std::string path = (Files() / name).string();
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // game is started with the path.
    std::ofstream(path) << text;
    return path;
}

TEST(InputScriptOption, ABadScriptExitsWithTwoAndNamesTheLine) {
    const std::string path = WriteScript("skyfire_bad_script.txt", "# demo\n1.00 key down W\n1.50 key down Foo\n");
    const GameRun run = RunGame("--headless --frames 5 --fixed-dt 0.02 --input-script " + path);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("input script line 3: unknown key 'Foo'"), std::string::npos) << run.err;
    std::remove(path.c_str());
}

TEST(InputScriptOption, AMissingScriptExitsWithTwo) {
    // The parent folder is not there either, so no earlier run can have left a script at this
    // path.
    const GameRun run = RunGame("--headless --frames 5 --input-script /nonexistent/skyfire.script");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("cannot read the input script '/nonexistent/skyfire.script'"), std::string::npos)
        << run.err;
}

// A folder once ran as a script with no events, and /dev/zero ran out of memory and aborted.
TEST(InputScriptOption, AFolderOrADeviceIsRefusedBeforeTheRunStarts) {
    sf::test::TempDir dir;
    const std::string cases[][2] = {
        {dir.Path().string(), "it is a folder, not a file"},
        {"/dev/zero", "it is not a regular file"},
    };
    for (const auto& [path, why] : cases) {
        const GameRun run = RunGame("--headless --frames 5 --fixed-dt 0.02 --input-script '" + path + "'");
        EXPECT_EQ(run.exitCode, 2) << path << ": " << run.err;
        EXPECT_NE(run.err.find("cannot read the input script '" + path + "': " + why), std::string::npos) << run.err;
        // The "Playing" line is what a good script prints when it is accepted, so its absence
        // shows that the refusal came first.
        EXPECT_EQ(run.err.find("Playing input script"), std::string::npos) << run.err;
    }
}

TEST(InputScriptOption, AGoodScriptPlaysAndTheRunEndsNormally) {
    // The literals join into one text of five events, the last two both at 0.08. Five frames of
    // 0.02 s make 0.1 s, enough to reach them; the reported length is the time of the last event,
    // 0.08 s.
    const std::string path = WriteScript("skyfire_good_script.txt",
                                         "0.02 key down W\n0.04 touch 1 down 0.5 0.5\n0.06 key up W\n"
                                         "0.08 touch 1 up\n0.08 pad 0 button down a\n");
    const GameRun run = RunGame("--headless --frames 5 --fixed-dt 0.02 --input-script " + path);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("Playing input script " + path + ": 5 events over 0.08 s"), std::string::npos) << run.err;
    std::remove(path.c_str());
}

TEST(InputScriptOption, AnUnknownPlatformSettingIsAUsageError) {
    // ApplyInputOptions gives the same message in process; here it has to reach standard error and
    // turn into exit code 2.
    const GameRun run = RunGame("--headless --frames 1 --set platform=amiga");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("the platform setting is desktop, android or iphone, not 'amiga'"), std::string::npos)
        << run.err;
}

}  // namespace
