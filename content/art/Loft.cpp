/*
 * Turns a flat outline into a solid by placing one copy of it at each station, as a ring of 3D
 * points, and handing the rings to BuildRingMesh for the surface. Points keep the outline's order,
 * so the full rings of one loft match point for point.
 */
#include "content/art/Loft.h"

#include <cmath>

#include "content/art/RingMesh.h"

namespace content {

sf::MeshData BuildLoft(const Profile& profile, const std::vector<LoftStation>& stations, const LoftOptions& options) {
    std::vector<Ring> rings;
    for (const LoftStation& s : stations) {
        // One axis at or below zero is enough to collapse the station to a single point at its
        // offset.
        if (s.scale.x <= 0 || s.scale.y <= 0) {
            rings.push_back({{s.offset.x, s.offset.y, s.z}});
            continue;
        }
        Ring r;
        for (const sf::Vec2& p : profile) r.push_back({s.offset.x + p.x * s.scale.x, s.offset.y + p.y * s.scale.y, s.z});
        rings.push_back(std::move(r));
    }
    return BuildRingMesh(rings, {options.smooth, options.capStart, options.capEnd});
}

Profile CircleProfile(int points) { return SuperellipseProfile(points, 2); }

Profile SuperellipseProfile(int points, float exponent) {
    Profile p;
    for (int i = 0; i < points; ++i) {
        const float a = 2 * sf::math::Pi * static_cast<float>(i) / static_cast<float>(points);
        const float c = std::cos(a), s = std::sin(a);
        // With exponent 4, k is 0.5, so at 45 degrees both coordinates become sqrt(0.707) = 0.84,
        // pushing the corner outward. copysign restores the quadrant that fabs removed.
        const float k = 2.0f / exponent;
        p.push_back({std::copysign(std::pow(std::fabs(c), k), c), std::copysign(std::pow(std::fabs(s), k), s)});
    }
    return p;
}

Profile ChineProfile() {
    // Counter-clockwise from the right chine: the widest line of the body is its chine.
    return {{1.0f, -0.1f}, {0.75f, 0.55f}, {0.3f, 1.0f}, {-0.3f, 1.0f}, {-0.75f, 0.55f},
            {-1.0f, -0.1f}, {-0.7f, -1.0f}, {0.7f, -1.0f}};
}

}  // namespace content
