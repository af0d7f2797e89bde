// Recording input as a script: every event the input system takes in comes out as a line that
// reads back to the same event, lands on the same pixel and falls in the same frame, so that a
// recording played back gives the game the same input, frame by frame, bit for bit.
#include "engine/input/InputRecorder.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace sf {
namespace {

using Kind = InputEvent::Kind;

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The event as the script player posts it: fractions back to pixels of `screen`.
InputEvent Played(const InputScript::Step& step, const ScreenState& screen) {
    InputEvent e = step.event;
    if (e.hasPosition) {
        e.position = Vec2(static_cast<float>(step.fraction[0] * screen.width),
                          static_cast<float>(step.fraction[1] * screen.height));
    }
    return e;
}

TEST(InputRecorder, EveryKindOfEventWritesALineThatReadsBackToTheSameEvent) {
    ScreenState screen;
    screen.width = 1280;
    screen.height = 600;
    // Where SDL puts fingers: its fractions times the window's size, y flipped.
    const Vec2 finger(0.61234567f * 1280.0f, (1.0f - 0.23456789f) * 600.0f);
    const InputEvent cases[] = {
        InputEvent::KeyChange(KeyCode::W, true),
        InputEvent::KeyChange(KeyCode::LeftControl, false),
        InputEvent::KeyChange(KeyCode::F5, true),
        InputEvent::MouseButtonChange(MouseButton::Right, true),
        InputEvent::MouseMoveTo({637, 599}),
        InputEvent::MouseMoveTo({0, 0}),
        InputEvent::MouseMoveTo({1280, 600}),
        InputEvent::TouchBegin(3, finger),
        InputEvent::TouchMoveTo(3, finger + Vec2(0.1f, -0.3f)),
        InputEvent::TouchEndAt(3, finger),
        InputEvent::TouchEnd(4),
        InputEvent::TouchCancelled(5),
        InputEvent::PadConnect(1, "Arcade Stick"),
        InputEvent::PadDisconnect(1),
        InputEvent::PadButtonChange(2, PadButton::Start, true),
        InputEvent::PadAxisChange(0, PadAxis::LeftY, -0.33333334f),
        InputEvent::PadAxisChange(0, PadAxis::RightTrigger, 1.0f / 32767.0f),
        InputEvent::TextTyped("Top gun #1 \\ done\t\xc3\xa9"),
        InputEvent::TextTyped(" "),
        InputEvent::FocusChange(false),
        InputEvent::FocusChange(true),
        InputEvent::AccelerometerReading({0.1f, -9.80665f, 1.0f / 3.0f}),
    };
    double time = 0;
    for (const InputEvent& e : cases) {
        time += 0.0213;
        const auto line = InputRecorder::Line(time, e, screen);
        ASSERT_TRUE(line) << static_cast<int>(e.kind);
        InputScript script;
        std::string error;
        ASSERT_TRUE(InputScript::Parse(*line, script, error)) << *line << ": " << error;
        ASSERT_EQ(script.steps().size(), 1u) << *line;
        const InputEvent back = Played(script.steps()[0], screen);
        EXPECT_NEAR(script.steps()[0].time, time, 1e-6) << *line;
        EXPECT_EQ(back.kind, e.kind) << *line;
        EXPECT_EQ(back.code, e.code) << *line;
        EXPECT_EQ(back.pad, e.pad) << *line;
        EXPECT_EQ(back.down, e.down) << *line;
        EXPECT_EQ(back.hasPosition, e.hasPosition) << *line;
        EXPECT_TRUE(SameBits(back.position.x, e.position.x) && SameBits(back.position.y, e.position.y))
            << *line << ": " << fmt::format("{0} {1} came back as {2} {3}", e.position.x, e.position.y,
                                            back.position.x, back.position.y);
        EXPECT_TRUE(SameBits(back.value, e.value)) << *line;
        for (int axis = 0; axis < 3; ++axis) EXPECT_TRUE(SameBits(back.acceleration[axis], e.acceleration[axis])) << *line;
        EXPECT_EQ(back.name, e.name) << *line;
    }
    // A key the script cannot name is left out, not written as something else.
    EXPECT_FALSE(InputRecorder::Line(1, InputEvent::KeyChange(static_cast<KeyCode>(200), true), screen));
    // A pad's name goes to the end of its line; a '#' there would cut it short.
    const auto pad = InputRecorder::Line(1, InputEvent::PadConnect(0, "Pad #2"), screen);
    ASSERT_TRUE(pad);
    EXPECT_EQ(*pad, "1.00 pad 0 connect Pad  2");
}

TEST(InputRecorder, EveryPositionComesBackOnItsPixelOnScreensOfEverySize) {
    const int sizes[][2] = {{1280, 720}, {1280, 600}, {2400, 1080}, {1366, 768}, {333, 97}};
    for (const auto& size : sizes) {
        ScreenState screen;
        screen.width = size[0];
        screen.height = size[1];
        const float w = static_cast<float>(size[0]), h = static_cast<float>(size[1]);
        std::vector<Vec2> positions;
        for (int i = 0; i <= 5000; ++i) {
            const float f = static_cast<float>(i) / 5000.0f;
            positions.emplace_back(f * w, (1.0f - f) * h);                     // fingers, as SDL places them
            positions.emplace_back(static_cast<float>(i % (size[0] + 1)),       // the mouse, on whole pixels
                                   static_cast<float>(i % (size[1] + 1)));
            positions.emplace_back(std::fmod(static_cast<float>(i) * 0.37f, w),  // anything else on the screen
                                   std::fmod(static_cast<float>(i) * 0.1234567f, h));
        }
        int missed = 0;
        std::string first;
        for (const Vec2& at : positions) {
            InputScript script;
            std::string error;
            const std::string line = *InputRecorder::Line(0, InputEvent::TouchMoveTo(1, at), screen);
            ASSERT_TRUE(InputScript::Parse(line, script, error)) << error;
            const Vec2 back = Played(script.steps()[0], screen).position;
            if (!SameBits(back.x, at.x) || !SameBits(back.y, at.y)) {
                if (++missed == 1) first = fmt::format("{0} {1} as '{2}'", at.x, at.y, line);
            }
        }
        EXPECT_EQ(missed, 0) << size[0] << "x" << size[1] << ", first " << first;
    }
}

// What the frame's input looks like to the game, as exact text, one line a frame.
class InputProbe : public Component {
public:
    std::vector<std::string> frames;

protected:
    void OnUpdate() override {
        const InputSystem& in = world().System<InputSystem>();
        std::string f;
        for (KeyCode k : {KeyCode::W, KeyCode::I, KeyCode::Space}) {
            f += fmt::format("{0}{1}{2} ", in.GetKey(k) ? 'h' : '-', in.GetKeyDown(k) ? 'd' : '-', in.GetKeyUp(k) ? 'u' : '-');
        }
        f += fmt::format("mouse {0:a} {1:a} {2} ", in.mousePosition().x, in.mousePosition().y,
                         in.GetMouseButton(MouseButton::Left));
        for (const TouchPoint& t : in.touches()) {
            f += fmt::format("touch {0} {1} {2:a} {3:a} ", t.id, TouchPointPhaseName(t.phase), t.position.x, t.position.y);
        }
        f += fmt::format("pad {0} {1:a} {2} '{3}'", in.pad(0).connected, in.GetPadAxis(0, PadAxis::LeftX),
                         in.GetPadButtonDown(0, PadButton::A), in.typedText());
        frames.push_back(f);
    }
};

// A game reacting to a pad: what it posts is a consequence, which a replay repeats by itself.
void PressIOnConnect(InputSystem& input) {
    input.padConnected.Subscribe([&input](int) { input.Post(InputEvent::KeyChange(KeyCode::I, true)); });
}

struct Recorded {
    std::vector<std::string> frames;
    std::string script;
};

Recorded PlayByHand() {
    test::TestWorld t(0.02f);
    InputSystem& input = t->System<InputSystem>();
    input.SetMouseActsAsTouch(true);
    PressIOnConnect(input);
    auto* probe = t->CreateObject("probe")->AddComponent<InputProbe>();
    std::ostringstream out;
    input.Record(std::make_unique<InputRecorder>(out));
    const Vec2 finger(0.61234567f * 1280.0f, (1.0f - 0.23456789f) * 720.0f);
    // A tap shorter than a frame: its release waits a frame, and is written once.
    input.Post(InputEvent::KeyChange(KeyCode::W, true));
    input.Post(InputEvent::KeyChange(KeyCode::W, false));
    t.Frames(2);
    input.Post(InputEvent::TouchBegin(2, finger));
    input.Post(InputEvent::MouseMoveTo({637, 200}));
    input.Post(InputEvent::MouseButtonChange(MouseButton::Left, true));
    t.Frames(1);
    input.Post(InputEvent::TouchMoveTo(2, finger + Vec2(3.3f, -1.7f)));
    input.Post(InputEvent::MouseMoveTo({640.5f, 201}));
    input.Post(InputEvent::PadConnect(0, "Arcade Stick"));
    input.Post(InputEvent::PadAxisChange(0, PadAxis::LeftX, -0.33333334f));
    input.Post(InputEvent::PadButtonChange(0, PadButton::A, true));
    input.Post(InputEvent::PadButtonChange(0, PadButton::A, false));
    t.Frames(3);
    input.Post(InputEvent::TextTyped("a b#c"));
    input.Post(InputEvent::TouchEndAt(2, finger));
    input.Post(InputEvent::MouseButtonChange(MouseButton::Left, false));
    input.Post(InputEvent::KeyChange(KeyCode::Space, true));
    t.Frames(4);
    return {probe->frames, out.str()};
}

std::vector<std::string> Replay(const std::string& recording) {
    test::TestWorld t(0.02f);
    InputSystem& input = t->System<InputSystem>();
    input.SetMouseActsAsTouch(true);
    PressIOnConnect(input);
    auto* probe = t->CreateObject("probe")->AddComponent<InputProbe>();
    InputScript script;
    std::string error;
    EXPECT_TRUE(InputScript::Parse(recording, script, error)) << error;
    input.PlayScript(std::move(script));
    t.Frames(10);
    return probe->frames;
}

TEST(InputRecorder, ARecordingPlayedBackGivesTheGameTheSameInputEveryFrame) {
    const Recorded run = PlayByHand();
    ASSERT_EQ(run.frames.size(), 10u);
    const std::vector<std::string> replayed = Replay(run.script);
    ASSERT_EQ(replayed.size(), run.frames.size()) << run.script;
    for (std::size_t i = 0; i < run.frames.size(); ++i) EXPECT_EQ(replayed[i], run.frames[i]) << "frame " << i + 1;

    // Each event once, at the frame that took it in; the key the game posted itself is not
    // there, or the replay would press it twice.
    const std::string& s = run.script;
    EXPECT_NE(s.find("0.02 key down W\n0.02 key up W\n"), std::string::npos) << s;
    EXPECT_EQ(s.find("key up W", s.find("key up W") + 1), std::string::npos) << s;
    EXPECT_EQ(s.find("key down I"), std::string::npos) << s;
    EXPECT_NE(s.find("0.14 text a\\x20b\\x23c\n"), std::string::npos) << s;
    EXPECT_NE(s.find("0.06 mouse down left\n"), std::string::npos) << s;
}

TEST(InputRecorder, WritesItsFileAsItGoesAndSaysWhenItCannot) {
    test::TempDir dir;
    const std::string path = (dir / "flight.txt").string();
    std::string error;
    auto recorder = InputRecorder::Open(path, error);
    ASSERT_TRUE(recorder) << error;
    recorder->Comment("made by a test\nsecond line");
    ScreenState screen;
    recorder->Record(0.5, InputEvent::KeyChange(KeyCode::W, true), screen);
    recorder->EndFrame();
    {
        // Before the recorder closes: what a crash now would leave behind.
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), "# made by a test\n# second line\n0.50 key down W\n");
    }
    EXPECT_EQ(recorder->recorded(), 1);

    EXPECT_FALSE(InputRecorder::Open((dir / "no" / "such" / "dir.txt").string(), error));
    EXPECT_NE(error.find("cannot write the recording '"), std::string::npos) << error;
}

}  // namespace
}  // namespace sf
