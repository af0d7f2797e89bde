// A recording's header: it says how the run was set up, a replay takes from it what the
// command line leaves open, and it may set nothing beyond what shapes the run.
#include "app/ReplayHeader.h"

#include "app/BattleChoice.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "game/progress/StorageManager.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TempDir.h"

namespace sf::app {
namespace {

// The header as a recording's file holds it, read back as a script.
std::vector<std::string> Comments(const std::string& header) {
    // Each line of the header becomes a comment line of its own, so "replay: --seed 3" turns into
    // "# replay: --seed 3" and a header with a newline in it gives two comments. Read is handed
    // these comments, not the raw header, so the tests also cover the way through the script
    // parser.
    std::string text;
    std::istringstream in(header);
    std::string line;
    while (std::getline(in, line)) text += "# " + line + "\n";
    // A key event after the comments, so that the text is a script with something to play.
    text += "0.10 key down W\n";
    InputScript script;
    std::string error;
    // An ASSERT cannot stand in a function that returns a value. A text that does not parse is
    // therefore reported here and the caller still goes on with whatever comments the script
    // holds.
    EXPECT_TRUE(InputScript::Parse(text, script, error)) << error;
    return script.comments();
}

Options Parsed(const std::vector<std::string>& args) {
    // Takes the arguments without a program name. A refused argument fails the test through
    // EXPECT, but the options are returned all the same.
    Options options;
    std::string error;
    EXPECT_TRUE(ParseOptions(args, options, error)) << error;
    return options;
}

TEST(ReplayHeader, ARunsSetUpAndStoredChoicesComeBackIntoAnEmptyCommandLine) {
    test::ScopedPreferenceStore prefs;
    // Describe is handed only the options and the picture size, so the stored choices have to be
    // in StorageManager before it runs. The checks at the end want 2 and 4 back, not the 0 and 1
    // stored in between.
    game::StorageManager::selectmodelNumber(2);
    game::StorageManager::currentLevel(4);
    Options recorded = Parsed({"--seed", "99", "--fixed-dt", "0.0166667", "--mobile", "--autopilot", "--set",
                               "platform=iphone", "--world", "desert", "--level", "3"});
    std::string error;
    // Settling the choice fills in the scene beside the world, and the header is described from
    // that state. The merged options must still come out with an empty scene.
    ASSERT_TRUE(ResolveBattleChoice(recorded, error)) << error;  // as the run settled it
    const std::string header = ReplayHeader::Describe(recorded, 1280, 600) + ReplayHeader::End(1234) + "\n";

    // On another machine, whose store chose otherwise.
    game::StorageManager::selectmodelNumber(0);
    // Both values differ from the recorded ones, so the last checks cannot pass on what was
    // already stored.
    game::StorageManager::currentLevel(1);
    ReplayHeader replay;
    ASSERT_TRUE(ReplayHeader::Read(Comments(header), replay, error)) << error << "\n" << header;
    Options options = Parsed({"--headless"});
    // Merging fills the options, while the stored choices go back through WriteStoredChoices, a
    // call of its own. Here both come before the battle choice is resolved.
    ASSERT_TRUE(replay.MergeInto(options, error)) << error;
    replay.WriteStoredChoices();

    EXPECT_TRUE(options.headless) << "what the command line says stays";
    EXPECT_EQ(options.scene, "") << "the world picks it, as the recorded run's did";
    ASSERT_TRUE(ResolveBattleChoice(options, error)) << error;
    EXPECT_EQ(options.scene, "TALGameplay_Desert");
    EXPECT_EQ(options.seed, 99u);
    ASSERT_TRUE(options.fixedDt);
    // EXPECT_EQ and not EXPECT_FLOAT_EQ, which would let a few units in the last place pass. The
    // header has to write the step with enough digits to read back as the same float, since a tiny
    // difference adds up over 1234 frames.
    EXPECT_EQ(*options.fixedDt, *recorded.fixedDt) << "to the bit";
    EXPECT_TRUE(options.mobile);
    EXPECT_TRUE(options.autopilot) << "a recording of the demo pilot has no stick events: the pilot flies again";
    // The recorded command line named no size: these are the numbers that were passed to Describe.
    EXPECT_EQ(options.width, 1280);
    EXPECT_EQ(options.height, 600);
    ASSERT_EQ(options.settings.size(), 1u);
    EXPECT_EQ(options.settings[0], std::make_pair(std::string("platform"), std::string("iphone")));
    EXPECT_EQ(options.worldName, "desert");
    EXPECT_EQ(options.level, 3);
    // Comes from the line that End adds to the header, not from Describe.
    EXPECT_EQ(options.frames, 1234);
    EXPECT_EQ(game::StorageManager::selectmodelNumber(), 2);
    EXPECT_EQ(game::StorageManager::currentLevel(), 4);
    EXPECT_EQ(game::StorageManager::currentLevel_Desert(), 1) << "its default, written out: the replay flies it too";
}

TEST(ReplayHeader, TheCommandLineWinsAndSaysTheReplayMayNotFollow) {
    test::ScopedPreferenceStore prefs;
    // Has to exist before MergeInto runs, which is where the warning is logged.
    LogCapture log;
    const std::string header = ReplayHeader::Describe(Parsed({"--scene", "flighttest", "--fixed-dt", "0.02"}), 1280, 720);
    ReplayHeader replay;
    std::string error;
    ASSERT_TRUE(ReplayHeader::Read(Comments(header), replay, error)) << error;
    // Three cases in one command line: a step that differs from the recorded one, a frame count
    // the header does not hold because End was not added, and a scene equal to the recorded one.
    // Only the first may warn.
    Options options = Parsed({"--fixed-dt", "0.01", "--frames", "20", "--scene", "flighttest"});
    ASSERT_TRUE(replay.MergeInto(options, error)) << error;
    EXPECT_FLOAT_EQ(*options.fixedDt, 0.01f);
    EXPECT_EQ(options.frames, 20);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "The command line's --fixed-dt 0.01 replaces the recording's 0.02: the "
                                           "replay may not follow the recorded run"));
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 1) << "the same scene is no change";
}

