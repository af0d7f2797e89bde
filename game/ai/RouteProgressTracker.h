// Turns a route into a moving carrot for an AI fighter: a progress distance along the loop
// that moves on as the fighter passes points of it, and a follow-target object placed ahead
// of that progress, which the patrol state flies toward. The follow target lives under the
// route's object, not under the fighter, so it outlasts the fighter's trips through its pool.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/ai/Route.h"

namespace game {

class RouteProgressTracker : public sf::Component {
public:
    enum class ProgressStyle : int { SmoothAlongRoute = 0, PointToPoint = 1 };

    RouteProgressTracker() = default;
    // A copy takes the settings only: sharing the original's follow target would have two
    // fighters pulling one carrot about.
    RouteProgressTracker(const RouteProgressTracker& other);

    sf::Ref<Route> route;                    // given by the spawner
    float lookAheadForTargetOffset = 20;     // metres ahead of the progress
    float lookAheadForTargetFactor = 0.5f;   // and seconds of the measured speed on top
    ProgressStyle progressStyle = ProgressStyle::SmoothAlongRoute;
    float pointToPointThreshold = 5;         // how near a waypoint counts as reached
    sf::Color DrawRouteColor{0, 0, 1, 1};
    sf::Color DrawTargetColor{1, 0, 0, 1};
    bool IsActive = false;                   // written by the spawner and the patrol state
    // Draws the line to the follow target and the progress and target points every frame.
    bool drawDiagnostics = false;

    const Route::RoutePoint& progressPoint() const { return m_ProgressPoint; }
    // Made under the route's object at the first reset that has a route.
    sf::SceneObject* FollowTarget() const { return m_FollowTarget.get(); }
    float progressDistance() const { return m_ProgressDistance; }
    float measuredSpeed() const { return m_Speed; }
    int waypointIndex() const { return m_WaypointIndex; }

    // Starts over from the loop's beginning at the fighter's current position; switches the
    // tracking off when there is no route to follow.
    void ResetVariables();
    // Makes, unplaced, the point that will run ahead along `followed` for a fighter to be sent
    // as `fighterName`: a pooled fighter readied while the scene loads then creates nothing on
    // its first patrol in the battle. Until that patrol takes it, the tracker has no target
    // and behaves as one that never had it made.
    void PrepareFollowTarget(Route& followed, const std::string& fighterName);
    void DrawTracking() const;

    void AddToDigest(sf::StateDigest& digest) const override;

protected:
    void OnEnabled() override;
    void OnStarted() override;
    void OnUpdate() override;

private:
    void FollowSmoothly(Route& followed, const sf::Vec3& position, float dt);
    void FollowPointToPoint(Route& followed, const sf::Vec3& position);
    // Moves the progress on by `share` of the gap once the fighter is past the progress point.
    void Advance(Route& followed, const sf::Vec3& position, float share);

    static constexpr std::string_view kFollowTargetSuffix = " Route Follow Target";
    sf::Ref<sf::SceneObject> m_FollowTarget;
    sf::Ref<sf::SceneObject> m_PreparedFollowTarget;
    Route::RoutePoint m_ProgressPoint;
    float m_ProgressDistance = 0;
    sf::Vec3 m_LastPosition{0};
    float m_Speed = 0;
    int m_WaypointIndex = 0;
    bool m_HasBeenInit = false;
};

}  // namespace game
