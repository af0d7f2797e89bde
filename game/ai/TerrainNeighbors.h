// Names the terrain tiles bordering the one on this object. Our TerrainRenderer hangs a skirt
// from the edges of every chunk, the tile's own border included, which covers the step to a
// neighbour of other detail; so it has no neighbour setting and these stay inert. They would
// feed a renderer that matches its edge detail to the tiles beside it.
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
