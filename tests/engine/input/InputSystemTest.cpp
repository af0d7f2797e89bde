/*
 * Checks what game code reads from the input system after events are posted to it. Posted events
 * wait until a frame runs, so the tests follow one pattern: post, run frames, then read through
 * the static Input calls, which answer for the current test world. Edges such as a press or a
 * release last one frame, while held keys, positions and axes stay until something changes them.
 * When a press and its release arrive together, the release moves to a later frame so that neither
 * is lost. The last tests cover the screen, the platform and the key names.
 */
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/Platform.h"
#include "engine/input/Screen.h"
#include "support/TestWorld.h"

namespace sf {
namespace {

// What a component sees of the W key in its frame updates.
class KeyProbe : public Component {
public:
    KeyCode key = KeyCode::W;
    // A '!' marks both edges in one frame. No test expects it, so a tap squeezed into a single
    // frame fails the comparison.
    std::string seen;  // one letter a frame: D down edge, U up edge, H held, . nothing

protected:
    void OnUpdate() override {
        char c = '.';
        // Edges are looked at before the held state, so a frame with a press shows D even when the
        // key also reads as held.
        if (Input::GetKeyDown(key) && Input::GetKeyUp(key)) c = '!';
        else if (Input::GetKeyDown(key)) c = 'D';
        else if (Input::GetKeyUp(key)) c = 'U';
        else if (Input::GetKey(key)) c = 'H';
        seen += c;
    }
};

// The world has to be declared first: members are initialised in order, and both input and probe
// come out of it.
struct InputFixture {
    test::TestWorld t;
    InputSystem& input = t->System<InputSystem>();
    KeyProbe* probe = t->CreateObject("probe")->AddComponent<KeyProbe>();

