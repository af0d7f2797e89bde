// Loads a scene by its place in the game's scene list (the optional scenes have no button
// of their own).
#pragma once

#include "engine/core/Component.h"

namespace game {

class LoadLevel : public sf::Component {
public:
    void LoadLevelNumber(int index);
};

}  // namespace game
