// Shows the aircraft model the player chose among the models a battle scene holds, one per
// model number, and hides the rest.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class PlayerPlaneManager : public sf::Component {
public:
    std::vector<sf::Ref<sf::SceneObject>> playerPlaneList;  // in model-number order

protected:
    void OnStarted() override;
};

}  // namespace game
