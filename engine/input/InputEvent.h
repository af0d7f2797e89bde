// One change reported by an input device: the single path by which keyboards, mice, touch
// screens, gamepads and input scripts reach the InputSystem. Positions are pixels with the
// origin bottom-left (see TouchPoint.h), except in scripts, which hold screen fractions until
// they are played.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"

namespace sf {

enum class MouseButton : int { Left, Right, Middle, Count };

struct InputEvent {
    enum class Kind {
        Key,              // code = KeyCode, down
        MouseButton,      // code = MouseButton, down
        MouseMove,        // position
        TouchDown,        // code = touch id, position
        TouchMove,        // code = touch id, position
        TouchUp,          // code = touch id, position when hasPosition
        TouchCancel,      // code = touch id
        PadConnected,     // pad, name
        PadDisconnected,  // pad
        PadButton,        // pad, code = PadButton, down
        PadAxis,          // pad, code = PadAxis, value
        Text,             // name = the characters typed, UTF-8
        Focus,            // down = the game has the focus again; false: it lost it (window, background)
        Accelerometer,    // acceleration, m/s² in the device's axes (see InputSystem::acceleration)
    };

    Kind kind = Kind::Key;
    int code = 0;
    int pad = 0;
    bool down = false;
    bool hasPosition = false;
    Vec2 position{0};
    float value = 0;
    Vec3 acceleration{0};
    std::string name;

    static InputEvent KeyChange(KeyCode key, bool down);
    static InputEvent MouseButtonChange(MouseButton button, bool down);
    static InputEvent MouseMoveTo(Vec2 position);
    static InputEvent TouchBegin(int id, Vec2 position);
    static InputEvent TouchMoveTo(int id, Vec2 position);
    static InputEvent TouchEnd(int id);
    static InputEvent TouchEndAt(int id, Vec2 position);
    static InputEvent TouchCancelled(int id);
    static InputEvent PadConnect(int pad, std::string name);
    static InputEvent PadDisconnect(int pad);
    static InputEvent PadButtonChange(int pad, PadButton button, bool down);
    static InputEvent PadAxisChange(int pad, PadAxis axis, float value);
    static InputEvent TextTyped(std::string text);
    static InputEvent FocusChange(bool focused);
    static InputEvent AccelerometerReading(Vec3 acceleration);
};

const char* MouseButtonName(MouseButton button);

}  // namespace sf