TEST(ReplayHeader, ACommandLineSceneReplacesARecordedWorldWithAWarning) {
    test::ScopedPreferenceStore prefs;
    LogCapture log;
    Options recorded = Parsed({"--world", "mountain", "--level", "6"});
    std::string error;
    ASSERT_TRUE(ResolveBattleChoice(recorded, error)) << error;
    const std::string header = ReplayHeader::Describe(recorded, 1280, 720);
    // No seed was asked for, yet the header states one, so that a replay need not draw its own.
    EXPECT_NE(header.find("replay: --world mountain --seed"), std::string::npos) << header;
    EXPECT_EQ(header.find("--scene"), std::string::npos) << "a world and a scene cannot both be given\n" << header;
    ReplayHeader replay;
    ASSERT_TRUE(ReplayHeader::Read(Comments(header), replay, error)) << error;

    Options options = Parsed({"--scene", "range"});
    ASSERT_TRUE(replay.MergeInto(options, error)) << error;
    EXPECT_EQ(options.scene, "range");
    // The scene on the command line pushes out the recorded world together with its level 6, so
    // the options hold a scene alone when they are resolved below.
    EXPECT_EQ(options.worldName, "");
    EXPECT_FALSE(options.level) << "the recorded level belongs to the recorded world";
    ASSERT_TRUE(ResolveBattleChoice(options, error)) << error;
    EXPECT_TRUE(log.Has(LogLevel::Warning, "The command line's choice of --scene range replaces the recording's "
                                           "--world mountain: the replay may not follow the recorded run"));

    // The same header is merged a second time, into fresh options: merging does not use it up.
    // This time a world replaces a world.
    Options desert = Parsed({"--world", "desert"});
    ASSERT_TRUE(replay.MergeInto(desert, error)) << error;
    EXPECT_FALSE(desert.level) << "nor does it go to another world";
    ASSERT_TRUE(ResolveBattleChoice(desert, error)) << error;
    EXPECT_EQ(desert.scene, "TALGameplay_Desert");
}