    void Key(KeyCode k, bool down) { input.Post(InputEvent::KeyChange(k, down)); }
};

TEST(Input, KeyEdgesLastOneFrameAndHeldStatePersists) {
    InputFixture f;
    f.Key(KeyCode::W, true);
    f.t.Frames(3);
    f.Key(KeyCode::W, false);
    f.t.Frames(2);
    // Three frames after the press give D, H, H. The release gives U, and the last frame has
    // nothing left to show.
    EXPECT_EQ(f.probe->seen, "DHHU.");
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

TEST(Input, ATapShorterThanAFrameShowsItsPressThenItsRelease) {
    InputFixture f;
    f.Key(KeyCode::W, true);
    f.Key(KeyCode::W, false);
    f.Key(KeyCode::W, true);  // a second tap in the same frame: its own frames after that
    f.Key(KeyCode::W, false);
    f.t.Frames(5);
    // Each change of the same key gets a frame of its own, so four events posted at once take four
    // frames and the fifth is empty.
    EXPECT_EQ(f.probe->seen, "DUDU.");
}

TEST(Input, KeysAreIndependentAndRepeatedDownsAreNotNewPresses) {
    InputFixture f;
    f.probe->key = KeyCode::LeftControl;
    f.Key(KeyCode::LeftControl, true);
    f.Key(KeyCode::Space, true);
    f.t.Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::AnyKeyDown());
    // The key is already down, so this gives H and no second D. Changes to different keys do share
    // a frame, and the release of Space is seen at once.
    f.Key(KeyCode::LeftControl, true);  // a device repeating its state
    f.Key(KeyCode::Space, false);
    f.t.Frames(1);
    EXPECT_EQ(f.probe->seen, "DH");
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    // LeftControl is still held, so AnyKey is true although no key went down in this frame.
    EXPECT_TRUE(Input::AnyKey());
    EXPECT_FALSE(Input::AnyKeyDown());
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_EQ(static_cast<int>(KeyCode::LeftControl), 306);
}

TEST(Input, MouseButtonsHaveEdgesAndThePositionFollowsMoves) {
    InputFixture f;
    f.input.Post(InputEvent::MouseMoveTo({100, 50}));
    f.input.Post(InputEvent::MouseButtonChange(MouseButton::Right, true));
    f.t.Frames(1);
    EXPECT_EQ(Input::MousePosition(), Vec2(100, 50));
    EXPECT_TRUE(Input::GetMouseButtonDown(MouseButton::Right));
    EXPECT_FALSE(Input::GetMouseButton(MouseButton::Left));
    f.input.Post(InputEvent::MouseMoveTo({130, 40}));
    f.t.Frames(1);
    EXPECT_TRUE(Input::GetMouseButton(MouseButton::Right));
    EXPECT_FALSE(Input::GetMouseButtonDown(MouseButton::Right));
    // The delta is the new position less the old: 130 - 100 and 40 - 50. It covers one frame and
    // falls back to zero when the mouse rests.
    EXPECT_EQ(Input::MouseDelta(), Vec2(30, -10));
    f.t.Frames(1);
    EXPECT_EQ(Input::MouseDelta(), Vec2(0, 0));
}

TEST(Input, TwoTouchesAtOnceAreTrackedIndependently) {
    InputFixture f;
    f.input.Post(InputEvent::TouchBegin(1, {100, 100}));
    f.input.Post(InputEvent::TouchBegin(2, {900, 300}));
    f.t.Frames(1);
    ASSERT_EQ(Input::TouchCount(), 2);
    // FindTouch looks a touch up by its id and gives a null pointer when there is none, whereas
    // GetTouch takes an index from 0 to TouchCount() - 1.
    EXPECT_EQ(Input::FindTouch(1)->phase, TouchPointPhase::Began);
    EXPECT_EQ(Input::FindTouch(2)->position, Vec2(900, 300));

    f.input.Post(InputEvent::TouchMoveTo(2, {880, 320}));
    f.t.Frames(1);
    // A finger without an event in this frame stays in the list as Stationary and keeps its
    // position.
    EXPECT_EQ(Input::FindTouch(1)->phase, TouchPointPhase::Stationary);
    EXPECT_EQ(Input::FindTouch(1)->position, Vec2(100, 100));
    EXPECT_EQ(Input::FindTouch(2)->phase, TouchPointPhase::Moved);
    // The delta is measured from the previous frame, 880 - 900 and 320 - 300, while startPosition
    // stays where the finger came down.
    EXPECT_EQ(Input::FindTouch(2)->deltaPosition, Vec2(-20, 20));
    EXPECT_EQ(Input::FindTouch(2)->startPosition, Vec2(900, 300));

    f.input.Post(InputEvent::TouchEnd(1));
    f.input.Post(InputEvent::TouchCancelled(2));
    f.t.Frames(1);
    ASSERT_EQ(Input::TouchCount(), 2) << "a lifted finger is seen in the frame it lifts";
    EXPECT_EQ(Input::FindTouch(1)->phase, TouchPointPhase::Ended);
    EXPECT_EQ(Input::FindTouch(2)->phase, TouchPointPhase::Cancelled);
    f.t.Frames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::FindTouch(1), nullptr);
}

TEST(Input, AQuickTouchBeginsInOneFrameAndEndsInTheNext) {
    InputFixture f;
    f.input.Post(InputEvent::TouchBegin(3, {10, 10}));
    f.input.Post(InputEvent::TouchMoveTo(3, {12, 10}));
    f.input.Post(InputEvent::TouchEndAt(3, {15, 10}));
    f.t.Frames(1);
    ASSERT_NE(Input::FindTouch(3), nullptr);
    EXPECT_EQ(Input::FindTouch(3)->phase, TouchPointPhase::Began);
    // The move is merged into the frame of the touch's beginning, so the phase is Began but the
    // position is already the moved one. The end has to wait a frame, because a touch shows one
    // phase at a time, and its position waits with it: x is 12 here, not 15.
    EXPECT_EQ(Input::FindTouch(3)->position, Vec2(12, 10));
    f.t.Frames(1);
    EXPECT_EQ(Input::FindTouch(3)->phase, TouchPointPhase::Ended);
    EXPECT_EQ(Input::FindTouch(3)->position, Vec2(15, 10));
}

TEST(Input, TheMouseActsAsTouchZeroOnlyWhenAsked) {
    InputFixture f;
    f.input.Post(InputEvent::MouseMoveTo({40, 60}));
    f.input.Post(InputEvent::MouseButtonChange(MouseButton::Left, true));
    f.t.Frames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
    // The button is released before the setting changes, so that the next press is a new one and
    // can begin a touch.
    f.input.Post(InputEvent::MouseButtonChange(MouseButton::Left, false));
    f.t.Frames(1);

    Input::SetMouseActsAsTouch(true);
    f.input.Post(InputEvent::MouseButtonChange(MouseButton::Left, true));
    f.t.Frames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).id, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPointPhase::Began);
    // The press carries no position of its own. The touch begins where the mouse was last moved
    // to, before the setting was even on.
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(40, 60));
    f.input.Post(InputEvent::MouseMoveTo({70, 60}));
    f.t.Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPointPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(30, 0));
    f.input.Post(InputEvent::MouseButtonChange(MouseButton::Left, false));
    f.t.Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPointPhase::Ended);
    f.input.Post(InputEvent::MouseMoveTo({90, 60}));  // hovering is no touch
    f.t.Frames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST(Input, GetTouchOutOfRangeIsLoggedAndGivesNoTouch) {
    InputFixture f;
    f.t.Frames(1);
    const TouchPoint none = Input::GetTouch(2);
    // An index out of range gives a touch with id -1 and logs one error, so callers can go on
    // without a check for null.
    EXPECT_EQ(none.id, -1);
    EXPECT_EQ(f.t.log().CountAtLeast(LogLevel::Error), 1);
}

