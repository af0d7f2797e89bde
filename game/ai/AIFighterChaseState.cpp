#include "game/ai/AIFighterChaseState.h"

#include "engine/core/SceneObject.h"
#include "game/ai/AIFighterCenterControlSystem.h"

namespace game {
namespace {

// Ten metres behind an unscaled target: aiming at its tail rather than its centre keeps the
// chaser in the target's wake instead of overshooting it.
const sf::Vec3 kBehindTarget{0, 0, -10};

}  // namespace

void AIFighterChaseState::OnEnter() {
    m_AIFighterFlightSystem = m_AIFighterCenterControlSystem->AI_FighterFlightSystem();
    m_AIFighterAimSystem = m_AIFighterCenterControlSystem->AIFighterAimSystem();
}

void AIFighterChaseState::OnUpdate() {
    AIFighterFlightSystem* flight = m_AIFighterFlightSystem.get();
    AIFighterAimSystem* aim = m_AIFighterAimSystem.get();
    sf::SceneObject* target = aim ? aim->CurrentTarget() : nullptr;
    // The machine leaves this state as soon as the target is gone; a target destroyed between
    // the check and now leaves the last command in place for one frame.
    if (!flight || !target) return;
    flight->FlightSystemInterface(1, 1, 1, 0.3f, target->transform().TransformPoint(kBehindTarget));
}

void AIFighterChaseState::OnExit() {
    m_AIFighterFlightSystem = nullptr;
    m_AIFighterAimSystem = nullptr;
}

}  // namespace game
