// Moves an aircraft model's control surfaces and nozzles with the pilot's inputs, and owns
// the model's animation controller (missile bay doors, launch animations whose events call
// back into the missile system). F18, F22 and F35 are the model-specific variants.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace sf {
class AnimationController;
}

namespace game {

enum class RotateAxis { X = 0, Y = 1, Z = 2 };

// One moving part: its transform turns about one local axis toward a target angle.
struct AnimatedPart {
    sf::Ref<sf::Transform> transform;
    RotateAxis axis = RotateAxis::X;
    bool invert = false;
    float maxAngle = 0;
    float currentAngle = 0;

    explicit AnimatedPart(float max = 0) : maxAngle(max) {}
    // current = lerp(current, target, clamp(rate * dt, 0, 1)).
    void MoveToward(float target, float rate, float dt);
    // Writes the current angle into the chosen local Euler component.
    void Apply() const;
};

// Several transforms sharing one axis, invert flag, maximum and angle (nozzle rings).
struct AnimatedPartArray {
    std::vector<sf::Ref<sf::Transform>> transforms;
    RotateAxis axis = RotateAxis::X;
    bool invert = false;
    float maxAngle = 0;
    float currentAngle = 0;

    explicit AnimatedPartArray(float max = 0) : maxAngle(max) {}
    void MoveToward(float target, float rate, float dt);
    void Apply() const;
};

class FighterAnimationSystem : public sf::Component {
public:
    bool animationEventLaunchMissile = false;
    float wingsAnimationDamping = 10;

    sf::Event<int> SwitchMissileTypeEvent;
    sf::Event<int> LaunchGeneralMissileEvent;

    // The hub calls this each frame with the chosen input source's values; stored only.
    virtual void WingAnimationInterface(float engineInput, float yawInput, float pitchInput, float rollInput);

    // The model's animations, played for the missile system; {0} is the mount index.
    void LaunchGeneralMissile_Animation(int index);    // trigger "LaunchGeneralMissile{0}"
    bool GetLaunchGeneralMissile_State(int index) const;  // flag "IsLaunchGeneralMissile{0}"
    void OpenSpecialMissileDoor();                       // trigger "OpenSpecialMissileDoor"
    void CloseSpecialMissileDoor();                      // trigger "CloseSpecialMissileDoor"
    bool GetSpecialMissileDoor_State() const;            // flag "IsSpecialMissileDoorOpen"

    // Operations the model's animation events call (registered under these names).
    void SwitchMissileType_AnimEvent(int missileType);
    void LaunchGeneralMissile_AnimEvent(int generalMissileIndex);
    void SetLaunchGeneralMissile_State_True_AnimEvent(int index);
    void SetLaunchGeneralMissile_State_False_AnimEvent(int index);
    void SetSpecialMissileDoor_State_AnimEvent(int stateValue);

    sf::AnimationController* animationController() const;

protected:
    // Finds the model's animation controller and registers the animation events.
    void OnCreated() override;
    void OnUpdate() override;
    // Moves every part toward its target for the stored inputs and writes the rotations.
    virtual void AnimateParts(float dt) = 0;

    // Surfaces the models share, moved the same way on each (E engine, P pitch, Y yaw, R roll).
    // Slats droop when pitching down or braking.
    void AnimateSlats(AnimatedPart& left, AnimatedPart& right, float dt) const;
    void AnimateAilerons(AnimatedPart& left, AnimatedPart& right, float dt) const;
    // Flaps lower only while braking.
    void AnimateBrakeFlaps(AnimatedPart& left, AnimatedPart& right, float dt) const;
    void AnimateElevators(AnimatedPart& left, AnimatedPart& right, float dt) const;
    // Rudders follow the yaw; braking splays them apart as an air brake.
    void AnimateRudders(AnimatedPart& left, AnimatedPart& right, float dt) const;

    sf::Ref<sf::AnimationController> m_Animator;  // the model's animation controller, or none
    float m_EngineInput = 0;
    float m_PitchInput = 0;
    float m_YawInput = 0;
    float m_RollInput = 0;
};

}  // namespace game
