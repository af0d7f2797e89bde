// Closes a set of panels at once, so that the panel opened next is the only one shown.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class OnlyShowOnePanel : public sf::Component {
public:
    std::vector<sf::Ref<sf::SceneObject>> gos;

    void OnClick();
};

}  // namespace game
