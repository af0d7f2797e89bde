/*
 * Answers the static input queries by forwarding each to the current world's InputSystem. Readers
 * look the system up afresh on every call through one helper, so they follow a change of world and
 * hold no state of their own. Without a world or system they fall back to false, zero, null or an
 * empty container. The single setter takes a different route to the system than the readers do.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace sf {
namespace {

// Reading never creates the system: a world without input has nothing pressed. (Creating a
// system while the world walks its systems would upset that walk.)
const InputSystem* Reader() {
    World* world = World::Current();
    return world ? world->FindSystem<InputSystem>() : nullptr;
}

// Touches() and TypedText() return references, so their empty answers need objects that outlive
// the call.
const std::vector<TouchPoint> kNoTouches;
const std::string kNoText;

}  // namespace

bool Input::GetKey(KeyCode key) { auto* s = Reader(); return s && s->GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { auto* s = Reader(); return s && s->GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { auto* s = Reader(); return s && s->GetKeyUp(key); }
bool Input::AnyKey() { auto* s = Reader(); return s && s->anyKey(); }
bool Input::AnyKeyDown() { auto* s = Reader(); return s && s->anyKeyDown(); }
const std::string& Input::TypedText() { auto* s = Reader(); return s ? s->typedText() : kNoText; }

// With no system this is (0, 0), which is also a real position: the bottom-left corner.
Vec2 Input::MousePosition() { auto* s = Reader(); return s ? s->mousePosition() : Vec2(0); }
Vec2 Input::MouseDelta() { auto* s = Reader(); return s ? s->mouseDelta() : Vec2(0); }
bool Input::GetMouseButton(MouseButton b) { auto* s = Reader(); return s && s->GetMouseButton(b); }
bool Input::GetMouseButtonDown(MouseButton b) { auto* s = Reader(); return s && s->GetMouseButtonDown(b); }
bool Input::GetMouseButtonUp(MouseButton b) { auto* s = Reader(); return s && s->GetMouseButtonUp(b); }

const std::vector<TouchPoint>& Input::Touches() { auto* s = Reader(); return s ? s->touches() : kNoTouches; }
int Input::TouchCount() { return static_cast<int>(Touches().size()); }

// Returns a copy, so the caller's touch does not change with the list. Valid indices run from 0 to
// TouchCount() - 1: with two touches, index 2 is logged and yields a default TouchPoint.
TouchPoint Input::GetTouch(int index) {
    const auto& touches = Touches();
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Error("Input::GetTouch({0}) asked for a touch that does not exist: there are {1} touches", index,
                   touches.size());
        return TouchPoint{};
    }
    return touches[static_cast<std::size_t>(index)];
}

// Null means either that no touch has this id or that there is no input system; callers must check
// before using it.
const TouchPoint* Input::FindTouch(int id) { auto* s = Reader(); return s ? s->FindTouch(id) : nullptr; }

bool Input::MouseActsAsTouch() { auto* s = Reader(); return s && s->mouseActsAsTouch(); }
// Writes through System rather than Reader(), and without a current world the setting is dropped.
void Input::SetMouseActsAsTouch(bool on) {
    if (World* world = World::Current()) world->System<InputSystem>().SetMouseActsAsTouch(on);
}

bool Input::IsPadConnected(int pad) { auto* s = Reader(); return s && s->pad(pad).connected; }
bool Input::GetPadButton(int pad, PadButton b) { auto* s = Reader(); return s && s->GetPadButton(pad, b); }
bool Input::GetPadButtonDown(int pad, PadButton b) { auto* s = Reader(); return s && s->GetPadButtonDown(pad, b); }
bool Input::GetPadButtonUp(int pad, PadButton b) { auto* s = Reader(); return s && s->GetPadButtonUp(pad, b); }
// Zero is a centred stick as well as a released trigger, so a missing system reads as an untouched
// pad.
float Input::GetPadAxis(int pad, PadAxis axis) { auto* s = Reader(); return s ? s->GetPadAxis(pad, axis) : 0.0f; }

bool Input::HasAccelerometer() { auto* s = Reader(); return s && s->hasAccelerometer(); }
// A zero vector alone does not tell a missing system from a reading; HasAccelerometer() does.
Vec3 Input::Acceleration() { auto* s = Reader(); return s ? s->acceleration() : Vec3(0); }

}  // namespace sf
