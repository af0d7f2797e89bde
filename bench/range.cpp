// The firing range during a full salvo, drawn at 1280x720 offscreen by llvmpipe on two
// threads: the special missiles lock the drones ahead, all four leave at once, the gun fires
// alongside, and the frames are measured while the missiles, their trails and the blasts are
// in the air. Prints frames per second (target 60 or more), and from the same salvo played
// headless the game's heap allocations a frame (the GL driver's own are not the game's).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/CountingAllocator.h"
#include "bench/support/OffscreenWindow.h"
#include "bench/support/TempStore.h"
#include "content/Scenes.h"
#include "content/range/DroneField.h"
#include "content/range/RangeScene.h"
#include "content/range/TargetDrone.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"
#include "engine/storage/PreferenceStore.h"
#include "game/fighter/FighterCenterControlSystem.h"
#include "game/weapons/FighterMissileSystem.h"

using namespace sf;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMeasuredFrames = 240;

void Press(InputSystem& input, KeyCode key, bool down) { input.Post(InputEvent::KeyChange(key, down)); }

// Every drone flies straight on ahead of the aircraft, spread across the view.
void DronesAhead(World& world, const Transform& aircraft) {
    auto* field = world.FindObjectOfType<content::DroneField>();
    if (!field) return;
    int i = 0;
    for (const auto& ref : field->drones) {
        content::TargetDrone* drone = ref.get();
        if (!drone) continue;
        const float side = static_cast<float>(i % 3 - 1) * 180, up = static_cast<float>(i / 3) * 90 - 45;
        const Vec3 at = aircraft.position() + aircraft.forward() * (1400.0f + 150.0f * static_cast<float>(i)) +
                        aircraft.right() * side + Vec3(0, up, 0);
        drone->FlyStraight(at, aircraft.forward());
        ++i;
    }
}

struct Salvo {
    int locks = 0;
    double seconds = 0;
    long allocations = 0;
};

// Plays the salvo; `window` none runs it headless.
bool Run(Window* window, Salvo& out) {
    World world;
    world.System<AudioSystem>().OpenSilent();
    InputSystem& input = world.System<InputSystem>();
    const int width = window ? window->drawableWidth() : 1280, height = window ? window->drawableHeight() : 720;
    input.screen().width = width;
    input.screen().height = height;
    world.System<Renderer>().SetScreenSize(width, height);
    content::RegisterScenes(world);
    if (!world.LoadSceneNow(content::range::kSceneName)) {
        std::fprintf(stderr, "bench_range: no range scene\n");
        return false;
    }
    auto* hub = world.FindObjectOfType<game::FighterCenterControlSystem>();
    auto* missiles = hub ? hub->object().GetComponent<game::FighterMissileSystem>() : nullptr;
    if (!missiles) {
        std::fprintf(stderr, "bench_range: the aircraft has no missiles\n");
        return false;
    }
    auto step = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            world.Step(kFrame);
            if (window) window->Present();
        }
    };
    // A few seconds of gunfire first, so the rounds' pool holds a full stream when measured.
    Press(input, KeyCode::LeftControl, true);
    step(210);
    Press(input, KeyCode::LeftControl, false);
    step(2);
    DronesAhead(world, hub->transform());
    Press(input, KeyCode::Q, true);  // special missiles: one lock a slot
    step(1);
    Press(input, KeyCode::Q, false);
    int waited = 0;
    while (missiles->multiTargetStateInfo.LockedTargetNum() < 4 && waited < 600) {
        step(1);
        ++waited;
    }
    out.locks = missiles->multiTargetStateInfo.LockedTargetNum();
    Press(input, KeyCode::LeftControl, true);
    Press(input, KeyCode::Space, true);
    step(1);
    Press(input, KeyCode::Space, false);
    step(20);  // the salvo clears the rails
    if (window) world.System<Renderer>().Finish();

    const long allocationsBefore = bench::AllocationCount();
    const auto start = Clock::now();
    step(kMeasuredFrames);
    if (window) world.System<Renderer>().Finish();
    out.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    out.allocations = bench::AllocationCount() - allocationsBefore;
    if (out.locks > 0) return true;
    std::fprintf(stderr, "bench_range: the seeker locked nothing\n");
    return false;
}

}  // namespace

int main() {
    setenv("LP_NUM_THREADS", "2", 1);
    const bench::TempStore store("bench_range");
    if (!store.ok()) return 1;
    int result = 1;
    Salvo headless;
    if (Run(nullptr, headless)) {
        std::printf("range.salvo_locks %d\n", headless.locks);
        std::printf("range.salvo_headless_ms_per_frame %.3f\n", headless.seconds * 1000 / kMeasuredFrames);
        std::printf("range.salvo_allocations_per_frame %.2f\n",
                    static_cast<double>(headless.allocations) / kMeasuredFrames);
        // The window comes after the headless run, so that run has no GL context to feed.
        if (auto window = bench::OpenOffscreenWindow("bench_range")) {
            Salvo drawn;
            if (Run(window.get(), drawn)) {
                std::printf("render.range_salvo_fps %.1f\n", kMeasuredFrames / drawn.seconds);
                result = 0;
            }
        }
    }
    return result;
}
