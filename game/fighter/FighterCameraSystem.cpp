/*
 * Places the camera rig behind the aircraft or rigidly on one of its points, and drives the engine
 * shake. Throttle and brake are only stored when they arrive; PlaceRig, called at the drawn-pose
 * stage, eases the camera parent's local offset toward the matching target, and the shake update
 * reads that same offset. View index 0 is the smoothed chase view and the others are rigid. The
 * offsets are captured in OnStarted, so nothing is placed before it has run.
 */
#include "game/fighter/FighterCameraSystem.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/fighter/CameraShakerManager.h"
#include "game/fighter/DrawnPoseStage.h"
#include "game/fighter/SafeEvent.h"

namespace game {

using sf::Vec3;
namespace math = sf::math;

// The camera goes first at the drawn-pose stage: the HUD projects through it.
constexpr int kRigOrder = 0;

void FighterCameraSystem::OnEnabled() {
    world().System<DrawnPoseStage>().Add<FighterCameraSystem, &FighterCameraSystem::PlaceRig>(*this, kRigOrder);
}

void FighterCameraSystem::OnDisabled() {
    if (auto* stage = world().FindSystem<DrawnPoseStage>()) stage->Remove(*this);
}

void FighterCameraSystem::OnStarted() {
    m_CurrentPointIndex = 0;
    if (sf::Transform* parent = camera_Parent.get()) m_CameraParentOriginalLocalPos = parent->localPosition();
    m_CameraParentCurrentLocalPosition = m_CameraParentOriginalLocalPos;
    // Both targets are measured from the parent's position at start: with positive offsets, thrust
    // draws the camera back along local z and braking moves it forward.
    m_CameraParentTargetLocalPosWhenFighterAccelerate =
        m_CameraParentOriginalLocalPos - Vec3(0, 0, localZOffsetWhenAccelerate);
    m_CameraParentTargetLocalPosWhenFighterDecelerate =
        m_CameraParentOriginalLocalPos + Vec3(0, 0, localZOffsetWhenDecelerate);
    m_HasStarted = true;
    if (openShakeEffect) {
        if (auto* shaker = CameraShakerManager::GetInstance()) {
            m_ShakeInstance = shaker->StartShake(shake_MinMagnitude, shake_MinRoughness, shake_FadeInTime);
            UpdateEngineShake();
        }
    }
}

void FighterCameraSystem::CameraMoveUpdateInterface(float throttle, float brake) {
    m_Throttle = throttle;
    m_Brake = brake;
}

// Wraps round: with three views the index goes 0, 1, 2, 0. The count must not be zero, as the
// remainder would be undefined.
void FighterCameraSystem::ChangeViewInterface() { m_CurrentPointIndex = (m_CurrentPointIndex + 1) % viewCount(); }

void FighterCameraSystem::SetBrake() {
    m_CurrentPointIndex = 0;
    // Without a point to go to, a third view would hold the camera where it last was while
    // the aircraft flies away.
    if (additionalPoint) additional = true;
    // Full throttle with no brake makes PlaceRig ease toward the accelerating offset, until the
    // next CameraMoveUpdateInterface call overwrites both values.
    m_Throttle = 1;
    m_Brake = 0;
}

void FighterCameraSystem::CollisionInterace() {
    if (auto* shaker = CameraShakerManager::GetInstance())
        shaker->ShakeOnce(shake_Collision_Magnitude, shake_Collision_Roughness, shake_Collision_FadeInTime,
                          shake_Collision_FadeOutTime);
}

void FighterCameraSystem::MachineGunFireCamShakeInterace() {
    if (auto* shaker = CameraShakerManager::GetInstance()) shaker->ShakeOnce(5, 2, shake_Collision_FadeInTime, 0.5f);
}

void FighterCameraSystem::MissileFireCamShakeInterace() {
    if (auto* shaker = CameraShakerManager::GetInstance()) shaker->ShakeOnce(10, 5, shake_Collision_FadeInTime, 0.5f);
}

void FighterCameraSystem::OnUpdate() {
    if (openShakeEffect) UpdateEngineShake();
}

void FighterCameraSystem::UpdateEngineShake() {
    if (!m_ShakeInstance) return;
    const float full = math::Distance(m_CameraParentOriginalLocalPos, m_CameraParentTargetLocalPosWhenFighterAccelerate);
    const float now = math::Distance(m_CameraParentCurrentLocalPosition, m_CameraParentTargetLocalPosWhenFighterAccelerate);
    // The share is 1 at the resting offset and 0 at the accelerating one. Braking moves farther
    // from the latter, so the clamp keeps it at 1; a zero offset also gives 1, avoiding a division
    // by zero. Halfway, at 0.5, roughness and magnitude both sit midway between their limits;
    // toward full acceleration roughness rises while magnitude falls.
    const float t = full > 0 ? math::Clamp01(now / full) : 1.0f;
    m_ShakeInstance->Roughness = shake_MinRoughness + (1 - t) * (shake_MaxRoughness - shake_MinRoughness);
    m_ShakeInstance->Magnitude = shake_MaxMagnitude - (1 - t) * (shake_MaxMagnitude - shake_MinMagnitude);
}

sf::Transform* FighterCameraSystem::RigidPoint(bool& atCockpit) const {
    // Without an additional view, index 1 already means the cockpit; with one, index 1 is the
    // additional point and 2 the cockpit. Meant for a non-zero index, and the result may be null.
    atCockpit = !hasAdditionalView() || m_CurrentPointIndex == 2;
    return atCockpit ? cockpitPoint.get() : additionalPoint.get();
}

void FighterCameraSystem::OnFixedUpdate() {
    if (!cameraRig || !camera_Parent || !bodyPoint) return;
    bool atCockpit = false;
    if (m_CurrentPointIndex != 0) RigidPoint(atCockpit);
    // Raised on every fixed step, not just on a change of view, and with false in the chase view.
    SafeEvent::Invoke(IsInCockpitViewEvent, atCockpit);
}

void FighterCameraSystem::PlaceRig() {
    sf::Transform* rig = cameraRig.get();
    sf::Transform* parent = camera_Parent.get();
    sf::Transform* body = bodyPoint.get();
    if (!rig || !parent || !body || !m_HasStarted) return;
    const float dt = sf::Time::FrameTime();

    // Position: brake wins over throttle.
    const Vec3& target = m_Brake > 0     ? m_CameraParentTargetLocalPosWhenFighterDecelerate
                         : m_Throttle > 0 ? m_CameraParentTargetLocalPosWhenFighterAccelerate
                                          : m_CameraParentOriginalLocalPos;
    // Closes a share of the remaining gap each frame: at 0.02 s and a speed of 5, a tenth of it.
    // The clamp keeps a long frame from overshooting the target.
    m_CameraParentCurrentLocalPosition += (target - m_CameraParentCurrentLocalPosition) * math::Clamp01(dt * moveSpeed);

    sf::Transform* rigidPoint = nullptr;
    if (m_CurrentPointIndex == 0) {
        rig->SetPosition(body->position());
        parent->SetLocalPosition(m_CameraParentCurrentLocalPosition);
    } else {
        bool atCockpit = false;
        rigidPoint = RigidPoint(atCockpit);
        if (rigidPoint) rig->SetPosition(rigidPoint->position());
        // The rigid views need the parent exactly on the rig, but the eased offset is kept in its
        // own field, so the chase view resumes from it.
        parent->SetLocalPosition(Vec3(0));
    }

    // Rotation: smoothed in every view so that going back to the chase view is seamless.
    const bool unset = m_CameraRigFollowBodyPointRotation == sf::Quat(0, 0, 0, 0);
    // An all-zero quaternion marks that no rotation has been set yet, so the first pass snaps to
    // the body. After that the up direction lags at its own rate, letting the camera roll at a
    // different pace than it turns.
    m_RollUp = unset ? body->up() : math::Slerp(m_RollUp, body->up(), rollSpeed * dt);
    const sf::Quat goal = math::LookRotation(body->forward(), m_RollUp);
    m_CameraRigFollowBodyPointRotation = unset ? goal : math::Slerp(m_CameraRigFollowBodyPointRotation, goal, turnSpeed * dt);
    if (m_CurrentPointIndex == 0) rig->SetRotation(m_CameraRigFollowBodyPointRotation);
    else if (rigidPoint) rig->SetRotation(rigidPoint->rotation());
}

}  // namespace game
