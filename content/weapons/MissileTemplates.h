// The two missiles the aircraft carry, as pool templates: the general missile (light, pure
// pursuit, a narrower seeker) and the special missile (heavier, lead pursuit, longer burn).
// Their trails and end effects are made elsewhere and handed in, so that each scene plugs in
// the real ones; any of them may be none.
#pragma once

#include "engine/core/World.h"
#include "engine/physics/LayerMask.h"

namespace game {
class Missile;
class PoolItem;
}  // namespace game

namespace content {

struct MissileEffectTemplates {
    game::PoolItem* tailFlame = nullptr;     // an ITrailEffect, on the nozzle while the missile flies
    game::PoolItem* trailSmoke = nullptr;    // an ITrailEffect, on the nozzle
    game::PoolItem* aircraftHit = nullptr;   // striking aircraft and ground units
    game::PoolItem* groundHit = nullptr;     // striking terrain and scenery
    game::PoolItem* selfDestruct = nullptr;  // the timed self-destruction, shown when given
};

// What a missile's sweep can strike: everything solid (the launcher's and the missile's own
// layers are taken out while it is mounted and flying).
sf::LayerMask MissileHitLayers();

// Templates named "GeneralMissile" and "SpecialMissile" on the missile layer; each holds its
// model, a physics body, an "attachPoint" on its back for the mounts and the "tailFlame0"
// nozzle point its trails hang on.
game::Missile* BuildGeneralMissileTemplate(sf::World& world, const MissileEffectTemplates& effects);
game::Missile* BuildSpecialMissileTemplate(sf::World& world, const MissileEffectTemplates& effects);

}  // namespace content
