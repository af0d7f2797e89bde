// The game's particle effects, tuned by hand: engine flames, missile smoke, speed streaks,
// explosions, hits and muzzle flashes. Each Build… makes an effect object (one-shot effects
// play once when enabled and then stop playing, so a pool can take them back); each Set…
// tunes an existing effect. All draw with the sprite kit's soft dots.
#pragma once

#include "content/art/SpriteKit.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEffect.h"

namespace content {

// An afterburner flame streaming back along the transform's +z: local space, a constant
// start lifetime (the tail flame eases it in), additive, tinted through "_TintColor".
void SetTailFlame(sf::ParticleEffect& fx, const SpriteKit& kit);
// Grey smoke left in the world behind a missile, laid by distance so it stays even at speed.
void SetSmokeTrail(sf::ParticleEffect& fx, const SpriteKit& kit);
// Thin streaks rushing past the camera at high speed; scale emission.rateOverTime and the
// tint's alpha with speed.
void SetSpeedStreaks(sf::ParticleEffect& fx, const SpriteKit& kit);

sf::SceneObject* BuildExplosionEffect(sf::World& world, const SpriteKit& kit, sf::SceneObject* parent = nullptr);
sf::SceneObject* BuildHitSparksEffect(sf::World& world, const SpriteKit& kit, sf::SceneObject* parent = nullptr);
// Dust and debris thrown up where a shot or a missile strikes the ground.
sf::SceneObject* BuildGroundHitEffect(sf::World& world, const SpriteKit& kit, sf::SceneObject* parent = nullptr);
sf::SceneObject* BuildMuzzleFlashEffect(sf::World& world, const SpriteKit& kit, sf::SceneObject* parent = nullptr);

}  // namespace content
