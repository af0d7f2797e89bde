/*
 * Checks how raw SDL events turn into the game's input state. Most tests build an SDL_Event by
 * hand and give it to HandleSdlEvent, then step the world a frame before asking Input what the
 * player did, since key, button, touch and text state is read per frame. Screen size and display
 * orientation are read back with no frame between. The controller test instead attaches a virtual
 * device and drains SDL's own queue, so its add and remove events come from SDL itself.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include <cstdio>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "support/TestWorld.h"

namespace sf {
namespace {

SDL_Event KeyEvent(SDL_Keycode sym, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    return e;
}

SDL_Event MouseButtonEvent(Uint8 button, bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotionEvent(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// x and y are fractions of the window from 0 to 1 with y growing downwards, as SDL reports
// touches, not pixels. The default device only has to differ from SDL_MOUSE_TOUCHID, so that the
// finger counts as a real one.
SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

struct SdlFixture {
    test::TestWorld t;
    // Bound to a system owned by t, so t must stay declared above it: members are initialised in
    // declaration order.
    InputSystem& input = t->System<InputSystem>();
    // The expected pixel positions below are worked out from this 1000 by 500 screen.
    SdlFixture() { Screen::SetSize(1000, 500); }
    void Send(const SDL_Event& e) { HandleSdlEvent(e); }
};

TEST(SdlInput, KeysMapToTheGamesKeyCodes) {
    // Two SDL keys may share one game key, as both Enter keys do, so the table is a list of pairs
    // and not a map by KeyCode.
    struct Case {
        SDL_Keycode sym;
        KeyCode key;
    };
    const Case cases[] = {
        {SDLK_w, KeyCode::W},          {SDLK_s, KeyCode::S},          {SDLK_a, KeyCode::A},
        {SDLK_d, KeyCode::D},          {SDLK_i, KeyCode::I},          {SDLK_k, KeyCode::K},
        {SDLK_j, KeyCode::J},          {SDLK_l, KeyCode::L},          {SDLK_e, KeyCode::E},
        {SDLK_q, KeyCode::Q},          {SDLK_v, KeyCode::V},          {SDLK_r, KeyCode::R},
        {SDLK_SPACE, KeyCode::Space},  {SDLK_LCTRL, KeyCode::LeftControl}, {SDLK_RCTRL, KeyCode::RightControl},
        {SDLK_LSHIFT, KeyCode::LeftShift}, {SDLK_RALT, KeyCode::RightAlt}, {SDLK_5, KeyCode::Alpha5},
        {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_RETURN, KeyCode::Return}, {SDLK_KP_ENTER, KeyCode::Return},
        {SDLK_TAB, KeyCode::Tab},      {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_UP, KeyCode::UpArrow},
        {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_F1, KeyCode::F1},      {SDLK_F12, KeyCode::F12},
        {SDLK_AC_BACK, KeyCode::Escape},  // a phone's back button
    };
    SdlFixture f;
    for (const Case& c : cases) {
        // Press and release go into separate frames so that each edge can be seen by itself. The
        // release also frees the key before a later row that uses the same KeyCode, such as the
        // keypad Enter after Return.
        f.Send(KeyEvent(c.sym, true));
        f.t.Frames(1);
        EXPECT_TRUE(Input::GetKeyDown(c.key)) << SDL_GetKeyName(c.sym);
        f.Send(KeyEvent(c.sym, false));
        f.t.Frames(1);
        EXPECT_TRUE(Input::GetKeyUp(c.key)) << SDL_GetKeyName(c.sym);
    }
    f.Send(KeyEvent(SDLK_CAPSLOCK, true));  // a key the game has no code for
    f.t.Frames(1);
    // This also shows that each key pressed in the loop was let go, because one still held would
    // count here.
    EXPECT_FALSE(Input::AnyKey());
}

TEST(SdlInput, AutoRepeatIsNotAPress) {
    SdlFixture f;
    f.Send(KeyEvent(SDLK_SPACE, true));
    f.t.Frames(1);
    // The real press was used up by the frame before, so a GetKeyDown in this frame could come
    // only from the repeat. The key itself must still read as held.
    f.Send(KeyEvent(SDLK_SPACE, true, /*repeat=*/true));
    f.t.Frames(1);
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
}

