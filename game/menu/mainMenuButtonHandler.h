// The main screen's buttons, switched usable or not together (while a screen over them
// must keep them from being pressed).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {
class UiButton;
}

namespace game {

class mainMenuButtonHandler : public sf::Component {
public:
    std::vector<sf::Ref<sf::UiButton>> menuBtnsArr;

    void ButtonInteractableHandler(bool val);
};

}  // namespace game
