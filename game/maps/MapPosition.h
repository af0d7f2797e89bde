// Where on screen a map sits, and the layout the radar and the satellite map share: a square
// of `mapSize` times the root panel's smaller side, in a corner (or the centre), moved by an
// offset (the safe area's inset on phones).
#pragma once

#include "engine/core/Math.h"

namespace sf {
class UiRect;
}

namespace game {

enum class MapPosition { TopLeft = 0, TopRight = 1, Center = 2, BottomLeft = 3, BottomRight = 4 };

// Anchors and sizes `background`; returns the square's side (0 without the panels).
float LayOutMapSquare(sf::UiRect* rootPanel, sf::UiRect* background, float mapSize, MapPosition position,
                      sf::Vec2 offset);

}  // namespace game
