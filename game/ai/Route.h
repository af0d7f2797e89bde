// A closed patrol loop through waypoints placed in a battle scene. The loop is measured once;
// after that a distance along it (any value: it wraps, negatives included) gives a point and
// the way the loop runs there, on a Catmull-Rom curve through every waypoint or on straight
// segments. Two waypoints make a loop of two segments, there and back.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class Route : public sf::Component {
public:
    struct RoutePoint {
        sf::Vec3 position{0};
        sf::Vec3 direction{0};  // unit, or zero where the loop has no length
    };

    std::vector<sf::Ref<sf::SceneObject>> waypoints;  // in order; at least two to be followed
    bool smoothRoute = true;
    float visualisationSubsteps = 100;
    sf::Color routeColor{1, 1, 0, 1};
    // Draws the loop as debug lines every frame (the tracker on a fighter draws its own part).
    bool drawDiagnostics = false;

    // A route object with one child waypoint a point, each facing the next one (point-to-point
    // followers take the waypoint's rotation), measured at once.
    static Route* Build(sf::World& world, std::string name, std::span<const sf::Vec3> points, bool smooth = true,
                        sf::SceneObject* parent = nullptr);

    const std::vector<sf::Ref<sf::SceneObject>>& Waypoints() const { return waypoints; }
    // The loop's length; measured on first use when still 0.
    float Length() const { return m_Length; }
    void SetLength(float length) { m_Length = length; }
    // Whether the loop was measured (it needs two waypoints).
    bool HasCache() const { return !m_WaypointAccumulateDistanceArray.empty(); }
    int WaypointCount() const { return m_WayPointArrayLength; }

    RoutePoint GetRoutePoint(float dist);
    sf::Vec3 GetRoutePosition(float distance);
    static sf::Vec3 CatmullRom(const sf::Vec3& p0, const sf::Vec3& p1, const sf::Vec3& p2, const sf::Vec3& p3,
                               float i);
    // Measures the loop from the waypoints where they stand now; call again after moving them.
    void CachePositionsAndDistances();

    // The loop as debug lines for this frame: straight segments, or `visualisationSubsteps`
    // pieces of the curve; at half opacity unless selected.
    void DrawRoute(bool selected = false);

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    // Scene data fills the waypoints after the component is added, so a loop not measured
    // when created is measured on its first query.
    void EnsureCache();

    float m_Length = 0;
    int m_WayPointArrayLength = 0;
    std::vector<sf::Vec3> m_WaypointPositionArray;
    std::vector<float> m_WaypointAccumulateDistanceArray;
};

}  // namespace game
