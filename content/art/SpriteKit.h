// The sprites and textures the game makes once at start-up and shares: particle dots, radar
// icons and arrows, range rings, panel frames, gradients and terrain detail.
#pragma once

#include <cstdint>

#include "engine/render/Texture.h"

namespace content {

struct SpriteKit {
    sf::SpritePtr softDot;       // smoke, flames, glows
    sf::SpritePtr hardDot;       // sparks, tracer heads
    sf::SpritePtr ring;          // range rings
    sf::SpritePtr arrow;         // off-radar direction marks
    sf::SpritePtr triangle;      // radar marks
    sf::SpritePtr aircraftIcon;  // radar and map marks
    sf::SpritePtr panel;         // nine-slice rounded panel
    sf::SpritePtr frame;         // nine-slice rounded outline
    sf::SpritePtr white;         // a plain white square for solid fills
    sf::TexturePtr skyGradient;
    sf::TexturePtr grassDetail;  // tiling detail for the mountain world
    sf::TexturePtr rockDetail;
    sf::TexturePtr sandDetail;   // tiling detail for the desert

    static SpriteKit Build(std::uint32_t seed = 1);
};

}  // namespace content
