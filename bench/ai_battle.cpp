// The cost of a crowded battle: 8, 16, 32 and 64 AI fighters, half a side, all hard, in the
// real duel scene played headless at 60 frames a second. Once every fighter is out and the
// pools are warm it times the game's whole frame (AI, physics, effects) and counts the heap
// allocations. Prints milliseconds a frame (target 1 or less at 64), the cost each fighter
// adds over the 8-fighter battle (flat when it grows linearly), the allocations a frame
// (target 0) and how many fighters were still flying when the measure ended.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/AllocationTrace.h"
#include "bench/support/CountingAllocator.h"
#include "bench/support/TempStore.h"
#include "content/Scenes.h"
#include "content/duel/DuelReferee.h"
#include "content/duel/DuelScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"
#include "game/ai/AIFighterCenterControlSystem.h"

using namespace sf;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmFrames = 600;  // every fighter out, the first fights begun
constexpr int kMeasuredFrames = 600;
constexpr int kMinuteFrames = 3600;

struct Battle {
    double seconds = 0;
    long allocations = 0;
    long quietAllocations = 0;  // in frames without a loss
    int quietFrames = 0;
    int flyingBefore = 0;
    int flyingAfter = 0;
};

int Flying(const World& world) { return static_cast<int>(world.FindObjectsOfType<game::AIFighterCenterControlSystem>().size()); }

bool Run(int fighters, Battle& out, int warmFrames = kWarmFrames) {
    Random::Seed(7);
    World world;
    world.System<AudioSystem>().OpenSilent();
    content::RegisterScenes(world);
    const int side = fighters / 2;
    world.SetSetting("duel", std::to_string(side) + "v" + std::to_string(side) + ":hard:hard");
    world.SetSetting("duelTime", "3600");
    if (!world.LoadSceneNow(content::duel::kSceneName)) return false;
    if (auto* referee = world.FindObjectOfType<content::duel::DuelReferee>()) {
        referee->printOutcome = false;
        referee->endPause = -1;
    }
    for (int f = 0; f < warmFrames; ++f) world.Step(kFrame);
    out.flyingBefore = Flying(world);
    int flying = out.flyingBefore;
    for (int f = 0; f < kMeasuredFrames; ++f) {
        const long before = bench::AllocationCount();
        const auto start = Clock::now();
        bench::AllocationTrace::Start();
        world.Step(kFrame);
        bench::AllocationTrace::Stop();
        out.seconds += std::chrono::duration<double>(Clock::now() - start).count();
        const long taken = bench::AllocationCount() - before;
        out.allocations += taken;
        // Counted apart from the frame: the search itself allocates.
        const int now = Flying(world);
        if (now == flying) {
            out.quietAllocations += taken;
            ++out.quietFrames;
        }
        flying = now;
    }
    out.flyingAfter = flying;
    bench::AllocationTrace::Report(warmFrames == kWarmFrames ? "ai battle ten seconds in" : "ai battle a minute in");
    return true;
}

}  // namespace

int main() {
    Log::SetConsoleLevel(LogLevel::Error);
    const bench::TempStore store("bench_ai_battle");
    if (!store.ok()) return 1;
    int result = 0;
    double msAt8 = 0;
    for (int n : {8, 16, 32, 64}) {
        Battle b;
        if (!Run(n, b)) {
            std::fprintf(stderr, "bench_ai_battle: no duel scene\n");
            result = 1;
            break;
        }
        const double ms = b.seconds * 1000 / kMeasuredFrames;
        if (n == 8) msAt8 = ms;
        std::printf("ai_battle.%d_fighters_ms_per_frame %.3f\n", n, ms);
        if (n > 8) std::printf("ai_battle.%d_fighters_us_per_added_fighter %.1f\n", n, (ms - msAt8) * 1000 / (n - 8));
        std::printf("ai_battle.%d_fighters_allocations_per_frame %.2f\n", n,
                    static_cast<double>(b.allocations) / kMeasuredFrames);
        std::printf("ai_battle.%d_fighters_allocations_per_frame_without_a_loss %.2f\n", n,
                    b.quietFrames ? static_cast<double>(b.quietAllocations) / b.quietFrames : 0.0);
        std::printf("ai_battle.%d_fighters_flying_at_start %d\n", n, b.flyingBefore);
        std::printf("ai_battle.%d_fighters_flying_at_end %d\n", n, b.flyingAfter);
        std::fflush(stdout);
    }
    // Ten seconds in, some pooled copies (missiles, flashes, smoke) are still on their first
    // use; a minute in, every kind has been out once and the battle should take nothing.
    if (Battle late; result == 0 && Run(64, late, kMinuteFrames)) {
        std::printf("ai_battle.64_fighters_allocations_per_frame_after_a_minute %.2f\n",
                    static_cast<double>(late.allocations) / kMeasuredFrames);
        std::printf("ai_battle.64_fighters_flying_after_a_minute %d\n", late.flyingBefore);
    }
    return result;
}
