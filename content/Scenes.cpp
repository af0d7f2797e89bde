#include "content/Scenes.h"

#include "engine/core/World.h"

namespace content {

const char* FirstScene() { return "empty"; }

void RegisterScenes(sf::World& world) {
    // An empty scene: the engine's smoke test and a blank start.
    world.RegisterScene("empty", [](sf::World&) {});
}

}  // namespace content
