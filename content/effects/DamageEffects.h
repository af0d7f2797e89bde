// What a hurt aircraft trails: black smoke once it is badly hit, flames once it is nearly
// gone. Both loop while shown and leave their particles in the world, so at speed they draw
// a trail behind the aircraft rather than a cloud on it.
#pragma once

#include "content/art/SpriteKit.h"
#include "engine/fx/ParticleEffect.h"

namespace content {

void SetDamageSmoke(sf::ParticleEffect& fx, const SpriteKit& kit);
void SetDamageFire(sf::ParticleEffect& fx, const SpriteKit& kit);

}  // namespace content
