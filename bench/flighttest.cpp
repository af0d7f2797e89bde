// What a frame of the flight test costs, on full throttle over the mountains: headless (input,
// flight, camera, HUD, physics against the terrain; nothing drawn) in milliseconds a frame,
// then drawn at 1280x720 offscreen by Mesa's llvmpipe on two threads (pin the process to two
// cores with `taskset -c 0,1` to compare with other programs): start-up to the first frame,
// frames per second on the desktop and with the phone's touch controls, the triangles and
// fragment-shader runs a frame costs, heap allocations per warm frame and peak resident memory.
// The phone starts on its own (lower) graphics preset; it is also measured on the desktop's
// preset, so that the phone's controls are compared with the desktop like for like.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/InputOptions.h"
#include "app/Options.h"
#include "bench/support/CountingAllocator.h"
#include "bench/support/GpuCounters.h"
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
#include "game/fighter/FighterFlightSystem.h"
#include "game/settings/GameSettingsSystem.h"

using namespace sf;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWarmupFrames = 60;
constexpr int kHeadlessFrames = 600;
constexpr int kRenderedFrames = 300;
constexpr int kCountedFrames = 60;
constexpr int kRounds = 3;
constexpr float kHeadlessFrameTime = 0.02f;  // one physics step a frame
constexpr float kRenderedFrameTime = 1.0f / 60.0f;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The flight test loaded in `world` with the throttle held from the first frame; `mobile`
// sets the input up as the game's --mobile does (touch controls and their panel); `preset`,
// when given, replaces the one the platform starts on.
bool LoadFlying(World& world, int width, int height, bool mobile,
                std::optional<game::GraphicsPreset> preset = std::nullopt) {
    // As the game does: the platform's preset (or the player's) goes into effect every frame.
    game::GameSettingsSystem& settings = world.System<game::GameSettingsSystem>();
    if (preset) settings.OverridePreset(*preset);
    world.System<AudioSystem>().OpenSilent();  // no sound card on a build machine
    InputSystem& input = world.System<InputSystem>();
    app::Options options;
    options.mobile = mobile;
    options.width = width;
    options.height = height;
    std::string error;
    if (!app::ApplyInputOptions(input, options, error)) {
        std::fprintf(stderr, "bench_flighttest: %s\n", error.c_str());
        return false;
    }
    world.System<Renderer>().SetScreenSize(width, height);
    content::RegisterScenes(world);
    if (!world.LoadSceneNow(content::flighttest::kSceneName)) {
        std::fprintf(stderr, "bench_flighttest: no flight test scene\n");
        return false;
    }
    if (!mobile) input.Post(InputEvent::KeyChange(KeyCode::W, true));
    return true;
}

// On a phone the throttle is the left stick (190, 190 pixels from the bottom-left corner at
// this size), touched once the controls are on screen and then pushed full up.
void HoldThrottle(World& world, bool mobile) {
    if (!mobile) return;
    InputSystem& input = world.System<InputSystem>();
    input.Post(InputEvent::TouchBegin(1, Vec2(190, 190)));
    world.Step(kRenderedFrameTime);
    input.Post(InputEvent::TouchMoveTo(1, Vec2(190, 320)));
    world.Step(kRenderedFrameTime);
}

// A measure counts only if the aircraft really flew on the throttle all along.
bool FlewOnThrottle(World& world) {
    const auto* flight = world.FindObjectOfType<game::FighterFlightSystem>();
    if (flight && flight->Get_Speed_KMPH() > flight->speed_Settings.speedCruising + 100) return true;
    std::fprintf(stderr, "bench_flighttest: the aircraft did not speed up\n");
    return false;
}

double HeadlessMsPerFrame() {
    World world;
    if (!LoadFlying(world, 1280, 720, false)) return -1;
    for (int f = 0; f < kWarmupFrames; ++f) world.Step(kHeadlessFrameTime);
    const auto start = Clock::now();
    for (int f = 0; f < kHeadlessFrames; ++f) world.Step(kHeadlessFrameTime);
    const double seconds = Seconds(start);
    if (!FlewOnThrottle(world)) return -1;
    return seconds * 1000.0 / kHeadlessFrames;
}

struct RenderedRun {
    double startupSeconds = -1;  // loading the scene until its first frame is on screen
    double fps = -1;
    double allocationsPerFrame = -1;
    double submittedTriangles = 0;  // a frame, as handed to GL
    double clippedTriangles = -1;   // a frame, after clipping (what the rasteriser sets up)
    double fragmentsPerPixel = -1;  // fragment-shader runs a frame over the screen's pixels
    std::optional<game::GraphicsPreset> preset;  // the one the scene ran on
};

