// Cost of particle effects and trails: 40 looping effects of ~250 particles and 20 trails on
// moving emitters, simulated and turned into camera-facing geometry every frame. Also counts
// heap allocations in warm frames, which must be none.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "bench/support/CountingAllocator.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/fx/TrailRibbon.h"


namespace {

struct Orbit : sf::Component {
    float phase = 0;
    void OnUpdate() override {
        phase += sf::Time::FrameTime();
        transform().SetPosition({std::cos(phase) * 100, 50, std::sin(phase) * 100});
        transform().SetRotation(sf::math::Euler(0, phase * sf::math::Rad2Deg, 0));
    }
};

// What the renderer does with each source every drawn frame, without a GL context.
struct Draw : sf::Component {
    sf::DrawList list;
    sf::RenderView view;
    Draw() {
        const sf::Vec3 eye(0, 80, -200);
        const sf::Quat look = sf::math::LookRotation({0, -0.3f, 1});
        view.view = glm::inverse(sf::math::TRS(eye, look, sf::Vec3(1)));
        view.position = eye;
        view.forward = look * sf::math::Forward;
    }
    // A copy keeps the camera view but starts with an empty list, which OnLateUpdate refills each
    // frame anyway.
    Draw(const Draw& other) : sf::Component(other), view(other.view) {}
    void OnLateUpdate() override {
        list.Clear();
        for (const auto& c : object().components()) {
            // The cast picks out whatever render sources share the object, so the same component
            // serves both effects and trails.
            if (auto* source = dynamic_cast<sf::RenderSource*>(c.get())) {
                source->PrepareFrame();
                source->CollectDraws(view, list);
            }
        }
    }
};

}  // namespace

int main() {
    sf::World world;
    for (int i = 0; i < 40; ++i) {
        auto* o = world.CreateObject("smoke");
        o->AddComponent<Orbit>()->phase = static_cast<float>(i);
        auto* fx = o->AddComponent<sf::ParticleEffect>();
        fx->main.startLifetime = {1.5f, 2.5f};
        fx->main.simulationSpace = sf::SimulationSpace::World;
        fx->main.maxParticles = 400;
        // With lives of 1.5 to 2.5 s, 120 a second keeps about 240 particles alive, or 300 if all
        // had the longest life, so the cap of 400 leaves room for the bursts.
        fx->emission.rateOverTime = 120;
        fx->emission.bursts = {{0.5f, 20}};
        fx->main.duration = 1;
        fx->colorOverLifetime.enabled = true;
        fx->colorOverLifetime.color = sf::Gradient::Linear({1, 1, 1, 1}, {1, 1, 1, 0});
        fx->sizeOverLifetime.enabled = true;
        fx->sizeOverLifetime.size = sf::Curve::Linear({{0, 0.5f}, {1, 2}});
        fx->renderer.material = sf::Material::Create(i % 2 ? "Particles/Alpha" : "Particles/Additive");
        o->AddComponent<Draw>();
    }
    for (int i = 0; i < 20; ++i) {
        auto* o = world.CreateObject("trail");
        // Steps of 0.3 rad spread the 20 trails over 5.7 rad, short of a full lap, so no two start
        // at the same point.
        o->AddComponent<Orbit>()->phase = static_cast<float>(i) * 0.3f;
        auto* trail = o->AddComponent<sf::TrailRibbon>();
        trail->time = 3;
        trail->minVertexDistance = 0.5f;
        o->AddComponent<Draw>();
    }
    const float dt = 1.0f / 60.0f;
    // 240 frames are 4 s, longer than the longest particle life (2.5 s) and the trail's 3 s, so
    // old particles and points are already expiring when counting starts.
    world.StepFrames(240, dt);  // warm: buffers grown, particle counts steady

    const int frames = 600;
    const long before = bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    world.StepFrames(frames, dt);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Read before the printing below, so that output cannot add to the count.
    const long allocations = bench::AllocationCount() - before;
    std::printf("fx.frame_ms_40x250_particles_20_trails %.4f\n", ms / frames);
    std::printf("fx.allocations_per_warm_frame %.4f\n", static_cast<double>(allocations) / frames);
    // A single allocation fails the run; the time is only reported.
    return allocations == 0 ? 0 : 1;
}
