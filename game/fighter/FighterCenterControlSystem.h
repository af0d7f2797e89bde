// The hub of the player's aircraft. The aircraft carries its subsystems side by side and none
// of them knows the others: the hub finds them, picks the input source (on-screen controls on
// phones), connects their callbacks in a fixed order, and each frame hands the four control
// values to the flight model and the part animation. It also toggles radar and satellite map.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class FighterBaseInputSystem;
class FighterHardwareInputSystem;
class FighterMobileInputSystem;
class FighterFlightSystem;
class FighterHUDSystem;
class FighterCameraSystem;
class FighterAnimationSystem;
class FighterMachineGunSystem;
class FighterMissileSystem;
class FighterRadarSystem;
class FighterSateliteSystem;

class FighterCenterControlSystem : public sf::Component {
public:
    bool OpenMobileInputMode = false;
    sf::Ref<sf::SceneObject> fighterAudiosourObj;
    sf::Ref<sf::SceneObject> flamesObj;
    sf::Ref<sf::SceneObject> flamesSubObj;
    std::vector<sf::Vec3> aircraftflamesPosition;  // by stored model number

    // Part animation, found on the object or its children; others read its flag through here.
    sf::Ref<FighterAnimationSystem> m_FighterAnimationSystem;

    void DisableAllSystem();
    void FighterAllSystemBinding();
    void FighterAllSystemUnbinding();
    void ChangeMap();

    FighterBaseInputSystem* chosenInput() const;
    // Hands the controls to another source (the demo pilot): the callbacks move with them.
    void UseInput(FighterBaseInputSystem* source);
    int mapIndex() const { return m_MapIndex; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnStarted() override;
    void OnUpdate() override;

private:
    // Adds (true) or removes (false) every subscription, in the fixed order.
    void Bind(bool subscribe);
    bool AnimatedLaunching() const;

    sf::Ref<FighterBaseInputSystem> m_FighterInputSystem;
    sf::Ref<FighterHardwareInputSystem> m_FighterHardwareInputSystem;
    sf::Ref<FighterMobileInputSystem> m_FighterMobileInputSystem;
    sf::Ref<FighterFlightSystem> m_FighterFlightSystem;
    sf::Ref<FighterHUDSystem> m_FighterHUDSystem;
    sf::Ref<FighterCameraSystem> m_FighterCameraSystem;
    sf::Ref<FighterMachineGunSystem> m_FighterMachineGunSystem;
    sf::Ref<FighterMissileSystem> m_FighterMissileSystem;
    sf::Ref<FighterRadarSystem> m_FighterRadarSystem;
    sf::Ref<FighterSateliteSystem> m_FighterSateliteSystem;
    int m_MapIndex = 0;
};

}  // namespace game
