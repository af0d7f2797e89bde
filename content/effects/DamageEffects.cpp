/*
 * Fills in the settings of a particle effect the caller already owns, as smoke or as fire. Both
 * use the kit's soft dot and simulate in world space; smoke is drawn with the alpha material, so
 * it can darken what is behind it, and fire with the additive one, so it brightens.
 */
#include "content/effects/DamageEffects.h"

namespace content {
namespace {

using sf::Color;

// Makes a new material on each call, so tinting one effect's material leaves the others alone.
sf::MaterialPtr Particles(const sf::SpritePtr& sprite, bool additive) {
    auto m = sf::Material::Create(additive ? "Particles/Additive" : "Particles/Alpha");
    m->SetMainTexture(sprite->texture);
    m->SetColor("_TintColor", {0.5f, 0.5f, 0.5f, 0.5f});  // the shader doubles it: neutral
    return m;
}

}  // namespace

void SetDamageSmoke(sf::ParticleEffect& fx, const SpriteKit& kit) {
    fx.main.looping = true;
    fx.main.startLifetime = {1.6f, 2.4f};
    fx.main.startSpeed = {0.5f, 2};
    fx.main.startSize = {1.4f, 2.2f};
    fx.main.startRotation = {0, 360};
    fx.main.startColor = sf::ColorRange(Color{0.08f, 0.08f, 0.08f, 0.75f}, Color{0.2f, 0.19f, 0.18f, 0.65f});
    fx.main.simulationSpace = sf::SimulationSpace::World;
    fx.main.gravityModifier = -0.03f;  // rises a little
    fx.main.drag = 0.8f;
    // Time alone keeps at most about 30 x 2.4 = 72 puffs alive; the rest of the cap is room for
    // those emitted by distance flown.
    fx.main.maxParticles = 90;
    fx.emission.rateOverTime = 30;
    fx.emission.rateOverDistance = 0.15f;
    fx.shape.shape = sf::ParticleShape::Sphere;
    fx.shape.radius = 0.5f;
    fx.colorOverLifetime.enabled = true;
    // Fades in over the first tenth of a puff's life, so it doesn't pop into view.
    fx.colorOverLifetime.color = sf::Gradient{{0, {1, 1, 1, 0}}, {0.1f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    fx.sizeOverLifetime.enabled = true;
    // Puffs swell sixfold: one starting at size 2.2 goes from 1.1 to 6.6.
    fx.sizeOverLifetime.size = sf::Curve::Linear({{0, 0.5f}, {1, 3}});
    fx.rotationOverLifetime.enabled = true;
    fx.rotationOverLifetime.angularVelocity = {-40, 40};
    fx.renderer.material = Particles(kit.softDot, false);
}

void SetDamageFire(sf::ParticleEffect& fx, const SpriteKit& kit) {
    fx.main.looping = true;
    fx.main.startLifetime = {0.25f, 0.45f};
    fx.main.startSpeed = {1, 3};
    fx.main.startSize = {0.9f, 1.5f};
    fx.main.startRotation = {0, 360};
    fx.main.startColor = sf::ColorRange(Color{1, 0.75f, 0.35f, 1}, Color{1, 0.5f, 0.15f, 1});
    fx.main.simulationSpace = sf::SimulationSpace::World;
    // Above the 60 x 0.45 = 27 flames that can be alive at once, so the cap doesn't thin the fire.
    fx.main.maxParticles = 40;
    fx.emission.rateOverTime = 60;
    fx.shape.shape = sf::ParticleShape::Sphere;
    fx.shape.radius = 0.4f;
    fx.colorOverLifetime.enabled = true;
    fx.colorOverLifetime.color = sf::Gradient{{0, {1, 1, 0.8f, 1}}, {0.5f, {1, 0.45f, 0.1f, 0.8f}}, {1, {0.4f, 0.1f, 0.05f, 0}}};
    fx.sizeOverLifetime.enabled = true;
    fx.sizeOverLifetime.size = sf::Curve::Linear({{0, 1}, {1, 0.4f}});
    fx.renderer.material = Particles(kit.softDot, true);
}

}  // namespace content
