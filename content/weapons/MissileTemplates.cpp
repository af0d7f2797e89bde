#include "content/weapons/MissileTemplates.h"

#include "content/art/AamMissileModel.h"
#include "content/art/WeaponModels.h"
#include "content/audio/SoundLibrary.h"
#include "content/world/Layers.h"
#include "engine/physics/RigidBody.h"
#include "game/core/PoolItem.h"
#include "game/weapons/Missile.h"

namespace content {

namespace {

using sf::layers::Bit;

constexpr sf::LayerMask kUnits = Bit(layers::Player) | Bit(layers::Enemy) | Bit(layers::Ally);
constexpr sf::LayerMask kScenery = Bit(layers::Default) | Bit(layers::Terrain) | Bit(layers::Ground);

struct Build {
    const char* name;
    float mass;
    float bodyRadius;  // where the attach point sits on the missile's back
    float attachZ;
};

game::Missile* MakeTemplate(sf::World& world, const Build& build, const MissileEffectTemplates& effects,
                            sf::SceneObject* (*model)(sf::World&, sf::SceneObject*)) {
    sf::SceneObject* root = world.CreateTemplate(build.name);
    auto* body = root->AddComponent<sf::RigidBody>();
    body->SetMass(build.mass);
    body->SetDrag(0);
    body->SetAngularDrag(0);
    body->SetKinematic(true);
    body->SetUseGravity(false);
    // Only guidance turns a missile; drawn between steps so that it glides at any frame rate.
    body->SetConstraints(sf::BodyConstraints::FreezeRotation);
    body->SetInterpolation(sf::Interpolation::Interpolate);

    game::Missile* missile = root->AddComponent<game::Missile>();
    sf::SceneObject* shape = model(world, root);
    sf::SceneObject* attach = world.CreateObject("attachPoint", root);
    attach->transform().SetLocalPosition({0, build.bodyRadius, build.attachZ});
    root->SetLayerRecursively(layers::Missile);

    missile->attachPoint = &attach->transform();
    missile->collisionDetectLayer = MissileHitLayers();
    sf::Transform* nozzle = shape->transform().Find("tailFlame0");
    for (game::PoolItem* trail : {effects.tailFlame, effects.trailSmoke}) {
        if (trail) missile->trailEffectInfoArray.push_back({trail, nozzle});
    }
    if (effects.aircraftHit) missile->hitEffectInfoArray.push_back({effects.aircraftHit, kUnits});
    if (effects.groundHit) missile->hitEffectInfoArray.push_back({effects.groundHit, kScenery});
    missile->selfDestructEffectInfo.effect = effects.selfDestruct;
    missile->playSelfDestructEffect = effects.selfDestruct != nullptr;

    missile->mixerGroup = sf::MixerGroup::Effects;
    missile->fireClip = SoundLibrary::Get(Sound::MissileIgnition);
    missile->loopClip = SoundLibrary::Get(Sound::MissileFlightLoop);
    return missile;
}

sf::SceneObject* GeneralModel(sf::World& world, sf::SceneObject* parent) { return BuildMissileModel(world, parent); }
sf::SceneObject* SpecialModel(sf::World& world, sf::SceneObject* parent) { return BuildSpecialMissileModel(world, parent); }

}  // namespace

sf::LayerMask MissileHitLayers() { return kUnits | kScenery | Bit(layers::Missile); }

game::Missile* BuildGeneralMissileTemplate(sf::World& world, const MissileEffectTemplates& effects) {
    game::Missile* m = MakeTemplate(world, {"GeneralMissile", 85, 0.08f, 0.1f}, effects, GeneralModel);
    // A short-range round: pure pursuit with a hard motor, so that even launched at the
    // aircraft's slowest it runs down a drone at 300 km/h from behind.
    m->guidanceType = game::GuidanceType::Pursuit;
    m->sightViewAngle = 70;
    m->sightDistance = 4000;
    m->motorLifetime = 3;
    m->acceleration = 60;
    m->turnRate = 80;
    m->EjectVelocity = {0, -3, 0};
    m->dropDelay = 0.33f;
    m->trackDelay = 0.25f;
    m->autoDestroyTime = 10;
    m->hitAttackTargetDamage = 40;
    m->fireVolume = 1;
    m->loopVolume = 0.7f;
    m->loopMaxDistance = 800;
    return m;
}

game::Missile* BuildSpecialMissileTemplate(sf::World& world, const MissileEffectTemplates& effects) {
    game::Missile* m = MakeTemplate(world, {"SpecialMissile", 150, 0.12f, 0.1f}, effects, SpecialModel);
    // The heavy round: it leads its target, so it cuts across a turning or crossing drone
    // instead of chasing its tail, and burns longer for the longer range.
    m->guidanceType = game::GuidanceType::Lead;
    m->sightViewAngle = 120;
    m->sightDistance = 6000;
    m->motorLifetime = 4;
    m->acceleration = 70;
    m->turnRate = 100;
    m->EjectVelocity = {0, -3, 0};
    m->dropDelay = 0.33f;
    m->trackDelay = 0.25f;
    m->autoDestroyTime = 12;
    m->hitAttackTargetDamage = 80;
    m->fireVolume = 1;
    m->loopVolume = 0.8f;
    m->loopMaxDistance = 1000;
    return m;
}

}  // namespace content
