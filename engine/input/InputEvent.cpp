/*
 * Builds the input events, one factory for each kind of change. A factory starts from a default
 * InputEvent, sets its kind and fills in just the fields that kind uses. Fields are shared between
 * kinds: code holds a key, a button, an axis or a touch id, so a consumer must look at kind before
 * reading the rest.
 */
#include "engine/input/InputEvent.h"

#include <utility>


namespace sf {

InputEvent InputEvent::KeyChange(KeyCode key, bool down) {
    InputEvent e;
    e.kind = Kind::Key;
    e.code = static_cast<int>(key);
    e.down = down;
    return e;
}

InputEvent InputEvent::MouseButtonChange(MouseButton button, bool down) {
    InputEvent e;
    e.kind = Kind::MouseButton;
    e.code = static_cast<int>(button);
    e.down = down;
    return e;
}

// hasPosition marks position as meaningful, so that a real (0, 0) can be told from an event that
// carries none.
InputEvent InputEvent::MouseMoveTo(Vec2 position) {
    InputEvent e;
    e.kind = Kind::MouseMove;
    e.position = position;
    e.hasPosition = true;
    return e;
}

InputEvent InputEvent::TouchBegin(int id, Vec2 position) {
    InputEvent e;
    e.kind = Kind::TouchDown;
    e.code = id;
    e.position = position;
    e.hasPosition = true;
    return e;
}

InputEvent InputEvent::TouchMoveTo(int id, Vec2 position) {
    // Borrows the id and position setup from TouchBegin; the kind must then be replaced, or the
    // move would count as a new touch.
    InputEvent e = TouchBegin(id, position);
    e.kind = Kind::TouchMove;
    return e;
}

// Leaves position and hasPosition at their defaults, for a lift reported without a place;
// TouchEndAt carries one.
InputEvent InputEvent::TouchEnd(int id) {
    InputEvent e;
    e.kind = Kind::TouchUp;
    e.code = id;
    return e;
}

InputEvent InputEvent::TouchEndAt(int id, Vec2 position) {
    InputEvent e = TouchBegin(id, position);
    e.kind = Kind::TouchUp;
    return e;
}

InputEvent InputEvent::TouchCancelled(int id) {
    InputEvent e;
    e.kind = Kind::TouchCancel;
    e.code = id;
    return e;
}

// The name is taken by value and moved into the event, so a temporary string passed in is not
// copied again.
InputEvent InputEvent::PadConnect(int pad, std::string name) {
    InputEvent e;
    e.kind = Kind::PadConnected;
    e.pad = pad;
    e.name = std::move(name);
    return e;
}

InputEvent InputEvent::PadDisconnect(int pad) {
    InputEvent e;
    e.kind = Kind::PadDisconnected;
    e.pad = pad;
    return e;
}

InputEvent InputEvent::PadButtonChange(int pad, PadButton button, bool down) {
    InputEvent e;
    e.kind = Kind::PadButton;
    e.pad = pad;
    e.code = static_cast<int>(button);
    e.down = down;
    return e;
}

// The value is stored as given, with no clamping to the axis's range here.
InputEvent InputEvent::PadAxisChange(int pad, PadAxis axis, float value) {
    InputEvent e;
    e.kind = Kind::PadAxis;
    e.pad = pad;
    e.code = static_cast<int>(axis);
    e.value = value;
    return e;
}

InputEvent InputEvent::TextTyped(std::string text) {
    InputEvent e;
    e.kind = Kind::Text;
    // Typed text travels in name, the same field that holds a pad's name in PadConnect.
    e.name = std::move(text);
    return e;
}

const char* MouseButtonName(MouseButton button) {
    switch (button) {
        case MouseButton::Left: return "left";
        case MouseButton::Right: return "right";
        case MouseButton::Middle: return "middle";
        // Count is no real button, so it leaves the switch and shares "none" with values outside
        // the enum.
        case MouseButton::Count: break;
    }
    return "none";
}

InputEvent InputEvent::FocusChange(bool focused) {
    InputEvent e;
    e.kind = Kind::Focus;
    // For focus events down means focused: true when focus is gained, false when it is lost.
    e.down = focused;
    return e;
}

InputEvent InputEvent::AccelerometerReading(Vec3 acceleration) {
    InputEvent e;
    e.kind = Kind::Accelerometer;
    e.acceleration = acceleration;
    return e;
}

}  // namespace sf
