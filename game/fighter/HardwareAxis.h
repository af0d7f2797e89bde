// One keyboard axis: a key that pushes the value toward +1, one toward -1, and whether each
// is held as far as the keyboard source has seen their down and up edges.
#pragma once

#include "engine/input/KeyCode.h"

namespace game {

struct HardwareAxis {
    sf::KeyCode positiveButton = sf::KeyCode::None;
    sf::KeyCode negativeButton = sf::KeyCode::None;
    bool positiveButtonIsDown = false;
    bool negativeButtonIsDown = false;

    HardwareAxis() = default;
    HardwareAxis(sf::KeyCode positive, sf::KeyCode negative) : positiveButton(positive), negativeButton(negative) {}
};

}  // namespace game
