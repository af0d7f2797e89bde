// Whether drawing offscreen keeps its memory flat: the flight test drawn for 5000 frames at
// 1280x720 by llvmpipe without a display, its resident memory read along the way. Queued
// frames that are never finished would pile up here. Slow (a minute or more): its own program.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/OffscreenWindow.h"
#include "bench/support/ProcessMemory.h"
#include "bench/support/TempStore.h"
#include "content/Scenes.h"
#include "content/flighttest/FlightTestScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/storage/PreferenceStore.h"

using namespace sf;

namespace {
constexpr int kFrames = 5000;
constexpr int kSettledFrame = 500;  // chunks, shaders and pools are warm by then
}  // namespace

int main() {
    setenv("LP_NUM_THREADS", "2", 1);
    const bench::TempStore store("bench_offscreenmemory");
    if (!store.ok()) return 1;
    int result = 1;
    if (auto window = bench::OpenOffscreenWindow("bench_offscreenmemory")) {
        World world;
        world.System<AudioSystem>().OpenSilent();
        world.System<InputSystem>().screen().width = window->drawableWidth();
        world.System<InputSystem>().screen().height = window->drawableHeight();
        world.System<Renderer>().SetScreenSize(window->drawableWidth(), window->drawableHeight());
        content::RegisterScenes(world);
        if (world.LoadSceneNow(content::flighttest::kSceneName)) {
            double settled = 0, highest = 0;
            for (int f = 1; f <= kFrames; ++f) {
                world.Step(1.0f / 60.0f);
                window->Present();
                if (f == kSettledFrame) settled = bench::ResidentMb();
                if (f >= kSettledFrame && f % 100 == 0) highest = std::max(highest, bench::ResidentMb());
            }
            const double last = bench::ResidentMb();
            std::printf("memory.offscreen_rss_mb_at_frame_%d %.1f\n", kSettledFrame, settled);
            std::printf("memory.offscreen_rss_mb_at_frame_%d %.1f\n", kFrames, last);
            std::printf("memory.offscreen_rss_growth_mb %.1f\n", highest - settled);
            std::printf("memory.offscreen_peak_rss_mb %.1f\n", bench::PeakResidentMb());
            result = 0;
        }
    }
    return result;
}
