/*
 * Builds one tracer and two missile templates in the world, shares the missiles among the player's
 * racks by pointer, and turns a tuned missile into a weapon record.
 */
#include "content/weapons/PlayerWeaponKit.h"

#include "content/weapons/BattleWeapons.h"
#include "content/weapons/MissileTemplates.h"
#include "content/weapons/TracerBullet.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/Missile.h"

namespace content {

PlayerWeaponKit BuildPlayerWeaponKit(sf::World& world, const EffectTemplates& effects) {
    PlayerWeaponKit kit;
    kit.gun.bulletTemplate = BuildTracerBulletTemplate(world, BattleRound(effects));
    kit.gun.muzzleFlash = effects.muzzleFlash.get();
    const MissileEffectTemplates missileEffects = BattleMissileEffects(effects);
    kit.general = BuildGeneralMissileTemplate(world, missileEffects);
    kit.special = BuildSpecialMissileTemplate(world, missileEffects);
    // By weapon number: one model of each kind.
    kit.missiles.missileTemplates = {kit.general, kit.special, kit.general, kit.special, kit.general};
    return kit;
}

game::Weapon_SubDetail TunedMissileRecord(const game::Missile& missile, game::WpnNm number, int ammo) {
    game::Weapon_SubDetail r;
    r.wpnNm_Value = number;
    // Relies on the enum's order: numbers from SMSL1 up count as special, whichever missile was
    // passed in.
    r.wpn_Type = number >= game::WpnNm::SMSL1 ? game::wpnType::specialmissile : game::wpnType::missile;
    r.power = missile.hitAttackTargetDamage;
    // Speed carries the motor's acceleration, not a velocity, and the cast drops any fraction: the
    // general missile's 60 stays 60.
    r.speed = static_cast<int>(missile.acceleration);
    r.rate = static_cast<int>(missile.turnRate);
    r.ammo = ammo;
    return r;
}

}  // namespace content
