// Places the player's camera rig each physics step: a smoothed chase view behind the
// aircraft that pulls back while accelerating and moves in while braking, and rigid views
// fixed to points on the aircraft (cockpit, and on some aircraft one more). Asks the shake
// manager for shakes on collisions, gun fire and missile launches, and optionally runs a
// continuous engine shake that grows rougher and smaller as the aircraft accelerates.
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
    bool additional = false;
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
    void SetBrake();
    void CollisionInterace();
    void MachineGunFireCamShakeInterace();
    void MissileFireCamShakeInterace();

    int currentPointIndex() const { return m_CurrentPointIndex; }
    sf::Vec3 currentLocalOffset() const { return m_CameraParentCurrentLocalPosition; }
    const std::shared_ptr<CameraShakeInstance>& engineShake() const { return m_ShakeInstance; }

protected:
    void OnStarted() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

private:
    int viewCount() const { return additional ? 3 : 2; }
    void UpdateEngineShake();

    int m_CurrentPointIndex = 0;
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
