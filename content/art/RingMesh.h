// The one surface builder behind every solid content makes: a run of closed rings of points
// (a ring may be a single point, a tip) joined into a closed skin, optionally capped with a
// flat face at either end. Sphere, cylinder, cone, box, fuselage and wing panels are all runs
// of rings. Triangles come out clockwise seen from outside, whatever way the rings wind.
#pragma once

#include <vector>

#include "engine/render/MeshData.h"

namespace content {

struct RingMeshOptions {
    bool smooth = true;    // normals shared around and along the skin; else every face is flat
    bool capStart = true;  // close the first ring with a flat face (a single-point ring needs none)
    bool capEnd = true;
};

using Ring = std::vector<sf::Vec3>;

// Every ring has the same number of points (3 or more) except single-point tips; two tips
// never follow each other; capped rings are convex. u runs around the rings, v along them.
sf::MeshData BuildRingMesh(const std::vector<Ring>& rings, const RingMeshOptions& options = {});

// A copy moved by a transform (normals follow).
sf::MeshData Transformed(const sf::MeshData& mesh, const sf::Mat4& transform);

}  // namespace content
