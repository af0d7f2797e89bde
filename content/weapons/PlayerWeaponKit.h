// The player's weapons as a battle arms them: the gun's tracer round and muzzle flash, one
// missile model of each kind for every rack, and a rack's record as its template is tuned
// (what the aircraft carries where no stored record says otherwise).
#pragma once

#include "content/effects/EffectTemplates.h"
#include "content/player/GunHud.h"
#include "content/player/MissileHud.h"
#include "game/progress/Weapon_SubDetail.h"

namespace sf {
class World;
}

namespace content {

struct PlayerWeaponKit {
    PlayerGunSpec gun;
    MissileHudSpec missiles;
    game::Missile* general = nullptr;
    game::Missile* special = nullptr;
};

PlayerWeaponKit BuildPlayerWeaponKit(sf::World& world, const EffectTemplates& effects);

// A stored-style record that loads `missile` as its template is tuned, with `ammo` in stock.
game::Weapon_SubDetail TunedMissileRecord(const game::Missile& missile, game::WpnNm number, int ammo);

}  // namespace content
