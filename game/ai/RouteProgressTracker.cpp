/*
 * Keeps a progress distance along a route and moves a follow target according to it.
 * ResetVariables must find a usable route and target before IsActive lets updates do anything.
 * Each active update then places the target, either ahead on the loop or on the current waypoint,
 * and afterwards lets Advance move the progress if the fighter has passed it. The progress is not
 * wrapped here; the route wraps it on each query.
 */
#include "game/ai/RouteProgressTracker.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StateDigest.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/DebugDraw.h"

namespace game {

namespace {

// The waypoint the fighter makes for in point-to-point tracking, or none when it is gone.
sf::SceneObject* WaypointAt(const Route& followed, int index) {
    const auto& points = followed.Waypoints();
    if (points.empty()) return nullptr;
    return points[static_cast<std::size_t>(index) % points.size()].get();
}

}  // namespace

RouteProgressTracker::RouteProgressTracker(const RouteProgressTracker& other)
    : Component(other),
      route(other.route),
      lookAheadForTargetOffset(other.lookAheadForTargetOffset),
      lookAheadForTargetFactor(other.lookAheadForTargetFactor),
      progressStyle(other.progressStyle),
      pointToPointThreshold(other.pointToPointThreshold),
      DrawRouteColor(other.DrawRouteColor),
      DrawTargetColor(other.DrawTargetColor),
      IsActive(other.IsActive),
      drawDiagnostics(other.drawDiagnostics) {}

void RouteProgressTracker::OnStarted() {
    ResetVariables();
    m_HasBeenInit = true;
}

// Being enabled again restarts the tracking, but before OnStarted has run this does nothing, so
// the first reset is left to OnStarted.
void RouteProgressTracker::OnEnabled() {
    if (m_HasBeenInit) ResetVariables();
}

void RouteProgressTracker::ResetVariables() {
    // Starting from the current position keeps a jump made before the reset from being measured as
    // speed in the next update.
    m_LastPosition = transform().position();
    m_ProgressDistance = 0;
    m_Speed = 0;
    m_WaypointIndex = 0;
    Route* followed = route.get();
    if (!followed) {
        IsActive = false;
        return;
    }
    if (!followed->HasCache() && followed->Waypoints().size() > 1) followed->CachePositionsAndDistances();
    if (!followed->HasCache()) {
        // Fewer than two waypoints make no loop: following one would fly to a single point for ever.
        sf::Log::Error(object().name() + ": its route has fewer than two waypoints, route tracking is off");
        IsActive = false;
        return;
    }
    // A target already held is kept over later resets, so restarting does not create another
    // object.
    if (!m_FollowTarget) {
        // One made while the scene loaded, for this route and under this fighter's name, is
        // taken as it stands: it is the object a creation now would make.
        sf::SceneObject* prepared = m_PreparedFollowTarget.get();
        // Compares the parent, the name's length and its beginning, which avoids building the full
        // name just for the test. A prepared target under another route is refused.
        const bool fits = prepared && prepared->parent() == &followed->object() &&
                          prepared->name().size() == object().name().size() + kFollowTargetSuffix.size() &&
                          prepared->name().starts_with(object().name());
        if (fits) m_FollowTarget = prepared;
        else m_FollowTarget = world().CreateObject(object().name() + std::string(kFollowTargetSuffix), &followed->object());
        m_PreparedFollowTarget.reset();
    }
    // The first point-to-point update measures the distance to the target before moving it, so the
    // target has to stand on waypoint 0 by then.
    if (progressStyle == ProgressStyle::PointToPoint) {
        if (sf::SceneObject* first = WaypointAt(*followed, 0)) {
            m_FollowTarget->transform().SetPositionAndRotation(first->transform().position(),
                                                               first->transform().rotation());
        }
    }
    IsActive = true;
}

void RouteProgressTracker::PrepareFollowTarget(Route& followed, const std::string& fighterName) {
    // Repeated calls change nothing once a target is held or prepared.
    if (m_FollowTarget || m_PreparedFollowTarget) return;
    m_PreparedFollowTarget = world().CreateObject(fighterName + std::string(kFollowTargetSuffix), &followed.object());
}

void RouteProgressTracker::OnUpdate() {
    if (!IsActive) return;
    Route* followed = route.get();
    if (!followed || !m_FollowTarget) {
        // The route (and the target under it) went with its scene object.
        IsActive = false;
        return;
    }
    const sf::Vec3 position = transform().position();
    if (progressStyle == ProgressStyle::SmoothAlongRoute) {
        FollowSmoothly(*followed, position, sf::Time::FrameTime());
    } else {
        FollowPointToPoint(*followed, position);
    }
    // Stored only after the follow step, which needs the previous position to measure the speed.
    m_LastPosition = position;
    if (drawDiagnostics) DrawTracking();
}

void RouteProgressTracker::FollowSmoothly(Route& followed, const sf::Vec3& position, float dt) {
    // The frame time is also the blend weight, so the speed follows the measured one gradually:
    // from 0, a move of 2 in 0.02 s measures 100 and raises m_Speed to 2. A frame of zero length
    // is skipped because it would divide by zero.
    if (dt > 0) m_Speed = sf::math::Lerp(m_Speed, sf::math::Distance(m_LastPosition, position) / dt, dt);
    // With progress 100, offset 20, factor 0.5 and speed 60, the target is placed at 100 + 20 + 30
    // = 150 along the loop.
    const Route::RoutePoint ahead =
        followed.GetRoutePoint(m_ProgressDistance + lookAheadForTargetOffset + lookAheadForTargetFactor * m_Speed);
    m_FollowTarget->transform().SetPositionAndRotation(ahead.position, sf::math::LookRotation(ahead.direction));
    Advance(followed, position, 0.5f);
}

void RouteProgressTracker::FollowPointToPoint(Route& followed, const sf::Vec3& position) {
    // Reaching the target selects the next waypoint, and after the last one the first again. The
    // target moves to it within the same update.
    if (sf::math::Distance(m_FollowTarget->transform().position(), position) < pointToPointThreshold) {
        m_WaypointIndex = (m_WaypointIndex + 1) % static_cast<int>(followed.Waypoints().size());
    }
    if (sf::SceneObject* waypoint = WaypointAt(followed, m_WaypointIndex)) {
        m_FollowTarget->transform().SetPositionAndRotation(waypoint->transform().position(),
                                                           waypoint->transform().rotation());
    }
    Advance(followed, position, 1.0f);
}

void RouteProgressTracker::Advance(Route& followed, const sf::Vec3& position, float share) {
    m_ProgressPoint = followed.GetRoutePoint(m_ProgressDistance);
    const sf::Vec3 gap = m_ProgressPoint.position - position;
    // A negative dot product means the progress point lies behind the fighter, seen along the
    // route. With the point 4 behind, a share of 0.5 adds 2 and a share of 1 adds 4. If the
    // fighter is not past the point the progress stays, so it does not run backwards.
    if (glm::dot(gap, m_ProgressPoint.direction) < 0) m_ProgressDistance += glm::length(gap) * share;
}

// Adds the values that carry over from one update to the next, so trackers that would continue
// differently can be told apart.
void RouteProgressTracker::AddToDigest(sf::StateDigest& digest) const {
    digest.Add(IsActive);
    digest.Add(m_ProgressDistance);
    digest.Add(m_Speed);
    digest.Add(m_WaypointIndex);
    digest.Add(m_LastPosition);
}

void RouteProgressTracker::DrawTracking() const {
    const sf::SceneObject* target = m_FollowTarget.get();
    if (!target) return;
    const sf::Vec3 position = transform().position(), goal = target->transform().position();
    sf::DebugDraw::Line(position, goal, DrawTargetColor);
    sf::DebugDraw::Box({m_ProgressPoint.position, sf::Vec3(1)}, DrawRouteColor);
    sf::DebugDraw::Box({goal, sf::Vec3(1)}, DrawTargetColor);
}

}  // namespace game
