// The padlock drawn over a locked level or world: a shackle over a gold body.
#pragma once

#include "engine/core/Math.h"

namespace sf {
class SceneObject;
}

namespace content {
struct SpriteKit;
}

namespace content::menu {

// A padlock of `height` canvas units centred `at` from the parent's centre; the returned
// object is the whole padlock (show and hide it).
sf::SceneObject* Padlock(sf::SceneObject& parent, const char* name, sf::Vec2 at, float height, const SpriteKit& kit);

}  // namespace content::menu
