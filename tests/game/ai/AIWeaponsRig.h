// A small battle for the AI weapon tests: a pool manager, a bullet and a missile template, and
// an AI fighter cruising at a fixed velocity with its gun muzzles and missile mounts.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "game/ai/AIFighterMachineGunSystem.h"
#include "game/ai/AIFighterMissileSystem.h"
#include "game/core/PoolManager.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/Missile.h"
#include "support/TestWorld.h"

namespace game::test {

inline constexpr int kAIFighterLayer = 10;
inline constexpr int kAIBulletLayer = 12;
inline constexpr int kAIMissileLayer = 13;

// Moves the fighter by a fixed velocity each physics step, as the flight system does.
class AICruise : public sf::Component {
public:
    sf::Vec3 velocity{0};

protected:
    // The transform is moved directly, without a rigid body. The distance per step is the velocity
    // times the frame time: 100 m/s at the default 0.02 s moves the fighter 2 m.
    void OnFixedUpdate() override { transform().SetPosition(transform().position() + velocity * sf::Time::FrameTime()); }
};

// Tests use it in a fixed order: construct it, add weapons with AddGun or AddMissiles, set their
// fields, then call Activate. The raw pointers refer to objects created in the world held by t, so
// they must not be used after the rig is gone.
struct AIWeaponsRig {
    sf::test::TestWorld t;
    sf::SceneObject* fighter = nullptr;
    AICruise* cruise = nullptr;
    Bullet* bulletTemplate = nullptr;
    Missile* missileTemplate = nullptr;
    std::vector<sf::Transform*> muzzles;
    std::vector<sf::Transform*> mounts;

    explicit AIWeaponsRig(float frameTime = 0.02f) : t(frameTime) {
        t->System<sf::AudioSystem>().OpenSilent();
        t->CreateObject("PoolManager")->AddComponent<PoolManager>();

        sf::SceneObject* bullet = t->CreateTemplate("Bullet");
        bullet->SetLayer(kAIBulletLayer);
        auto* bulletBody = bullet->AddComponent<sf::RigidBody>();
        // Without gravity the body adds no drop to a bullet's path.
        bulletBody->SetUseGravity(false);
        bulletBody->SetMass(0.05f);
        bulletTemplate = bullet->AddComponent<Bullet>();

        sf::SceneObject* missile = t->CreateTemplate("Missile");
        missile->SetLayer(kAIMissileLayer);
        // With rotation frozen, contacts cannot spin the missile; only code that sets its rotation
        // turns it.
        missile->AddComponent<sf::RigidBody>()->SetConstraints(sf::BodyConstraints::FreezeRotation);
        missileTemplate = missile->AddComponent<Missile>();

        fighter = t->CreateObject("AIFighter");
        fighter->SetLayer(kAIFighterLayer);
        fighter->SetActive(false);  // the test arms it, then Activate
        fighter->transform().SetPosition({0, 1000, 0});
        cruise = fighter->AddComponent<AICruise>();
    }

    // Muzzles side by side `spacing` apart, five metres ahead of the fighter's centre.
    AIFighterMachineGunSystem* AddGun(int muzzleCount, float spacing = 2) {
        // The row starts on the centre line and runs to one side: three muzzles 2 apart sit at x =
        // 0, 2 and 4.
        for (int i = 0; i < muzzleCount; ++i) {
            sf::SceneObject* m = t->CreateObject("Muzzle" + std::to_string(i), fighter);
            m->transform().SetLocalPosition({spacing * static_cast<float>(i), 0, 5});
            muzzles.push_back(&m->transform());
        }
        auto* gun = fighter->AddComponent<AIFighterMachineGunSystem>();
        gun->bulletPrefab = bulletTemplate;
        // This walks the whole muzzles list, which grows with each call, so a rig expects a single
        // AddGun.
        for (sf::Transform* m : muzzles) gun->openFirePoints.emplace_back(m);
        return gun;
    }

    // Must run before Activate, so that the system already has its template and mounts when the
    // fighter comes alive.
    AIFighterMissileSystem* AddMissiles(int mountCount) {
        auto* system = fighter->AddComponent<AIFighterMissileSystem>();
        system->misslePrefab = missileTemplate;
        for (int i = 0; i < mountCount; ++i) {
            sf::SceneObject* m = t->CreateObject("Mount" + std::to_string(i), fighter);
            // Even indices hang on the left and odd ones on the right, so mounts 0 and 2 share one
            // position.
            m->transform().SetLocalPosition({i % 2 ? 2.0f : -2.0f, -1, 0});
            mounts.push_back(&m->transform());
            AIFighterMissileSystem::MissileInfo info;
            info.mountPoint = &m->transform();
            system->missileInfoArray.push_back(info);
        }
        return system;
    }

    // The extra frame lets the newly enabled components run once before the test looks at them.
    void Activate() {
        fighter->SetActive(true);
        t.Frames(1);
    }

    // 48000 mono samples at 48000 Hz give exactly one second of sound at a constant level.
    static std::shared_ptr<const sf::AudioClip> GunClip() {
        return sf::AudioClip::FromFloats("gun", 1, 48000, std::vector<float>(48000, 0.5f));
    }

    std::vector<Bullet*> Bullets() { return t->FindObjectsOfType<Bullet>(); }

    // Returns null while the mount holds no missile. The index is not checked, so it must be below
    // the number of mounts added.
    static Missile* Mounted(const AIFighterMissileSystem& system, int index) {
        sf::SceneObject* o = system.missileInfoArray[static_cast<std::size_t>(index)].MissileGameObject.get();
        return o ? o->GetComponent<Missile>() : nullptr;
    }
};

}  // namespace game::test
