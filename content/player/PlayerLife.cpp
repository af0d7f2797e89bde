#include "content/player/PlayerLife.h"

#include "content/art/SpriteKit.h"
#include "content/effects/BloodOverlay.h"
#include "content/effects/DamageEffects.h"
#include "content/world/Layers.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "game/core/PoolManager.h"
#include "game/fighter/BloodScreenEffect.h"
#include "game/fighter/FighterLifeSystem.h"
#include "game/fighter/GaussianBlurScreenEffect.h"

namespace content {
namespace {

using Preset = void (*)(sf::ParticleEffect&, const SpriteKit&);

sf::SceneObject* AddDamageEffect(sf::World& world, sf::SceneObject& root, const char* name, const sf::Vec3& at,
                                 Preset preset, const SpriteKit& kit) {
    sf::SceneObject* o = world.CreateObject(name, &root);
    o->SetLayer(layers::IgnoreRaycast);
    o->transform().SetLocalPosition(at);
    o->SetActive(false);  // shown by the life system once life falls
    preset(*o->AddComponent<sf::ParticleEffect>(), kit);
    return o;
}

}  // namespace

PlayerLife AddPlayerLife(sf::World& world, const PlayerAircraft& aircraft, const EffectTemplates& effects) {
    PlayerLife out;
    if (!aircraft.root) return out;
    if (!game::PoolManager::GetInstance()) world.CreateObject("PoolManager")->AddComponent<game::PoolManager>();

    // The camera's effects first: the life system takes the tint from the main camera when it starts.
    if (aircraft.camera) {
        sf::SceneObject& eye = aircraft.camera->object();
        out.blood = eye.AddComponent<game::BloodScreenEffect>();
        out.blood->bloodShader = BloodOverlayShader();
        out.blood->mainTexture = effects.bloodOverlay;
        out.blood->edgeSharpness = 1.5f;
        out.blur = eye.AddComponent<game::GaussianBlurScreenEffect>();
        out.blur->gaussianBlurShader = sf::Shader::Find("ImageEffect/Blur");
        out.blur->SetEnabled(false);
    }

    const SpriteKit kit = SpriteKit::Build();
    sf::SceneObject& root = *aircraft.root;
    // Behind the cockpit on the spine, and at the engines.
    out.damageSmoke = AddDamageEffect(world, root, "DamageSmoke", {0, 0.8f, -2.5f}, SetDamageSmoke, kit);
    out.damageFire = AddDamageEffect(world, root, "DamageFire", {0, 0.4f, -6}, SetDamageFire, kit);

    out.life = root.AddComponent<game::FighterLifeSystem>();
    out.life->damageEffectInfos = {{kDamageSmokeLife, out.damageSmoke}, {kDamageFireLife, out.damageFire}};
    // Other aircraft and units hurt. The Ground layer holds the runways: a touchdown there
    // must not cost most of the aircraft's life, or the landing level could not be landed.
    out.life->collideLossLayerMask =
        sf::layers::Bit(layers::Default) | sf::layers::Bit(layers::Enemy) | sf::layers::Bit(layers::Ally);
    out.life->unitDieEffect = effects.explosion.get();
    out.life->deathEvent.Subscribe(out.life, &game::FighterLifeSystem::PlayUnitDieEffect);
    return out;
}

}  // namespace content
