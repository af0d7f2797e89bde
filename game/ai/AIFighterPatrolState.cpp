/*
 * Steers a patrolling fighter by giving its flight system a point to fly to on each update.
 * OnEnter copies what it needs from the control hub and picks a first point; OnUpdate then follows
 * the route's moving target, or keeps one chosen point until the fighter has left its zone.
 * Leaving draws a single new point, and m_RandomPosition_Lock holds that choice until the fighter
 * is back inside. When the route target, area or spawner that the mode depends on is absent, the
 * fighter flies free. OnExit drops the references and turns the route tracker off.
 */
#include "game/ai/AIFighterPatrolState.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/ai/AIFighterCenterControlSystem.h"
#include "game/ai/AIFighterSpawner.h"

namespace game {
namespace {

constexpr float kTwoPi = 6.2831855f;

}  // namespace

sf::Vec3 AIFighterPatrolState::EdgePoint(const EnvironmentAreaSettings& area, float height) {
    // One in three picks a side edge; otherwise the near edge, the far edge or the centre.
    const int c = sf::Random::Range(-1, 2);
    // d is drawn only when c is 0, so the point is the middle of an edge or the centre, not a
    // corner. For an area 4000 wide centred on x = 0, c = 1 gives x = 2000 at the centre's z.
    const int d = c != 0 ? 0 : sf::Random::Range(-1, 2);
    // Measured from the area's own centre; the battle scenes put that at the world origin.
    const sf::Vec3 centre = area.transform().position();
    return {centre.x + area.validBattleAreaWidth * 0.5f * static_cast<float>(c), height,
            centre.z + area.validBattleAreaLength * 0.5f * static_cast<float>(d)};
}

// The point lies on the rim, level with the centre: angle 0 gives centre.x + radius at the same z.
// With the patrol distance as radius, the fighter is sent to the limit of its zone.
sf::Vec3 AIFighterPatrolState::CirclePoint(const sf::Vec3& centre, float radius) {
    const float a = sf::Random::Range(0.0f, kTwoPi);
    return {centre.x + std::cos(a) * radius, centre.y, centre.z + std::sin(a) * radius};
}

// Height is ignored and the border counts as inside, so climbing or diving does not trigger a new
// point.
bool AIFighterPatrolState::InsideArea(const EnvironmentAreaSettings& area, const sf::Vec3& position) const {
    const sf::Vec3 centre = area.transform().position();
    return std::abs(position.x - centre.x) <= area.validBattleAreaWidth * 0.5f &&
           std::abs(position.z - centre.z) <= area.validBattleAreaLength * 0.5f;
}

// Measured over the ground only: an offset of 300 in x and 400 in z is 500 away, whatever the
// height difference.
bool AIFighterPatrolState::NearSpawner(const AIFighterSpawner& spawner, const sf::Vec3& position) const {
    sf::Vec3 offset = position - spawner.transform().position();
    offset.y = 0;
    return sf::math::Magnitude(offset) <= m_MaxDistanceFromSpawner;
}

// Reads m_AIFighterSpawner, so OnEnter has to copy that reference before it asks for a point.
float AIFighterPatrolState::EdgePointHeight() const {
    const AIFighterSpawner* spawner = m_AIFighterSpawner.get();
    return spawner ? spawner->transform().position().y : kHeightWithoutSpawner;
}

void AIFighterPatrolState::OnEnter() {
    AIFighterCenterControlSystem* hub = m_AIFighterCenterControlSystem;
    m_AIFighterFlightSystem = hub->AI_FighterFlightSystem();
    m_RouteProgressTracker = hub->RouteProgressTracker();
    m_AIFighterSpawner = hub->AIFighterSpawner;
    m_MaxDistanceFromSpawner = hub->patrolAroundSpawner_MaxDistance;
    m_EnvironmentAreaSettings = hub->environmentAreaSettings;
    game::RouteProgressTracker* tracker = m_RouteProgressTracker.get();
    switch (hub->patrolMode) {
        case AIPatrolMode::FollowTheRoute:
            if (tracker) {
                // The tracker's progress is reset before it is switched on, so this patrol does
                // not resume from an earlier one.
                tracker->ResetVariables();
                tracker->IsActive = true;
            }
            break;
        case AIPatrolMode::InValidBattleArea:
            if (tracker) tracker->IsActive = false;
            // With the lock open, a fighter that enters the state outside the area has this first
            // point replaced on its first update.
            m_RandomPosition_Lock = false;
            if (const EnvironmentAreaSettings* area = m_EnvironmentAreaSettings.get()) {
                m_TargetPosition = EdgePoint(*area, EdgePointHeight());
            }
            break;
        case AIPatrolMode::AroundSpawner:
            if (tracker) tracker->IsActive = false;
            m_RandomPosition_Lock = false;
            if (const AIFighterSpawner* spawner = m_AIFighterSpawner.get()) {
                m_TargetPosition = CirclePoint(spawner->transform().position(), m_MaxDistanceFromSpawner);
            }
            break;
    }
}

void AIFighterPatrolState::OnUpdate() {
    AIFighterFlightSystem* flight = m_AIFighterFlightSystem.get();
    // OnExit clears this reference, and without a flight system there is nothing to command.
    if (!flight) return;
    const sf::Vec3 position = m_AIFighterCenterControlSystem->transform().position();
    switch (m_AIFighterCenterControlSystem->patrolMode) {
        case AIPatrolMode::FollowTheRoute: {
            const game::RouteProgressTracker* tracker = m_RouteProgressTracker.get();
            const sf::SceneObject* carrot = tracker ? tracker->FollowTarget() : nullptr;
            // Without a route there is nothing to follow: fly free rather than toward a stale point.
            if (!carrot) {
                flight->FlightSystemInterface(true);
                return;
            }
            flight->FlightSystemInterface(0, 1, 1, 0.3f, carrot->transform().position());
            return;
        }
        case AIPatrolMode::InValidBattleArea: {
            const EnvironmentAreaSettings* area = m_EnvironmentAreaSettings.get();
            if (!area) {
                flight->FlightSystemInterface(true);
                return;
            }
            if (InsideArea(*area, position)) {
                // Inside, the target is left as it is and only the lock opens. The fighter may
                // pass its point and fly on out; crossing the border is what draws the next one.
                m_RandomPosition_Lock = false;
            } else if (!m_RandomPosition_Lock) {
                m_TargetPosition = EdgePoint(*area, EdgePointHeight());
                // Without the lock a new point would be drawn on every update spent outside, and
                // the fighter would keep changing course instead of turning back.
                m_RandomPosition_Lock = true;
            }
            break;
        }
        case AIPatrolMode::AroundSpawner: {
            const AIFighterSpawner* spawner = m_AIFighterSpawner.get();
            if (!spawner) {
                flight->FlightSystemInterface(true);
                return;
            }
            if (NearSpawner(*spawner, position)) {
                // The same latch as for the battle area, with the circle around the spawner as the
                // zone.
                m_RandomPosition_Lock = false;
            } else if (!m_RandomPosition_Lock) {
                m_TargetPosition = CirclePoint(spawner->transform().position(), m_MaxDistanceFromSpawner);
                m_RandomPosition_Lock = true;
            }
            break;
        }
    }
    // Shared by both zone modes. The throttle has no sign, roll and pitch get their full factor,
    // and the final alignment gets 0.3, the same command as on a route.
    flight->FlightSystemInterface(0, 1, 1, 0.3f, m_TargetPosition);
}

void AIFighterPatrolState::OnExit() {
    m_AIFighterFlightSystem = nullptr;
    // The tracker is switched off while its reference is still held; after the next line it could
    // not be reached from here.
    if (game::RouteProgressTracker* tracker = m_RouteProgressTracker.get()) tracker->IsActive = false;
    m_RouteProgressTracker = nullptr;
    m_EnvironmentAreaSettings = nullptr;
    m_AIFighterSpawner = nullptr;
    m_MaxDistanceFromSpawner = 0;
    m_RandomPosition_Lock = false;
    m_TargetPosition = sf::Vec3{0};
}

}  // namespace game
