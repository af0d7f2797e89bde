// Flying about with nothing to fight: along the route, inside the battle area, or round the
// spawner, by the hub's patrol mode. In the last two a fighter that strays out picks one new
// point to head back to and keeps it until it is inside again.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/ai/AIFighterFSMState.h"

namespace game {

class AIFighterFlightSystem;
class AIFighterSpawner;
class EnvironmentAreaSettings;
class RouteProgressTracker;

class AIFighterPatrolState : public AIFighterFSMState {
public:
    static constexpr float kHeightWithoutSpawner = 2000;

    using AIFighterFSMState::AIFighterFSMState;

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

    // A point in the middle of one of the area's four edges, or its centre, at height h.
    static sf::Vec3 EdgePoint(const EnvironmentAreaSettings& area, float height);
    // A point on the rim of the circle of `radius` round `centre`, at the centre's height.
    static sf::Vec3 CirclePoint(const sf::Vec3& centre, float radius);

    const sf::Vec3& TargetPosition() const { return m_TargetPosition; }
    bool RandomPositionLock() const { return m_RandomPosition_Lock; }

private:
    bool InsideArea(const EnvironmentAreaSettings& area, const sf::Vec3& position) const;
    bool NearSpawner(const AIFighterSpawner& spawner, const sf::Vec3& position) const;
    float EdgePointHeight() const;

    sf::Ref<AIFighterFlightSystem> m_AIFighterFlightSystem;
    sf::Ref<RouteProgressTracker> m_RouteProgressTracker;
    sf::Ref<EnvironmentAreaSettings> m_EnvironmentAreaSettings;
    sf::Ref<AIFighterSpawner> m_AIFighterSpawner;
    float m_MaxDistanceFromSpawner = 0;
    bool m_RandomPosition_Lock = false;
    sf::Vec3 m_TargetPosition{0};
};

}  // namespace game
