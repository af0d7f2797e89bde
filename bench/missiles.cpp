// Cost of guided missiles in a battle: 50 missiles in flight at all times, half general (pure
// pursuit) and half special (lead pursuit), each sweeping its path every frame against 64
// targets that circle at drone speed. A missile that strikes or burns out is replaced at once
// by a fresh launch from a pool, so the launch, trail and hit-effect paths run in the measured
// frames too. Prints the frame cost with and without the missiles (the targets' own cost is
// the baseline, measured in the same run) and the heap allocations of warm frames, which must
// be none.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "bench/support/CountingAllocator.h"
#include "content/weapons/MissileTemplates.h"
#include "content/world/Layers.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/Pool.h"
#include "game/core/PoolManager.h"
#include "game/fighter/ITrailEffect.h"
#include "game/fighter/LifeSystem.h"
#include "game/weapons/Missile.h"

namespace {

using sf::Vec3;

constexpr int kMissiles = 50;
constexpr int kTargets = 64;
constexpr float kFrame = 1.0f / 60.0f;

// A trail that goes back to its pool the frame after the missile lets go of it.
class BenchTrail : public game::PoolItem, public game::ITrailEffect {
public:
    void Attach(sf::Transform* parent) override { transform().SetParent(parent); }
    void Detach() override { transform().SetParent(nullptr); }

protected:
    void OnUpdate() override {
        if (!transform().parent()) Recycle();
    }
};

// An explosion that plays for a second and returns to its pool.
class BenchBlast : public game::PoolItem {
protected:
    void OnEnabled() override { m_Age = 0; }
    void OnUpdate() override {
        m_Age += sf::Time::FrameTime();
        if (m_Age > 1.0f) Recycle();
    }

private:
    float m_Age = 0;
};

// A target that circles and soaks up every hit.
class BenchTarget : public sf::Component, public game::LifeSystem {
public:
    Vec3 centre{0};
    float radius = 500, angle = 0, speed = 80;
    int hits = 0;

    int LifeCurrent() const override { return 100; }
    void LifeCurrent(int) override {}
    void AddLife(int) override {}
    void ReduceLife(int) override { ++hits; }

protected:
    void OnFixedUpdate() override {
        angle += speed * world().stepTime() / radius;
        transform().SetPositionAndRotation(centre + Vec3(std::sin(angle), 0, std::cos(angle)) * radius,
                                           sf::math::LookRotation({std::cos(angle), 0, -std::sin(angle)}));
    }
};

struct Battle {
    sf::World world;
    game::PoolManager* manager = nullptr;
    game::Missile* general = nullptr;
    game::Missile* special = nullptr;
    std::vector<sf::SceneObject*> targets;
    std::vector<sf::Transform*> mounts;
    std::vector<game::Missile*> flying;
    int launches = 0;

    Battle() {
        world.System<sf::AudioSystem>().OpenSilent();
        manager = world.CreateObject("PoolManager")->AddComponent<game::PoolManager>();
        manager->autoPreloadNum = 32;  // each copy gets used during the warm-up
        content::MissileEffectTemplates effects;
        effects.tailFlame = world.CreateTemplate("Flame")->AddComponent<BenchTrail>();
        effects.trailSmoke = world.CreateTemplate("Smoke")->AddComponent<BenchTrail>();
        effects.aircraftHit = world.CreateTemplate("Blast")->AddComponent<BenchBlast>();
        effects.groundHit = world.CreateTemplate("Dust")->AddComponent<BenchBlast>();
        effects.selfDestruct = world.CreateTemplate("Flash")->AddComponent<BenchBlast>();
        general = content::BuildGeneralMissileTemplate(world, effects);
        special = content::BuildSpecialMissileTemplate(world, effects);

        for (int i = 0; i < kTargets; ++i) {
            sf::SceneObject* t = world.CreateObject("Target");
            t->SetLayer(content::layers::Enemy);
            t->AddComponent<sf::BoxCollider>()->SetSize({9, 2.5f, 10});
            auto* target = t->AddComponent<BenchTarget>();
            // Eight rows of eight, 1.5 to 2.9 km ahead of the launchers: in reach of both missiles.
            target->centre = {static_cast<float>((i % 8) * 200 - 700), 1000.0f + static_cast<float>(i % 3) * 60,
                              static_cast<float>((i / 8) * 200 + 1500)};
            target->radius = 150 + static_cast<float>(i % 5) * 25;
            target->angle = static_cast<float>(i) * 0.7f;
            targets.push_back(t);
        }
        for (int i = 0; i < 4; ++i) {
            sf::SceneObject* launcher = world.CreateObject("Launcher");
            launcher->SetLayer(content::layers::Player);
            launcher->transform().SetPosition({static_cast<float>(i) * 400 - 600, 1050, 0});
            mounts.push_back(&world.CreateObject("mount", launcher)->transform());
        }
        flying.reserve(kMissiles);
    }

    void Launch(int slot) {
        game::Missile* prototype = slot % 2 ? special : general;
        sf::Transform* mount = mounts[static_cast<std::size_t>(slot) % mounts.size()];
        sf::SceneObject* object =
            manager->GetPool_AutoCreate(prototype)->SpawnGameObjectPoolItem(mount->position(), mount->rotation());
        game::Missile* m = object->GetComponent<game::Missile>();
        m->Load(&mount->parent()->object(), mount);
        m->Launch({0, 0, 170}, targets[static_cast<std::size_t>(launches * 7 + slot) % targets.size()]);
        ++launches;
        if (static_cast<int>(flying.size()) <= slot) flying.push_back(m);
        else flying[static_cast<std::size_t>(slot)] = m;
    }

    // One frame; a missile that ended is replaced by a new launch.
    void Frame() {
        world.Step(kFrame);
        for (int slot = 0; slot < static_cast<int>(flying.size()); ++slot) {
            if (flying[static_cast<std::size_t>(slot)]->IsInPool()) Launch(slot);
        }
    }
};

double MeasureUs(Battle& b, int frames) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) b.Frame();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / frames;
}

}  // namespace

int main() {
    sf::Log::SetConsoleLevel(sf::LogLevel::Error);
    Battle b;
    for (int i = 0; i < 120; ++i) b.Frame();  // targets settle
    const double targetsOnly = MeasureUs(b, 600);

    for (int slot = 0; slot < kMissiles; ++slot) b.Launch(slot);
    // Warm: twenty seconds of launches, hits and burn-outs, so every pool has its working size.
    for (int i = 0; i < 1200; ++i) b.Frame();

    constexpr int kMeasured = 1800;
    const int launchesBefore = b.launches;
    const long before = bench::AllocationCount();
    const double withMissiles = MeasureUs(b, kMeasured);
    const long allocations = bench::AllocationCount() - before;
    const int launched = b.launches - launchesBefore;

    int hits = 0;
    for (sf::SceneObject* t : b.targets) hits += t->GetComponent<BenchTarget>()->hits;
    std::fprintf(stderr, "%d launches in all, %d in the measured frames; %d hits in all\n", b.launches, launched, hits);
    std::printf("missiles.frame_us_targets_only_64 %.2f\n", targetsOnly);
    std::printf("missiles.frame_us_50_guided_64_targets %.2f\n", withMissiles);
    std::printf("missiles.us_per_missile_frame %.3f\n", (withMissiles - targetsOnly) / kMissiles);
    std::printf("missiles.allocations_per_warm_frame %.4f\n", static_cast<double>(allocations) / kMeasured);
    std::printf("missiles.launches_in_warm_frames %d\n", launched);
    return launched > 0 && hits > 0 ? 0 : 1;
}
