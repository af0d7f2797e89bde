// Picks the control scheme a battle starts with: the stored control mode chooses between the
// touch pad and the virtual joystick, shows that set of controls and hands the start gate the
// aircraft spawner that goes with it. With no mode stored the joystick is used.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {
class SceneObject;
}

namespace game {

class CheckMissionController;

class CheckMovementSetting : public sf::Component {
public:
    sf::Ref<sf::SceneObject> TouchPadObj;
    sf::Ref<sf::SceneObject> VirtualObj;
    sf::Ref<sf::SceneObject> spawnPointObj_TP;
    sf::Ref<sf::SceneObject> spawnPointObj_VT;
    sf::Ref<CheckMissionController> missionController;

    // Shows the joystick set and hides the touch pad when on; the reverse when off.
    void VirtualisOn(bool isOn);

protected:
    void OnStarted() override;
};

}  // namespace game
