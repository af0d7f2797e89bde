#include "game/fighter/NearestHostileTarget.h"

#include <limits>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/ai/AIFighterFlightSystem.h"
#include "game/fighter/LifeSystem.h"

namespace game {

bool NearestHostileTarget::IsAlive(const sf::SceneObject& unit) {
    if (!unit.activeInHierarchy()) return false;
    const LifeSystem* life = unit.GetComponent<LifeSystem>();
    if (!life) return true;
    // A life that is switched off cannot be hurt yet (a tank still riding its carrier).
    if (const auto* component = dynamic_cast<const sf::Component*>(life); component && !component->enabled()) return false;
    return life->LifeCurrent() > 0;
}

bool NearestHostileTarget::IsAircraft(const sf::SceneObject& unit) {
    return unit.GetComponent<AIFighterFlightSystem>() != nullptr;
}

sf::SceneObject* NearestHostileTarget::CloseAircraft(const sf::Transform& aircraft) {
    sf::World& world = aircraft.object().world();
    const sf::Vec3 position = aircraft.position();
    // The one already fought is kept a little farther out, so a fighter that turns away for a
    // moment does not send the pilot back down to the ground and the fighter after it again.
    if (sf::SceneObject* fought = m_Fought.get();
        fought && IsAlive(*fought) && sf::math::Distance(fought->transform().position(), position) < airThreatUntil) {
        return fought;
    }
    m_Fought.reset();
    sf::SceneObject* best = nullptr;
    float bestDistance = airThreatWithin;
    for (const std::string& tag : hostileTags) {
        world.FindObjectsWithTag(tag, m_Found);
        for (sf::SceneObject* unit : m_Found) {
            if (!IsAlive(*unit) || !IsAircraft(*unit)) continue;
            const float distance = sf::math::Distance(unit->transform().position(), position);
            if (distance < bestDistance) bestDistance = distance, best = unit;
        }
    }
    m_Fought = best;
    return best;
}

sf::SceneObject* NearestHostileTarget::Choose(const sf::Transform& aircraft) {
    sf::World& world = aircraft.object().world();
    const sf::Vec3 position = aircraft.position();
    const sf::Vec3 forward = aircraft.forward();
    sf::SceneObject* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    for (const std::string& tag : hostileTags) {
        world.FindObjectsWithTag(tag, m_Found);
        for (sf::SceneObject* unit : m_Found) {
            if (!IsAlive(*unit)) continue;
            const sf::Vec3 offset = unit->transform().position() - position;
            float score = sf::math::Magnitude(offset);
            if (glm::dot(offset, forward) < 0) score *= behindPenalty;
            if (score < bestScore) bestScore = score, best = unit;
        }
    }
    return best;
}

}  // namespace game
