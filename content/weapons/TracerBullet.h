// The gun round as the scenes use it: a pooled Bullet on the bullet layer with a tracer you
// can follow from the chase view (a glowing head and a streak trailing behind it, additive,
// six triangles), flying straight with no gravity. The impact effects are the caller's, by
// the layers they are for, so the scene plugs in its own spark and dust templates.
#pragma once

#include <vector>

#include "content/world/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/physics/LayerMask.h"

namespace game {
class Bullet;
class PoolItem;
}  // namespace game

namespace content {

// What a round can hit: scenery and every unit (the shooter's own layer is left out per shot),
// not rounds, missiles, effects or the UI.
inline constexpr sf::LayerMask kBulletHitLayers =
    sf::layers::Bit(layers::Default) | sf::layers::Bit(layers::Terrain) | sf::layers::Bit(layers::Player) |
    sf::layers::Bit(layers::Enemy) | sf::layers::Bit(layers::Ally) | sf::layers::Bit(layers::Ground);

// The additive shader doubles its tint: this burns a warm orange-yellow, white only where
// glows overlap.
inline const sf::Color kTracerColor{0.5f, 0.36f, 0.13f, 1};

struct BulletImpactEffect {
    game::PoolItem* effect = nullptr;                  // a pooled effect template
    sf::LayerMask hitMatchLayer = sf::layers::None;    // the layers it is shown for
};

struct TracerBulletSpec {
    float speed = 300;          // m/s on top of the shooter's velocity
    float lifetime = 3;         // seconds
    int hitDamage = 2;
    sf::LayerMask hitLayers = kBulletHitLayers;
    std::vector<BulletImpactEffect> impactEffects;  // tested in order; the first match is shown
    sf::Color color = kTracerColor;
    float streakLength = 7;     // metres behind the round
};

// Builds the template (an inactive object kept for the run) and returns its Bullet, which is
// the PoolItem guns take as their bulletPrefab.
game::Bullet* BuildTracerBulletTemplate(sf::World& world, const TracerBulletSpec& spec = {});

}  // namespace content
