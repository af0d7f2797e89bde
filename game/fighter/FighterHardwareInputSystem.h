// The keyboard input source: four axes that ramp toward ±1 while their keys are held and
// fall back to 0 when released, the gun key's held state every frame, and a press event for
// each of the missile, target, missile-type, view and map keys. Works only while active.
// The keys (and the gamepad buttons beside them) are the player's bindings, followed as the
// player changes them; the player's stick sensitivity and invert-pitch settings shape the
// yaw, pitch and roll given.
#pragma once

#include "engine/input/KeyCode.h"
#include "game/fighter/FighterBaseInputSystem.h"
#include "game/fighter/HardwareAxis.h"

namespace game {

class FighterHardwareInputSystem : public FighterBaseInputSystem {
public:
    HardwareAxis engineAxis{sf::KeyCode::W, sf::KeyCode::S};
    HardwareAxis yawAxis{sf::KeyCode::D, sf::KeyCode::A};
    HardwareAxis rollAxis{sf::KeyCode::L, sf::KeyCode::J};
    HardwareAxis pitchAxis{sf::KeyCode::I, sf::KeyCode::K};
    float sensitive = 3;  // units per second toward ±1 while a key is held
    float gravity = 3;    // units per second back toward 0 when neither key is held
    // A pad's sticks and triggers fly beside the keys: the left stick pitches (pulled back:
    // nose up) and rolls, the right stick's sideways push works the rudder, the right trigger
    // is thrust and the left one the brake. Inside the dead zone a worn stick gives nothing.
    float padDeadZone = 0.15f;

    sf::KeyCode MachineGunButton = sf::KeyCode::LeftControl;
    sf::KeyCode MissileButton = sf::KeyCode::Space;
    sf::KeyCode ChangeTargetButton = sf::KeyCode::E;
    sf::KeyCode ChangeMissileTypeButton = sf::KeyCode::Q;
    sf::KeyCode ChangeViewButton = sf::KeyCode::V;
    sf::KeyCode ChangeMapButton = sf::KeyCode::R;
    // The gamepad buttons of the same six; Count: none.
    sf::PadButton MachineGunPad = sf::PadButton::Count;
    sf::PadButton MissilePad = sf::PadButton::Count;
    sf::PadButton ChangeTargetPad = sf::PadButton::Count;
    sf::PadButton ChangeMissileTypePad = sf::PadButton::Count;
    sf::PadButton ChangeViewPad = sf::PadButton::Count;
    sf::PadButton ChangeMapPad = sf::PadButton::Count;
    // Off: the fields above stay as set (a test's keys), whatever the player bound.
    bool followBindings = true;

    void ActiveHardwareInput(bool active) { m_ActiveHardwareFlag = active; }
    bool isActive() const { return m_ActiveHardwareFlag; }

    // Follows the axis keys' edges of this frame and returns `value` moved by one frame.
    float UpdateAxisInput(HardwareAxis& axis, float value) const;

protected:
    void OnUpdate() override;

private:
    // Copies the player's bindings into the fields when they changed.
    void FollowBindings();

    int m_BindingsVersion = -1;
    float m_EngineInputValue = 0;
    float m_YawInputValue = 0;
    float m_RollInputValue = 0;
    float m_PitchInputValue = 0;
    bool m_ActiveHardwareFlag = false;
};

}  // namespace game
