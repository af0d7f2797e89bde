// The main menu "firstScreen_3D": the hangar with the aircraft on its stand behind the main
// screen (gold, PLAY and the hangar's screens), the world and level choice that start a
// battle, and the game-state object the whole run keeps.
#pragma once

#include "game/progress/Constants.h"

namespace sf {
class World;
}

namespace content::menu {

inline constexpr const char* kSceneName = game::Constants::main_menu.data();

void BuildMenuScene(sf::World& world);

}  // namespace content::menu
