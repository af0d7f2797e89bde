/*
 * Assembles the practice player by building the effect templates and weapon kit, then the
 * aircraft, then the respawn object. The life, weapons and maps go on through the `arm` callback,
 * which BuildPlayerAircraft is given in the spec; the callback also fills the result's life and
 * maps. The respawn is connected last, because it needs the finished aircraft's root and the
 * boundary that the callback created.
 */
#include "content/range/RangePlayer.h"

#include "content/player/GunHud.h"
#include "content/player/MissileHud.h"
#include "content/range/RangeRespawn.h"
#include "content/weapons/PlayerWeaponKit.h"
#include "engine/core/World.h"
#include "game/fighter/FighterDetectValidBattleArea.h"
#include "game/fighter/FighterLifeSystem.h"
#include "game/maps/EnvironmentAreaSettings.h"
#include "game/weapons/FighterMachineGunSystem.h"
#include "game/weapons/FighterMissileSystem.h"
#include "game/weapons/GunLeadIndicator.h"

namespace content::range {

RangePlayer BuildRangePlayer(sf::World& world, PlayerAircraftSpec spec, game::EnvironmentAreaSettings& area,
                             const char* respawnName) {
    RangePlayer out;
    out.effects = BuildEffectTemplates(world);
    const EffectTemplates& effects = out.effects;
    const PlayerWeaponKit kit = BuildPlayerWeaponKit(world, effects);

    // Replaces any `arm` the caller put in the spec. The captures are references to locals, so the
    // callback must not be kept beyond this function.
    spec.arm = [&](sf::World& w, PlayerAircraft& a) {
        out.life = AddPlayerLife(w, a, effects);
        const PlayerGun gun = AddPlayerGun(w, a, kit.gun);
        const MissileHud missiles = BuildMissileHud(w, a, kit.missiles);
        missiles.system->machineGun = gun.gun;
        missiles.system->SetMslVal(TunedMissileRecord(*kit.general, game::WpnNm::MSL1, 24));
        missiles.system->SetSpecialMslVal(TunedMissileRecord(*kit.special, game::WpnNm::SMSL1, 12));
        // The gun's lead marker leads the missiles' main target when there is one.
        missiles.system->AttackTargetEvent.Subscribe(gun.lead, &game::GunLeadIndicator::SetTarget);
        out.maps = AddPlayerMaps(w, a, area);
    };
    out.aircraft = BuildPlayerAircraft(world, spec);

    out.respawn = world.CreateObject(respawnName)->AddComponent<RangeRespawn>();
    out.respawn->aircraft = out.aircraft.root;
    // The start pose is copied from the spec, so later movement of the aircraft does not shift the
    // place it returns to.
    out.respawn->spawnPosition = spec.position;
    out.respawn->spawnRotation = spec.rotation;
    // `out.maps` is filled only by the callback above, so this line has to come after the aircraft
    // is built.
    out.maps.boundary->stayTimeOutEvent.Subscribe(out.respawn, &RangeRespawn::PutBack);
    return out;
}

}  // namespace content::range
