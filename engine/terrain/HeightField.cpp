/*
 * Turns a position into a grid cell and a fraction within it, reads the height from the plane of
 * one of the cell's two triangles, and gets normals by differencing such heights.
 */
#include "engine/terrain/HeightField.h"

#include <algorithm>

namespace sf {

HeightField::HeightField(int sx, int sz, float widthX, float lengthZ)
    : samplesX(sx), samplesZ(sz), sizeX(widthX), sizeZ(lengthZ), heights(static_cast<std::size_t>(sx) * sz, 0.0f) {}

float HeightField::minHeight() const { return heights.empty() ? 0.0f : *std::min_element(heights.begin(), heights.end()); }
float HeightField::maxHeight() const { return heights.empty() ? 0.0f : *std::max_element(heights.begin(), heights.end()); }

float HeightField::SampleHeight(float x, float z) const {
    if (samplesX < 2 || samplesZ < 2) return 0.0f;
    float gx = std::clamp(x / spacingX(), 0.0f, static_cast<float>(samplesX - 1));
    float gz = std::clamp(z / spacingZ(), 0.0f, static_cast<float>(samplesZ - 1));
    // The last cell starts at samplesX - 2, so the far edge is read as that cell with a fraction
    // of 1: with 5 samples, gx = 4 gives ix = 3 and fx = 1, and ix + 1 stays in range.
    int ix = std::min(static_cast<int>(gx), samplesX - 2);
    int iz = std::min(static_cast<int>(gz), samplesZ - 2);
    float fx = gx - ix, fz = gz - iz;
    float h00 = at(ix, iz), h10 = at(ix + 1, iz), h01 = at(ix, iz + 1), h11 = at(ix + 1, iz + 1);
    // Each cell is split along its (0,0)-(1,1) diagonal, as the mesh and the collider are.
    if (fx >= fz) return h00 + (h10 - h00) * fx + (h11 - h10) * fz;
    return h00 + (h01 - h00) * fz + (h11 - h01) * fx;
}

Vec3 HeightField::SampleNormal(float x, float z) const {
    const float dx = spacingX(), dz = spacingZ();
    float hl = SampleHeight(x - dx, z), hr = SampleHeight(x + dx, z);
    float hd = SampleHeight(x, z - dz), hu = SampleHeight(x, z + dz);
    // The negated slopes with y = 1 are perpendicular to the surface: a rise of 2 m over 2 m in x
    // gives (-1, 1, 0).
    return math::Normalized(Vec3((hl - hr) / (2 * dx), 1.0f, (hd - hu) / (2 * dz)));
}

}  // namespace sf
