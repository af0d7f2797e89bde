// Escape, the phone's back button, in the menu: it does what the open screen's BACK does.
// On the main screen it does nothing (the menu is where the game goes back to).
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace sf {
class UiButton;
}

namespace content::menu {

class MenuBackKey : public sf::Component {
public:
    sf::Ref<sf::SceneObject> mainScreen;
    sf::Ref<sf::SceneObject> levelScreen;  // goes back to the worlds, not to the main screen
    std::function<void()> backToWorlds;
    std::function<void()> back;
    // A panel over every screen (the update panel): while it is up, the key is its CLOSE and the
    // screens beneath stay as they are.
    sf::Ref<sf::SceneObject> overlay;
    sf::Ref<sf::UiButton> overlayClose;

protected:
    void OnUpdate() override;
};

}  // namespace content::menu
