// Moves the menu's view to the aircraft and back: the two states of the menu's animation
// played from their start when the aircraft screen opens and closes.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {
class AnimationController;
}

namespace game {

class MainMenuScreenHandler : public sf::Component {
public:
    sf::Ref<sf::AnimationController> firstScreenAnim;
    std::string modificationScrnClip = "ModificationScreen";
    std::string backFromModificationScreenClip = "BackFromModificationScreen";

    void ModificationAnimCall();
    void BackFromModificationScnr();
};

}  // namespace game
