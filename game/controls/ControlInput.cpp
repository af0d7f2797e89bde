/*
 * Turns key and pad state into answers about actions. Each call for an action looks up its active
 * key and button in ControlBindings::Active(), so a saved rebinding counts from the next query,
 * and hands them to the overload that asks the engine.
 */
#include "game/controls/ControlInput.h"

#include "engine/input/Input.h"
#include "game/controls/ControlBindings.h"

namespace game {
namespace {

// Stops at the first connected pad that says yes. kNoPadButton is PadButton::Count, not a real
// button, so it is turned away before any pad is asked.
template <class Test>
bool AnyPad(sf::PadButton button, Test test) {
    if (button == kNoPadButton) return false;
    for (int pad = 0; pad < sf::kMaxGamepads; ++pad) {
        if (sf::Input::IsPadConnected(pad) && test(pad, button)) return true;
    }
    return false;
}

}  // namespace

// KeyCode::None is never asked of the engine; the pads are polled only when the key says no.
bool ControlInput::Held(sf::KeyCode key, sf::PadButton button) {
    return (key != sf::KeyCode::None && sf::Input::GetKey(key)) || AnyPad(button, sf::Input::GetPadButton);
}

bool ControlInput::Pressed(sf::KeyCode key, sf::PadButton button) {
    return (key != sf::KeyCode::None && sf::Input::GetKeyDown(key)) || AnyPad(button, sf::Input::GetPadButtonDown);
}

bool ControlInput::Released(sf::KeyCode key, sf::PadButton button) {
    return (key != sf::KeyCode::None && sf::Input::GetKeyUp(key)) || AnyPad(button, sf::Input::GetPadButtonUp);
}

bool ControlInput::Held(ControlAction action) {
    const ControlBindings& b = ControlBindings::Active();
    return Held(b.ActiveKey(action), b.ActivePad(action));
}

bool ControlInput::Pressed(ControlAction action) {
    const ControlBindings& b = ControlBindings::Active();
    return Pressed(b.ActiveKey(action), b.ActivePad(action));
}

bool ControlInput::Released(ControlAction action) {
    const ControlBindings& b = ControlBindings::Active();
    return Released(b.ActiveKey(action), b.ActivePad(action));
}

}  // namespace game
