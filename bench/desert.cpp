// The desert battle flown hands-off in three of its levels (ships landing tanks with trucks
// on the shore; a defended depot under fighter attack; the last push with fighters, trucks and
// boats): once the start gate, the intro and the first fighters are past, the frames are
// measured headless for the game's heap allocations a frame (target 0 once warm) and drawn
// offscreen at 1280x720 by llvmpipe on two threads for frames per second (target 60) and the
// triangles a frame.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/support/AllocationTrace.h"
#include "bench/support/CountingAllocator.h"
#include "bench/support/OffscreenWindow.h"
#include "bench/support/TempStore.h"
#include "content/Scenes.h"
#include "content/desert/DesertScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"
#include "game/progress/StorageManager.h"

using namespace sf;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmFrames = 900;  // the gate, the intro and the first fighters in the air
constexpr int kMeasuredFrames = 300;

struct Measure {
    double seconds = 0;
    long allocations = 0;
    double triangles = 0;
};

bool Run(Window* window, int level, Measure& out) {
    game::StorageManager::currentLevel_Desert(level);
    game::StorageManager::gameOpenFirstTime(1);  // no first-run instructions holding the time
    World world;
    world.System<AudioSystem>().OpenSilent();
    InputSystem& input = world.System<InputSystem>();
    const int width = window ? window->drawableWidth() : 1280, height = window ? window->drawableHeight() : 720;
    input.screen().width = width;
    input.screen().height = height;
    world.System<Renderer>().SetScreenSize(width, height);
    content::RegisterScenes(world);
    if (!world.LoadSceneNow(content::desert::kSceneName)) {
        std::fprintf(stderr, "bench_desert: no desert scene\n");
        return false;
    }
    auto step = [&](int frames, double* triangles) {
        for (int f = 0; f < frames; ++f) {
            world.Step(kFrame);
            if (window) window->Present();
            if (triangles) *triangles += static_cast<double>(world.System<Renderer>().stats().triangles);
        }
    };
    step(kWarmFrames, nullptr);
    if (window) world.System<Renderer>().Finish();
    const long allocationsBefore = bench::AllocationCount();
    bench::AllocationTrace::Start();
    const auto start = Clock::now();
    step(kMeasuredFrames, &out.triangles);
    if (window) world.System<Renderer>().Finish();
    out.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    out.allocations = bench::AllocationCount() - allocationsBefore;
    bench::AllocationTrace::Report(window ? "desert drawn" : "desert headless");
    out.triangles /= kMeasuredFrames;
    return true;
}

}  // namespace

int main() {
    setenv("LP_NUM_THREADS", "2", 1);
    const bench::TempStore store("bench_desert");
    if (!store.ok()) return 1;
    constexpr int kLevels[] = {1, 9, 10};
    for (int level : kLevels) {
        Measure headless;
        if (!Run(nullptr, level, headless)) return 1;
        std::printf("desert.level%d_headless_ms_per_frame %.3f\n", level, headless.seconds * 1000 / kMeasuredFrames);
        std::printf("desert.level%d_allocations_per_frame %.2f\n", level,
                    static_cast<double>(headless.allocations) / kMeasuredFrames);
    }
    // The window comes after the headless runs, so they have no GL context to feed.
    auto window = bench::OpenOffscreenWindow("bench_desert");
    if (!window) return 1;
    for (int level : kLevels) {
        Measure drawn;
        if (!Run(window.get(), level, drawn)) return 1;
        std::printf("render.desert_level%d_fps %.1f\n", level, kMeasuredFrames / drawn.seconds);
        std::printf("render.desert_level%d_triangles %.0f\n", level, drawn.triangles);
    }
    return 0;
}
