// Pieces shared by the weapon tests: a world with a pool manager and a bullet template, targets
// with life, and a small pooled effect standing in for the game's impact and muzzle effects.
#pragma once

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/Pool.h"
#include "game/core/PoolItem.h"
#include "game/core/PoolManager.h"
#include "game/fighter/LifeSystem.h"
#include "game/weapons/Bullet.h"
#include "support/TestWorld.h"

namespace game::test {

inline constexpr int kDefaultLayer = 0;
inline constexpr int kPlayerLayer = 9;
inline constexpr int kEnemyLayer = 10;
inline constexpr int kBulletLayer = 12;
inline constexpr int kTerrainLayer = 8;

// Life points that note every hit.
class TestLife : public sf::Component, public LifeSystem {
public:
    int life = 100;
    std::vector<int> hits;

    int LifeCurrent() const override { return life; }
    void LifeCurrent(int value) override { life = value; }
    void AddLife(int amount) override { life += amount; }
    void ReduceLife(int amount) override {
        life -= amount;
        hits.push_back(amount);
    }
};

// Moves its object at a constant velocity each physics step, as the flight models do.
class Cruise : public sf::Component {
public:
    sf::Vec3 velocity{0};

protected:
    void OnFixedUpdate() override { transform().SetPosition(transform().position() + velocity * sf::Time::FrameTime()); }
};

// A pooled effect; `kind` tells templates apart once copies are out.
class TestEffect : public PoolItem {
public:
    int kind = 0;
};

struct WeaponsWorld {
    sf::test::TestWorld t;
    PoolManager* manager = nullptr;
    sf::SceneObject* bulletPrefab = nullptr;
    Bullet* bulletTemplate = nullptr;

    explicit WeaponsWorld(float frameTime = 1.0f / 60.0f) : t(frameTime) {
        manager = t->CreateObject("PoolManager")->AddComponent<PoolManager>();
        bulletPrefab = t->CreateTemplate("Bullet");
        bulletPrefab->SetLayer(kBulletLayer);
        auto* body = bulletPrefab->AddComponent<sf::RigidBody>();
        body->SetUseGravity(false);
        body->SetMass(0.05f);
        bulletTemplate = bulletPrefab->AddComponent<Bullet>();
    }

    TestEffect* EffectTemplate(int kind) {
        sf::SceneObject* prefab = t->CreateTemplate("Impact");
        auto* effect = prefab->AddComponent<TestEffect>();
        effect->kind = kind;
        return effect;
    }

    // A solid box with life points, `size` metres, on `layer`.
    TestLife* Target(const char* name, const sf::Vec3& at, const sf::Vec3& size, int layer = kEnemyLayer,
                     bool trigger = false) {
        sf::SceneObject* target = t->CreateObject(name);
        target->SetLayer(layer);
        target->transform().SetPosition(at);
        auto* box = target->AddComponent<sf::BoxCollider>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        return target->AddComponent<TestLife>();
    }

    Bullet* Fire(const sf::Vec3& at, const sf::Quat& rotation = sf::math::Identity, sf::SceneObject* owner = nullptr,
                 const sf::Vec3& baseVelocity = sf::Vec3(0)) {
        Pool* pool = manager->GetPool_AutoCreate(bulletTemplate);
        Bullet* bullet = pool->SpawnGameObjectPoolItem(at, rotation)->GetComponent<Bullet>();
        bullet->OpenFire(owner, baseVelocity);
        return bullet;
    }

    std::vector<TestEffect*> EffectsOut() { return t.world().FindObjectsOfType<TestEffect>(); }
    std::size_t BulletsOut() { return t.world().FindObjectsOfType<Bullet>().size(); }
};

}  // namespace game::test
