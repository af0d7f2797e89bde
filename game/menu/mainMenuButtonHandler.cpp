/*
 * Applies one usable flag to the listed buttons, passing over entries left empty.
 */
#include "game/menu/mainMenuButtonHandler.h"

#include "engine/ui/UiButton.h"

namespace game {

void mainMenuButtonHandler::ButtonInteractableHandler(bool val) {
    for (const sf::Ref<sf::UiButton>& button : menuBtnsArr)
        if (button) button->SetInteractable(val);
}

}  // namespace game
