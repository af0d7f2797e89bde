// `--world` and `--level`: which battle to start, written where the menu writes the choice
// (the game-state object's current world, the world's stored level) before the scene loads.
#pragma once

#include <string>

#include "app/Options.h"

namespace sf {
class World;
}

namespace sf::app {

// Settles the world (the given one; without --world the scene's, when --scene names a
// battle, else the game-state object's, mountain in a fresh run), checks the level against
// its count and sets `options.scene` to the world's battle scene. Nothing is written. False
// with `error` for a level beyond the world's or a --level with a --scene that is no battle.
bool ResolveBattleChoice(Options& options, std::string& error);

// Writes the settled choice: the level into the world's key, the world into the game-state
// object (made here, kept across scene loads, when the run has none yet). Nothing when no
// world was chosen.
void WriteBattleChoice(World& world, const Options& options);

}  // namespace sf::app
