/*
 * Flies with throttle -1 on one avoidance point, read from the sensor on entering and held until
 * the state is left. Leaving clears the sensor's warnings.
 */
#include "game/ai/AIFighterAvoidHitState.h"

#include "game/ai/AIFighterCenterControlSystem.h"

namespace game {

void AIFighterAvoidHitState::OnEnter() {
    m_AIFighterFlightSystem = m_AIFighterCenterControlSystem->AI_FighterFlightSystem();
    m_AIFighterSensorSystem = m_AIFighterCenterControlSystem->AIFighterSensorSystem();
    AIFighterSensorSystem* sensor = m_AIFighterSensorSystem.get();
    // Without a sensor the fighter's own position stands in.
    m_AvoidHitUnitPos = sensor ? sensor->GetAvoidHitPos() : m_AIFighterCenterControlSystem->transform().position();
}

void AIFighterAvoidHitState::OnUpdate() {
    AIFighterFlightSystem* flight = m_AIFighterFlightSystem.get();
    if (!flight) return;
    const AIFighterSensorSystem* sensor = m_AIFighterSensorSystem.get();
    // Read each frame, so the doubling follows the warnings; WillHitUnit alone leaves it at 1.
    const float k = sensor && (sensor->WillHitGround || sensor->IsHitSomething) ? 2.0f : 1.0f;
    flight->FlightSystemInterface(-1, k, k, 1, m_AvoidHitUnitPos);
}

void AIFighterAvoidHitState::OnExit() {
    // Cleared while the reference is still held; otherwise the old warnings would outlast the
    // manoeuvre.
    if (AIFighterSensorSystem* sensor = m_AIFighterSensorSystem.get()) {
        sensor->WillHitUnit = false;
        sensor->WillHitGround = false;
        sensor->IsHitSomething = false;
    }
    m_AIFighterFlightSystem = nullptr;
    m_AIFighterSensorSystem = nullptr;
    m_AvoidHitUnitPos = sf::Vec3{0};
}

}  // namespace game