TEST(SdlInput, MouseWindowCoordinatesBecomePixelsFromTheBottomLeft) {
    SdlFixture f;
    // SDL counts rows from the top and the game from the bottom, so y becomes height - 1 - y: 500
    // - 1 - 0 = 499 here, and 500 - 1 - 499 = 0 for the click below.
    f.Send(MouseMotionEvent(0, 0));
    f.t.Frames(1);
    EXPECT_EQ(Input::MousePosition(), Vec2(0, 499)) << "the top row is the highest";
    f.Send(MouseButtonEvent(SDL_BUTTON_LEFT, true, 250, 499));
    f.t.Frames(1);
    EXPECT_EQ(Input::MousePosition(), Vec2(250, 0));
    EXPECT_TRUE(Input::GetMouseButtonDown(MouseButton::Left));
    // One button goes up and another goes down within the same frame, and neither edge may hide
    // the other.
    f.Send(MouseButtonEvent(SDL_BUTTON_LEFT, false, 250, 499));
    f.Send(MouseButtonEvent(SDL_BUTTON_MIDDLE, true, 250, 499));
    f.t.Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(MouseButton::Left));
    EXPECT_TRUE(Input::GetMouseButtonDown(MouseButton::Middle));
}

TEST(SdlInput, FingersBecomeTouchesInPixelsWithSmallIds) {
    SdlFixture f;
    // SDL's finger ids can be any number, while touches take the lowest free id: 9001 becomes 0
    // and 42 becomes 1. Positions scale by the whole screen, x = 0.25 * 1000 = 250 and y = (1 - 0)
    // * 500 = 500, without the one-pixel step the mouse has.
    f.Send(FingerEvent(SDL_FINGERDOWN, 9001, 0.25f, 0.0f));
    f.Send(FingerEvent(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
    f.t.Frames(1);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::FindTouch(0)->position, Vec2(250, 500)) << "SDL's top edge is our top";
    EXPECT_EQ(Input::FindTouch(1)->position, Vec2(500, 250));

    // Finger 42 keeps id 1 while it moves, to (0.6 * 1000, (1 - 0.75) * 500) = (600, 125).
    f.Send(FingerEvent(SDL_FINGERMOTION, 42, 0.6f, 0.75f));
    f.Send(FingerEvent(SDL_FINGERUP, 9001, 0.25f, 0.0f));
    f.t.Frames(1);
    // A lifted touch can still be found during the frame it ends in, which is how game code gets
    // to see the Ended phase.
    EXPECT_EQ(Input::FindTouch(0)->phase, TouchPointPhase::Ended);
    EXPECT_EQ(Input::FindTouch(1)->phase, TouchPointPhase::Moved);
    EXPECT_EQ(Input::FindTouch(1)->position, Vec2(600, 125));

    f.Send(FingerEvent(SDL_FINGERDOWN, 77, 0.1f, 0.1f));  // the freed id comes back
    f.t.Frames(1);
    // startPosition proves that this is a new touch and not the old one resumed: (1 - 0.1) * 500 =
    // 450. The count is 2 because finger 42 is still down.
    EXPECT_EQ(Input::FindTouch(0)->startPosition, Vec2(100, 450));
    EXPECT_EQ(Input::TouchCount(), 2);
}

TEST(SdlInput, WhileTheMouseIsTouchZeroNothingSdlMadeUpCountsTwice) {
    SdlFixture f;
    Input::SetMouseActsAsTouch(true);
    f.Send(MouseButtonEvent(SDL_BUTTON_LEFT, true, 100, 100));
    // As a finger this would land on (100, 400), while the mouse press gives (100, 399). That one
    // pixel tells the check below which of the two events became touch 0.
    f.Send(FingerEvent(SDL_FINGERDOWN, 0, 0.1f, 0.2f, SDL_MOUSE_TOUCHID));   // SDL's copy of the mouse
    f.Send(FingerEvent(SDL_FINGERDOWN, 5, 0.9f, 0.5f));                      // a real finger
    // SDL_TOUCH_MOUSEID marks mouse events that SDL derives from a finger. If this one were taken
    // for the real mouse, touch 0 would be pulled over to the finger's place.
    f.Send(MouseButtonEvent(SDL_BUTTON_LEFT, true, 900, 250, SDL_TOUCH_MOUSEID));  // SDL's mouse of it
    f.t.Frames(1);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::FindTouch(0)->position, Vec2(100, 399)) << "touch 0 is the mouse";
    ASSERT_NE(Input::FindTouch(1), nullptr) << "the finger takes the next id";
    EXPECT_EQ(Input::FindTouch(1)->position, Vec2(900, 250));
}