TEST(Input, GamepadsConnectPressAndReleaseEverythingWhenUnplugged) {
    InputFixture f;
    std::vector<std::string> journal;
    f.input.padConnected.Subscribe([&](int slot) { journal.push_back("+" + std::to_string(slot)); });
    f.input.padDisconnected.Subscribe([&](int slot) { journal.push_back("-" + std::to_string(slot)); });

    // This is dropped for good, not kept until the pad connects: the button still reads as up
    // after the next event has connected the pad in the same frame.
    f.input.Post(InputEvent::PadButtonChange(1, PadButton::A, true));  // not connected: ignored
    f.input.Post(InputEvent::PadConnect(1, "Test pad"));
    f.t.Frames(1);
    EXPECT_TRUE(Input::IsPadConnected(1));
    EXPECT_FALSE(Input::IsPadConnected(0));
    EXPECT_FALSE(Input::GetPadButton(1, PadButton::A));

    f.input.Post(InputEvent::PadButtonChange(1, PadButton::A, true));
    f.input.Post(InputEvent::PadAxisChange(1, PadAxis::LeftX, -0.5f));
    // Sticks keep their sign, as LeftX does at -0.5, but a trigger's range starts at 0, so -1
    // reads as 0.
    f.input.Post(InputEvent::PadAxisChange(1, PadAxis::RightTrigger, -1.0f));  // triggers do not go below 0
    f.t.Frames(1);
    EXPECT_TRUE(Input::GetPadButtonDown(1, PadButton::A));
    EXPECT_FLOAT_EQ(Input::GetPadAxis(1, PadAxis::LeftX), -0.5f);
    EXPECT_FLOAT_EQ(Input::GetPadAxis(1, PadAxis::RightTrigger), 0.0f);
    f.t.Frames(1);
    EXPECT_TRUE(Input::GetPadButton(1, PadButton::A));
    EXPECT_FALSE(Input::GetPadButtonDown(1, PadButton::A));

    f.input.Post(InputEvent::PadDisconnect(1));
    f.t.Frames(1);
    // Button edges and axes can still be read once the pad is gone. Game code waiting for a
    // release gets it in the frame of the disconnect, and a stick that was held over returns to 0
    // instead of sticking.
    EXPECT_FALSE(Input::IsPadConnected(1));
    EXPECT_TRUE(Input::GetPadButtonUp(1, PadButton::A)) << "what was held is released";
    EXPECT_FALSE(Input::GetPadButton(1, PadButton::A));
    EXPECT_FLOAT_EQ(Input::GetPadAxis(1, PadAxis::LeftX), 0.0f);
    // One signal for each change, with the slot number. The press that was ignored before the pad
    // connected caused none.
    EXPECT_EQ(journal, (std::vector<std::string>{"+1", "-1"}));
}

TEST(Input, AnAccelerometerReadingArrivesInItsFrameAndStaysUntilTheNext) {
    InputFixture f;
    // Wanted without a window: nothing opens, and nothing reads as a sensor.
    f.input.WantAccelerometer(true);
    f.t.Frames(2);
    EXPECT_FALSE(Input::HasAccelerometer());
    EXPECT_EQ(Input::Acceleration(), Vec3(0));

    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Parse("0.05 tilt 0.1 -0.2 9.7\n0.10 tilt 5 0 8\n", script, error)) << error;
    f.input.PlayScript(script);
    f.t.Frames(1);
    EXPECT_FALSE(Input::HasAccelerometer()) << "the first reading is due at 0.05 s";
    f.t.Frames(3);
    // A reading from a script is enough to make an accelerometer count as present. By now the
    // first reading has arrived and the second, due at 0.10 s, has not.
    EXPECT_TRUE(Input::HasAccelerometer());
    EXPECT_EQ(Input::Acceleration(), Vec3(0.1f, -0.2f, 9.7f));
    f.t.Frames(3);
    EXPECT_EQ(Input::Acceleration(), Vec3(5, 0, 8));
    f.t.Frames(5);
    EXPECT_EQ(Input::Acceleration(), Vec3(5, 0, 8)) << "a reading holds until the next one";
    f.input.WantAccelerometer(false);
    // Requests are counted and the count stops at 0, going 1, 0, 0 here. If it fell to -1, the
    // next request would only bring it back to 0 and the sensor would stay unwanted.
    f.input.WantAccelerometer(false);  // one call too many leaves nobody wanting it, not fewer than nobody
    EXPECT_FALSE(f.input.accelerometerWanted());
    f.input.WantAccelerometer(true);
    EXPECT_TRUE(f.input.accelerometerWanted());
}

TEST(Input, AWorldWithoutInputHasNothingPressedAndDefaultsForScreenAndPlatform) {
    test::TestWorld t;
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(Platform::Kind(), Platform::Native());
    // FindSystem only looks a system up, so null shows that none of the reads above created one.
    EXPECT_EQ(t->FindSystem<InputSystem>(), nullptr) << "reading creates nothing";
}

