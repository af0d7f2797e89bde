/*
 * Fills the specs from which the gun round and missile templates are built, passing the shared
 * effects on as raw pointers without taking ownership.
 */
#include "content/weapons/BattleWeapons.h"

#include "content/world/Layers.h"

namespace content {

TracerBulletSpec BattleRound(const EffectTemplates& effects) {
    using sf::layers::Bit;
    const sf::LayerMask units = Bit(layers::Player) | Bit(layers::Enemy) | Bit(layers::Ally);
    const sf::LayerMask scenery = Bit(layers::Default) | Bit(layers::Terrain) | Bit(layers::Ground);
    TracerBulletSpec round;
    // The masks share no layer, so at most one entry matches a struck layer;
    // BuildTracerBulletTemplate drops an entry whose effect is null.
    round.impactEffects = {{effects.impactSparks.get(), units}, {effects.groundHitDust.get(), scenery}};
    return round;
}

MissileEffectTemplates BattleMissileEffects(const EffectTemplates& effects) {
    MissileEffectTemplates missile;
    missile.tailFlame = effects.tailFlame.get();
    missile.trailSmoke = effects.trailSmoke.get();
    missile.aircraftHit = effects.explosion.get();
    missile.groundHit = effects.explosion.get();
    missile.selfDestruct = effects.explosion.get();
    return missile;
}

}  // namespace content
