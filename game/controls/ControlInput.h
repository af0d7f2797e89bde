// Reads the player's actions through the bindings the game plays with: an action is held
// while its key or its button on any connected pad is held, and goes down or up with either.
// A key or button that a later binding took from it does not count for it.
#pragma once

#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"
#include "game/controls/ControlAction.h"

namespace game {

class ControlInput {
public:
    static bool Held(ControlAction action);
    static bool Pressed(ControlAction action);   // went down this frame
    static bool Released(ControlAction action);  // went up this frame

    // The same for one key and one pad button, the way the keyboard source holds them.
    static bool Held(sf::KeyCode key, sf::PadButton button);
    static bool Pressed(sf::KeyCode key, sf::PadButton button);
    static bool Released(sf::KeyCode key, sf::PadButton button);
};

}  // namespace game
