// The flight test replayed through the game binary: a scripted flight recorded with --record
// replays from the recording alone to the same end state, bit for bit, as the digest shows;
// the same script flown again ends there too, and an input one frame later does not.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/Scenes.h"
#include "content/flighttest/FlightTestScene.h"
#include "engine/core/StateDigest.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"
#include "support/TempDir.h"

namespace {

struct GameRun {
    int exitCode = -1;
    std::string out, err;
    std::string digest;  // from the "digest ... after N frames" line
    int frames = -1;
};

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Runner {
public:
    sf::test::TempDir dir;

    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (dir / name).string();
        std::ofstream(path) << text;
        return path;
    }

    GameRun Run(const std::string& args) {
        const auto out = dir / "out.txt", err = dir / "err.txt";
        // A leading NAME=value sets the game's environment.
        std::string env, rest = args;
        if (auto eq = args.find('='), space = args.find(' '); eq != std::string::npos && eq < space) {
            env = args.substr(0, space + 1);
            rest = args.substr(space + 1);
        }
        const std::string command =
            env + std::string(SKYFIRE_BINARY) + " " + rest + " >" + out.string() + " 2>" + err.string();
        const int status = std::system(command.c_str());
        GameRun run;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = Read(out);
        run.err = Read(err);
        std::smatch m;
        if (std::regex_search(run.out, m, std::regex("digest ([0-9a-f]{16}) after ([0-9]+) frames"))) {
            run.digest = m[1];
            run.frames = std::stoi(m[2]);
        }
        return run;
    }

    // A store of its own for each run, so no run sees what another stored.
    std::string Prefs(const std::string& name) { return " --prefs " + (dir / name).string(); }
};

// A script's events as the game takes them in, one text each, comments left out.
std::vector<std::string> Events(const std::string& text) {
    sf::InputScript script;
    std::string error;
    EXPECT_TRUE(sf::InputScript::Parse(text, script, error)) << error;
    std::vector<std::string> events;
    for (const sf::InputScript::Step& s : script.steps()) {
        const sf::InputEvent& e = s.event;
        events.push_back(fmt::format("{0:.4f} kind {1} code {2} pad {3} down {4} at {5} {6} value {7} '{8}'", s.time,
                                     static_cast<int>(e.kind), e.code, e.pad, e.down, s.fraction[0], s.fraction[1],
                                     e.value, e.name));
    }
    return events;
}

// One row a scene and way of flying; each battle scene adds its rows as it lands.
struct Flight {
    const char* name;
    const char* options;  // the scene and more, beyond headless, frames, frame time and seed
    const char* watch;    // how the replay is run: headless, or drawn as a player watches it
    const char* script;
    const char* moved;    // one event of it a frame later
};

// Six seconds on the keyboard: throttle, climb, rolls, rudder, a view change and a dive.
constexpr const char* kKeyboard =
    "0.10 key down W\n0.60 key down I\n1.40 key up I\n1.50 key down J\n1.90 key up J\n"
    "2.20 key down D\n2.80 key up D\n3.00 key down V\n3.10 key up V\n3.40 key down L\n"
    "3.80 key up L\n4.00 key up W\n4.20 key down K\n4.60 key up K\n";
constexpr const char* kKeyboardMoved =
    "0.10 key down W\n0.62 key down I\n1.40 key up I\n1.50 key down J\n1.90 key up J\n"
    "2.20 key down D\n2.80 key up D\n3.00 key down V\n3.10 key up V\n3.40 key down L\n"
    "3.80 key up L\n4.00 key up W\n4.20 key down K\n4.60 key up K\n";
// On a phone: the mouse as the finger drags the left stick (thrust, rudder) and then the
// right one (pitch, roll).
constexpr const char* kPhone =
    "0.20 mouse down left 0.15 0.30\n0.40 mouse move 0.16 0.42\n0.80 mouse move 0.20 0.45\n"
    "1.60 mouse up left\n2.00 mouse down left 0.85 0.30\n2.20 mouse move 0.85 0.22\n"
    "2.60 mouse move 0.80 0.20\n3.40 mouse up left\n";
constexpr const char* kPhoneMoved =
    "0.20 mouse down left 0.15 0.30\n0.40 mouse move 0.16 0.42\n0.80 mouse move 0.20 0.45\n"
    "1.60 mouse up left\n2.00 mouse down left 0.85 0.30\n2.22 mouse move 0.85 0.22\n"
    "2.60 mouse move 0.80 0.20\n3.40 mouse up left\n";

// A fight in the range: a burst of the gun, a missile at the locked drone, the switch to the
// special missiles, a turn and a salvo.
constexpr const char* kRange =
    "0.10 key down LeftControl\n1.20 key up LeftControl\n1.50 key down Space\n1.60 key up Space\n"
    "2.00 key down Q\n2.10 key up Q\n3.00 key down J\n3.40 key up J\n4.00 key down Space\n4.10 key up Space\n";
