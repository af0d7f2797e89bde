/*
 * Answers height, coverage and depth queries from the object's current position, so moving the
 * object moves the water.
 */
#include "engine/physics/WaterSurface.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace sf {

float WaterSurface::HeightAt(float, float) const { return transform().position().y; }

bool WaterSurface::Covers(float x, float z) const {
    const Vec3 centre = transform().position();
    // Each axis is tested alone: size (10, 0) makes a strip 10 metres wide along x, endless along
    // z.
    const bool alongX = size.x <= 0 || std::fabs(x - centre.x) <= size.x * 0.5f;
    const bool alongZ = size.y <= 0 || std::fabs(z - centre.z) <= size.y * 0.5f;
    return alongX && alongZ;
}

float WaterSurface::DepthAt(const Vec3& point) const {
    if (!Covers(point.x, point.z)) return 0;
    const float depth = HeightAt(point.x, point.z) - point.y;
    return depth > 0 ? depth : 0;
}

}  // namespace sf
