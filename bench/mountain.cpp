// The mountain battle at its hardest, level 10, flown by the demo pilot (the player's
// aircraft under the same seat --autopilot gives it) against every spawner's rounds: hard and
// medium fighters chasing, rounds and missiles flying both ways over the peaks. Measured from
// twelve seconds in, once the fighters are out and the pools warm. Prints the scene's load
// time (target under 1.5 s), the game's heap allocations a frame once warm (target 0), the
// frame cost headless, the peak resident memory (target under 120 MB), then frames per second
// and triangles a frame drawn at 1280x720 offscreen by llvmpipe on two threads (target 60 or
// more), the best of a few rounds: the machine is shared.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstdint>

#include "bench/support/AllocationTrace.h"
#include "bench/support/CountingAllocator.h"
#include "bench/support/OffscreenWindow.h"
#include "bench/support/ProcessMemory.h"
#include "bench/support/TempStore.h"
#include "content/Scenes.h"
#include "content/mountain/MountainScene.h"
#include "content/world/Layers.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"
#include "game/ai/AIFighterCenterControlSystem.h"
#include "game/ai/AIFighterSpawner.h"
#include "game/ai/AIFighterSpawnerCounter.h"
#include "game/fighter/FighterAutopilotSeat.h"
#include "game/progress/StorageManager.h"

using namespace sf;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmFrames = 720;
// Headless, the whole battle: until every spawner has sent its last round and seen it down,
// or ten game minutes. Drawn, twenty seconds of its first rounds.
constexpr int kBattleFrames = 36000;
constexpr int kDrawnFrames = 1200;
constexpr int kRounds = 3;

struct Battle {
    double loadSeconds = 0;
    int fightersUp = 0;     // in the air once warm
    int fightersOut = 0;    // sent by the spawners over the run
    int fightersPlanned = 0;
    int spawners = 0;
    bool won = false;       // every spawner through its rounds
    int frames = 0;         // measured
    double seconds = 0;
    long allocations = 0;
    double triangles = 0;
};

void CountFighters(World& world, Battle& out) {
    const auto* counter = world.FindObjectOfType<game::AIFighterSpawnerCounter>();
    if (!counter) return;
    out.fightersOut = out.fightersPlanned = out.spawners = 0;
    out.won = !counter->SpawnerList().empty();
    for (const auto& ref : counter->SpawnerList()) {
        const game::AIFighterSpawner* spawner = ref.get();
        if (!spawner) continue;
        ++out.spawners;
        out.won = out.won && spawner->IsEnd();
        for (const auto& round : spawner->spawnAIFighterRoundArray) {
            out.fightersOut += round.spawnNumCounter();
            out.fightersPlanned += round.spawnNum;
        }
    }
}

bool Run(Window* window, int frames, Battle& out) {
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
    // As --autopilot seats the demo pilot.
    world.System<game::FighterAutopilotSeat>().groundMask =
        layers::Bit(content::layers::Terrain) | layers::Bit(content::layers::Ground);
    content::RegisterScenes(world);
    const auto loadStart = Clock::now();
    if (!world.LoadSceneNow(content::mountain::kSceneName)) {
        std::fprintf(stderr, "bench_mountain: no mountain scene\n");
        return false;
    }
    out.loadSeconds = std::chrono::duration<double>(Clock::now() - loadStart).count();
    auto step = [&] {
        world.Step(kFrame);
        if (window) window->Present();
    };
    for (int f = 0; f < kWarmFrames; ++f) step();
    out.fightersUp = static_cast<int>(world.FindObjectsOfType<game::AIFighterCenterControlSystem>().size());
    if (window) renderer.Finish();
    const long allocationsBefore = bench::AllocationCount();
    bench::AllocationTrace::Start();
    std::uint64_t triangles = 0;
    const auto start = Clock::now();
    out.frames = 0;
    while (out.frames < frames) {
        step();
        triangles += renderer.stats().triangles;
        ++out.frames;
        if (out.frames % 60 == 0) {
            CountFighters(world, out);
            if (out.won) break;
        }
    }
    if (window) renderer.Finish();
    out.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    out.allocations = bench::AllocationCount() - allocationsBefore;
    bench::AllocationTrace::Report(window ? "mountain drawn" : "mountain headless");
    out.triangles = static_cast<double>(triangles) / out.frames;
    CountFighters(world, out);
    if (out.fightersUp > 0) return true;
    std::fprintf(stderr, "bench_mountain: no fighter came out\n");
    return false;
}

}  // namespace

int main() {
    setenv("LP_NUM_THREADS", "2", 1);
    const bench::TempStore store("bench_mountain");
    if (!store.ok()) return 1;
    // Each round keeps its best time; the battle is the same every round (the same frames,
    // the same seed), so are its allocations, of which the worst is kept.
    Battle headless;
    long allocations = 0;
    double load = 0, msPerFrame = 0;
    for (int round = 0; round < kRounds; ++round) {
        Battle run;
        if (!Run(nullptr, kBattleFrames, run)) return 1;
        const double ms = run.seconds * 1000 / run.frames;
        if (round == 0 || ms < msPerFrame) msPerFrame = ms;
        if (round == 0 || run.loadSeconds < load) load = run.loadSeconds;
        allocations = std::max(allocations, run.allocations);
        headless = run;
    }
    std::printf("mountain.level10_spawners %d\n", headless.spawners);
    std::printf("mountain.level10_fighters_up_once_warm %d\n", headless.fightersUp);
    std::printf("mountain.level10_fighters_sent %d of %d\n", headless.fightersOut, headless.fightersPlanned);
    std::printf("mountain.level10_battle_s %.1f (%s)\n", headless.frames * kFrame,
                headless.won ? "every round fought out" : "rounds left at the end");
    std::printf("mountain.level10_load_s %.3f (target < 1.5)\n", load);
    std::printf("mountain.level10_headless_ms_per_frame %.3f\n", msPerFrame);
    std::printf("mountain.level10_allocations_per_frame %.3f (target 0; %ld over %d frames)\n",
                static_cast<double>(allocations) / headless.frames, allocations, headless.frames);
    std::printf("mountain.level10_peak_resident_mb_headless %.1f (target < 120)\n", bench::PeakResidentMb());
    auto window = bench::OpenOffscreenWindow("bench_mountain");
    if (!window) return 1;
    Battle drawn;
    for (int round = 0; round < kRounds; ++round) {
        Battle run;
        if (!Run(window.get(), kDrawnFrames, run)) return 1;
        if (round == 0 || run.seconds / run.frames < drawn.seconds / drawn.frames) drawn = run;
    }
    std::printf("render.mountain_level10_load_s %.3f (target < 1.5)\n", drawn.loadSeconds);
    std::printf("render.mountain_level10_fps %.1f (target >= 60)\n", drawn.frames / drawn.seconds);
    std::printf("render.mountain_level10_triangles %.0f\n", drawn.triangles);
    // Drawn, the count includes llvmpipe's own (its shader compiles for each new pipeline state
    // run on this thread, through the same operator new).
    std::printf("render.mountain_level10_allocations_per_frame %.3f (driver's included)\n",
                static_cast<double>(drawn.allocations) / drawn.frames);
    std::printf("render.mountain_level10_peak_resident_mb %.1f (target < 120)\n", bench::PeakResidentMb());
    return 0;
}
