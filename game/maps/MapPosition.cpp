/*
 * Turns the chosen corner into an anchor point and pushes the square's centre inward from it by
 * half a side, so that the square's edges meet the corner when the offset is zero.
 */
#include "game/maps/MapPosition.h"

#include <algorithm>

#include "engine/ui/UiRect.h"

namespace game {

float LayOutMapSquare(sf::UiRect* rootPanel, sf::UiRect* background, float mapSize, MapPosition position,
                      sf::Vec2 offset) {
    if (!rootPanel || !background) return 0;
    const sf::Vec2 size = rootPanel->size();
    // On a 1920 by 1080 root with mapSize 0.35 the side is 378, and TopRight with no offset
    // centres the square at (-189, -189).
    const float a = std::min(size.x, size.y) * mapSize;
    const float h = a / 2;
    sf::Vec2 centre(0);
    bool known = true;
    sf::Vec2 anchor(0);
    switch (position) {
        case MapPosition::TopLeft: anchor = {0, 1}; centre = {offset.x + h, offset.y - h}; break;
        case MapPosition::TopRight: anchor = {1, 1}; centre = {offset.x - h, offset.y - h}; break;
        case MapPosition::Center: anchor = {0.5f, 0.5f}; centre = offset; break;
        case MapPosition::BottomLeft: anchor = {0, 0}; centre = {offset.x + h, offset.y + h}; break;
        case MapPosition::BottomRight: anchor = {1, 0}; centre = {offset.x - h, offset.y + h}; break;
        default: known = false; break;  // anchors stay as they are, centred on them
    }
    if (known) background->SetAnchors(anchor, anchor);
    background->SetSizeDelta({a, a});
    background->SetAnchoredPosition(centre);
    return a;
}

}  // namespace game
