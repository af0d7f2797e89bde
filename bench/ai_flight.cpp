// Cost of AI flight in a crowded sky: 8, 16, 32 and 64 fighters, each with two engine flames,
// chasing its own moving point (so every step rolls, pulls or aligns). Prints the
// microseconds a frame each crowd costs, the cost per fighter (flat when it grows linearly)
// and the heap allocations of the warm frames (target 0).
#include <chrono>
#include <cmath>
#include <cstdio>

#include "bench/support/CountingAllocator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEffect.h"
#include "game/ai/AIFighterFlightSystem.h"

using Clock = std::chrono::steady_clock;

namespace {

using sf::Vec3;

constexpr int kFrames = 600;
constexpr float kFrame = 1.0f / 60.0f;

// Moves the fighter's destination round a wide vertical-and-horizontal figure and commands the
// fighter toward it every frame, as the AI states do; the throttle changes sign now and then.
class Chaser : public sf::Component {
public:
    sf::Ref<game::AIFighterFlightSystem> flight;
    float phase = 0;

protected:
    void OnUpdate() override {
        phase += 0.4f * world().frameTime();
        const Vec3 point{std::sin(phase) * 3000, 2000 + std::sin(phase * 1.7f) * 800, std::cos(phase * 0.6f) * 3000};
        const float throttle = std::sin(phase * 2.3f) > 0 ? 1.0f : -1.0f;
        if (auto* f = flight.get()) f->FlightSystemInterface(throttle, 1, 1, 1, point);
    }
};

struct Timing {
    double seconds = 0;
    long allocations = 0;
};

Timing Measure(int fighters) {
    sf::World world;
    world.MakeCurrent();
    for (int i = 0; i < fighters; ++i) {
        sf::SceneObject* o = world.CreateObject("aiFighter");
        const float a = static_cast<float>(i) * 0.7f;
        o->transform().SetPosition({std::sin(a) * 2000, 1500 + static_cast<float>(i % 7) * 100, std::cos(a) * 2000});
        auto* flight = o->AddComponent<game::AIFighterFlightSystem>();
        for (int k = 0; k < 2; ++k) {
            auto* fx = world.CreateObject("flame", o)->AddComponent<sf::ParticleEffect>();
            fx->main.maxParticles = 64;
            flight->tailFlames.push_back({fx});
        }
        auto* chaser = o->AddComponent<Chaser>();
        chaser->flight = flight;
        chaser->phase = a;
    }
    for (int f = 0; f < 120; ++f) world.Step(kFrame);  // warm: started, particle buffers full
    const long before = bench::AllocationCount();
    const auto start = Clock::now();
    for (int f = 0; f < kFrames; ++f) world.Step(kFrame);
    return {std::chrono::duration<double>(Clock::now() - start).count(), bench::AllocationCount() - before};
}

}  // namespace

int main() {
    sf::Log::SetConsoleLevel(sf::LogLevel::Error);
    double perFighterAt8 = 0;
    for (int n : {8, 16, 32, 64}) {
        const Timing t = Measure(n);
        const double us = t.seconds * 1e6 / kFrames;
        if (n == 8) perFighterAt8 = us / n;
        std::printf("ai_flight.%d_fighters_us_per_frame %.1f\n", n, us);
        std::printf("ai_flight.%d_fighters_us_per_fighter %.2f\n", n, us / n);
        std::printf("ai_flight.%d_fighters_allocations_per_frame %.2f\n", n,
                    static_cast<double>(t.allocations) / kFrames);
        if (n == 64) std::printf("ai_flight.growth_64_vs_8_per_fighter %.2f\n", us / n / perFighterAt8);
    }
    return 0;
}
