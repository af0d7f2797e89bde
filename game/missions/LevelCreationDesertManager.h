// The desert world's level creator. For now it holds the unlock a won level makes: the next
// level opens when the newest one is won, up to as many levels as there are level groups.
// Placing each level fills in the rest.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {
class SceneObject;
}

namespace game {

class LevelCreationDesertManager : public sf::Component {
public:
    std::vector<sf::Ref<sf::SceneObject>> levelGrpObj_Lst;  // entry i is level i + 1

    void SetCurrentLevel();
};

}  // namespace game
