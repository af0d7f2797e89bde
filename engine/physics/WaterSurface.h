// A body of water: a level surface at the object's height, over a rectangle centred on the
// object (size along world x and z), or without end when the size is zero. Floating bodies
// (Buoyancy) ask it how deep a point lies.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace sf {

class WaterSurface : public Component {
public:
    Vec2 size{0, 0};  // metres along x and z; zero means the water goes on for ever

    // The surface's height over (x, z), whether or not the point is over the water.
    float HeightAt(float x, float z) const;
    // Over the water's rectangle (edges included).
    bool Covers(float x, float z) const;
    // How far below the surface the point lies; zero above it or outside the water.
    float DepthAt(const Vec3& point) const;
};

}  // namespace sf
