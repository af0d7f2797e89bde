/*
 * Checks the text format for scripted input, from single lines up to whole files and playback.
 * Parsing turns lines into timed steps whose positions are fractions of the screen; playback feeds
 * the steps to the input system, and game code then sees them in pixels. The error tests compare
 * messages word for word and check that a refused script leaves the caller's object untouched. The
 * playback tests let a component write down what it sees each frame, so an event that comes a
 * frame early or late shows up as a changed list.
 */
#include "engine/input/InputScript.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace sf {
namespace {

using Kind = InputEvent::Kind;

// A parse error is recorded with EXPECT, because ASSERT cannot be used in a function that returns
// a value. The test then goes on with the script as the parser left it.
InputScript ParseOrFail(const std::string& text) {
    InputScript script;
    std::string error;
    EXPECT_TRUE(InputScript::Parse(text, script, error)) << error;
    return script;
}

TEST(InputScript, ReadsEveryKindOfLine) {
    struct Case {
        const char* line;
        Kind kind;
        int code;
        int pad;
        bool down;
        Vec2 position;
        float value;
    };
    // The code field holds whatever the kind needs: a key's number, a touch id, or the index of a
    // mouse button, pad button or axis. Touch lines leave down false, since their kind already
    // says what happened. Positions stay fractions here, because parsing knows no screen size.
    // Names are read without regard to case, as 'space' and 'leftx' show.
    const Case cases[] = {
        {"1.50 key down W", Kind::Key, 119, 0, true, {0, 0}, 0},
        {"2 key up LeftControl", Kind::Key, 306, 0, false, {0, 0}, 0},
        {"0 key down space", Kind::Key, 32, 0, true, {0, 0}, 0},
        {"3.00 touch 1 down 0.80 0.35", Kind::TouchDown, 1, 0, false, {0.8f, 0.35f}, 0},
        {"3.10 touch 1 move 0.82 0.30", Kind::TouchMove, 1, 0, false, {0.82f, 0.3f}, 0},
        {"3.20 touch 1 up", Kind::TouchUp, 1, 0, false, {0, 0}, 0},
        {"3.20 touch 4 up 1 0", Kind::TouchUp, 4, 0, false, {1, 0}, 0},
        {"3.30 touch 2 cancel", Kind::TouchCancel, 2, 0, false, {0, 0}, 0},
        {"4.1 mouse move 0.6 0.5", Kind::MouseMove, 0, 0, false, {0.6f, 0.5f}, 0},
        {"4.2 mouse up left", Kind::MouseButton, 0, 0, false, {0, 0}, 0},
        {"4.3 mouse down right", Kind::MouseButton, 1, 0, true, {0, 0}, 0},
        {"5.00 pad 0 button down a", Kind::PadButton, 0, 0, true, {0, 0}, 0},
        {"5.1 pad 3 button up Start", Kind::PadButton, 6, 3, false, {0, 0}, 0},
        {"5.5 pad 0 axis leftx 0.75", Kind::PadAxis, 0, 0, false, {0, 0}, 0.75f},
        {"5.6 pad 1 axis righttrigger 1", Kind::PadAxis, 5, 1, false, {0, 0}, 1.0f},
        {"6 pad 2 disconnect", Kind::PadDisconnected, 0, 2, false, {0, 0}, 0},
        {"  7.25\tkey down F5   # trailing comment", Kind::Key, 286, 0, true, {0, 0}, 0},
        {"8 focus lost", Kind::Focus, 0, 0, false, {0, 0}, 0},
        {"9 focus gained", Kind::Focus, 0, 0, true, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        InputScript s = ParseOrFail(c.line);
        ASSERT_EQ(s.steps().size(), 1u) << c.line;
        const InputEvent& e = s.steps()[0].event;
        EXPECT_EQ(e.kind, c.kind) << c.line;
        EXPECT_EQ(e.code, c.code) << c.line;
        EXPECT_EQ(e.pad, c.pad) << c.line;
        EXPECT_EQ(e.down, c.down) << c.line;
        EXPECT_EQ(e.position, c.position) << c.line;
        EXPECT_FLOAT_EQ(e.value, c.value) << c.line;
    }

    // Tilt is checked apart from the table, which has no column for an acceleration.
    InputScript tilt = ParseOrFail("2.00 tilt 0.1 -0.2 9.7");
    ASSERT_EQ(tilt.steps().size(), 1u);
    EXPECT_EQ(tilt.steps()[0].event.kind, Kind::Accelerometer);
    EXPECT_EQ(tilt.steps()[0].event.acceleration, Vec3(0.1f, -0.2f, 9.7f));

    // Runs of spaces shrink to one and a '#' starts a comment, in typed text as well. Text that
    // needs such characters exactly has to escape them, as in the recorder's 'a\x20b\x23c' for 'a
    // b#c'.
    InputScript typed = ParseOrFail("8 text  Top   gun # not typed");
    EXPECT_EQ(typed.steps()[0].event.kind, Kind::Text);
    EXPECT_EQ(typed.steps()[0].event.name, "Top gun");
    InputScript connect = ParseOrFail("1 pad 1 connect Arcade  Stick");
    EXPECT_EQ(connect.steps()[0].event.name, "Arcade Stick");
    // A press at a position moves the mouse there first.
    InputScript press = ParseOrFail("4.00 mouse down left 0.5 0.25");
    // One line can give two steps, so the number of steps is not the number of lines. The move has
    // to come first, or the press would land at the old position.
    ASSERT_EQ(press.steps().size(), 2u);
    EXPECT_EQ(press.steps()[0].event.kind, Kind::MouseMove);
    EXPECT_EQ(press.steps()[0].event.position, Vec2(0.5f, 0.25f));
    EXPECT_EQ(press.steps()[1].event.kind, Kind::MouseButton);
    EXPECT_TRUE(press.steps()[1].event.down);
}

TEST(InputScript, KeepsTimesAndLineNumbersAndSkipsBlanksAndComments) {
    InputScript s = ParseOrFail("# a demo\n\n1.50 key down W\n   \n2.00 key up W   # let go\n2.00 key down S\n");
    ASSERT_EQ(s.steps().size(), 3u);
    EXPECT_DOUBLE_EQ(s.steps()[0].time, 1.5);
    EXPECT_EQ(s.steps()[0].line, 3);
    EXPECT_EQ(s.steps()[1].line, 5);
    EXPECT_EQ(s.steps()[2].line, 6) << "equal times are in order";
    // The duration is the time of the last event, not the span from the first to the last, which
    // would be 0.5.
    EXPECT_DOUBLE_EQ(s.duration(), 2.0);
    // Text without events is a valid script with no steps, not an error.
    EXPECT_TRUE(ParseOrFail("").empty());
}

TEST(InputScript, NamesTheLineAndTheProblemOfEveryBadLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Messages are compared whole, so a change to their wording has to be made here as well. The
    // first case has two good lines ahead of the bad one, to show that the line number is counted
    // and that good lines do not rescue a script. In the time order case 1 after 2 is refused,
    // while equal times are accepted elsewhere in these tests.
    const Case cases[] = {
        {"1 key down W\n2 key down W\n3 key down Foo", "input script line 3: unknown key 'Foo'"},
        {"soon key down W", "input script line 1: a line starts with its time in seconds, not 'soon'"},
        {"-1 key down W", "input script line 1: a line starts with its time in seconds, not '-1'"},
        {"2 key down W\n1 key up W",
         "input script line 2: time 1 comes before the previous event's time 2: events go in time order"},
        {"1", "input script line 1: a time needs an event after it: key, touch, mouse, pad, text, focus or tilt"},
        {"1 jump", "input script line 1: unknown event 'jump': a line is a time then key, touch, mouse, pad, text, focus or tilt"},
        {"1 tilt 0.1 -0.2", "input script line 1: tilt needs three accelerations in m/s², x y z, e.g. '2.00 tilt 0.1 -0.2 9.7'"},
        {"1 tilt 0.1 up 9.7", "input script line 1: tilt acceleration 'up' is not a number from -100 to 100 m/s²"},
        {"1 tilt 0 0 981", "input script line 1: tilt acceleration '981' is not a number from -100 to 100 m/s²"},
        {"1 tilt 0 0 9.8 0", "input script line 1: unexpected '0' after the three accelerations"},
        {"1 focus away", "input script line 1: focus is 'lost' or 'gained', not 'away'"},
        {"1 focus lost now", "input script line 1: unexpected 'now' after the focus change"},
        {"1 text", "input script line 1: text needs the characters to type"},
        {"1 key press W", "input script line 1: key action is 'down' or 'up', not 'press'"},
        {"1 key", "input script line 1: key needs 'down' or 'up'"},
        {"1 key down", "input script line 1: key needs a key name, e.g. '1.50 key down W'"},
        {"1 key down W S", "input script line 1: unexpected 'S' after the key name"},
        {"1 touch x down 0 0", "input script line 1: touch id is a whole number from 0 to 63, not 'x'"},
        {"1 touch 1 down 1.5 0", "input script line 1: screen fraction '1.5' is not a number from 0 to 1"},
        {"1 touch 1 down 0.5", "input script line 1: a position needs two screen fractions, x and y"},
        {"1 touch 1 tap", "input script line 1: touch action is down, move, up or cancel, not 'tap'"},
        {"1 mouse down wheel", "input script line 1: mouse button is left, right or middle, not 'wheel'"},
        {"1 mouse fly", "input script line 1: mouse action is down, up or move, not 'fly'"},
        {"1 pad 4 button down a", "input script line 1: pad number is from 0 to 3, not '4'"},
        {"1 pad 0 button down z", "input script line 1: unknown pad button 'z'"},
        {"1 pad 0 axis wobble 1", "input script line 1: unknown pad axis 'wobble'"},
        {"1 pad 0 axis leftx 2", "input script line 1: axis leftx takes a number from -1 to 1, not '2'"},
        {"1 pad 0 axis lefttrigger -0.5", "input script line 1: axis lefttrigger takes a number from 0 to 1, not '-0.5'"},
        {"1 pad 0 rumble", "input script line 1: pad action is connect, disconnect, button or axis, not 'rumble'"},
    };
    for (const Case& c : cases) {
        // The script starts with one step so that a failed parse has something to spoil. If the
        // two good lines of the first case leaked into it, the count below would no longer be 1.
        InputScript script = ParseOrFail("1 key down A");
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, script, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(script.steps().size(), 1u) << "a failed parse leaves the script as it was";
    }
}

TEST(InputScript, ReportsAllBadLinesAtOnce) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(InputScript::Parse("1 key down Foo\n2 key down W\n3 key down Bar\n", script, error));
    EXPECT_EQ(error, "input script line 1: unknown key 'Foo'\ninput script line 3: unknown key 'Bar'");
}

TEST(InputScript, AMissingFileIsAnErrorNamingIt) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(InputScript::Load("/nonexistent/demo.txt", script, error));
    // The part after the path is the system's own text for a missing file.
    EXPECT_EQ(error, "cannot read the input script '/nonexistent/demo.txt': No such file or directory");

