// What two dozen AI fighters cost to draw: 24 models (four of each type, both liveries) in
// view at 1280x720 on llvmpipe's two threads, turning in place from 60 m to 400 m off, against
// the same sky with none. Prints frames per second of both, their ratio, triangles and draws a
// frame. An optional argument names a PNG to write the last frame to.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/OffscreenWindow.h"
#include "content/art/AIFighterModels.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"

using namespace sf;

namespace {

constexpr int kFighters = 24;
constexpr int kWarmupFrames = 60;
constexpr int kMeasuredFrames = 300;

struct Run {
    double fps = 0;
    std::uint64_t triangles = 0, draws = 0;
};

Run Measure(sf::Window& window, World& world, const std::vector<SceneObject*>& fighters) {
    Renderer& renderer = world.System<Renderer>();
    auto step = [&](int f) {
        for (std::size_t i = 0; i < fighters.size(); ++i) {
            const float a = static_cast<float>(f) * 0.6f + static_cast<float>(i) * 37.0f;
            fighters[i]->transform().SetRotation(math::Euler(10.0f, a, 25.0f));
        }
        world.Step(1.0f / 60.0f);
        window.Present();
    };
    for (int f = 0; f < kWarmupFrames; ++f) step(f);
    renderer.Finish();
    Run run;
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kMeasuredFrames; ++f) {
        step(f);
        run.triangles += renderer.stats().triangles;
        run.draws += static_cast<std::uint64_t>(renderer.stats().drawCalls);
    }
    renderer.Finish();
    run.fps = kMeasuredFrames / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.triangles /= kMeasuredFrames;
    run.draws /= kMeasuredFrames;
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    auto window = bench::OpenOffscreenWindow("bench_ai_models");
    if (!window) return 1;

    World world;
    SceneObject* sun = world.CreateObject("Sun");
    sun->AddComponent<Light>();
    sun->transform().SetRotation(math::Euler(50, 30, 0));
    SceneObject* eye = world.CreateObject("Camera");
    auto* camera = eye->AddComponent<Camera>();
    camera->nearClip = 1.0f;
    camera->farClip = 12000.0f;

    const Run empty = Measure(*window, world, {});

    // Spread over the view in depth and across it: a few near, most at fighting distances.
    std::vector<SceneObject*> fighters;
    const int types = static_cast<int>(std::size(content::kAIFighterModelTypes));
    for (int i = 0; i < kFighters; ++i) {
        const auto side = i % 2 ? content::AIFighterSide::Ally : content::AIFighterSide::Enemy;
        SceneObject* f = content::BuildAIFighterModel(world, content::kAIFighterModelTypes[i % types], nullptr, side);
        const float depth = 60.0f + 340.0f * static_cast<float>(i) / (kFighters - 1);
        const float across = static_cast<float>(i % 6) - 2.5f, up = static_cast<float>((i / 6) % 4) - 1.5f;
        f->transform().SetPosition({across * depth * 0.16f, up * depth * 0.12f, depth});
        fighters.push_back(f);
    }
    const Run full = Measure(*window, world, fighters);
    if (argc > 1) world.System<Renderer>().CaptureScreen().SavePng(argv[1]);

    std::printf("ai_models.sky_fps %.1f\n", empty.fps);
    std::printf("ai_models.fighters24_fps %.1f\n", full.fps);
    std::printf("ai_models.fighters24_fps_share_of_sky %.2f\n", full.fps / empty.fps);
    std::printf("ai_models.fighters24_triangles_per_frame %llu\n", static_cast<unsigned long long>(full.triangles));
    std::printf("ai_models.fighters24_draw_calls_per_frame %llu\n", static_cast<unsigned long long>(full.draws));
    return 0;
}
