// A marker's look: the sprite and the colour it is drawn in.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace game {

struct UISpriteItem {
    sf::SpritePtr sprite;
    sf::Color color{1, 1, 1, 1};
};

}  // namespace game
