// Heights of a terrain on a regular grid, in metres. The renderer draws it, the physics
// collides with it and game code samples it; all three read this one grid.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace sf {

struct HeightField {
    int samplesX = 0;          // grid points along x (>= 2)
    int samplesZ = 0;          // grid points along z (>= 2)
    float sizeX = 0;           // metres covered along x
    float sizeZ = 0;           // metres covered along z
    std::vector<float> heights;  // samplesX * samplesZ, row by row along x, rows along z

    HeightField() = default;
    HeightField(int sx, int sz, float widthX, float lengthZ);

    float spacingX() const { return sizeX / static_cast<float>(samplesX - 1); }
    float spacingZ() const { return sizeZ / static_cast<float>(samplesZ - 1); }
    float& at(int x, int z) { return heights[static_cast<std::size_t>(z) * samplesX + x]; }
    float at(int x, int z) const { return heights[static_cast<std::size_t>(z) * samplesX + x]; }
    float minHeight() const;
    float maxHeight() const;

    // Height at a point given in the field's own frame (corner at the origin, x and z in
    // metres), interpolated over the grid's triangles; clamped at the edges.
    float SampleHeight(float x, float z) const;
    // Upward surface normal at the same point.
    Vec3 SampleNormal(float x, float z) const;
};

}  // namespace sf
