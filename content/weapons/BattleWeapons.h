// The rounds and missiles every aircraft of a battle fires, the player's and the AI's alike,
// dressed with the battle's shared effects: the tracer round that sparks on aircraft and
// raises dust from the ground, and the missile's flame, smoke trail and explosion.
#pragma once

#include "content/effects/EffectTemplates.h"
#include "content/weapons/MissileTemplates.h"
#include "content/weapons/TracerBullet.h"

namespace content {

TracerBulletSpec BattleRound(const EffectTemplates& effects);
MissileEffectTemplates BattleMissileEffects(const EffectTemplates& effects);

}  // namespace content
