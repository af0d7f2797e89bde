/*
 * Measures a closed loop of waypoints once into two parallel tables, positions and running
 * distances, and answers queries by distance from them. CachePositionsAndDistances fills the
 * tables, at creation, from Build or on the first query through EnsureCache. GetRoutePosition
 * wraps the distance and interpolates within the segment it falls in; GetRoutePoint and the curve
 * drawing are built on it. The tables are a snapshot, so moving a waypoint changes nothing until
 * the loop is measured again.
 */
#include "game/ai/Route.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/DebugDraw.h"

namespace game {

Route* Route::Build(sf::World& world, std::string name, std::span<const sf::Vec3> points, bool smooth,
                    sf::SceneObject* parent) {
    sf::SceneObject* object = world.CreateObject(std::move(name), parent);
    Route* route = object->AddComponent<Route>();
    route->smoothRoute = smooth;
    route->waypoints.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        sf::SceneObject* waypoint = world.CreateObject("Waypoint " + std::to_string(i), object);
        // The modulo makes the last waypoint face the first, since the route is a loop.
        const sf::Vec3 toNext = points[(i + 1) % points.size()] - points[i];
        waypoint->transform().SetPositionAndRotation(points[i], sf::math::LookRotation(toNext));
        route->waypoints.emplace_back(waypoint);
    }
    // The waypoints were added after the component, so the loop has to be measured here rather
    // than left to OnCreated.
    if (points.size() > 1) route->CachePositionsAndDistances();
    return route;
}

void Route::OnCreated() {
    if (waypoints.size() > 1) CachePositionsAndDistances();
    // The position table repeats the first point at its end, so the waypoint count is one less
    // than its size.
    m_WayPointArrayLength = static_cast<int>(m_WaypointPositionArray.empty() ? waypoints.size()
                                                                               : m_WaypointPositionArray.size() - 1);
}

void Route::OnUpdate() {
    if (drawDiagnostics) DrawRoute();
}

void Route::CachePositionsAndDistances() {
    // A waypoint destroyed under the route is left out of the loop rather than measured as a
    // point at the origin, which would send followers there and back.
    std::vector<sf::Vec3> points;
    points.reserve(waypoints.size());
    for (const auto& waypoint : waypoints) {
        if (sf::SceneObject* object = waypoint.get()) points.push_back(object->transform().position());
    }
    const std::size_t n = points.size();
    m_WaypointPositionArray.clear();
    m_WaypointAccumulateDistanceArray.clear();
    m_WayPointArrayLength = static_cast<int>(n);
    if (n < 2) return;
    // One extra entry holds the first point again, at the distance of the full lap, so the closing
    // segment needs no special case. A square with sides of 10 gives the distances 0, 10, 20, 30,
    // 40, and the last one is the length.
    m_WaypointPositionArray.resize(n + 1);
    m_WaypointAccumulateDistanceArray.resize(n + 1);
    float sum = 0;
    for (std::size_t i = 0; i <= n; ++i) {
        const sf::Vec3& a = points[i % n];
        const sf::Vec3& b = points[(i + 1) % n];
        m_WaypointPositionArray[i] = a;
        m_WaypointAccumulateDistanceArray[i] = sum;
        sum += sf::math::Distance(a, b);
    }
    m_Length = m_WaypointAccumulateDistanceArray[n];
}

void Route::EnsureCache() {
    if (!HasCache() && waypoints.size() > 1) CachePositionsAndDistances();
}

sf::Vec3 Route::GetRoutePosition(float distance) {
    EnsureCache();
    if (!HasCache()) {
        // Not a loop: nothing to follow, but a query still answers with the one point there is.
        for (const auto& waypoint : waypoints) {
            if (sf::SceneObject* object = waypoint.get()) return object->transform().position();
        }
        return sf::Vec3(0);
    }
    const auto& dist = m_WaypointAccumulateDistanceArray;
    const auto& pos = m_WaypointPositionArray;
    const int n = m_WayPointArrayLength;
    if (m_Length == 0) m_Length = dist.back();
    // All waypoints on one spot: a wrap by a zero length would give no number at all.
    if (!(m_Length > 0)) return pos[0];

    const float s = sf::math::Repeat(distance, m_Length);
    // Finds the first table entry at or beyond s; the segment ends there and starts at p1. On the
    // square with sides of 10, s = 25 gives k = 3, p1 = 2 and i = (25 - 20) / 10 = 0.5. At s = 0,
    // k is 0 and p1 wraps to 3, so span is -30 and i is -30 / -30 = 1, which lands exactly on the
    // first point.
    int k = 0;
    while (k < n && dist[k] < s) ++k;
    const int p1 = (k - 1 + n) % n;
    const float span = dist[k] - dist[p1];
    const float i = span == 0 ? 0.0f : sf::math::Clamp01((s - dist[p1]) / span);
    if (smoothRoute) {
        const int p0 = (k - 2 + n) % n, p2 = k % n, p3 = (k + 1) % n;
        return CatmullRom(pos[p0], pos[p1], pos[p2], pos[p3], i);
    }
    return pos[p1] + (pos[k] - pos[p1]) * i;
}

Route::RoutePoint Route::GetRoutePoint(float dist) {
    const sf::Vec3 p = GetRoutePosition(dist);
    // The direction is the chord to a point 0.1 further on; that distance wraps too, so it also
    // works across the end of the lap.
    const sf::Vec3 q = GetRoutePosition(dist + 0.1f);
    return {p, sf::math::Normalized(q - p)};
}

sf::Vec3 Route::CatmullRom(const sf::Vec3& p0, const sf::Vec3& p1, const sf::Vec3& p2, const sf::Vec3& p3, float i) {
    const float i2 = i * i, i3 = i2 * i;
    // The curve passes through its inner points: i = 0 gives p1 and i = 1 gives p2, while p0 and
    // p3 only shape the bend. That is why neighbouring segments join without a gap.
    return 0.5f * (2.0f * p1 + (p2 - p0) * i + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * i2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * i3);
}

void Route::DrawRoute(bool selected) {
    EnsureCache();
    if (!HasCache()) return;
    sf::Color color = routeColor;
    if (!selected) color.a *= 0.5f;
    const int n = m_WayPointArrayLength;
    if (!smoothRoute) {
        for (int i = 0; i < n; ++i) sf::DebugDraw::Line(m_WaypointPositionArray[i], m_WaypointPositionArray[i + 1], color);
        return;
    }
    // At least one step, as the count is a divisor below. The last step asks for the full length,
    // which wraps to the start and closes the curve.
    const int steps = std::max(1, static_cast<int>(visualisationSubsteps));
    if (m_Length == 0) m_Length = m_WaypointAccumulateDistanceArray.back();
    sf::Vec3 previous = GetRoutePosition(0);
    for (int step = 1; step <= steps; ++step) {
        const sf::Vec3 next = GetRoutePosition(m_Length * static_cast<float>(step) / static_cast<float>(steps));
        sf::DebugDraw::Line(previous, next, color);
        previous = next;
    }
}

}  // namespace game
