// A small battle for missile tests: a pool manager, a missile template with a physics body, a
// flame and a smoke trail on its nozzle point, hit effects by layer, and targets with life.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/Pool.h"
#include "game/core/PoolItem.h"
#include "game/core/PoolManager.h"
#include "game/fighter/ITrailEffect.h"
#include "game/fighter/LifeSystem.h"
#include "game/weapons/Missile.h"
#include "support/TestWorld.h"

namespace game::test {

constexpr int kMissileLayer = 13;
constexpr int kPlayerLayer = 9;
constexpr int kEnemyLayer = 10;
constexpr int kTerrainLayer = 8;

// A trail that only follows its parent: the missile decides when it is carried.
class RigTrail : public PoolItem, public ITrailEffect {
public:
    int attaches = 0, detaches = 0;
    void Attach(sf::Transform* parent) override {
        ++attaches;
        transform().SetParent(parent);
    }
    void Detach() override {
        ++detaches;
        transform().SetParent(nullptr);
    }

protected:
    void OnEnabled() override { attaches = detaches = 0; }
};

// A one-shot effect that stays out, so a test can count and place what was shown.
class RigEffect : public PoolItem {};

// Anything that can be hit: keeps every hit it took.
class RigLife : public sf::Component, public LifeSystem {
public:
    int life = 100;
    std::vector<int> hits;
    int LifeCurrent() const override { return life; }
    void LifeCurrent(int value) override { life = value; }
    void AddLife(int value) override { life += value; }
    void ReduceLife(int value) override {
        life -= value;
        hits.push_back(value);
    }
};

// Moves its object by a fixed velocity every physics step (a target on a straight path).
class RigMover : public sf::Component {
public:
    sf::Vec3 velocity{0};

protected:
    void OnFixedUpdate() override { transform().SetPosition(transform().position() + velocity * world().stepTime()); }
};

struct MissileRig {
    sf::test::TestWorld t;
    PoolManager* manager = nullptr;
    Missile* prototype = nullptr;  // the template's missile: tune it before the first Spawn
    sf::SceneObject* nozzle = nullptr;
    RigTrail* flame = nullptr;
    RigTrail* smoke = nullptr;
    RigEffect* airHit = nullptr;
    RigEffect* groundHit = nullptr;
    RigEffect* selfDestruct = nullptr;

    explicit MissileRig(float frameTime = 0.02f) : t(frameTime) {
        t->System<sf::AudioSystem>().OpenSilent();
        sf::SceneObject* managerObject = t->CreateObject("PoolManager");
        manager = managerObject->AddComponent<PoolManager>();
        manager->autoPreloadNum = 2;

        flame = t->CreateTemplate("Flame")->AddComponent<RigTrail>();
        smoke = t->CreateTemplate("Smoke")->AddComponent<RigTrail>();
        airHit = t->CreateTemplate("AirHit")->AddComponent<RigEffect>();
        groundHit = t->CreateTemplate("GroundHit")->AddComponent<RigEffect>();
        selfDestruct = t->CreateTemplate("SelfDestruct")->AddComponent<RigEffect>();

        sf::SceneObject* missile = t->CreateTemplate("Missile");
        missile->SetLayer(kMissileLayer);
        auto* body = missile->AddComponent<sf::RigidBody>();
        body->SetConstraints(sf::BodyConstraints::FreezeRotation);
        prototype = missile->AddComponent<Missile>();
        nozzle = t->CreateObject("tailFlame0", missile);
        nozzle->transform().SetLocalPosition({0, 0, -1.5f});
        nozzle->transform().SetLocalRotation(sf::math::Euler(0, 180, 0));
        prototype->trailEffectInfoArray = {{flame, &nozzle->transform()}, {smoke, &nozzle->transform()}};
        prototype->hitEffectInfoArray = {
            {airHit, sf::layers::Bit(kEnemyLayer) | sf::layers::Bit(kPlayerLayer)},
            {groundHit, sf::layers::Bit(kTerrainLayer)},
        };
        prototype->selfDestructEffectInfo.effect = selfDestruct;
    }

    Pool* MissilePool() { return manager->GetPool_AutoCreate(prototype); }

    Missile* Spawn(const sf::Vec3& at = {0, 1000, 0}, const sf::Quat& rotation = sf::math::Identity) {
        sf::SceneObject* object = MissilePool()->SpawnGameObjectPoolItem(at, rotation);
        return object ? object->GetComponent<Missile>() : nullptr;
    }

    // A box of `size` on `layer` with its life on a parent, as an aircraft carries it.
    RigLife* Target(const sf::Vec3& at, const sf::Vec3& size = {10, 10, 1}, int layer = kEnemyLayer,
                    bool withLife = true) {
        sf::SceneObject* unit = t->CreateObject("Unit");
        unit->transform().SetPosition(at);
        unit->SetLayer(layer);
        RigLife* life = withLife ? unit->AddComponent<RigLife>() : nullptr;
        sf::SceneObject* hull = t->CreateObject("Hull", unit);
        hull->SetLayer(layer);
        hull->AddComponent<sf::BoxCollider>()->SetSize(size);
        return life;
    }

    // The copies of `effect` out of their pool: the effects shown so far.
    std::vector<RigEffect*> Shown(RigEffect* effect) {
        std::vector<RigEffect*> shown;
        Pool* pool = manager->HasPool(effect) ? manager->GetPool(effect) : nullptr;
        for (RigEffect* e : t->FindObjectsOfType<RigEffect>()) {
            if (pool && e->Pool() == pool) shown.push_back(e);
        }
        return shown;
    }
    // The copies of `trail` out of their pool.
    std::vector<RigTrail*> Out(RigTrail* trail) {
        std::vector<RigTrail*> out;
        Pool* pool = manager->HasPool(trail) ? manager->GetPool(trail) : nullptr;
        for (RigTrail* e : t->FindObjectsOfType<RigTrail>()) {
            if (pool && e->Pool() == pool) out.push_back(e);
        }
        return out;
    }
};

}  // namespace game::test
