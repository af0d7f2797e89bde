#include "content/ai/AIFighterTemplates.h"

#include <algorithm>
#include <cmath>

#include "content/art/AircraftModels.h"
#include "content/art/EffectPresets.h"
#include "content/art/ModelTree.h"
#include "content/art/SpriteKit.h"
#include "content/audio/SoundLibrary.h"
#include "content/effects/DamageEffects.h"
#include "content/effects/EffectTemplates.h"
#include "content/weapons/BattleWeapons.h"
#include "content/weapons/MissileTemplates.h"
#include "content/weapons/TracerBullet.h"
#include "content/world/Layers.h"
#include "engine/audio/AudioSource.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "game/ai/AIFighterCenterControlSystem.h"
#include "game/core/Pool.h"
#include "game/core/PoolManager.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/Missile.h"

namespace content {
namespace {

// The gun's rate of fire, which also sizes the pool of rounds.
constexpr int kGunRoundsPerSecond = 15;

using sf::layers::Bit;
using sf::Vec3;

// Everything solid an aircraft can fly into.
constexpr sf::LayerMask kSolid = Bit(layers::Default) | Bit(layers::Terrain) | Bit(layers::Ground) |
                                 Bit(layers::Player) | Bit(layers::Enemy) | Bit(layers::Ally);
constexpr sf::LayerMask kGround = Bit(layers::Terrain) | Bit(layers::Ground);

// Smoke once half the life is gone, flames near the end: the player sees a hit tell.
constexpr int kDamageSmokeLife = 50;
constexpr int kDamageFireLife = 25;

// The missiles hang on the inner pair of mounts; the outer pair stays empty to keep the
// fighter light on triangles (every mounted missile is a drawn model).
constexpr int kMissileMounts = 2;

struct Extent {
    Vec3 min{1e9f}, max{-1e9f};
    bool empty() const { return min.x > max.x; }
};

// The model's bounds in the root's frame, from its meshes.
Extent ModelBounds(sf::SceneObject& root, sf::SceneObject& model) {
    Extent e;
    const sf::Mat4 toRoot = root.transform().worldToLocalMatrix();
    for (sf::MeshRenderer* part : model.GetComponentsInChildren<sf::MeshRenderer>(true)) {
        if (!part->mesh) continue;
        const sf::Mat4 m = toRoot * part->transform().localToWorldMatrix();
        for (const Vec3& p : part->mesh->data().positions) {
            const Vec3 q = sf::math::TransformPoint(m, p);
            e.min = glm::min(e.min, q);
            e.max = glm::max(e.max, q);
        }
    }
    return e;
}

sf::SceneObject* AddEffectChild(sf::World& world, sf::SceneObject& parent, const char* name, const Vec3& at) {
    sf::SceneObject* o = world.CreateObject(name, &parent);
    o->SetLayer(layers::IgnoreRaycast);
    o->transform().SetLocalPosition(at);
    return o;
}

void AddFlight(sf::World& world, sf::SceneObject& root, sf::SceneObject& model, const SpriteKit& sprites) {
    auto* flight = root.AddComponent<game::AIFighterFlightSystem>();
    // A little slower and gentler than the player's aircraft at full stretch, so a pilot who
    // flies well can get behind one; the Easy machine slows its fighters further. The low
    // minimum and the quick braking let a fighter settle behind a slow target instead of
    // overrunning it.
    flight->flightMinSpeed = 150;
    flight->flightCruisingSpeed = 650;
    flight->flightMaxSpeed = 1500;
    flight->pitchMaxSpeed = 90;
    flight->yawMaxSpeed = 90;
    flight->rollMaxSpeed = 270;
    flight->accelerationRate = 0.5f;
    flight->decelerationRate = 2;

    for (const char* point : {"tailFlame0", "tailFlame1"}) {
        sf::Transform* at = FindPart(model, point);
        if (!at) continue;
        sf::SceneObject* flame = AddEffectChild(world, at->object(), "TailFlame", Vec3(0));
        flame->transform().SetLocalRotation(sf::math::Euler(0, 180, 0));
        auto* effect = flame->AddComponent<sf::ParticleEffect>();
        SetTailFlame(*effect, sprites);
        game::AIFighterFlightSystem::TailFlame entry;
        entry.tailFlameParticleSystem = effect;
        flight->tailFlames.push_back(entry);
    }

    sf::SceneObject* audio = AddEffectChild(world, root, "EngineSound", Vec3(0));
    auto* engine = audio->AddComponent<sf::AudioSource>();
    engine->clip = SoundLibrary::Get(Sound::JetEngineHum);
    engine->loop = true;
    engine->playOnEnable = true;  // each copy starts humming as its pool hands it out
    engine->volume = 0.6f;
    engine->spatialBlend = 1;  // heard where it flies, loud only close by
    engine->minDistance = 40;
    engine->maxDistance = 1500;
    flight->engineSoundInfo.engineAudioSource = engine;
}

void AddAim(sf::SceneObject& root, AIFighterSide side) {
    auto* aim = root.AddComponent<game::AIFighterAimSystem>();
    // A battle area is a few kilometres across: a fighter notices what is within a fair part
    // of it and launches from 1.5 km. It starts braking 300 m short of its target, which at
    // the speeds above is what it needs to settle behind it rather than ram it.
    aim->sightViewDistance = 3000;
    aim->attackViewDistance = 1500;
    aim->attackBestDistance = 500;
    aim->avoidCollideWithTargetDistance = 300;
    aim->fieldOfView = 120;
    aim->fireGunFieldOfView = 6;
    aim->attackTargetTagArray = AIFighterAttackTags(side);
}

void AddGun(sf::World& world, sf::SceneObject& root, sf::SceneObject& model, const AIFighterTemplateKit& kit) {
    auto* gun = root.AddComponent<game::AIFighterMachineGunSystem>();
    gun->bulletPrefab = kit.bullet.get();
    gun->bulletMaxNum = 600;
    gun->openFireFPS = kGunRoundsPerSecond;
    gun->openFirePosRandomOffset = 0.15f;
    gun->maxHeat = 10;
    gun->heatingSpeed = 3;
    gun->CDSpeed = 2;
    gun->openFireEffect = kit.muzzleFlash.get();
    gun->openFireAudio = SoundLibrary::Get(Sound::MachineGunLoop);
    sf::Transform* muzzle = FindPart(model, "gunPoint");
    if (!muzzle) muzzle = &AddEffectChild(world, root, "gunPoint", {0, 0, 6})->transform();
    gun->openFirePoints.push_back(muzzle);
}

void AddMissiles(sf::SceneObject& root, sf::SceneObject& model, const AIFighterTemplateKit& kit) {
    auto* missiles = root.AddComponent<game::AIFighterMissileSystem>();
    missiles->misslePrefab = kit.missile.get();
    missiles->missileInfinite = false;
    missiles->missileNum = 4;  // both mounts filled once again after the first pair
    missiles->missileReloadTime = 8;
    for (int i = 0; i < kMissileMounts; ++i) {
        sf::Transform* mount = FindPart(model, kGeneralMountNames[i]);
        if (!mount) continue;
        game::AIFighterMissileSystem::MissileInfo info;
        info.mountPoint = mount;
        missiles->missileInfoArray.push_back(info);
    }
}

void AddSensor(sf::World& world, sf::SceneObject& root, const Extent& bounds, AIFighterSide side) {
    auto* sensor = root.AddComponent<game::AIFighterSensorSystem>();
    // Probes from just ahead of the nose, so the fighter's own shape never answers them.
    sensor->detectStartPoint = &AddEffectChild(world, root, "SensorPoint", {0, 0, bounds.max.z + 1})->transform();
    // Two fighters closing head-on cover some 400 m a second: the probes look a second ahead,
    // which is the warning the avoid-hit turn needs.
    sensor->CheckUnitDistance = 400;
    sensor->checkGroundDistance = 200;
    sensor->avoidHitUnitLayer = kSolid;
    sensor->avoidHitGroundLayer = kGround;
    sensor->avoidContinueHitMaxTime = 0.5f;
    sensor->hostileTags = AIFighterAttackTags(side);
    sensor->detectUnitRange = 500;
}

void AddLife(sf::World& world, sf::SceneObject& root, const Extent& bounds, const SpriteKit& sprites,
             const AIFighterTemplateKit& kit) {
    auto* life = root.AddComponent<game::AIFighterLifeSystem>();
    life->lifeMax = 100;
    life->collideLossPercent = 70;
    life->collideLossLayerMask = kSolid;
    life->unitDieEffect = kit.explosion.get();
    // On the spine behind the cockpit, and at the engines.
    const float tail = bounds.empty() ? -5 : bounds.min.z + 1.5f;
    sf::SceneObject* smoke = AddEffectChild(world, root, "DamageSmoke", {0, 0.6f, tail * 0.4f});
    SetDamageSmoke(*smoke->AddComponent<sf::ParticleEffect>(), sprites);
    smoke->SetActive(false);
    sf::SceneObject* fire = AddEffectChild(world, root, "DamageFire", {0, 0.3f, tail});
    SetDamageFire(*fire->AddComponent<sf::ParticleEffect>(), sprites);
    fire->SetActive(false);
    life->damageEffectInfos = {{kDamageSmokeLife, smoke}, {kDamageFireLife, fire}};
}

// The shape the sensor feels contacts with and rounds and missiles strike: a box round the
// fuselage and one round the wings, so a shot through the empty corners beside the nose and
// the tail passes by.
void AddShape(sf::SceneObject& root, const Extent& bounds) {
    auto* body = root.AddComponent<sf::RigidBody>();
    body->SetKinematic(true);  // the flight system moves the transform; the body follows it
    body->SetUseGravity(false);
    body->SetMass(12000);
    if (bounds.empty()) {
        root.AddComponent<sf::BoxCollider>()->SetSize({10, 3, 15});
        return;
    }
    const Vec3 size = bounds.max - bounds.min;
    const Vec3 centre = (bounds.max + bounds.min) * 0.5f;
    auto* fuselage = root.AddComponent<sf::BoxCollider>();
    fuselage->SetSize({std::max(1.5f, size.x * 0.25f), size.y, size.z});
    fuselage->SetCenter(centre);
    auto* wings = root.AddComponent<sf::BoxCollider>();
    wings->SetSize({size.x, std::max(0.8f, size.y * 0.3f), size.z * 0.45f});
    wings->SetCenter({centre.x, centre.y, centre.z - size.z * 0.1f});
}

}  // namespace

void PreloadAIFighterPools(const AIFighterTemplateKit& kit, int fighters) {
    game::PoolManager* pools = game::PoolManager::GetInstance();
    if (!pools || fighters <= 0) return;
    constexpr int kMissilesPerFighter = 4;  // in the air: each mount fires, reloads and fires again
    auto preload = [&](game::PoolItem* item, int copies) {
        if (item) pools->GetPool_AutoCreate(item)->PreloadUpTo(copies);
    };
    const int missiles = fighters * kMissilesPerFighter;
    if (game::Missile* missile = kit.missile.get()) {
        // The fighters waiting in their pools already carry theirs on the mounts.
        pools->GetPool_AutoCreate(missile)->PreloadWaiting(missiles);
        for (const game::Missile::TrailEffectInfo& trail : missile->trailEffectInfoArray) preload(trail.trail.get(), missiles);
        for (const game::Missile::HitEffectInfo& hit : missile->hitEffectInfoArray) preload(hit.effect.get(), fighters);
        preload(missile->selfDestructEffectInfo.effect.get(), fighters);
    }
    // Every fighter firing at once, each round living out its time.
    if (game::Bullet* bullet = kit.bullet.get()) {
        const int rounds = fighters * kGunRoundsPerSecond * static_cast<int>(std::ceil(bullet->autoDestroyTime));
        preload(bullet, rounds);
        for (const game::Bullet::ImpactEffectInfo& impact : bullet->impactEffectInfoArray) preload(impact.effect.get(), fighters);
    }
    preload(kit.explosion.get(), fighters);
    preload(kit.muzzleFlash.get(), fighters);
}

int AIFighterLayer(AIFighterSide side) { return side == AIFighterSide::Enemy ? layers::Enemy : layers::Ally; }

const char* AIFighterTag(AIFighterSide side) { return side == AIFighterSide::Enemy ? "Enemy" : "Ally"; }

std::vector<std::string> AIFighterAttackTags(AIFighterSide side) {
    if (side == AIFighterSide::Enemy) return {"Player", "Ally"};
    return {"Enemy"};
}

AIFighterTemplateKit BuildAIFighterTemplateKit(sf::World& world) {
    const EffectTemplates effects = BuildEffectTemplates(world);
    AIFighterTemplateKit kit;

    // The same round as the player's gun: an AI fighter hits no harder than the player does.
    kit.bullet = BuildTracerBulletTemplate(world, BattleRound(effects));
    kit.missile = BuildGeneralMissileTemplate(world, BattleMissileEffects(effects));

    kit.muzzleFlash = effects.muzzleFlash;
    kit.explosion = effects.explosion;
    return kit;
}

game::AIFighterCenterControlSystem* BuildAIFighterTemplate(sf::World& world, AIFighterModelType type,
                                                          AIFighterSide side, const AIFighterTemplateKit& kit) {
    const std::string name = std::string(AIFighterModelName(type)) + (side == AIFighterSide::Enemy ? "_Enemy" : "_Ally");
    sf::SceneObject* root = world.CreateTemplate(name);
    root->SetTag(AIFighterTag(side));
    sf::SceneObject* model = BuildAIFighterModel(world, type, root, side);
    // The side's own layer, which its rounds and missiles leave out.
    root->SetLayerRecursively(AIFighterLayer(side));
    const Extent bounds = ModelBounds(*root, *model);
    const SpriteKit sprites = SpriteKit::Build();

    AddShape(*root, bounds);
    AddFlight(world, *root, *model, sprites);
    AddAim(*root, side);
    AddGun(world, *root, *model, kit);
    AddMissiles(*root, *model, kit);
    AddSensor(world, *root, bounds, side);
    AddLife(world, *root, bounds, sprites, kit);
    root->AddComponent<game::RouteProgressTracker>();
    // Last: it looks up the seven systems beside it when a copy is made.
    return root->AddComponent<game::AIFighterCenterControlSystem>();
}

}  // namespace content
