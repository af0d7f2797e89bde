#include "content/range/RangePlayer.h"

#include "content/player/GunHud.h"
#include "content/player/MissileHud.h"
#include "content/range/RangeRespawn.h"
#include "content/weapons/BattleWeapons.h"
#include "content/weapons/MissileTemplates.h"
#include "content/weapons/TracerBullet.h"
#include "engine/core/World.h"
#include "game/fighter/FighterDetectValidBattleArea.h"
#include "game/fighter/FighterLifeSystem.h"
#include "game/maps/EnvironmentAreaSettings.h"
#include "game/progress/Weapon_SubDetail.h"
#include "game/weapons/FighterMachineGunSystem.h"
#include "game/weapons/FighterMissileSystem.h"
#include "game/weapons/GunLeadIndicator.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/Missile.h"

namespace content::range {
namespace {

// A stored-style record that loads `missile` as its template is tuned.
game::Weapon_SubDetail MissileRecord(const game::Missile& missile, game::WpnNm number, int ammo) {
    game::Weapon_SubDetail r;
    r.wpnNm_Value = number;
    r.wpn_Type = number >= game::WpnNm::SMSL1 ? game::wpnType::specialmissile : game::wpnType::missile;
    r.power = missile.hitAttackTargetDamage;
    r.speed = static_cast<int>(missile.acceleration);
    r.rate = static_cast<int>(missile.turnRate);
    r.ammo = ammo;
    return r;
}

}  // namespace

RangePlayer BuildRangePlayer(sf::World& world, PlayerAircraftSpec spec, game::EnvironmentAreaSettings& area,
                             const char* respawnName) {
    RangePlayer out;
    out.effects = BuildEffectTemplates(world);
    const EffectTemplates& effects = out.effects;
    PlayerGunSpec gunSpec;
    gunSpec.bulletTemplate = BuildTracerBulletTemplate(world, BattleRound(effects));
    gunSpec.muzzleFlash = effects.muzzleFlash.get();

    const MissileEffectTemplates missileEffects = BattleMissileEffects(effects);
    game::Missile* general = BuildGeneralMissileTemplate(world, missileEffects);
    game::Missile* special = BuildSpecialMissileTemplate(world, missileEffects);
    MissileHudSpec missileSpec;
    // By weapon number: one model of each kind.
    missileSpec.missileTemplates = {general, special, general, special, general};

    spec.arm = [&](sf::World& w, PlayerAircraft& a) {
        out.life = AddPlayerLife(w, a, effects);
        const PlayerGun gun = AddPlayerGun(w, a, gunSpec);
        const MissileHud missiles = BuildMissileHud(w, a, missileSpec);
        missiles.system->machineGun = gun.gun;
        missiles.system->SetMslVal(MissileRecord(*general, game::WpnNm::MSL1, 24));
        missiles.system->SetSpecialMslVal(MissileRecord(*special, game::WpnNm::SMSL1, 12));
        // The gun's lead marker leads the missiles' main target when there is one.
        missiles.system->AttackTargetEvent.Subscribe(gun.lead, &game::GunLeadIndicator::SetTarget);
        out.maps = AddPlayerMaps(w, a, area);
    };
    out.aircraft = BuildPlayerAircraft(world, spec);

    out.respawn = world.CreateObject(respawnName)->AddComponent<RangeRespawn>();
    out.respawn->aircraft = out.aircraft.root;
    out.respawn->spawnPosition = spec.position;
    out.respawn->spawnRotation = spec.rotation;
    out.maps.boundary->stayTimeOutEvent.Subscribe(out.respawn, &RangeRespawn::PutBack);
    return out;
}

}  // namespace content::range
