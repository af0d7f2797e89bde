// Names the terrain tiles bordering the one on this object. Our TerrainRenderer hides the
// seams between tiles and between chunks of different detail with skirts hung from every
// edge, so it has no neighbour setting and these stay inert: they would feed a renderer that
// matches its edge detail to the tiles beside it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {
class TerrainRenderer;
}

namespace game {

class TerrainNeighbors : public sf::Component {
public:
    sf::Ref<sf::TerrainRenderer> left;
    sf::Ref<sf::TerrainRenderer> top;
    sf::Ref<sf::TerrainRenderer> right;
    sf::Ref<sf::TerrainRenderer> bottom;
};

}  // namespace game