TEST(SdlInput, TypedTextLastsItsFrame) {
    SdlFixture f;
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The text is UTF-8 and holds a two-byte character, so the bytes must come through unchanged.
    // The size bound keeps the copy inside SDL's fixed array.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "h\xc3\xa9");
    f.Send(e);
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "llo");
    // Both pieces arrive before one frame and must be joined in the order they were sent.
    f.Send(e);
    f.t.Frames(1);
    EXPECT_EQ(Input::TypedText(), "h\xc3\xa9llo");
    f.t.Frames(1);
    EXPECT_EQ(Input::TypedText(), "");
}

TEST(SdlInput, HighDensityWindowsScaleMouseAndSizeToPixels) {
    SdlFixture f;
    Screen::SetPixelsPerPoint(2);
    // The order matters: the move is sent while the screen is still 500 high, so y is 500 - 1 - 0
    // = 499. Converted after the resize to 720 it would be 719. x is 100 points * 2 = 200 pixels.
    f.Send(MouseMotionEvent(100, 0));
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // Window sizes come in points too: 640 * 2 = 1280 and 360 * 2 = 720.
    e.window.data1 = 640;
    e.window.data2 = 360;
    f.Send(e);
    f.t.Frames(1);
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(Screen::Height(), 720);
    EXPECT_EQ(Input::MousePosition(), Vec2(200, 499)) << "converted with the size the screen had then";
}

TEST(SdlInput, WindowSizeChangesResizeTheScreen) {
    SdlFixture f;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 800;
    e.window.data2 = 450;
    // No frame is stepped before the checks, so the new size has to be in force as soon as the
    // event is handled.
    f.Send(e);
    EXPECT_EQ(Screen::Width(), 800);
    EXPECT_EQ(Screen::Height(), 450);
}

