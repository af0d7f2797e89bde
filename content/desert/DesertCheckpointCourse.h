// The landing level's course: glowing rings down the runway's approach, each a trigger tagged
// "Checkpoint" that the aircraft flies through, counted by the course's handler, and the
// runway at its end where the aircraft lands and comes to a stop.
#pragma once

#include <vector>

#include "content/world/DesertRunway.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace game {
class CheckpointsCollisionHandler;
}

namespace content::desert {

inline constexpr float kRingRadius = 45;  // wide enough to fly through without a fight

struct CheckpointCourse {
    sf::SceneObject* root = nullptr;  // off until the creator shows it
    game::CheckpointsCollisionHandler* handler = nullptr;
    std::vector<sf::SceneObject*> rings;
    sf::SceneObject* landNow = nullptr;  // the prompt shown once every ring is passed
};

// Where the course's rings stand: on the approach, `count` of them between `farOut` and
// `nearIn` metres short of the threshold, on a glide slope of `degrees`.
std::vector<sf::Vec3> CheckpointPlaces(const RunwayPose& runway, int count, float farOut = 5000, float nearIn = 800,
                                       float degrees = 3);

CheckpointCourse BuildCheckpointCourse(sf::World& world, const RunwayPose& runway, int count);

}  // namespace content::desert
