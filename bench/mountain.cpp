// The mountain battle at its hardest, level 10, while its first rounds fight the player's
// aircraft: four hard and medium fighters chasing, firing rounds and missiles over the
// peaks. Measured from twelve seconds in, once the fighters are out and the pools warm.
// Prints the game's heap allocations a frame and the frame cost headless, then frames per
// second and triangles a frame drawn at 1280x720 offscreen by llvmpipe on two threads
// (target 60 or more).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstdint>

#include "bench/support/CountingAllocator.h"
#include "bench/support/OffscreenWindow.h"
#include "bench/support/TempStore.h"
#include "content/Scenes.h"
#include "content/mountain/MountainScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"
#include "game/ai/AIFighterCenterControlSystem.h"
#include "game/progress/StorageManager.h"

using namespace sf;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmFrames = 720;
constexpr int kMeasuredFrames = 240;

struct Battle {
    int fighters = 0;
    double seconds = 0;
    long allocations = 0;
    double triangles = 0;
};

bool Run(Window* window, Battle& out) {
    World world;
    world.System<AudioSystem>().OpenSilent();
    InputSystem& input = world.System<InputSystem>();
    const int width = window ? window->drawableWidth() : 1280, height = window ? window->drawableHeight() : 720;
    input.screen().width = width;
    input.screen().height = height;
    Renderer& renderer = world.System<Renderer>();
    renderer.SetScreenSize(width, height);
    game::StorageManager::gameOpenFirstTime(1);
    game::StorageManager::currentLevel(10);
    content::RegisterScenes(world);
    if (!world.LoadSceneNow(content::mountain::kSceneName)) {
        std::fprintf(stderr, "bench_mountain: no mountain scene\n");
        return false;
    }
    auto step = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            world.Step(kFrame);
            if (window) window->Present();
        }
    };
    step(kWarmFrames);
    out.fighters = static_cast<int>(world.FindObjectsOfType<game::AIFighterCenterControlSystem>().size());
    if (window) renderer.Finish();
    const long allocationsBefore = bench::AllocationCount();
    std::uint64_t triangles = 0;
    const auto start = Clock::now();
    for (int f = 0; f < kMeasuredFrames; ++f) {
        step(1);
        triangles += renderer.stats().triangles;
    }
    if (window) renderer.Finish();
    out.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    out.allocations = bench::AllocationCount() - allocationsBefore;
    out.triangles = static_cast<double>(triangles) / kMeasuredFrames;
    if (out.fighters > 0) return true;
    std::fprintf(stderr, "bench_mountain: no fighter came out\n");
    return false;
}

}  // namespace

int main() {
    setenv("LP_NUM_THREADS", "2", 1);
    const bench::TempStore store("bench_mountain");
    if (!store.ok()) return 1;
    Battle headless;
    if (!Run(nullptr, headless)) return 1;
    std::printf("mountain.level10_fighters %d\n", headless.fighters);
    std::printf("mountain.level10_headless_ms_per_frame %.3f\n", headless.seconds * 1000 / kMeasuredFrames);
    std::printf("mountain.level10_allocations_per_frame %.2f\n", static_cast<double>(headless.allocations) / kMeasuredFrames);
    auto window = bench::OpenOffscreenWindow("bench_mountain");
    if (!window) return 1;
    Battle drawn;
    if (!Run(window.get(), drawn)) return 1;
    std::printf("render.mountain_level10_fps %.1f\n", kMeasuredFrames / drawn.seconds);
    std::printf("render.mountain_level10_triangles %.0f\n", drawn.triangles);
    return 0;
}
