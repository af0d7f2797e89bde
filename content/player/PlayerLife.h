// The player aircraft's life as a battle scene gives it: a FighterLifeSystem on the root with
// black smoke from half life and fire from a quarter, the explosion when it dies, and on its
// main camera the red damage tint (and a blur, off until a scene switches it on).
//
// The explosion plays on deathEvent; what else the death does (the mission failure) the
// scene connects itself.
#pragma once

#include "content/effects/EffectTemplates.h"
#include "content/player/PlayerAircraft.h"

namespace game {
class BloodScreenEffect;
class FighterLifeSystem;
class GaussianBlurScreenEffect;
}  // namespace game

namespace content {

// Life below which the aircraft smokes, and below which it burns.
inline constexpr int kDamageSmokeLife = 50;
inline constexpr int kDamageFireLife = 25;

struct PlayerLife {
    game::FighterLifeSystem* life = nullptr;
    game::BloodScreenEffect* blood = nullptr;
    game::GaussianBlurScreenEffect* blur = nullptr;
    sf::SceneObject* damageSmoke = nullptr;
    sf::SceneObject* damageFire = nullptr;
};

// Needs the scene's PoolManager for the explosion's pool, and makes one when the scene has none.
PlayerLife AddPlayerLife(sf::World& world, const PlayerAircraft& aircraft, const EffectTemplates& effects);

}  // namespace content