RenderedRun Rendered(Window& window, bool mobile, std::optional<game::GraphicsPreset> preset = std::nullopt) {
    RenderedRun run;
    World world;
    Renderer& renderer = world.System<Renderer>();
    const auto load = Clock::now();
    if (!LoadFlying(world, window.drawableWidth(), window.drawableHeight(), mobile, preset)) return run;
    world.Step(kRenderedFrameTime);
    run.preset = world.System<game::GameSettingsSystem>().appliedPreset();
    window.Present();
    renderer.Finish();
    run.startupSeconds = Seconds(load);
    HoldThrottle(world, mobile);

    for (int f = 1; f < kWarmupFrames; ++f) {
        world.Step(kRenderedFrameTime);
        window.Present();
    }
    renderer.Finish();
    const long allocations = bench::AllocationCount();
    const auto start = Clock::now();
    for (int f = 0; f < kRenderedFrames; ++f) {
        world.Step(kRenderedFrameTime);
        window.Present();
    }
    renderer.Finish();
    const double seconds = Seconds(start);
    run.allocationsPerFrame = static_cast<double>(bench::AllocationCount() - allocations) / kRenderedFrames;
    if (!FlewOnThrottle(world)) return run;
    run.fps = kRenderedFrames / seconds;

    // Counted apart from the timed frames: reading the counters waits for each frame.
    bench::GpuCounters counters;
    std::uint64_t submitted = 0;
    for (int f = 0; f < kCountedFrames; ++f) {
        counters.Begin();
        world.Step(kRenderedFrameTime);
        counters.End();
        window.Present();
        submitted += renderer.stats().triangles;
    }
    run.submittedTriangles = static_cast<double>(submitted) / kCountedFrames;
    if (counters.available()) {
        const double pixels = static_cast<double>(window.drawableWidth()) * window.drawableHeight();
        run.clippedTriangles = static_cast<double>(counters.clippedTriangles) / kCountedFrames;
        run.fragmentsPerPixel = static_cast<double>(counters.fragmentRuns) / kCountedFrames / pixels;
    }
    return run;
}

void Print(const char* name, const RenderedRun& run) {
    std::printf("render.flighttest_%s_startup_s %.3f\n", name, run.startupSeconds);
    std::printf("render.flighttest_%s_fps %.1f\n", name, run.fps);
    std::printf("render.flighttest_%s_triangles_per_frame %.0f\n", name, run.submittedTriangles);
    std::printf("render.flighttest_%s_clipped_triangles_per_frame %.0f\n", name, run.clippedTriangles);
    std::printf("render.flighttest_%s_fragments_per_pixel %.2f\n", name, run.fragmentsPerPixel);
    std::printf("render.flighttest_%s_allocations_per_frame %.2f\n", name, run.allocationsPerFrame);
}

}  // namespace

int main() {
    setenv("LP_NUM_THREADS", "2", 1);  // before anything can start SDL or load Mesa
    // A store of its own, so whatever aircraft a player last picked does not change the numbers.
    const bench::TempStore store("bench_flighttest");
    if (!store.ok()) return 1;

    // The window comes after the headless run, so that run has no GL context to feed.
    const double ms = HeadlessMsPerFrame();
    int result = ms < 0 ? 1 : 0;
    if (ms >= 0) std::printf("flight.flighttest_headless_ms_per_frame %.3f\n", ms);
    std::printf("memory.flighttest_headless_peak_rss_mb %.1f\n", bench::PeakResidentMb());
    if (auto window = bench::OpenOffscreenWindow("bench_flighttest")) {
        // Desktop and phone runs take turns, and each keeps its best round: on a shared
        // machine the other programs' load comes and goes, and the turns see it alike. The
        // start-up kept is the first, cold one (shaders compiled, caches empty).
        RenderedRun desktop, phone, phoneOnDesktopPreset;
        for (int round = 0; round < kRounds; ++round) {
            for (int kind = 0; kind < 3; ++kind) {
                RenderedRun& best = kind == 0 ? desktop : kind == 1 ? phone : phoneOnDesktopPreset;
                // The desktop's preset as its first run applied it.
                const RenderedRun run = kind == 2 ? Rendered(*window, true, desktop.preset) : Rendered(*window, kind == 1);
                if (run.fps < 0 || (kind == 2 && run.preset != desktop.preset)) result = 1;
                const double startup = round == 0 ? run.startupSeconds : best.startupSeconds;
                const double allocations = std::max(run.allocationsPerFrame, best.allocationsPerFrame);
                if (run.fps > best.fps) best = run;
                best.startupSeconds = startup;
                best.allocationsPerFrame = allocations;
            }
        }
        if (desktop.fps < 0 || phone.fps < 0 || phoneOnDesktopPreset.fps < 0) result = 1;
        Print("desktop", desktop);
        Print("mobile", phone);
        Print("mobile_desktop_preset", phoneOnDesktopPreset);
        if (desktop.fps > 0) {
            std::printf("render.flighttest_mobile_to_desktop_fps %.2f\n", phone.fps / desktop.fps);
            std::printf("render.flighttest_mobile_desktop_preset_to_desktop_fps %.2f\n", phoneOnDesktopPreset.fps / desktop.fps);
        }
        std::printf("memory.flighttest_peak_rss_mb %.1f\n", bench::PeakResidentMb());
    } else {
        result = 1;
    }

    return result;
}
