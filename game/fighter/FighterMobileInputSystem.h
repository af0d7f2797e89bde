// The on-screen input source: reads the touch sticks, pads and buttons into the four control
// values each frame while active, and raises the five button events at the moment of the
// touch (active or not). Its panel of touch controls is shown only while it is active.
// The player's stick sensitivity and invert-pitch settings shape the yaw, pitch and roll given.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "game/fighter/D_Pad.h"
#include "game/fighter/FighterBaseInputSystem.h"
#include "game/fighter/VirtualButton.h"
#include "game/fighter/VirtualJoyStick.h"

namespace game {

class FighterMobileInputSystem : public FighterBaseInputSystem {
public:
    sf::Ref<sf::UiRect> mobileInputPanel;
    sf::Ref<D_Pad> D_Pad_Left;
    sf::Ref<D_Pad> D_Pad_Right;
    sf::Ref<VirtualJoyStick> joystick_Left_Controll;
    sf::Ref<VirtualJoyStick> joystick_Right_Controller;
    sf::Ref<VirtualButton> MachineGunButton;
    sf::Ref<VirtualButton> MissileButton;
    sf::Ref<VirtualButton> ChangeTargetButton;
    sf::Ref<VirtualButton> ChangeMissileTypeButton;
    sf::Ref<VirtualButton> ChangeViewButton;
    sf::Ref<VirtualButton> ChangeMapButton;
    // The gun's and the missiles' state read-outs; any component on the read-out's object.
    // While the source is active each read-out sits on its button.
    sf::Ref<sf::Component> machineGunStateUISettings;
    sf::Ref<sf::Component> missileStateUISettings;

    sf::Vec2 rightInputVector{0};  // the right-hand control's value last frame

    void ActiveMobileInput(bool active);
    bool isActive() const { return m_ActiveMobileFlag; }
    void changeMissile();
    sf::SceneObject* GetMobileInputObj() const;

protected:
    void OnStarted() override;
    void OnUpdate() override;

private:
    void RaiseLaunchMissile();
    void RaiseChangeTarget();
    void RaiseChangeMissileType();
    void RaiseChangeCameraView();
    void RaiseChangeMap();

    bool m_ActiveMobileFlag = false;
};

}  // namespace game
