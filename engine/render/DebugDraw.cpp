/*
 * Sends debug lines to the current world's renderer, one call per segment, and drops them when no
 * world is current.
 */
#include "engine/render/DebugDraw.h"

#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace sf {

void DebugDraw::Line(const Vec3& from, const Vec3& to, Color color, float duration, bool depthTest) {
    if (World* w = World::Current()) w->System<Renderer>().AddDebugLine(from, to, color, duration, depthTest);
}

void DebugDraw::Ray(const Vec3& origin, const Vec3& direction, Color color, float duration, bool depthTest) {
    Line(origin, origin + direction, color, duration, depthTest);
}

void DebugDraw::Box(const Bounds& b, Color color, float duration, bool depthTest) {
    const Vec3 lo = b.min(), hi = b.max();
    auto corner = [&](int i) { return Vec3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z); };
    // Bits 1, 2 and 4 of a corner number pick the high x, y and z; joining a corner only to those
    // with one more bit set draws each of the 12 edges once.
    for (int i = 0; i < 8; ++i) {
        for (int bit : {1, 2, 4}) {
            if (!(i & bit)) Line(corner(i), corner(i | bit), color, duration, depthTest);
        }
    }
}

}  // namespace sf
