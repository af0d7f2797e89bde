// Cost of the radar and the satellite map in a crowded sky: the range's aircraft with 64 more
// units circling round it (hostile and friendly) and 20 missiles closing on it. Each map is
// measured shown for the same frames as a baseline with both maps switched off, in one run;
// prints the microseconds a frame each map adds and the heap allocations of their warm frames
// (target 0).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/support/CountingAllocator.h"
#include "bench/support/TempStore.h"
#include "content/Scenes.h"
#include "content/range/RangeScene.h"
#include "content/weapons/MissileTemplates.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"
#include "game/core/Pool.h"
#include "game/core/PoolManager.h"
#include "game/fighter/FighterCenterControlSystem.h"
#include "game/maps/FighterRadarSystem.h"
#include "game/maps/FighterSateliteSystem.h"
#include "game/weapons/Missile.h"

using Clock = std::chrono::steady_clock;

namespace {

using sf::Vec3;

constexpr int kUnits = 64;
constexpr int kMissiles = 20;
constexpr int kFrames = 600;
constexpr float kFrame = 1.0f / 60.0f;

// Circles a point at its own radius and speed, so markers move and turn every frame.
class Circler : public sf::Component {
public:
    Vec3 centre{0};
    float radius = 1000, phase = 0, rate = 0.2f;

protected:
    void OnUpdate() override {
        phase += rate * world().frameTime();
        const Vec3 at = centre + Vec3(std::sin(phase), 0, std::cos(phase)) * radius;
        transform().SetPositionAndRotation(at, sf::math::LookRotation(Vec3(std::cos(phase), 0, -std::sin(phase))));
    }
};

struct Timing {
    double seconds = 0;
    long allocations = 0;
};

Timing Measure(sf::World& world) {
    for (int f = 0; f < 60; ++f) world.Step(kFrame);  // warm: markers made, pools full
    const long before = bench::AllocationCount();
    const auto start = Clock::now();
    for (int f = 0; f < kFrames; ++f) world.Step(kFrame);
    return {std::chrono::duration<double>(Clock::now() - start).count(), bench::AllocationCount() - before};
}

}  // namespace

int main() {
    sf::Log::SetConsoleLevel(sf::LogLevel::Error);
    const bench::TempStore store("bench_maps");
    if (!store.ok()) return 1;
    int result = 1;
    {
        sf::World world;
        world.System<sf::AudioSystem>().OpenSilent();
        content::RegisterScenes(world);
        auto* hub = world.LoadSceneNow(content::range::kSceneName)
                        ? world.FindObjectOfType<game::FighterCenterControlSystem>()
                        : nullptr;
        auto* radar = hub ? hub->object().GetComponent<game::FighterRadarSystem>() : nullptr;
        auto* satellite = hub ? hub->object().GetComponent<game::FighterSateliteSystem>() : nullptr;
        if (radar && satellite) {
            sf::SceneObject* aircraft = &hub->object();
            world.Step(kFrame);
            const Vec3 home = aircraft->transform().position();
            for (int i = 0; i < kUnits; ++i) {
                sf::SceneObject* unit = world.CreateObject("Unit" + std::to_string(i));
                unit->SetTag(i % 4 == 3 ? "Ally" : "Enemy");
                auto* c = unit->AddComponent<Circler>();
                c->centre = home;
                c->radius = 800 + 140.0f * static_cast<float>(i);  // inside and beyond the radar's range
                c->phase = static_cast<float>(i) * 0.7f;
                c->rate = (i % 2 ? 1 : -1) * (0.05f + 0.003f * static_cast<float>(i));
            }
            game::Missile* prototype = content::BuildGeneralMissileTemplate(world, {});
            prototype->autoDestroyTime = 1000;  // they close for the whole run
            game::Pool* pool = game::PoolManager::GetInstance()->GetPool_AutoCreate(prototype);
            for (int i = 0; i < kMissiles; ++i) {
                const float a = static_cast<float>(i) / kMissiles * 6.2831853f;
                const Vec3 at = home + Vec3(std::sin(a), 0.05f, std::cos(a)) * 30000.0f;
                sf::SceneObject* o = pool->SpawnGameObjectPoolItem(at, sf::math::LookRotation(home - at));
                o->GetComponent<game::Missile>()->Launch(Vec3(0), aircraft);
            }

            radar->SetEnabled(false);
            satellite->SetEnabled(false);
            const Timing base = Measure(world);
            radar->SetEnabled(true);
            radar->ShowUIMapOnScreen(true);
            const Timing withRadar = Measure(world);
            radar->ShowUIMapOnScreen(false);
            satellite->SetEnabled(true);
            satellite->ShowUIMapOnScreen(true);
            const Timing withSatellite = Measure(world);

            auto us = [&](const Timing& t) { return (t.seconds - base.seconds) * 1e6 / kFrames; };
            std::printf("maps.radar_us_per_frame %.1f\n", us(withRadar));
            std::printf("maps.satellite_us_per_frame %.1f\n", us(withSatellite));
            std::printf("maps.radar_markers %zu\n", radar->markers().size());
            std::printf("maps.radar_allocations_per_frame %.2f\n", static_cast<double>(withRadar.allocations) / kFrames);
            std::printf("maps.satellite_allocations_per_frame %.2f\n",
                        static_cast<double>(withSatellite.allocations) / kFrames);
            std::printf("maps.baseline_allocations_per_frame %.2f\n", static_cast<double>(base.allocations) / kFrames);
            result = 0;
        } else {
            std::fprintf(stderr, "bench_maps: the range's aircraft has no maps\n");
        }
    }
    return result;
}