TEST(SdlInput, TheWindowOrTheAppGoingToTheBackIsAFocusLossSeenOnce) {
    SdlFixture f;
    std::vector<bool> changes;
    // Records each notification in order, so a repeated loss would show up as an extra entry in
    // the final comparison.
    f.input.focusChanged.Subscribe([&](bool focused) { changes.push_back(focused); });
    auto window = [](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        return e;
    };
    auto app = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    f.Send(window(SDL_WINDOWEVENT_FOCUS_LOST));
    f.Send(window(SDL_WINDOWEVENT_MINIMIZED));  // the same loss, told twice
    f.t.Frames(1);
    EXPECT_FALSE(f.input.hasFocus());
    f.Send(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    f.t.Frames(1);
    EXPECT_TRUE(f.input.hasFocus());
    // On phones the app events carry the news, and they must drive the same focus state as the
    // window events do.
    f.Send(app(SDL_APP_WILLENTERBACKGROUND));
    f.t.Frames(1);
    EXPECT_FALSE(f.input.hasFocus());
    f.Send(app(SDL_APP_DIDENTERFOREGROUND));
    f.t.Frames(1);
    EXPECT_EQ(changes, (std::vector<bool>{false, true, false, true}));
}

TEST(SdlInput, TheDisplayTurningRoundIsFollowedAndNoSensorOpenedGivesNoReading) {
    SdlFixture f;
    auto turned = [](Uint32 orientation) {
        SDL_Event e{};
        e.type = SDL_DISPLAYEVENT;
        e.display.event = SDL_DISPLAYEVENT_ORIENTATION;
        e.display.data1 = static_cast<Sint32>(orientation);
        return e;
    };
    // The flag is read straight after the event, with no frame in between, and has to go back when
    // the display turns round again.
    f.Send(turned(SDL_ORIENTATION_LANDSCAPE_FLIPPED));
    EXPECT_TRUE(f.input.screen().landscapeFlipped);
    f.Send(turned(SDL_ORIENTATION_LANDSCAPE));
    EXPECT_FALSE(f.input.screen().landscapeFlipped);

    // Readings of a sensor the game did not open (a pad's, another app's) are not the phone's.
    SDL_Event sensor{};
    sensor.type = SDL_SENSORUPDATE;
    sensor.sensor.which = 3;
    // A non-zero value, so that this is a genuine reading which has to be turned away because of
    // its source.
    sensor.sensor.data[2] = 9.8f;
    f.input.WantAccelerometer(true);  // no window: nothing opens
    f.Send(sensor);
    f.t.Frames(2);
    EXPECT_FALSE(f.input.hasAccelerometer());
    f.input.WantAccelerometer(false);
}

// A virtual game controller plugged in and out through SDL itself: the hot-plug path a
// real pad takes, without a device.
class VirtualPad {
public:
    // The device is attached only once the subsystem has started, and ok needs both steps to
    // succeed. Attaching does not tell the game anything yet: the event waits in SDL's queue until
    // Pump.
    VirtualPad() {
        ok = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (ok) index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                  SDL_CONTROLLER_BUTTON_MAX, 0);
        ok = ok && index >= 0;
    }
    // The pump comes after the detach and before the subsystem quits, so the removal is handed on
    // rather than left in the queue for a later test. After Unplug both conditions are false and
    // only the pump and the quit remain.
    ~VirtualPad() {
        if (joystick) SDL_JoystickClose(joystick);
        if (index >= 0 && SDL_JoystickIsVirtual(index)) SDL_JoystickDetachVirtual(index);
        Pump();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // Our own handle on the device, to drive its buttons and axes.
    void Hold() { joystick = SDL_JoystickOpen(index); }
    // Clearing joystick and index keeps the destructor from closing or detaching the same device a
    // second time.
    void Unplug() {
        if (joystick) SDL_JoystickClose(joystick);
        joystick = nullptr;
        SDL_JoystickDetachVirtual(index);
        index = -1;
    }
    // Hands SDL's queued events to the game as the window's pump does.
    static int Pump() {
        // The update comes first because it turns the state set on a virtual device into events;
        // the loop then empties the queue.
        SDL_JoystickUpdate();
        SDL_PumpEvents();
        SDL_Event e;
        int n = 0;
        while (SDL_PollEvent(&e)) {
            HandleSdlEvent(e);
            ++n;
        }
        return n;
    }

    bool ok = false;
    // SDL's device index, as used for opening and detaching, or -1 when nothing is attached.
    int index = -1;
    // Null until Hold is called. Setting virtual buttons and axes needs this open handle.
    SDL_Joystick* joystick = nullptr;
};

TEST(SdlInput, GameControllersHotPlugIntoPadSlots) {
    SdlFixture f;
    VirtualPad pad;
    ASSERT_TRUE(pad.ok) << SDL_GetError();
    int connected = 0, disconnected = 0;
    f.input.padConnected.Subscribe([&](int) { ++connected; });
    f.input.padDisconnected.Subscribe([&](int) { ++disconnected; });

    VirtualPad::Pump();
    f.t.Frames(1);
    ASSERT_TRUE(Input::IsPadConnected(0));
    EXPECT_EQ(connected, 1);
    EXPECT_FALSE(f.input.pad(0).name.empty());

    pad.Hold();
    SDL_JoystickSetVirtualButton(pad.joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    // SDL's vertical axis is negative upwards and the game's is positive, so -32767 must read as
    // 1.0.
    SDL_JoystickSetVirtualAxis(pad.joystick, SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed up
    SDL_JoystickSetVirtualAxis(pad.joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    VirtualPad::Pump();
    f.t.Frames(1);
    EXPECT_TRUE(Input::GetPadButtonDown(0, PadButton::A));
    EXPECT_FLOAT_EQ(Input::GetPadAxis(0, PadAxis::LeftY), 1.0f) << "up is positive";
    EXPECT_FLOAT_EQ(Input::GetPadAxis(0, PadAxis::RightTrigger), 1.0f);

    // Button A is still down here and no release is sent, so losing the pad has to clear its
    // buttons.
    pad.Unplug();
    VirtualPad::Pump();
    f.t.Frames(1);
    EXPECT_FALSE(Input::IsPadConnected(0));
    EXPECT_FALSE(Input::GetPadButton(0, PadButton::A));
    EXPECT_EQ(disconnected, 1);
}

TEST(SdlInput, AControllerEventWithoutTheSubsystemIsLoggedNotFatal) {
    SdlFixture f;
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEADDED;
    // For an added device this is a device index, while in the button event below it is an
    // instance id. Neither refers to an opened pad here.
    e.cdevice.which = 3;
    f.Send(e);
    e.type = SDL_CONTROLLERBUTTONDOWN;  // from a pad never opened
    e.cbutton.which = 3;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    f.Send(e);
    f.t.Frames(1);
    EXPECT_FALSE(Input::IsPadConnected(0));
    // Exactly one: the button event must not log the same warning again.
    EXPECT_EQ(f.t.log().Count(LogLevel::Warning,
                              "A gamepad was plugged in, but SDL's game-controller subsystem is not started"),
              1);
}

}  // namespace
}  // namespace sf