    test::TempDir dir;
    const std::string path = (dir / "script.txt").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(path) << "0.5 key down W\n";
    EXPECT_TRUE(InputScript::Load(path, script, error)) << error;
    EXPECT_EQ(script.steps().size(), 1u);
}

// What a mistyped path can point at: each is refused with a message naming it, and the script
// given is left as it was.
TEST(InputScript, LoadsOnlyRegularFilesOfAHandWrittenSize) {
    test::TempDir dir;
    // Comment lines, so that only the size can be what is wrong with the large file.
    auto writeComments = [&](const std::string& name, std::size_t bytes) {
        // Builds lines of 64 bytes, each a '#', spaces and a newline. For 130 bytes the '#' goes
        // to 0, 64 and 128 and the newlines to 63, 127 and the last byte, 129. The test i + 1 <
        // bytes keeps a '#' off the last byte, which has to end the line so that text appended
        // later starts on its own. The size must be at least 1, as back() needs a character.
        const std::filesystem::path path = dir / name;
        std::string text(bytes, ' ');
        for (std::size_t i = 0; i + 1 < bytes; i += 64) text[i] = '#';
        for (std::size_t i = 63; i < bytes; i += 64) text[i] = '\n';
        text.back() = '\n';
        // Binary mode keeps a newline at one byte on every platform, so the file has exactly the
        // size asked for.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    };
    // Nothing ever writes to this pipe. A plain blocking open for reading would wait for a writer,
    // so Load has to refuse it by its type or the test hangs.
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    struct Case {
        std::string path;
        const char* why;
    };
    // /dev/zero never ends, so reading until the end would not return. The large file is a single
    // byte over the limit and otherwise valid.
    const Case refused[] = {
        {dir.Path().string(), "it is a folder, not a file"},
        {"/dev/zero", "it is not a regular file"},
        {(dir / "pipe").string(), "it is not a regular file"},
        {writeComments("huge.txt", InputScript::kMaxFileBytes + 1), "it is larger than 32 MB"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.path);
        InputScript script = ParseOrFail("0.5 key down W\n");
        std::string error;
        EXPECT_FALSE(InputScript::Load(c.path, script, error));
        // rfind with position 0 matches only at the start, so this is a prefix test and the
        // message may go on after the reason.
        EXPECT_EQ(error.rfind("cannot read the input script '" + c.path + "': " + c.why, 0), 0u) << error;
        EXPECT_EQ(script.steps().size(), 1u);
    }

    // The line appended below is 16 bytes long with its newline, so the file ends up at exactly
    // kMaxFileBytes. That size is still accepted. As the key is the last line, finding it shows
    // that the file was read to its end.
    const std::string atLimit = writeComments("long.txt", InputScript::kMaxFileBytes - 16);
    std::ofstream(atLimit, std::ios::app) << "1.25 key down W\n";
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Load(atLimit, script, error)) << error;
    ASSERT_EQ(script.steps().size(), 1u);
    EXPECT_EQ(script.steps()[0].time, 1.25);
}

