// A mover that runs its path points in order at a fixed speed, its nose swinging round toward
// the next point at a limited rate. Past the last point it starts the path again, or stays on
// the last point when the path is not a loop.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {
class SceneObject;
}

namespace game {

class MoveTowaypoint : public sf::Component {
public:
    static constexpr float kArrivalDistance = 0.05f;
    static constexpr float kTurnRadiansPerSecond = 0.6f;

    std::vector<sf::Ref<sf::SceneObject>> wayDots;
    int index_ = 0;      // the point being approached
    float speed = 200;   // metres per second
    bool IsLoop = true;  // back to the first point after the last

protected:
    void OnUpdate() override;
    void AddToDigest(sf::StateDigest& digest) const override;
};

}  // namespace game
