// Shows the layout of the chosen control scheme on the settings screen: the joystick set or
// the button (touch pad) set, each with its "selected" marker.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class Switch_UI_Mode_Controller : public sf::Component {
public:
    sf::Ref<sf::SceneObject> joystickModeObj;
    sf::Ref<sf::SceneObject> buttonModeObj;
    sf::Ref<sf::SceneObject> joystickSelectedModeObj;
    sf::Ref<sf::SceneObject> buttonSelectedModeObj;

    void SetJoySticControls();
    void SetButtonControls();

protected:
    // Starts on the stored scheme (the joystick for a new player), so the layout shown never
    // contradicts the choice marked beside it.
    void OnStarted() override;

private:
    void Show(bool joystick);
};

}  // namespace game
