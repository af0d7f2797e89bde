// One keyboard axis: a key that pushes the value toward +1, one toward -1, and whether each
// is held as far as the keyboard source has seen their down and up edges. A gamepad button
// may push each way as well as its key.
#pragma once

#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"

namespace game {

struct HardwareAxis {
    sf::KeyCode positiveButton = sf::KeyCode::None;
    sf::KeyCode negativeButton = sf::KeyCode::None;
    bool positiveButtonIsDown = false;
    bool negativeButtonIsDown = false;
    sf::PadButton positivePad = sf::PadButton::Count;  // Count: no button
    sf::PadButton negativePad = sf::PadButton::Count;

    HardwareAxis() = default;
    HardwareAxis(sf::KeyCode positive, sf::KeyCode negative) : positiveButton(positive), negativeButton(negative) {}
};

}  // namespace game
