#include "game/ai/AIFighterEvadeState.h"

#include "engine/core/Time.h"
#include "game/ai/AIFighterCenterControlSystem.h"

namespace game {

void AIFighterEvadeState::OnEnter() {
    m_AIFighterFlightSystem = m_AIFighterCenterControlSystem->AI_FighterFlightSystem();
    m_ChangeDirection = true;
    m_ChangeDirectionCurrentInterval = m_ChangeDirectionInterval;
    m_ChangeDirectionTimer = sf::Time::GameTime();
}

void AIFighterEvadeState::OnUpdate() {
    const float now = sf::Time::GameTime();
    if (now - m_ChangeDirectionTimer >= m_ChangeDirectionCurrentInterval) {
        if (m_ChangeDirection) {
            m_ChangeDirection = false;
            m_ChangeDirectionCurrentInterval = m_NotChangeDirectionInterval;
        } else {
            m_ChangeDirection = true;
            m_ChangeDirectionCurrentInterval = m_ChangeDirectionInterval;
            m_IsDirectionRight = !m_IsDirectionRight;
        }
        m_ChangeDirectionTimer = now;
    }
    AIFighterFlightSystem* flight = m_AIFighterFlightSystem.get();
    if (!flight) return;
    const sf::Transform& self = m_AIFighterCenterControlSystem->transform();
    const sf::Vec3 position = self.position();
    const sf::Vec3 forward = self.forward();
    if (m_ChangeDirection) {
        // cross(forward, up) is the fighter's left in level flight. A point just ahead and a
        // little left keeps it turning left; the mirrored point behind and right makes it
        // roll right and pull into a hard turn.
        const sf::Vec3 w = sf::math::Normalized(DirectionDistance * forward + glm::cross(forward, sf::math::Up));
        const float s = m_IsDirectionRight ? DirectionDistance : -DirectionDistance;
        flight->FlightSystemInterface(1, 1, 1, 1, position + s * w);
    } else {
        flight->FlightSystemInterface(0, 1, 1, 1, position + DirectionDistance * forward);
    }
}

void AIFighterEvadeState::OnExit() {
    m_AIFighterFlightSystem = nullptr;
    m_ChangeDirectionCurrentInterval = 0;
    m_ChangeDirectionTimer = 0;
    m_ChangeDirection = true;
    m_IsDirectionRight = !m_IsDirectionRight;
}

}  // namespace game
