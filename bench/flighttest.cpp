// What a frame of the flight test costs, on full throttle over the mountains: headless (input,
// flight, camera, HUD, physics against the terrain; nothing drawn) in milliseconds a frame,
// then drawn at 1280x720 offscreen by Mesa's llvmpipe on two threads in frames per second.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/OffscreenWindow.h"
#include "content/Scenes.h"
#include "content/flighttest/FlightTestScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/storage/PreferenceStore.h"
#include "game/fighter/FighterFlightSystem.h"

using namespace sf;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWarmupFrames = 60;
constexpr int kHeadlessFrames = 600;
constexpr int kRenderedFrames = 300;
constexpr float kHeadlessFrameTime = 0.02f;  // one physics step a frame
constexpr float kRenderedFrameTime = 1.0f / 60.0f;

// The flight test loaded in `world` with the throttle held from the first frame.
bool LoadFlying(World& world, int width, int height) {
    world.System<AudioSystem>().OpenSilent();  // no sound card on a build machine
    InputSystem& input = world.System<InputSystem>();
    input.screen().width = width;
    input.screen().height = height;
    world.System<Renderer>().SetScreenSize(width, height);
    content::RegisterScenes(world);
    if (!world.LoadSceneNow(content::flighttest::kSceneName)) {
        std::fprintf(stderr, "bench_flighttest: no flight test scene\n");
        return false;
    }
    input.Post(InputEvent::KeyChange(KeyCode::W, true));
    return true;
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
    if (!LoadFlying(world, 1280, 720)) return -1;
    for (int f = 0; f < kWarmupFrames; ++f) world.Step(kHeadlessFrameTime);
    const auto start = Clock::now();
    for (int f = 0; f < kHeadlessFrames; ++f) world.Step(kHeadlessFrameTime);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!FlewOnThrottle(world)) return -1;
    return seconds * 1000.0 / kHeadlessFrames;
}

double RenderedFps(Window& window) {
    World world;
    if (!LoadFlying(world, window.drawableWidth(), window.drawableHeight())) return -1;
    Renderer& renderer = world.System<Renderer>();
    for (int f = 0; f < kWarmupFrames; ++f) {
        world.Step(kRenderedFrameTime);
        window.Present();
    }
    renderer.Finish();
    const auto start = Clock::now();
    for (int f = 0; f < kRenderedFrames; ++f) {
        world.Step(kRenderedFrameTime);
        window.Present();
    }
    renderer.Finish();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!FlewOnThrottle(world)) return -1;
    return kRenderedFrames / seconds;
}

}  // namespace

int main() {
    setenv("LP_NUM_THREADS", "2", 1);  // before anything can start SDL or load Mesa
    // A store of its own, so whatever aircraft a player last picked does not change the numbers.
    std::string pattern = (std::filesystem::temp_directory_path() / "skyfire-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "bench_flighttest: cannot make a temporary directory\n");
        return 1;
    }
    const std::filesystem::path dir = pattern;
    PreferenceStore::SetCurrent(PreferenceStore::Open(dir));

    // The window comes after the headless run, so that run has no GL context to feed.
    const double ms = HeadlessMsPerFrame();
    int result = ms < 0 ? 1 : 0;
    if (ms >= 0) std::printf("flight.flighttest_headless_ms_per_frame %.3f\n", ms);
    if (auto window = bench::OpenOffscreenWindow("bench_flighttest")) {
        const double fps = RenderedFps(*window);
        if (fps < 0) result = 1;
        else std::printf("render.flighttest_fps %.1f\n", fps);
    } else {
        result = 1;
    }

    PreferenceStore::SetCurrent(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return result;
}
