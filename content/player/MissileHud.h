// The player aircraft's missiles: the missile system on the aircraft with its general mounts
// (the model's four wing mounts) and four special mounts under the belly, and the missile
// HUD on its own canvas: unit markers (hostile brackets, friendly rings, red lock boxes, with
// a label above and the unit's name below, blinking while selected and not yet locked), the
// single and multi lock cursors, the special-slot lock lights, and the stock panels of both
// kinds at the bottom of the safe area, coloured by the scene's missile indicator.
#pragma once

#include <vector>

#include "content/player/PlayerAircraft.h"

namespace game {
class FighterMissileSystem;
class Missile;
class MissileStateUISettings;
}  // namespace game

namespace content {

struct MissileHudSpec {
    // Templates of every missile kind by weapon number (MSL1/SMSL1 -> 0 ... MSL5/SMSL5 -> 4);
    // the stored records pick from them. The configured kinds load until a record is applied.
    std::vector<game::Missile*> missileTemplates;
    int generalTemplate = 0;
    int specialTemplate = 1;
};

struct MissileHud {
    game::FighterMissileSystem* system = nullptr;
    game::MissileStateUISettings* indicator = nullptr;
    sf::SceneObject* canvas = nullptr;
};

// Adds the missile system to a built aircraft (its hub does not know it yet: the caller binds
// it) and builds its HUD. Makes the scene's pool manager if there is none.
MissileHud BuildMissileHud(sf::World& world, PlayerAircraft& aircraft, const MissileHudSpec& spec);

}  // namespace content
