// Frame cost of the component loop: 1000 objects with 3 components each, stepped headless.
#include <chrono>
#include <cstdio>

#include "engine/core/World.h"

namespace {

struct Spin : sf::Component {
    float angle = 0;
    // Scaling by the frame time makes this 90 units a second at any step length, or 1.5 a frame at
    // 1/60 s.
    void OnUpdate() override { angle += 90.0f * sf::Time::FrameTime(); }
};
struct Drift : sf::Component {
    // The move is a fixed 0.01 per physics step, not scaled by time.
    void OnFixedUpdate() override { transform().SetLocalPosition(transform().localPosition() + sf::Vec3(0, 0, 0.01f)); }
};
struct Watch : sf::Component {
    float sum = 0;
    // Summing into a field gives the position read a lasting result.
    void OnLateUpdate() override { sum += transform().position().z; }
};

}  // namespace

int main() {
    sf::World world;
    for (int i = 0; i < 1000; ++i) {
        auto* o = world.CreateObject("unit");
        o->AddComponent<Spin>();
        o->AddComponent<Drift>();
        o->AddComponent<Watch>();
    }
    const float dt = 1.0f / 60.0f;
    // These 60 frames run before the clock starts, so first-frame work stays out of the mean.
    world.StepFrames(60, dt);  // warm up
    const int frames = 600;
    auto start = std::chrono::steady_clock::now();
    world.StepFrames(frames, dt);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("core.frame_ms_1000x3 %.4f\n", ms / frames);
    return 0;
}
