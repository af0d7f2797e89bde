#include "content/art/MeshPrimitives.h"

#include <cmath>

#include "content/art/RingMesh.h"

namespace content {
namespace {

Ring Circle(float radius, float z, int segments) {
    Ring r;
    if (radius <= 0) return {{0, 0, z}};
    for (int i = 0; i < segments; ++i) {
        const float a = 2 * sf::math::Pi * static_cast<float>(i) / static_cast<float>(segments);
        r.push_back({radius * std::cos(a), radius * std::sin(a), z});
    }
    return r;
}

}  // namespace

sf::MeshData BuildHexahedron(const std::array<sf::Vec3, 8>& c) {
    // Back face (z-) and front face (z+) as two rings, walked the same way round.
    const Ring back{c[0], c[1], c[3], c[2]};
    const Ring front{c[4], c[5], c[7], c[6]};
    return BuildRingMesh({back, front}, {.smooth = false});
}

sf::MeshData BuildBox(const sf::Vec3& size) {
    const sf::Vec3 h = size * 0.5f;
    std::array<sf::Vec3, 8> c;
    for (int i = 0; i < 8; ++i) c[i] = {i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
    return BuildHexahedron(c);
}

sf::MeshData BuildSphere(float radius, int segments, int rings) {
    std::vector<Ring> rs;
    rs.push_back({{0, 0, -radius}});
    for (int i = 1; i < rings; ++i) {
        const float a = sf::math::Pi * static_cast<float>(i) / static_cast<float>(rings);
        rs.push_back(Circle(radius * std::sin(a), -radius * std::cos(a), segments));
    }
    rs.push_back({{0, 0, radius}});
    return BuildRingMesh(rs);
}

sf::MeshData BuildFrustum(float back, float front, float length, int segments) {
    // The side is smooth and the ends are flat, so each end ring appears twice: once in the
    // side's run and once as a cap of its own.
    const float h = length * 0.5f;
    return BuildRingMesh({Circle(back, -h, segments), Circle(front, h, segments)});
}

sf::MeshData BuildCylinder(float radius, float length, int segments) {
    return BuildFrustum(radius, radius, length, segments);
}

sf::MeshData BuildCone(float radius, float length, int segments) { return BuildFrustum(radius, 0, length, segments); }

}  // namespace content
