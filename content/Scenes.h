// Registers every scene of the game with the world, in build-index order.
#pragma once

namespace sf {
class World;
}

namespace content {

// The name of the scene the game starts in.
const char* FirstScene();
void RegisterScenes(sf::World& world);

}  // namespace content
