// Lines for looking at what code does (aim lines, ray casts, bounds), drawn by every camera
// of the current world for one frame, or for `duration` seconds of real time.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/MeshData.h"

namespace sf {

class DebugDraw {
public:
    static void Line(const Vec3& from, const Vec3& to, Color color = {1, 1, 1, 1}, float duration = 0,
                     bool depthTest = true);
    static void Ray(const Vec3& origin, const Vec3& direction, Color color = {1, 1, 1, 1}, float duration = 0,
                    bool depthTest = true);
    static void Box(const Bounds& box, Color color = {1, 1, 1, 1}, float duration = 0, bool depthTest = true);
};

}  // namespace sf