TEST(ReplayHeader, ARecordingMaySetOnlyWhatShapesTheRun) {
    struct Case {
        const char* line;
        const char* message;  // empty: a good header
    };
    // Most of the refused options name a file or folder, which a recording must not choose for the
    // machine that replays it. A --set is judged by its key: platform passes in the first test,
    // culture is refused here. A stored line needs both a known name and a number as its value.
    const Case cases[] = {
        {"replay: --scene flighttest --seed 3", ""},
        {"replay: --scene flighttest --log /home/someone/.bashrc", "has '--log', which a recording may not set"},
        {"replay: --prefs /tmp/elsewhere", "has '--prefs', which a recording may not set"},
        {"replay: --record /tmp/x", "has '--record', which a recording may not set"},
        {"replay: --input-script /tmp/x", "has '--input-script', which a recording may not set"},
        {"replay: --screenshot /tmp/x.png", "has '--screenshot', which a recording may not set"},
        {"replay: --set culture=de-DE", "sets 'culture=de-DE', which a recording may not set"},
        {"replay: --scene flighttest\nstored: total_Amount=999999", "stored line has 'total_Amount=999999'"},
        {"replay: --scene flighttest\nstored: select_model_Number=two", "stored line has 'select_model_Number=two'"},
        {"replay: --scene flighttest\nend: frames many", "end line is 'end: frames N'"},
    };
    for (const Case& c : cases) {
        ReplayHeader replay;
        std::string error;
        const bool ok = ReplayHeader::Read(Comments(c.line), replay, error);
        // The first character of an empty string is its terminator, which marks the good header.
        if (*c.message == 0) {
            EXPECT_TRUE(ok) << c.line << ": " << error;
        } else {
            EXPECT_FALSE(ok) << c.line;
            EXPECT_NE(error.find(c.message), std::string::npos) << c.line << ": " << error;
        }
    }
    // A script that is no recording is played as it is.
    ReplayHeader replay;
    std::string error;
    // Read returns false for a bad header and also for a script that has none. Only the error text
    // tells them apart, so a caller must look at it before treating false as a failure.
    EXPECT_FALSE(ReplayHeader::Read(Comments("a demo flight\nclimb, then roll"), replay, error));
    EXPECT_EQ(error, "");
}

// The game binary's side: what it refuses, and the digest line.
struct GameRun {
    // Stays outside the range of real exit codes, so a run that never ended normally matches no
    // expected code.
    int exitCode = -1;
    std::string out, err;
};

GameRun RunGame(const test::TempDir& dir, const std::string& args) {
    // The line goes through the shell, which splits the arguments at spaces and sends the two
    // output streams to files. Every run in the same folder shares its preferences and overwrites
    // the output of the run before.
    const std::string command = std::string(SKYFIRE_BINARY) + " --prefs " + (dir / "prefs").string() + " " + args +
                                " >" + (dir / "out").string() + " 2>" + (dir / "err").string();
    const int status = std::system(command.c_str());
    GameRun run;
    // std::system gives back a wait status and not the exit code, so it has to be unpacked before
    // it can be compared with 2 or 0.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::stringstream out, err;
    // Copying an empty file sets the stream's failbit, but str() still gives the empty text.
    out << std::ifstream(dir / "out").rdbuf();
    err << std::ifstream(dir / "err").rdbuf();
    run.out = out.str();
    run.err = err.str();
    return run;
}

TEST(ReplayOptions, TheBinaryRefusesWhatItCannotRecordOrReplayBeforeAnythingStarts) {
    test::TempDir dir;
    const std::string sneaky = (dir / "sneaky.txt").string();
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the binary opens it.
    std::ofstream(sneaky) << "# replay: --scene flighttest --log " << (dir / "planted").string() << "\n0.1 key down W\n";
    struct Case {
        // A std::string because the arguments are put together from temporary paths, to which a
        // plain pointer would not stay valid.
        std::string args;
        const char* message;
    };
    const Case cases[] = {
        {"--headless --frames 2 --input-script " + sneaky, "has '--log', which a recording may not set"},
        {"--headless --frames 2 --record " + (dir / "no" / "dir" / "r.txt").string(), "cannot write the recording '"},
        {"--headless --record", "option --record needs a value"},
    };
    for (const Case& c : cases) {
        const GameRun run = RunGame(dir, c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << ": " << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "planted")) << "the recording wrote no file of its choosing";

    const GameRun run = RunGame(dir, "--headless --scene empty --frames 3 --fixed-dt 0.02 --digest");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find(" after 3 frames\n"), std::string::npos) << run.out;
    // rfind with position 0 can match only at the very start, so nothing may be printed to
    // standard output ahead of the digest line.
    EXPECT_EQ(run.out.rfind("digest ", 0), 0u) << run.out;
}

}  // namespace
}  // namespace sf::app
