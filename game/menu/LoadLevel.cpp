/*
 * Hands a scene index unchanged to the world, which loads it.
 */
#include "game/menu/LoadLevel.h"

#include "engine/core/World.h"

namespace game {

void LoadLevel::LoadLevelNumber(int index) { world().LoadScene(index); }

}  // namespace game
