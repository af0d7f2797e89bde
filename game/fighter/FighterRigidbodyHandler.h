// Gives the player aircraft its physics body with the settings the flight model expects, and
// takes it away while a failed mission waits for the player to continue.
#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"
#include "game/core/Singleton.h"

namespace game {

class FighterRigidbodyHandler : public Singleton<FighterRigidbodyHandler> {
public:
    sf::Ref<sf::RigidBody> fighterRigi;

    // Adds a body to this object if it has none, and sets it up: 1000 kg, linear and angular
    // drag 10, drawn ahead by extrapolation, swept against tunnelling.
    void SetRigidbodyData();
    // Destroys the body at once, not at the end of the frame.
    void RemoveRigidBody();
};

}  // namespace game
