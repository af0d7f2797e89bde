/*
 * Sets up particle effects in two ways. The Set functions write a looping stream's settings into
 * an effect the caller already owns, and leave alone the fields they don't mention. The Build
 * functions create a new object, start from the OneShot defaults, override what differs and return
 * the root for the caller to place. Both draw the kit's soft or hard dot through a material from
 * Particles, additive for light and alpha-blended for smoke and dust.
 */
#include "content/art/EffectPresets.h"

namespace content {
namespace {

using sf::Color;
using sf::ParticleEffect;

// A particle material drawing `sprite`; the shader doubles the tint, so grey is neutral.
sf::MaterialPtr Particles(const sf::SpritePtr& sprite, bool additive, Color tint = {0.5f, 0.5f, 0.5f, 0.5f}) {
    // A new material is made on each call, so tinting one effect leaves the others as they are.
    // The sprite is dereferenced unchecked and has to exist.
    auto m = sf::Material::Create(additive ? "Particles/Additive" : "Particles/Alpha");
    m->SetMainTexture(sprite->texture);
    m->SetColor("_TintColor", tint);
    return m;
}

// Common start for the burst effects. The steady rate is 0, so nothing appears until the caller
// sets a burst. World space leaves the particles where they were thrown even if the object moves
// on; the additive soft dot is a default that several callers replace.
ParticleEffect* OneShot(sf::SceneObject* o, const SpriteKit& kit, float duration) {
    auto* fx = o->AddComponent<ParticleEffect>();
    fx->main.looping = false;
    fx->main.duration = duration;
    fx->main.simulationSpace = sf::SimulationSpace::World;
    fx->emission.rateOverTime = 0;
    fx->renderer.material = Particles(kit.softDot, true);
    return fx;
}

}  // namespace

// A short jet out of the emitter: 22 units a second for 0.12 s reaches about 2.6 units. Local
// space keeps it attached to a fast aircraft instead of smearing behind it.
void SetTailFlame(ParticleEffect& fx, const SpriteKit& kit) {
    fx.main.looping = true;
    fx.main.duration = 1;
    fx.main.startLifetime = 0.12f;
    fx.main.startSpeed = 22;
    fx.main.startSize = {0.55f, 0.75f};
    fx.main.startColor = Color{1, 0.75f, 0.45f, 1};
    fx.main.simulationSpace = sf::SimulationSpace::Local;
    fx.main.maxParticles = 60;
    // 300 a second living 0.12 s keeps about 36 alive, under the cap of 60. Raising the rate or
    // the lifetime past that cap would thin the flame.
    fx.emission.rateOverTime = 300;
    fx.shape.shape = sf::ParticleShape::Cone;
    fx.shape.angle = 3;
    fx.shape.radius = 0.25f;
    fx.colorOverLifetime.enabled = true;
    fx.colorOverLifetime.color = sf::Gradient{{0, {0.6f, 0.8f, 1, 1}}, {0.3f, {1, 0.8f, 0.5f, 1}}, {1, {1, 0.3f, 0.1f, 0}}};
    fx.sizeOverLifetime.enabled = true;
    fx.sizeOverLifetime.size = sf::Curve::Linear({{0, 1}, {1, 0.35f}});
    // Doubled by the shader, this tint becomes 1, 0.86, 0.7: a warm shift over the gradient's blue
    // start.
    fx.renderer.material = Particles(kit.softDot, true, {0.5f, 0.43f, 0.35f, 0.5f});
}

// World space leaves the puffs hanging along the path, which is what makes this a trail.
void SetSmokeTrail(ParticleEffect& fx, const SpriteKit& kit) {
    fx.main.looping = true;
    fx.main.startLifetime = 3;
    fx.main.startSpeed = {0, 0.6f};
    fx.main.startSize = {0.8f, 1.2f};
    fx.main.startRotation = {0, 360};
    fx.main.startColor = sf::ColorRange(Color{0.75f, 0.75f, 0.75f, 0.7f}, Color{0.9f, 0.9f, 0.9f, 0.8f});
    fx.main.simulationSpace = sf::SimulationSpace::World;
    fx.main.drag = 0.5f;
    // Time alone keeps 10 x 3 = 30 puffs alive and distance adds 0.5 x 3 = 1.5 for each unit per
    // second of speed, so the cap of 240 is reached at about 140 units a second.
    fx.main.maxParticles = 240;
    fx.emission.rateOverTime = 10;
    // One puff for every 2 units travelled keeps the spacing even as the speed changes.
    fx.emission.rateOverDistance = 0.5f;
    fx.shape.shape = sf::ParticleShape::Sphere;
    fx.shape.radius = 0.2f;
    fx.colorOverLifetime.enabled = true;
    // The alpha rises over the first 5% of the life, 0.15 s, so that puffs don't pop into view,
    // then falls slowly to nothing.
    fx.colorOverLifetime.color = sf::Gradient{{0, {1, 1, 1, 0}}, {0.05f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    fx.sizeOverLifetime.enabled = true;
    fx.sizeOverLifetime.size = sf::Curve::Linear({{0, 0.6f}, {1, 4}});
    fx.rotationOverLifetime.enabled = true;
    fx.rotationOverLifetime.angularVelocity = {-30, 30};
    fx.renderer.material = Particles(kit.softDot, false);
}

void SetSpeedStreaks(ParticleEffect& fx, const SpriteKit& kit) {
    fx.main.looping = true;
    fx.main.startLifetime = 0.35f;
    fx.main.startSpeed = {60, 90};
    fx.main.startSize = {0.03f, 0.06f};
    fx.main.startColor = Color{1, 1, 1, 0.6f};
    fx.main.simulationSpace = sf::SimulationSpace::Local;
    fx.main.maxParticles = 120;
    // With no rate and no burst set here, the streaks wait for the caller to raise the rate. At
    // 0.35 s of life the cap of 120 starts to bite near 340 a second.
    fx.emission.rateOverTime = 0;
    // A wide ring of streaks ahead, flying back past the viewer.
    fx.shape.shape = sf::ParticleShape::Cone;
    // Zero angle keeps the streaks parallel, and emitting from the shell leaves the middle of the
    // view clear. They cover 21 to 31.5 units before they fade.
    fx.shape.angle = 0;
    fx.shape.radius = 6;
    fx.shape.emitFromShell = true;
    fx.renderer.mode = sf::ParticleRenderMode::StretchedBillboard;
    fx.renderer.lengthScale = 1;
    fx.renderer.velocityScale = 0.05f;
    fx.renderer.material = Particles(kit.hardDot, true);
    fx.colorOverLifetime.enabled = true;
    fx.colorOverLifetime.color = sf::Gradient{{0, {1, 1, 1, 0}}, {0.3f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
}

// Three layers: the fire sits on the root itself, smoke and sparks on children. The last smoke can
// be alive 0.1 + 2.6 = 2.7 s after the start, so the root has to stay at least that long for the
// effect to finish.
sf::SceneObject* BuildExplosionEffect(sf::World& world, const SpriteKit& kit, sf::SceneObject* parent) {
    sf::SceneObject* root = world.CreateObject("Explosion", parent);
    ParticleEffect* fire = OneShot(root, kit, 0.5f);
    fire->main.startLifetime = {0.5f, 0.9f};
    fire->main.startSpeed = {4, 14};
    fire->main.startSize = {3, 6};
    fire->main.startRotation = {0, 360};
    fire->main.startColor = sf::ColorRange(Color{1, 0.85f, 0.5f, 1}, Color{1, 0.55f, 0.2f, 1});
    // Strong drag on a fast start makes the fireball burst out and then hang.
    fire->main.drag = 3;
    fire->main.maxParticles = 40;
    fire->emission.bursts = {{0, 30}};
    fire->shape.shape = sf::ParticleShape::Sphere;
    fire->shape.radius = 1;
    fire->colorOverLifetime.enabled = true;
    fire->colorOverLifetime.color = sf::Gradient{{0, {1, 1, 1, 1}}, {0.6f, {1, 0.5f, 0.2f, 0.8f}}, {1, {0.3f, 0.1f, 0.05f, 0}}};
    fire->sizeOverLifetime.enabled = true;
    fire->sizeOverLifetime.size = sf::Curve::Linear({{0, 0.5f}, {1, 1.6f}});

    sf::SceneObject* smokeObj = world.CreateObject("Smoke", root);
    ParticleEffect* smoke = OneShot(smokeObj, kit, 0.6f);
    // Held back a moment so that the flash comes first and the smoke grows out of it.
    smoke->main.startDelay = 0.1f;
    smoke->main.startLifetime = {1.8f, 2.6f};
    smoke->main.startSpeed = {2, 6};
    smoke->main.startSize = {4, 7};
    smoke->main.startRotation = {0, 360};
    smoke->main.startColor = sf::ColorRange(Color{0.2f, 0.19f, 0.18f, 0.8f}, Color{0.35f, 0.33f, 0.3f, 0.8f});
    smoke->main.gravityModifier = -0.05f;  // rises
    smoke->main.drag = 1.5f;
    smoke->main.maxParticles = 30;
    smoke->emission.bursts = {{0, 20}};
    smoke->shape.shape = sf::ParticleShape::Sphere;
    smoke->shape.radius = 2;
    smoke->colorOverLifetime.enabled = true;
    smoke->colorOverLifetime.color = sf::Gradient{{0, {1, 1, 1, 0}}, {0.15f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    smoke->sizeOverLifetime.enabled = true;
    smoke->sizeOverLifetime.size = sf::Curve::Linear({{0, 0.6f}, {1, 1.8f}});
    // Replaces OneShot's additive material: additive drawing can only brighten, so these dark
    // greys would show as a faint glow instead of smoke.
    smoke->renderer.material = Particles(kit.softDot, false);

    sf::SceneObject* sparkObj = world.CreateObject("Sparks", root);
    ParticleEffect* sparks = OneShot(sparkObj, kit, 0.2f);
    sparks->main.startLifetime = {0.6f, 1.2f};
    sparks->main.startSpeed = {20, 45};
    sparks->main.startSize = {0.15f, 0.3f};
    sparks->main.startColor = Color{1, 0.8f, 0.4f, 1};
    // Full gravity bends the sparks into falling arcs, while the smoke above has a slightly
    // negative value.
    sparks->main.gravityModifier = 1;
    sparks->main.maxParticles = 40;
    sparks->emission.bursts = {{0, 35}};
    sparks->shape.shape = sf::ParticleShape::Sphere;
    sparks->shape.radius = 0.5f;
    sparks->renderer.mode = sf::ParticleRenderMode::StretchedBillboard;
    sparks->renderer.velocityScale = 0.04f;
    sparks->renderer.material = Particles(kit.hardDot, true);
    return root;
}

// The caller has to turn the root so that its +z leaves the surface. The last spark is gone after
// 0.45 s.
sf::SceneObject* BuildHitSparksEffect(sf::World& world, const SpriteKit& kit, sf::SceneObject* parent) {
    sf::SceneObject* root = world.CreateObject("HitSparks", parent);
    ParticleEffect* fx = OneShot(root, kit, 0.1f);
    fx->main.startLifetime = {0.2f, 0.45f};
    fx->main.startSpeed = {8, 20};
    fx->main.startSize = {0.08f, 0.18f};
    fx->main.startColor = Color{1, 0.85f, 0.5f, 1};
    fx->main.gravityModifier = 0.6f;
    fx->main.maxParticles = 16;
    fx->emission.bursts = {{0, 12}};
    fx->shape.shape = sf::ParticleShape::Cone;  // out of the struck surface along +z
    fx->shape.angle = 50;
    fx->shape.radius = 0.05f;
    fx->renderer.mode = sf::ParticleRenderMode::StretchedBillboard;
    fx->renderer.velocityScale = 0.03f;
    fx->renderer.material = Particles(kit.hardDot, true);
    return root;
}

// Dust thrown out in a cone along the root's +z, so that axis should point away from the ground.
// The longest puff lives 1.4 s.
sf::SceneObject* BuildGroundHitEffect(sf::World& world, const SpriteKit& kit, sf::SceneObject* parent) {
    sf::SceneObject* root = world.CreateObject("GroundHit", parent);
    ParticleEffect* dust = OneShot(root, kit, 0.2f);
    dust->main.startLifetime = {0.8f, 1.4f};
    dust->main.startSpeed = {2, 7};
    dust->main.startSize = {1, 2.5f};
    dust->main.startRotation = {0, 360};
    dust->main.startColor = sf::ColorRange(Color{0.55f, 0.48f, 0.38f, 0.8f}, Color{0.7f, 0.62f, 0.5f, 0.8f});
    dust->main.gravityModifier = 0.3f;
    dust->main.drag = 1;
    dust->main.maxParticles = 16;
    dust->emission.bursts = {{0, 10}};
    dust->shape.shape = sf::ParticleShape::Cone;
    dust->shape.angle = 35;
    dust->shape.radius = 0.3f;
    dust->colorOverLifetime.enabled = true;
    dust->colorOverLifetime.color = sf::Gradient::Linear({1, 1, 1, 1}, {1, 1, 1, 0});
    dust->sizeOverLifetime.enabled = true;
    dust->sizeOverLifetime.size = sf::Curve::Linear({{0, 0.5f}, {1, 1.5f}});
    // Alpha blending keeps the dust brown and opaque against a bright ground.
    dust->renderer.material = Particles(kit.softDot, false);
    return root;
}

sf::SceneObject* BuildMuzzleFlashEffect(sf::World& world, const SpriteKit& kit, sf::SceneObject* parent) {
    sf::SceneObject* root = world.CreateObject("MuzzleFlash", parent);
    ParticleEffect* fx = OneShot(root, kit, 0.05f);
    // Overrides OneShot's world space, in which a moving gun would leave its flash behind.
    fx->main.simulationSpace = sf::SimulationSpace::Local;  // stays on the gun
    fx->main.startLifetime = 0.06f;
    fx->main.startSpeed = {3, 8};
    fx->main.startSize = {0.5f, 0.9f};
    fx->main.startRotation = {0, 360};
    fx->main.startColor = Color{1, 0.85f, 0.55f, 1};
    fx->main.maxParticles = 8;
    // Five particles, under the cap of 8, each gone in 0.06 s and at most 0.48 units out.
    // OneShot's additive soft dot is kept, as a flash is pure light.
    fx->emission.bursts = {{0, 5}};
    fx->shape.shape = sf::ParticleShape::Cone;
    fx->shape.angle = 10;
    fx->shape.radius = 0.05f;
    return root;
}

}  // namespace content
