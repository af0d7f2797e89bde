#include "game/ai/AIFighterAttackState.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/ai/AIFighterCenterControlSystem.h"

namespace game {
namespace {

const sf::Vec3 kBehindTarget{0, 0, -10};

float Clamp1(float x) { return sf::math::Clamp(x, -1.0f, 1.0f); }

}  // namespace

float AIFighterAttackState::Throttle(float distance, float ownSpeed, float targetSpeed, float attackViewDistance,
                                     float attackBestDistance, float avoidCollideDistance) {
    const float R = distance, b = ownSpeed, d = targetSpeed;
    if (R > attackViewDistance) return 1;
    const float a = (R - attackBestDistance) / attackBestDistance;
    // With b = 0 (the first frame, or a fighter at rest) the speed ratio is infinite or
    // undefined; it is only used where d differs from b, and there only clamped, so an
    // infinite ratio is read as full throttle either way and 0/0 never reaches the result.
    const float v = b != 0 ? (d - b) / b : (d > b ? 1.0f : -1.0f);
    if (R < avoidCollideDistance) return d >= b ? Clamp1(a) : -1;
    if (R < attackBestDistance) {
        if (d > b) return Clamp1(0.5f * Clamp1(a) + 0.5f * Clamp1(v));
        return d == b ? Clamp1(a) : 0;
    }
    if (R == attackBestDistance) return d == b ? 0 : Clamp1(v);
    if (d > b) return Clamp1(0.5f * Clamp1(a) + 0.5f * Clamp1(v));
    return d == b ? Clamp1(a) : Clamp1(v);
}

void AIFighterAttackState::OnEnter() {
    AIFighterCenterControlSystem* hub = m_AIFighterCenterControlSystem;
    m_AIFighterFlightSystem = hub->AI_FighterFlightSystem();
    m_AIFighterAimSystem = hub->AIFighterAimSystem();
    m_Weapons.Begin(hub->AIFighterMachineGunSystem(), hub->AIFighterMissileSystem());
    m_Velocity = sf::Vec3{0};
    m_AttackTargetVelocity = sf::Vec3{0};
    m_LastFramePos = hub->transform().position();
    sf::SceneObject* target = m_AIFighterAimSystem ? m_AIFighterAimSystem->CurrentTarget() : nullptr;
    m_AttackTargetLastFramePos = target ? target->transform().position() : m_LastFramePos;
}

void AIFighterAttackState::OnUpdate() {
    AIFighterAimSystem* aim = m_AIFighterAimSystem.get();
    sf::SceneObject* target = aim ? aim->CurrentTarget() : nullptr;
    if (!aim || !target) return;
    const sf::Transform& self = m_AIFighterCenterControlSystem->transform();
    const sf::Transform& other = target->transform();
    const sf::Vec3 position = self.position();
    const sf::Vec3 targetPosition = other.position();

    // A paused frame has no length: the estimates keep their last values instead of turning
    // into infinities that would reach the throttle.
    const float dt = sf::Time::FrameTime();
    if (dt > 0) {
        m_Velocity = (position - m_LastFramePos) / dt;
        m_AttackTargetVelocity = (targetPosition - m_AttackTargetLastFramePos) / dt;
    }
    m_LastFramePos = position;
    m_AttackTargetLastFramePos = targetPosition;
    const float b = self.InverseTransformDirection(m_Velocity).z;
    const float d = other.InverseTransformDirection(m_AttackTargetVelocity).z;

    const float R = sf::math::Distance(targetPosition, position);
    const float u = Throttle(R, b, d, aim->attackViewDistance, aim->attackBestDistance,
                             aim->avoidCollideWithTargetDistance);
    if (AIFighterFlightSystem* flight = m_AIFighterFlightSystem.get()) {
        flight->FlightSystemInterface(u, 1, 1, 0.3f, other.TransformPoint(kBehindTarget));
    }
    const AIFighterAimSystem::SingleTargetStateInfo& info = aim->singleTargetStateInfo;
    m_Weapons.Update(target, R > aim->attackViewDistance, info.isTargetInMissileAttackRange,
                     info.isTargetInFireGunRange);
}

void AIFighterAttackState::OnExit() {
    m_Weapons.End();
    m_AIFighterFlightSystem = nullptr;
    m_AIFighterAimSystem = nullptr;
    m_Velocity = sf::Vec3{0};
    m_LastFramePos = sf::Vec3{0};
    m_AttackTargetVelocity = sf::Vec3{0};
    m_AttackTargetLastFramePos = sf::Vec3{0};
}

}  // namespace game
