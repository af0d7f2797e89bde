#include "content/showcase/ShowcaseScene.h"

namespace content::showcase {

void BuildShowcaseScene(sf::World& world) {
    BuildShowcaseWorld(world);
    BuildShowcaseInterface(world);
}

}  // namespace content::showcase
