// The tilt input source, the phone's third control scheme: pitch and roll follow the way the
// phone is tilted from the player's calibrated neutral hold (TiltSteering), while thrust,
// rudder and the weapons stay on the on-screen controls: the left stick and the buttons of the
// touch source beside it. When the stored scheme is tilt and the aircraft flies by touch, it
// takes the hub's seat from the touch source as soon as the phone's accelerometer reads, and
// puts away the right-hand stick and pad, which tilting stands in for. Without a sensor the
// touch pad goes on flying. The accelerometer runs only while tilt is chosen.
#pragma once

#include "engine/core/Ref.h"
#include "game/controls/TiltSteering.h"
#include "game/fighter/FighterBaseInputSystem.h"

namespace sf {
class InputSystem;
}

namespace game {

class FighterMobileInputSystem;

class FighterTiltInputSystem : public FighterBaseInputSystem {
public:
    sf::Ref<FighterMobileInputSystem> touch;  // the left stick and the buttons it flies with
    TiltSteering steering;
    bool takeSeatWhenStored = true;  // off: only ActiveTiltInput switches it on (tests)

    void ActiveTiltInput(bool active);
    bool isActive() const { return m_Active; }

protected:
    void OnStarted() override;
    void OnDisabled() override;
    void OnUpdate() override;

private:
    void TakeSeatIfStored();
    void WantSensor(bool want);
    void Trace(float dt);
    sf::InputSystem* Input() const;

    void RaiseLaunchMissile();
    void RaiseChangeTarget();
    void RaiseChangeMissileType();
    void RaiseChangeCameraView();
    void RaiseChangeMap();

    bool m_Active = false;
    bool m_SeatChecked = false;
    bool m_WantsSensor = false;
    float m_TraceClock = 0;
};

}  // namespace game
