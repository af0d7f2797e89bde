// The menu's 3-D backdrop: a hangar (floor with markings, walls, an arched roof on ribs, lamp
// panels) lit from above, the turntable stand the aircraft are shown on, and the camera on a
// rig whose animation moves it in to the aircraft and back. A few hundred triangles besides
// the aircraft, so the menu draws fast on the slowest renderer.
#pragma once

#include "engine/core/World.h"

namespace sf {
class AnimationController;
}

namespace content::menu {

struct MenuHangar {
    sf::SceneObject* stand = nullptr;       // the turntable: what is put on it turns with it
    sf::SceneObject* cameraRig = nullptr;
    sf::AnimationController* cameraAnimation = nullptr;
};

// The camera rig's two moves, by state name.
inline constexpr const char* kToAircraftState = "ModificationScreen";
inline constexpr const char* kFromAircraftState = "BackFromModificationScreen";

MenuHangar BuildMenuHangar(sf::World& world);

// The selected aircraft (stored model number) on the stand; the aircraft screen's carousel
// takes the stand over once it shows the models itself.
sf::SceneObject* ShowStoredAircraftOnStand(sf::World& world, sf::SceneObject& stand);

}  // namespace content::menu
