/*
 * Picks the demo pilot's target by priority: the next checkpoint, then the landing runway, then
 * whoever threatens a defended destination, then the usual hostile choice. Destination and runway
 * come from a periodic look at the scene, while rings and enemy units are searched for again on
 * the calls that reach them.
 */
#include "game/fighter/LevelObjectiveTarget.h"

#include <limits>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/fighter/FighterLifeSystem.h"
#include "game/missions/CheckpointsCollisionHandler.h"
#include "game/missions/DestinyPoint_Manager.h"
#include "game/progress/Constants.h"

namespace game {

sf::SceneObject* LevelObjectiveTarget::Choose(const sf::Transform& aircraft) {
    // Must come first, since the runway and destination steps below read what it stores.
    LookAtScene(aircraft);
    if (sf::SceneObject* ring = NextCheckpoint(aircraft)) return ring;
    // The stored runway can be up to one look old, so whether it is active is tested on the spot.
    if (sf::SceneObject* runway = m_Runway.get(); runway && runway->activeInHierarchy()) return runway;
    // Defending a destination, a fighter close by is still fought first: shot down, the pilot
    // defends nothing.
    if (sf::SceneObject* attacker = DestinationAttacker(aircraft)) {
        sf::SceneObject* close = m_Hostiles.CloseAircraft(aircraft);
        return close ? close : attacker;
    }
    return m_Hostiles.Choose(aircraft);
}

sf::SceneObject* LevelObjectiveTarget::NextCheckpoint(const sf::Transform& aircraft) {
    const CheckpointsCollisionHandler* course = CheckpointsCollisionHandler::instance.get();
    // A finished or disabled course yields no ring, which lets the choice move on to the runway.
    if (!course || !course->isActiveAndEnabled() || course->counter >= course->totalCheckpoint) return nullptr;
    // m_Found is a scratch list shared by the searches here; its contents last only until the next
    // one refills it.
    aircraft.object().world().FindObjectsWithTag(Constants::Checkpoint, m_Found);
    const sf::Vec3 position = aircraft.position(), forward = aircraft.forward();
    sf::SceneObject* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    for (sf::SceneObject* ring : m_Found) {
        if (!ring->activeInHierarchy()) continue;
        const sf::Vec3 offset = ring->transform().position() - position;
        float score = sf::math::Magnitude(offset);
        // Rings behind the aircraft count as farther away than they are. Were the penalty 3, a
        // ring 100 behind would score 300 and lose to one 250 ahead.
        if (glm::dot(offset, forward) < 0) score *= behindPenalty;
        if (score < bestScore) bestScore = score, best = ring;
    }
    return best;
}

// What the level holds besides its units changes rarely, and a look at it reads the stored
// level and walks every component: once a second.
void LevelObjectiveTarget::LookAtScene(const sf::Transform& aircraft) {
    sf::World& world = aircraft.object().world();
    const float now = world.gameTime();
    // The second test forces a fresh look when game time is earlier than the last look, as after a
    // clock restart.
    if (now - m_LastSceneLook < sceneLookInterval && now >= m_LastSceneLook) return;
    m_LastSceneLook = now;
    m_Destination = world.FindObjectOfType<DestinyPoint_Manager>();
    // Cleared first, so a runway found earlier does not linger when the aircraft has no life
    // system or no runway qualifies now.
    m_Runway.reset();
    const FighterLifeSystem* life = aircraft.object().GetComponent<FighterLifeSystem>();
    if (!life) return;
    world.FindObjectsWithTag(Constants::runwayTag, m_Found);
    for (sf::SceneObject* runway : m_Found) {
        // Asking the aircraft's own life system keeps the pilot's runway the same as the one that
        // wins the level.
        if (life->IsLandingRunway(runway)) {
            m_Runway = runway;
            break;
        }
    }
}

sf::SceneObject* LevelObjectiveTarget::DestinationAttacker(const sf::Transform& aircraft) {
    sf::World& world = aircraft.object().world();
    const DestinyPoint_Manager* destination = m_Destination.get();
    if (!destination || !destination->isActiveAndEnabled()) return nullptr;
    // Only units tagged as enemies lose the mission by getting there.
    world.FindObjectsWithTag(Constants::EnemyTag, m_Found);
    const sf::Vec3 at = destination->transform().position();
    sf::SceneObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (sf::SceneObject* unit : m_Found) {
        if (!NearestHostileTarget::IsAlive(*unit)) continue;
        // Measured from the destination, not from the aircraft: the unit nearest to getting there
        // is the most urgent. On a tie the first one found stays.
        const float distance = sf::math::Distance(unit->transform().position(), at);
        if (distance < bestDistance) bestDistance = distance, best = unit;
    }
    return best;
}

}  // namespace game
