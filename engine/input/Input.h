// What game code reads: keys, the mouse, touches and gamepads of the current world, as they
// stand this frame. Screen positions are pixels with the origin bottom-left (see TouchPoint.h).
//
//   if (Input::GetKeyDown(MissileButton)) LaunchMissileEvent.Invoke();
//   for (const TouchPoint& t : Input::Touches()) { ... t.id, t.position, t.phase ... }
#pragma once

#include <string>
#include <vector>

#include "engine/input/Gamepad.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/TouchPoint.h"

namespace sf {

class Input {
public:
    // Held now / went down this frame / went up this frame.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool AnyKey();
    static bool AnyKeyDown();
    // The characters typed this frame (UTF-8), for text fields.
    static const std::string& TypedText();

    static Vec2 MousePosition();
    static Vec2 MouseDelta();
    static bool GetMouseButton(MouseButton button);
    static bool GetMouseButtonDown(MouseButton button);
    static bool GetMouseButtonUp(MouseButton button);

    // Fingers down, and those lifted this frame (phase Ended or Cancelled).
    static const std::vector<TouchPoint>& Touches();
    static int TouchCount();
    // The index-th touch of Touches(); an index out of range is logged and gives a touch
    // with id -1.
    static TouchPoint GetTouch(int index);
    // The touch with this id, or null.
    static const TouchPoint* FindTouch(int id);
    // The left mouse button as touch 0: for touch controls on a desktop.
    static bool MouseActsAsTouch();
    static void SetMouseActsAsTouch(bool on);

    static bool IsPadConnected(int pad);
    static bool GetPadButton(int pad, PadButton button);
    static bool GetPadButtonDown(int pad, PadButton button);
    static bool GetPadButtonUp(int pad, PadButton button);
    static float GetPadAxis(int pad, PadAxis axis);

    // The accelerometer's reading in m/s², device axes (see InputSystem::acceleration); false
    // while the device has given none.
    static bool HasAccelerometer();
    static Vec3 Acceleration();
};

}  // namespace sf
