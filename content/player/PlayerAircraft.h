// The player's aircraft as a battle scene holds it: the root object with its subsystems side
// by side (keyboard and on-screen input, flight, camera, hub), its physics body, the chosen
// model with its part animation, tail flames and engine sound, and the camera rig it flies.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace game {
class FighterCenterControlSystem;
class FighterFlightSystem;
class FighterCameraSystem;
class FighterHardwareInputSystem;
class FighterMobileInputSystem;
class FighterAnimationSystem;
}  // namespace game

namespace sf {
class Camera;
}

namespace content {

struct PlayerAircraft;

struct PlayerAircraftSpec {
    sf::Vec3 position{0};
    sf::Quat rotation = sf::math::Identity;
    int modelNumber = 0;         // the stored model number; out of range falls back to the first
    // Adds the weapons and the life system while the aircraft is still switched off, so the
    // hub finds them when it wakes; none leaves the aircraft unarmed, as in the flight test.
    std::function<void(sf::World&, PlayerAircraft&)> arm;
};

struct PlayerAircraft {
    sf::SceneObject* root = nullptr;
    sf::SceneObject* model = nullptr;
    sf::Camera* camera = nullptr;
    game::FighterCenterControlSystem* hub = nullptr;
    game::FighterFlightSystem* flight = nullptr;
    game::FighterCameraSystem* cameraSystem = nullptr;
    game::FighterHardwareInputSystem* keyboard = nullptr;
    game::FighterMobileInputSystem* touch = nullptr;
    game::FighterAnimationSystem* animation = nullptr;  // none for models without moving parts
};

PlayerAircraft BuildPlayerAircraft(sf::World& world, const PlayerAircraftSpec& spec);

}  // namespace content
