// Places copies of one enemy template at a set of spawn points when the level starts, each
// turned about to face back the way its point faces, and keeps them.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {
class SceneObject;
}

namespace game {

class Spwaning : public sf::Component {
public:
    sf::Ref<sf::SceneObject> enemyTemplate;
    std::vector<sf::Ref<sf::SceneObject>> spawnPoints;
    std::vector<sf::Ref<sf::SceneObject>> spawnedEnemies;  // the copies, in spawn-point order

protected:
    void OnStarted() override;
};

}  // namespace game
