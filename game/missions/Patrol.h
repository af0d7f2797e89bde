// A unit that walks its patrol points in a ring at a steady pace, facing where it goes, and
// rests a while on each point before it sets off for the next.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {
class SceneObject;
}

namespace game {

class Patrol : public sf::Component {
public:
    static constexpr float kArrivalDistance = 0.01f;

    std::vector<sf::Ref<sf::SceneObject>> waypoints;
    int _currentWaypointIndex = 0;  // the point being approached
    float _speed = 2;               // metres per second
    float _waitTime = 1;            // seconds of rest on each point
    float _waitCounter = 0;         // seconds rested so far
    bool _waiting = false;

protected:
    void OnUpdate() override;
    void AddToDigest(sf::StateDigest& digest) const override;
};

}  // namespace game