TEST(Screen, SafeAreaIsTheWholeScreenUnlessSetOrPhoneShaped) {
    test::TestWorld t;
    Screen::SetSize(2400, 1080);
    Screen::SetDpi(400);
    EXPECT_EQ(Screen::Width(), 2400);
    EXPECT_EQ(Screen::Height(), 1080);
    EXPECT_FLOAT_EQ(Screen::Dpi(), 400);
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 0, 2400, 1080}));

    Screen::UsePhoneSafeArea(true);
    const ScreenRect phone = Screen::SafeArea();
    // The sides are inset by 108 each, leaving 2400 - 216 = 2184. Vertically there is one inset,
    // at the low y edge: 32 + 1048 reaches the full 1080.
    EXPECT_EQ(phone, (ScreenRect{108, 32, 2184, 1048}));
    EXPECT_LT(phone.width, 2400.0f);
    EXPECT_EQ(phone.xMax(), 2400.0f - 108.0f) << "inset the same on both sides";
    Screen::SetSize(1200, 540);
    // The side inset is the same share of the width as before: 108 of 2400 and 54 of 1200.
    EXPECT_EQ(Screen::SafeArea().width, 1200.0f - 2 * 54.0f) << "the phone shape follows the size";

    // An area set by hand wins over the phone shape, which is still on at this point. Clearing it
    // afterwards turns both off, since the result is the whole screen and not the phone's inset
    // area.
    Screen::SetSafeArea({10, 0, 1100, 540});
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{10, 0, 1100, 540}));
    Screen::ClearSafeArea();
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 0, 1200, 540}));
}

TEST(Platform, IsForcedPerWorldAndNamed) {
    {
        // The inner block ends this world before the next is made, so the forced platform has to
        // go with it.
        test::TestWorld t;
        Platform::Force(PlatformKind::IPhone);
        EXPECT_EQ(Platform::Kind(), PlatformKind::IPhone);
        EXPECT_TRUE(Platform::IsMobile());
    }
    test::TestWorld fresh;
    EXPECT_EQ(Platform::Kind(), Platform::Native()) << "a new world starts native";

    struct Case {
        const char* name;
        std::optional<PlatformKind> kind;
    };
    // Case is ignored, and two names can mean the same platform. An unknown or empty name gives no
    // value instead of falling back to a default.
    const Case cases[] = {{"desktop", PlatformKind::Desktop}, {"Android", PlatformKind::Android},
                          {"iphone", PlatformKind::IPhone},   {"ios", PlatformKind::IPhone},
                          {"windows", std::nullopt},          {"", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(Platform::FromName(c.name), c.kind) << c.name;
    EXPECT_EQ(Platform::Name(PlatformKind::Android), "android");
}

TEST(KeyCodes, NamesMapToTheGamesCodesAndBack) {
    struct Case {
        const char* name;
        int code;
    };
    // Letters and digits use their ASCII codes, letters in lower case: both 'W' and 'w' mean 119.
    // Several names can share a code, such as Return and Enter for 13, or LeftControl and Ctrl for
    // 306.
    const Case cases[] = {{"W", 119},          {"s", 115},           {"D", 100},     {"A", 97},  {"L", 108},
                          {"J", 106},          {"I", 105},           {"K", 107},     {"E", 101}, {"Q", 113},
                          {"V", 118},          {"R", 114},           {"Space", 32},  {"LeftControl", 306},
                          {"leftcontrol", 306}, {"Ctrl", 306},       {"RightControl", 305},
                          {"LeftShift", 304},  {"RightShift", 303},  {"LeftAlt", 308}, {"RightAlt", 307},
                          {"Escape", 27},      {"Return", 13},       {"Enter", 13},  {"Tab", 9}, {"Backspace", 8},
                          {"7", 55},           {"Alpha0", 48},       {"UpArrow", 273}, {"Left", 276},
                          {"F1", 282},         {"F12", 293}};
    for (const Case& c : cases) {
        auto key = KeyCodeFromName(c.name);
        ASSERT_TRUE(key.has_value()) << c.name;
        EXPECT_EQ(static_cast<int>(*key), c.code) << c.name;
        // Keys are compared, not names, because an alias need not come back as it was written:
        // Enter and Return are one key with one canonical name.
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(*key)), key) << "the canonical name of " << c.name << " reads back";
    }
    // A name has to match as a whole. 'Alpha' without its digit, a doubled letter and a function
    // key past the known ones are all refused.
    for (const char* bad : {"Foo", "", "F13", "Alpha", "WW"}) EXPECT_FALSE(KeyCodeFromName(bad).has_value()) << bad;
}

}  // namespace
}  // namespace sf
