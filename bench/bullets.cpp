// The cost of a heavy gunfight: 2000 rounds in flight at once, each sweeping its frame's move
// against 64 targets, fired continuously so that rounds hit, expire and are handed out again
// every frame. Prints the cost of a whole frame (physics steps, sweeps, hits, pool traffic)
// and the heap allocations of a warm frame, which should be none; then the same for the
// player's gun itself (bursts with heat, round count, sound and muzzle flash).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "bench/support/CountingAllocator.h"
#include "content/world/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/Pool.h"
#include "game/core/PoolManager.h"
#include "game/fighter/LifeSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/FighterMachineGunSystem.h"

namespace {

constexpr int kLive = 2000;
constexpr int kTargets = 64;
constexpr float kFrame = 1.0f / 60.0f;

class Target : public sf::Component, public game::LifeSystem {
public:
    int life = 1 << 30;
    long hits = 0;
    int LifeCurrent() const override { return life; }
    void LifeCurrent(int value) override { life = value; }
    void AddLife(int amount) override { life += amount; }
    void ReduceLife(int amount) override {
        life -= amount;
        ++hits;
    }
};

struct Gunfight {
    sf::World world;
    game::Pool* pool = nullptr;
    sf::SceneObject* shooter = nullptr;
    std::vector<Target*> targets;
    std::mt19937 rng{2024};
    std::uniform_real_distribution<float> spread{-0.35f, 0.35f};
    std::uniform_real_distribution<float> along{-200.0f, 200.0f};

    Gunfight() {
        auto* manager = world.CreateObject("PoolManager")->AddComponent<game::PoolManager>();
        sf::SceneObject* prefab = world.CreateTemplate("Bullet");
        prefab->SetLayer(content::layers::Bullet);
        auto* body = prefab->AddComponent<sf::RigidBody>();
        body->SetUseGravity(false);
        body->SetMass(0.05f);
        auto* bullet = prefab->AddComponent<game::Bullet>();
        manager->autoPreloadNum = kLive;
        pool = manager->GetPool_AutoCreate(bullet);

        shooter = world.CreateObject("Shooter");
        shooter->SetLayer(content::layers::Player);
        // Fighter-sized boxes spread over a block of sky 300 to 700 m ahead of the guns.
        for (int i = 0; i < kTargets; ++i) {
            sf::SceneObject* t = world.CreateObject("Target");
            t->SetLayer(content::layers::Enemy);
            t->transform().SetPosition({(i % 8 - 3.5f) * 40.0f, (i / 8 % 4 - 1.5f) * 40.0f, 300.0f + (i / 32) * 400.0f});
            t->AddComponent<sf::BoxCollider>()->SetSize({12, 4, 16});
            targets.push_back(t->AddComponent<Target>());
        }
    }

    int Out() const { return pool->HitstoryCounter() - static_cast<int>(pool->GameObjectQueue().size()); }

    // Tops the rounds in flight back up to kLive, fired from a line of guns into the targets' block.
    void Fire() {
        for (int out = Out(); out < kLive; ++out) {
            const sf::Vec3 from{along(rng), along(rng) * 0.3f, 0};
            const sf::Vec3 direction = sf::math::Normalized(sf::Vec3(spread(rng), spread(rng) * 0.5f, 1));
            sf::SceneObject* round = pool->SpawnGameObjectPoolItem(from, sf::math::LookRotation(direction));
            round->GetComponent<game::Bullet>()->OpenFire(shooter, sf::Vec3(0, 0, 150));
        }
    }

    void Frame() {
        Fire();
        world.Step(kFrame);
    }

