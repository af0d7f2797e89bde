// The helicopter intro of a level: when the intro animation ends, the helicopters' routes and
// the helicopter that stays in the level come on, and the intro helicopter goes.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {
class SceneObject;
}

namespace game {

class Temp_HelicopterAnimManager : public sf::Component {
public:
    std::vector<sf::Ref<sf::SceneObject>> helicopterPath;
    sf::Ref<sf::SceneObject> defaultHelicopter;

    // The intro animation's end calls it.
    void DefaultHelicopterHandler();
};

}  // namespace game