constexpr const char* kRangeMoved =
    "0.10 key down LeftControl\n1.20 key up LeftControl\n1.52 key down Space\n1.60 key up Space\n"
    "2.00 key down Q\n2.10 key up Q\n3.00 key down J\n3.40 key up J\n4.00 key down Space\n4.10 key up Space\n";

// A replay drawn as a player watches it, except in the sanitizer build: there the leak checker
// stops the binary for what Mesa's driver keeps at exit.
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kDrawn = "--headless";
#else
constexpr const char* kDrawn = "--offscreen";
#endif

TEST(FlightTestReplay, ARecordedFlightReplaysFromItsFileToTheSameStateAndAFrameLaterDoesNot) {
    const Flight flights[] = {
        {"keyboard", "--scene flighttest", kDrawn, kKeyboard, kKeyboardMoved},
        {"phone", "--scene flighttest --mobile", "--headless", kPhone, kPhoneMoved},
        {"range", "--scene range", "--headless", kRange, kRangeMoved},
    };
    for (const Flight& f : flights) {
        SCOPED_TRACE(f.name);
        Runner r;
        const std::string script = r.Write("flight.txt", f.script);
        const std::string recording = (r.dir / "recording.txt").string();
        const std::string flown = std::string("--headless --frames 300 --fixed-dt 0.02 --seed 7 ") + f.options + " --digest";

        const GameRun recorded = r.Run(flown + r.Prefs("a") + " --input-script " + script + " --record " + recording);
        ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
        ASSERT_EQ(recorded.digest.size(), 16u) << recorded.out;
        EXPECT_EQ(recorded.frames, 300);
        EXPECT_EQ(Events(Read(recording)), Events(f.script)) << "each event at the frame it came in";

        // The file alone: its header brings back the scene, seed, frame time, screen, phone
        // mode, frame count and the stored aircraft, on a store that chose another one.
        ASSERT_EQ(r.Run("prefs set select_model_Number 3 --int" + r.Prefs("b")).exitCode, 0);
        const GameRun replayed = r.Run(std::string(f.watch) + " --digest --input-script " + recording + r.Prefs("b"));
        ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
        EXPECT_EQ(replayed.frames, 300);
        EXPECT_EQ(replayed.digest, recorded.digest) << "the replay ends where the recorded flight ended";

        // With fresh memory filled with another pattern: a value read before it is written
        // would show here.
        const GameRun again = r.Run("MALLOC_PERTURB_=165 " + flown + r.Prefs("c") + " --input-script " + script);
        EXPECT_EQ(again.digest, recorded.digest) << "the same script flown a second time";

        const GameRun moved = r.Run(flown + r.Prefs("d") + " --input-script " + r.Write("moved.txt", f.moved));
        ASSERT_EQ(moved.digest.size(), 16u) << moved.out << moved.err;
        EXPECT_NE(moved.digest, recorded.digest) << "one input a frame later ends elsewhere";
    }
}

// The same inside one process, as the game's own end-to-end tests fly: worlds made one after
// another, with whatever the earlier ones left behind in the process.
struct InProcessRun {
    std::string digest;
    std::string recording;
};

InProcessRun FlyInProcess(const std::string& script, bool record) {
    sf::test::ScopedPreferenceStore prefs;
    sf::test::TestWorld t(0.02f);
    content::RegisterScenes(t.world());
    sf::InputSystem& input = t->System<sf::InputSystem>();
    EXPECT_TRUE(t->LoadSceneNow(content::flighttest::kSceneName));
    std::ostringstream recording;
    if (record) input.Record(std::make_unique<sf::InputRecorder>(recording));
    sf::InputScript parsed;
    std::string error;
    EXPECT_TRUE(sf::InputScript::Parse(script, parsed, error)) << error;
    input.PlayScript(std::move(parsed));
    t.Frames(300);
    sf::StateDigest digest;
    t->AddToDigest(digest);
    return {digest.Hex(), recording.str()};
}

TEST(FlightTestReplay, InOneProcessARecordingAndTheScriptAgainEndInTheSameState) {
    const InProcessRun recorded = FlyInProcess(kKeyboard, true);
    EXPECT_EQ(Events(recorded.recording), Events(kKeyboard));
    EXPECT_EQ(FlyInProcess(recorded.recording, false).digest, recorded.digest) << "the recording replayed";
    EXPECT_EQ(FlyInProcess(kKeyboard, false).digest, recorded.digest) << "the script flown again";
    EXPECT_NE(FlyInProcess(kKeyboardMoved, false).digest, recorded.digest) << "one input a frame later";
}

}  // namespace
