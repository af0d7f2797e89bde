// The pooled effect templates a battle scene's weapons and aircraft spawn: give a template's
// PoolItem to PoolManager::GetPool_AutoCreate and spawn copies from that pool.
//
// One set per world, made on the first call and handed out again on later ones (templates
// are kept for the run).
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "game/fighter/Effect.h"
#include "game/fighter/TailFlame.h"
#include "game/fighter/TrailSmoke.h"

namespace content {

struct EffectTemplates {
    sf::Ref<game::Effect> impactSparks;    // a shot striking a unit; sprays along its +z
    sf::Ref<game::Effect> groundHitDust;   // a shot striking terrain or scenery; along its +z
    sf::Ref<game::Effect> explosion;       // a missile hit, a unit dying
    sf::Ref<game::Effect> muzzleFlash;     // on the gun's muzzle, firing along its +z
    sf::Ref<game::TailFlame> tailFlame;    // a missile's flame, streaming back along its -z
    sf::Ref<game::TrailSmoke> trailSmoke;  // a missile's smoke, left in the world
    sf::TexturePtr bloodOverlay;           // the damage tint's picture
};

EffectTemplates BuildEffectTemplates(sf::World& world);

}  // namespace content
