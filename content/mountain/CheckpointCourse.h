// The checkpoint course of a level flown without weapons: glowing rings standing over the
// ground along the level's turning points, each facing the way in from the ring before it,
// with a trigger across its opening that counts the aircraft flying through. The rings are
// raised where needed so that the straight line from one to the next clears the ground.
#pragma once

#include <vector>

#include "content/mountain/MountainLevels.h"
#include "content/world/Environment.h"

namespace game {
class CheckpointsCollisionHandler;
}

namespace content::mountain {

// Inner radius of a ring: a trigger this wide counts, with room to spare for a fighter.
inline constexpr float kRingRadius = 55;
// The least height over the ground of the line between two rings.
inline constexpr float kCourseGroundClearance = 90;

// Ring centres over `terrain` for the level's course.
std::vector<sf::Vec3> CourseRings(const Terrain& terrain, const MountainLevel& level);

// The course under `parent`, counted by a CheckpointsCollisionHandler on `parent` itself.
game::CheckpointsCollisionHandler* BuildCheckpointCourse(sf::World& world, const Terrain& terrain,
                                                         const MountainLevel& level, sf::SceneObject& parent);

}  // namespace content::mountain
