// Simple solids, centred on the origin, with normals and texture coordinates. Round ones
// run along z (forward): turn them for wheels and masts.
#pragma once

#include <array>

#include "engine/render/MeshData.h"

namespace content {

sf::MeshData BuildBox(const sf::Vec3& size);
// A box from eight corners: index bit 0 picks +x, bit 1 +y, bit 2 +z (corner 0 is left,
// bottom, back). Flat faces; for wedges, ramps and tapered slabs.
sf::MeshData BuildHexahedron(const std::array<sf::Vec3, 8>& corners);
sf::MeshData BuildSphere(float radius, int segments = 12, int rings = 8);
// From z = -length/2 (radius `back`) to +length/2 (radius `front`); a zero radius is a tip.
sf::MeshData BuildFrustum(float back, float front, float length, int segments = 12);
sf::MeshData BuildCylinder(float radius, float length, int segments = 12);
// Base at z = -length/2, tip at +length/2.
sf::MeshData BuildCone(float radius, float length, int segments = 12);

}  // namespace content