// Records, per frame, what game code sees.
class Watcher : public Component {
public:
    std::vector<std::string> frames;

protected:
    // Adds one string a frame, empty when nothing happened, so the index in frames is the frame
    // number less one. Buttons and keys are written on their edges, but the axis is written for as
    // long as it is not zero.
    void OnUpdate() override {
        std::string s;
        if (Input::GetKeyDown(KeyCode::W)) s += "Wdown ";
        if (Input::GetKeyUp(KeyCode::W)) s += "Wup ";
        for (const TouchPoint& t : Input::Touches())
            s += fmt::format("t{0}:{1}@{2},{3} ", t.id, TouchPointPhaseName(t.phase), t.position.x, t.position.y);
        if (Input::GetMouseButtonDown(MouseButton::Left))
            s += fmt::format("click@{0},{1} ", Input::MousePosition().x, Input::MousePosition().y);
        if (Input::GetPadButtonDown(0, PadButton::A)) s += "padA ";
        if (Input::GetPadAxis(0, PadAxis::LeftX) != 0) s += fmt::format("leftx={0} ", Input::GetPadAxis(0, PadAxis::LeftX));
        frames.push_back(s);
    }
};

TEST(InputScript, PlaysThroughTheInputPathAtItsTimes) {
    test::TestWorld t(0.1f);
    InputSystem& input = t->System<InputSystem>();
    Screen::SetSize(1000, 500);
    auto* watcher = t->CreateObject("w")->AddComponent<Watcher>();
    // If script time followed the scaled clock, the key due at 0.1 s would arrive in the second
    // frame instead of the first.
    t->SetTimeScale(0.5f);  // script times are unscaled
    input.PlayScript(ParseOrFail(
        "0.1 key down W\n"
        "0.3 key up W\n"
        "0.3 touch 1 down 0.80 0.35\n"
        "0.4 touch 1 move 0.82 0.30\n"
        "0.5 touch 1 up\n"
        "0.5 mouse down left 0.5 0.5\n"
        "0.6 pad 0 button down a\n"
        "0.6 pad 0 axis leftx 0.75\n"));
    t.Frames(7);
    // Frame n ends at n * 0.1 s, so the events at 0.3 s share the third entry. On a screen of 1000
    // by 500 the fractions 0.80 and 0.35 become 800 and 175. The touch lifts without a position
    // and keeps its last one, 820,150. The pad button's edge is gone in the seventh frame while
    // the axis holds its value.
    EXPECT_EQ(watcher->frames, (std::vector<std::string>{
                                   "Wdown ",
                                   "",
                                   "Wup t1:began@800,175 ",
                                   "t1:moved@820,150 ",
                                   "t1:ended@820,150 click@500,250 ",
                                   "padA leftx=0.75 ",
                                   "leftx=0.75 ",
                               }));
    // The last event is due at 0.6 s, so after seven frames the script has run out.
    EXPECT_FALSE(input.scriptPlaying());
    EXPECT_TRUE(Input::IsPadConnected(0)) << "a scripted pad connects itself";
}

TEST(InputScript, AnEventAtAFramesTimeFallsInThatFrame) {
    // 75 frames of 0.02 s add up to a hair under 1.5 in floats.
    test::TestWorld t(0.02f);
    auto* watcher = t->CreateObject("w")->AddComponent<Watcher>();
    t->System<InputSystem>().PlayScript(ParseOrFail("1.50 key down W"));
    // One frame more than the 75 needed, so that an event arriving late would show at index 76 - 1
    // instead of 74. An exact comparison of the two times would cause just that.
    t.Frames(76);
    ASSERT_EQ(watcher->frames.size(), 76u);
    EXPECT_EQ(watcher->frames[74], "Wdown ");
}

}  // namespace
}  // namespace sf
