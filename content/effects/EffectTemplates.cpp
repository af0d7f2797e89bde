/*
 * Builds the templates that battle effects are copied from and keeps the last set in a static
 * cache. A template is a root carrying the game component, with its particle objects underneath.
 * BuildEffectTemplates returns the cached set while it still belongs to the given world, and
 * otherwise builds a new one that replaces it.
 */
#include "content/effects/EffectTemplates.h"

#include "content/art/EffectPresets.h"
#include "content/art/SpriteKit.h"
#include "content/effects/BloodOverlay.h"
#include "content/world/Layers.h"
#include "engine/fx/ParticleEffect.h"

namespace content {
namespace {

using Builder = sf::SceneObject* (*)(sf::World&, const SpriteKit&, sf::SceneObject*);

// A one-shot effect: the preset's tree under a template root that returns it to its pool.
sf::Ref<game::Effect> OneShot(sf::World& world, const SpriteKit& kit, const char* name, Builder build) {
    sf::SceneObject* root = world.CreateTemplate(name);
    build(world, kit, root);
    auto* effect = root->AddComponent<game::Effect>();
    // Comes after build, so the objects the preset hung under the root get the layer as well.
    root->SetLayerRecursively(layers::IgnoreRaycast);
    return effect;
}

sf::Ref<game::TailFlame> MakeTailFlame(sf::World& world, const SpriteKit& kit) {
    sf::SceneObject* root = world.CreateTemplate("MissileTailFlame");
    sf::SceneObject* flame = world.CreateObject("Flame", root);
    // Half a turn about y points the flame along the root's -z, behind the missile.
    flame->transform().SetLocalRotation(sf::math::Euler(0, 180, 0));  // the preset streams along +z
    SetTailFlame(*flame->AddComponent<sf::ParticleEffect>(), kit);
    auto* tail = root->AddComponent<game::TailFlame>();
    root->SetLayerRecursively(layers::IgnoreRaycast);
    return tail;
}

sf::Ref<game::TrailSmoke> MakeTrailSmoke(sf::World& world, const SpriteKit& kit) {
    sf::SceneObject* root = world.CreateTemplate("MissileTrailSmoke");
    sf::SceneObject* smoke = world.CreateObject("Smoke", root);
    SetSmokeTrail(*smoke->AddComponent<sf::ParticleEffect>(), kit);
    auto* trail = root->AddComponent<game::TrailSmoke>();
    trail->openJitterEffect = true;  // a guided missile's trail should not be a ruler line
    root->SetLayerRecursively(layers::IgnoreRaycast);
    return trail;
}

// Holds one world's set; building for another world overwrites it.
struct Cache {
    sf::World* world = nullptr;
    EffectTemplates templates;
};

}  // namespace

EffectTemplates BuildEffectTemplates(sf::World& world) {
    static Cache cache;
    // The address alone is not proof, since a new world can be allocated where a destroyed one
    // was. The explosion template stands for the whole set: it must still exist and name this
    // world as its own.
    if (cache.world == &world && cache.templates.explosion &&
        &cache.templates.explosion->object().world() == &world) {
        return cache.templates;
    }
    const SpriteKit kit = SpriteKit::Build();
    EffectTemplates t;
    t.impactSparks = OneShot(world, kit, "ImpactSparks", BuildHitSparksEffect);
    t.groundHitDust = OneShot(world, kit, "GroundHitDust", BuildGroundHitEffect);
    t.explosion = OneShot(world, kit, "Explosion", BuildExplosionEffect);
    t.muzzleFlash = OneShot(world, kit, "MuzzleFlash", BuildMuzzleFlashEffect);
    t.tailFlame = MakeTailFlame(world, kit);
    t.trailSmoke = MakeTrailSmoke(world, kit);
    // Clamping keeps linear filtering from blending one edge of the picture with the opposite one.
    t.bloodOverlay = std::make_shared<sf::Texture>(MakeBloodOverlay(256), sf::TextureFilter::Linear,
                                                   sf::TextureWrap::Clamp, "BloodOverlay");
    cache = {&world, t};
    return t;
}

}  // namespace content
