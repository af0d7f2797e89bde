// The desert's runway: where it lies (what the landing level and its demo pilot steer for)
// and the strip itself, a paved slab with its markings laid in the surface so nothing is
// drawn twice and nothing flickers.
#pragma once

#include "content/world/DesertLayout.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/render/MeshData.h"

namespace content {

struct RunwayPose {
    sf::Vec3 centre{0};  // the middle of the surface; y is the surface's height
    float heading = 0;   // degrees from +z toward +x, the landing direction
    float length = 0;
    float width = 0;

    sf::Vec3 forward() const;  // along the runway in the landing direction
    sf::Vec3 right() const;
    sf::Quat rotation() const;
    // Where a landing aircraft crosses onto the runway, and where the runway ends; both in
    // the middle of the surface.
    sf::Vec3 threshold() const { return centre - forward() * (length * 0.5f); }
    sf::Vec3 farEnd() const { return centre + forward() * (length * 0.5f); }
    // On the way down to the threshold: `distance` metres short of it, on a glide slope of
    // `degrees`.
    sf::Vec3 GlidePath(float distance, float degrees = 3) const;
    // A world point in the runway's frame: x to the right of the centre line, z from the
    // threshold along the landing direction (y untouched).
    sf::Vec2 Local(float x, float z) const;
    // A surface point from the runway's frame.
    sf::Vec3 World(float across, float along) const;
    // Over the surface, or within `margin` metres of it.
    bool Contains(float x, float z, float margin = 0) const;
};

RunwayPose MakeRunwayPose(const RunwaySpec& spec, float surfaceHeight);

// How far the surface stands above the levelled ground around it: an aircraft rolling on
// the runway touches the runway, never the ground (a touch of which is a crash).
inline constexpr float kRunwayRaise = 0.4f;

inline const sf::Color kRunwayAsphalt{0.21f, 0.21f, 0.22f, 1};
inline const sf::Color kRunwayPaint{0.93f, 0.93f, 0.90f, 1};

// A painted rectangle in the runway's frame (x across from the centre line, z along from the
// threshold).
struct RunwayMark {
    float x0, x1, z0, z1;
};
// Threshold bars at both ends, aiming-point blocks, edge lines and the dashed centre line.
std::vector<RunwayMark> RunwayMarkings(float length, float width);

// The slab in the runway's own frame (origin at the middle of the surface, x across, z
// along): its top split where paint meets asphalt, vertex-coloured, and sides that sink
// `depth` metres.
sf::MeshData BuildRunwayMesh(float length, float width, float depth);

// The runway object: tagged "Runway" on the ground layer, drawn lit, with a box collider
// covering the surface when `collide`.
sf::SceneObject* AddRunway(sf::World& world, const RunwayPose& pose, bool collide);

}  // namespace content
