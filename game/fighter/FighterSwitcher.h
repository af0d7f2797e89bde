// An empty marker on the player's aircraft; it has no settings and does nothing itself.
#pragma once

#include "engine/core/Component.h"

namespace game {

class FighterSwitcher : public sf::Component {};

}  // namespace game