    long Hits() const {
        long n = 0;
        for (const Target* t : targets) n += t->hits;
        return n;
    }
};

// A muzzle flash that goes back to its pool after a few frames, as the game's effects do.
class Flash : public game::PoolItem {
    int m_Frames = 0;

protected:
    void OnEnabled() override { m_Frames = 0; }
    void OnUpdate() override {
        if (++m_Frames == 4) Recycle();
    }
};

// Two-second bursts a second apart, as a player fires.
class BurstTrigger : public sf::Component {
public:
    sf::Ref<game::FighterMachineGunSystem> gun;
    int frame = 0;

protected:
    void OnUpdate() override {
        if (auto* g = gun.get()) g->FireGun(frame++ % 180 < 120);
    }
};

// Heap allocations a frame of the player's gun firing bursts, once its pools are warm.
double GunFrameAllocations() {
    sf::World world;
    auto* manager = world.CreateObject("PoolManager")->AddComponent<game::PoolManager>();
    manager->autoPreloadNum = 100;
    sf::SceneObject* prefab = world.CreateTemplate("Bullet");
    prefab->AddComponent<sf::RigidBody>()->SetUseGravity(false);
    auto* bullet = prefab->AddComponent<game::Bullet>();
    sf::SceneObject* flashPrefab = world.CreateTemplate("Flash");
    auto* flash = flashPrefab->AddComponent<Flash>();

    sf::UiCanvas* canvas = sf::ui::CreateCanvas(world, "HUD");
    sf::SceneObject* panel = sf::ui::CreateElement(canvas->object(), "fireGunPanel");
    sf::SceneObject* fighter = world.CreateObject("Fighter");
    fighter->SetActive(false);
    auto* gun = fighter->AddComponent<game::FighterMachineGunSystem>();
    gun->bulletPrefab = bullet;
    gun->openFireEffect = flash;
    gun->openFireAudio = sf::AudioClip::FromFloats("gun", 1, 48000, std::vector<float>(4800, 0.2f));
    gun->machineGunHUDInfo.fireGunPanel = panel;
    gun->machineGunHUDInfo.crossHairImage = sf::ui::CreateImage(*panel, "crossHair", {40, 40});
    gun->machineGunHUDInfo.overheatWarningText = sf::ui::CreateText(*panel, "warning", "OVERHEAT");
    gun->machineGunHUDInfo.heatImage = sf::ui::CreateImage(canvas->object(), "heat", {90, 90});
    gun->machineGunHUDInfo.bulletNumText = sf::ui::CreateText(canvas->object(), "count", "");
    gun->bulletMaxNum = 1000000;
    fighter->AddComponent<BurstTrigger>()->gun = gun;
    fighter->SetActive(true);

    for (int i = 0; i < 720; ++i) world.Step(kFrame);
    constexpr int kFrames = 1800;  // ten bursts
    const long before = bench::AllocationCount();
    for (int i = 0; i < kFrames; ++i) world.Step(kFrame);
    return double(bench::AllocationCount() - before) / kFrames;
}

}  // namespace

int main() {
    sf::Log::SetConsoleLevel(sf::LogLevel::Error);
    setenv("ALSOFT_DRIVERS", "null", 0);  // a silent device where there is no sound card
    Gunfight fight;
    // Warm: every round has flown, hit or expired and come back; the world's lists have grown.
    for (int i = 0; i < 600; ++i) fight.Frame();

    constexpr int kFrames = 600;
    const long hitsBefore = fight.Hits();
    const long allocationsBefore = bench::AllocationCount();
    std::chrono::nanoseconds spent{0};
    for (int i = 0; i < kFrames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        fight.Frame();
        spent += std::chrono::steady_clock::now() - start;
    }
    const long allocations = bench::AllocationCount() - allocationsBefore;
    const long hits = fight.Hits() - hitsBefore;
    const double us = double(spent.count()) / 1000.0 / kFrames;

    std::fprintf(stderr, "%d rounds in flight, %.1f hits a frame, %d copies made\n", fight.Out(),
                 double(hits) / kFrames, fight.pool->HitstoryCounter());
    std::printf("bullets.frame_us_2000_live_64_targets %.1f\n", us);
    std::printf("bullets.ns_per_live_round %.1f\n", us * 1000.0 / kLive);
    std::printf("bullets.allocations_per_frame_warm %.2f\n", double(allocations) / kFrames);
    std::printf("bullets.gun_allocations_per_frame_warm %.2f\n", GunFrameAllocations());
    return hits > 0 ? 0 : 1;
}
