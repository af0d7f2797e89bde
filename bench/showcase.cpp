// Frames per second of the showcase scene (terrain, sky and fog, lit models, particles, a
// trail, a screen canvas and an orthographic camera filming a world-space canvas) at
// 1280x720, drawn offscreen by Mesa's llvmpipe on two threads.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/support/OffscreenWindow.h"
#include "content/Scenes.h"
#include "content/showcase/ShowcaseLayout.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

using namespace sf;

namespace {

constexpr int kWarmupFrames = 60;
constexpr int kMeasuredFrames = 300;
constexpr float kFrameTime = 1.0f / 60.0f;

}  // namespace

int main() {
    auto window = bench::OpenOffscreenWindow("bench_showcase");
    if (!window) return 1;

    World world;
    world.System<AudioSystem>().OpenSilent();  // no sound card on a build machine
    ScreenState& screen = world.System<InputSystem>().screen();
    screen.width = window->drawableWidth();
    screen.height = window->drawableHeight();
    Renderer& renderer = world.System<Renderer>();
    renderer.SetScreenSize(window->drawableWidth(), window->drawableHeight());
    content::RegisterScenes(world);
    if (!world.LoadSceneNow(content::showcase::kSceneName)) {
        std::fprintf(stderr, "bench_showcase: no showcase scene\n");
        return 1;
    }

    for (int f = 0; f < kWarmupFrames; ++f) {
        world.Step(kFrameTime);
        window->Present();
    }
    renderer.Finish();
    std::uint64_t triangles = 0, draws = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kMeasuredFrames; ++f) {
        world.Step(kFrameTime);
        window->Present();
        triangles += renderer.stats().triangles;
        draws += static_cast<std::uint64_t>(renderer.stats().drawCalls);
    }
    renderer.Finish();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("render.showcase_fps %.1f\n", kMeasuredFrames / seconds);
    std::printf("render.showcase_triangles_per_frame %llu\n", static_cast<unsigned long long>(triangles / kMeasuredFrames));
    std::printf("render.showcase_draw_calls_per_frame %llu\n", static_cast<unsigned long long>(draws / kMeasuredFrames));
    return 0;
}
