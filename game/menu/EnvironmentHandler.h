// The world screen: the desert world stays behind its lock until the mountain progress
// reaches the stored threshold, checked each time the screen is shown.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace sf {
class UiButton;
}

namespace game {

class EnvironmentHandler : public sf::Component {
public:
    sf::Ref<sf::UiButton> world_selection_Btn;    // the desert world's button
    sf::Ref<sf::SceneObject> interactable_Img_Obj;  // covers shown while it is locked
    sf::Ref<sf::SceneObject> worldLock_Img_Obj;
    sf::Ref<sf::SceneObject> WorldLevel_Txt_Obj;    // the label shown once it is open

    void UnlockWorld();

protected:
    void OnEnabled() override { UnlockWorld(); }
};

}  // namespace game
