// A unit flown by its physics body round a ring of route points: a steady pull toward the
// point it heads for, its nose turned toward it, the next point taken once within
// waypointRadius. Mass and drag decide how wide it swings past each point.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {
class RigidBody;
class SceneObject;
}  // namespace sf

namespace game {

class EnemyAircraftMovement : public sf::Component {
public:
    std::vector<sf::Ref<sf::SceneObject>> waypoints;
    int currentWaypoint = 0;     // the point being approached
    float speed = 10;            // newtons of pull
    float rotationSpeed = 10;    // turn rate factor (per second)
    float waypointRadius = 1;    // arrival distance

protected:
    void OnStarted() override;
    void OnUpdate() override;
    void AddToDigest(sf::StateDigest& digest) const override;

private:
    sf::Ref<sf::RigidBody> aircraftRigidbody;
};

}  // namespace game
