// The on-screen controls of the player's aircraft: a thrust-and-rudder stick on the left, a
// pitch-and-roll stick on the right with a pad beside it, and the gun, missile, target,
// missile-type, view and map buttons. Laid out inside the screen's safe area.
#pragma once

#include "engine/core/World.h"

namespace game {
class FighterMobileInputSystem;
}

namespace content {

// Builds the panel on its own canvas and hands its controls to `source`.
void BuildTouchPanel(sf::World& world, game::FighterMobileInputSystem& source);

}  // namespace content
