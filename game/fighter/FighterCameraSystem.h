// Places the player's camera rig: a smoothed chase view behind the aircraft that pulls back
// while accelerating and moves in while braking, and rigid views fixed to points on the
// aircraft (cockpit, and on some aircraft one more). Asks the shake manager for shakes on
// collisions, gun fire and missile launches, and optionally runs a continuous engine shake
// that grows rougher and smaller as the aircraft accelerates.
//
// The rig is placed once a frame from the aircraft's pose as it is drawn (the physics draws
// the body ahead of its last step), not from its step pose: a camera a step behind the body
// it shows puts the cockpit eye behind the canopy and makes the chase distance swing with
// the beat between frames and steps. The smoothing runs on the frame's time for the same
// reason; which view is active is still told every physics step.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/fighter/CameraShakeInstance.h"

namespace game {

class FighterCameraSystem : public sf::Component {
public:
    sf::Ref<sf::Transform> cameraRig;
    sf::Ref<sf::Transform> camera_Parent;
    sf::Ref<sf::Transform> bodyPoint;
    sf::Ref<sf::Transform> cockpitPoint;
    bool additional = false;  // counts only with an additionalPoint to go to
    sf::Ref<sf::Transform> additionalPoint;

    float localZOffsetWhenAccelerate = 6.5f;
    float localZOffsetWhenDecelerate = 3.5f;
    float moveSpeed = 5;
    float turnSpeed = 10;
    float rollSpeed = 10;

    float shake_MaxMagnitude = 0.5f;
    float shake_MinMagnitude = 0.3f;
    float shake_MinRoughness = 1.5f;
    float shake_MaxRoughness = 10;
    float shake_FadeInTime = 0;
    float shake_FadeOutTime = 1;
    bool openShakeEffect = false;
    float shake_Collision_Magnitude = 20;
    float shake_Collision_Roughness = 5;
    float shake_Collision_FadeInTime = 0;
    float shake_Collision_FadeOutTime = 1;

    // True every physics step while the cockpit view is active, else false.
    sf::Event<bool> IsInCockpitViewEvent;

    void CameraMoveUpdateInterface(float throttle, float brake);
    void ChangeViewInterface();
    // Back to the chase view with the camera pulled back as on throttle; an aircraft with an
    // additional point gets its third view back.
    void SetBrake();
    void CollisionInterace();
    void MachineGunFireCamShakeInterace();
    void MissileFireCamShakeInterace();

    int currentPointIndex() const { return m_CurrentPointIndex; }
    sf::Vec3 currentLocalOffset() const { return m_CameraParentCurrentLocalPosition; }
    bool hasAdditionalView() const { return additional && additionalPoint; }
    const std::shared_ptr<CameraShakeInstance>& engineShake() const { return m_ShakeInstance; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarted() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

private:
    int viewCount() const { return hasAdditionalView() ? 3 : 2; }
    // The point of a rigid view (index > 0) and whether it is the cockpit.
    sf::Transform* RigidPoint(bool& atCockpit) const;
    void PlaceRig();  // once a frame, from the drawn pose
    void UpdateEngineShake();

    int m_CurrentPointIndex = 0;
    // An aircraft switched on late in a frame (the battle's start gate) reaches the drawn-pose
    // stage before its start: the rig waits for the start, which reads the rig's resting offset.
    bool m_HasStarted = false;
    sf::Vec3 m_CameraParentOriginalLocalPos{0};
    sf::Vec3 m_CameraParentTargetLocalPosWhenFighterAccelerate{0};
    sf::Vec3 m_CameraParentTargetLocalPosWhenFighterDecelerate{0};
    sf::Vec3 m_CameraParentCurrentLocalPosition{0};
    sf::Quat m_CameraRigFollowBodyPointRotation{0, 0, 0, 0};  // none until the first step
    sf::Vec3 m_RollUp{0};
    float m_Throttle = 0;
    float m_Brake = 0;
    std::shared_ptr<CameraShakeInstance> m_ShakeInstance;
};

}  // namespace game
