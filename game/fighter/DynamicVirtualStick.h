// A touch stick that jumps to where the finger lands: the base is centred on the finger,
// pushed back so that it stays wholly inside its screen area, and then works as a fixed stick.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/UiImage.h"
#include "game/fighter/VirtualJoyStick.h"

namespace game {

class DynamicVirtualStick : public VirtualJoyStick {
public:
    sf::Ref<sf::UiImage> screenImage;  // the area the base may be placed in

    DynamicVirtualStick() { normalAlpha = 0.5f; }

    void OnPointerDown(const sf::UiPointerEvent& e) override;

    // The base's centre, in the area's own space, for a finger at `p` in that space: the
    // finger itself unless the base would stick out past the area's edge on that axis.
    static sf::Vec2 PlaceInside(sf::Vec2 p, sf::Vec2 baseSize, sf::Vec2 areaSize);
};

}  // namespace game
