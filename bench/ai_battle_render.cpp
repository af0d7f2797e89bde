// A full sky drawn: the duel scene with the player among twelve AI allies against twelve AI
// enemies (24 AI fighters and the player), at 1280x720 offscreen by llvmpipe on two threads.
// Once all are out, every AI fighter is put in the sky ahead of the player, spread across the
// view and flying the player's way, and the frames are measured while they fly and fight on
// from there. Prints frames per second (target 60 or more), the triangles a frame and how
// many AI fighters stood inside the view on average while it was measured.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/OffscreenWindow.h"
#include "bench/support/TempStore.h"
#include "content/Scenes.h"
#include "content/duel/DuelReferee.h"
#include "content/duel/DuelScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/storage/PreferenceStore.h"
#include "game/ai/AIFighterCenterControlSystem.h"

using namespace sf;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmFrames = 150;  // every fighter out (they come four a second a type)
constexpr int kMeasuredFrames = 240;
constexpr int kRounds = 2;        // the best round counts: the machine is shared

struct Drawn {
    double fps = -1;
    double triangles = 0;
    double inView = 0;
    int fighters = 0;
};

int InView(const World& world, const Camera& camera) {
    int n = 0;
    for (const auto* hub : world.FindObjectsOfType<game::AIFighterCenterControlSystem>()) {
        const Vec3 p = camera.WorldToScreenPoint(hub->transform().position());
        if (p.z > 0 && p.z < camera.farClip && p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(camera.targetWidth()) &&
            p.y < static_cast<float>(camera.targetHeight()))
            ++n;
    }
    return n;
}

Drawn Run(Window& window) {
    Drawn out;
    Random::Seed(3);
    World world;
    world.System<AudioSystem>().OpenSilent();
    InputSystem& input = world.System<InputSystem>();
    input.screen().width = window.drawableWidth();
    input.screen().height = window.drawableHeight();
    Renderer& renderer = world.System<Renderer>();
    renderer.SetScreenSize(window.drawableWidth(), window.drawableHeight());
    content::RegisterScenes(world);
    world.SetSetting("duel", "13v12:hard:hard");
    world.SetSetting("duelPlayer", "1");
    if (!world.LoadSceneNow(content::duel::kSceneName)) return out;
    if (auto* referee = world.FindObjectOfType<content::duel::DuelReferee>()) {
        referee->printOutcome = false;
        referee->endPause = -1;
    }
    for (int f = 0; f < kWarmFrames; ++f) {
        world.Step(kFrame);
        window.Present();
    }
    renderer.Finish();
    const Camera* camera = Camera::main();
    const auto fighters = world.FindObjectsOfType<game::AIFighterCenterControlSystem>();
    out.fighters = static_cast<int>(fighters.size());
    if (camera) {
        const Transform& eye = camera->transform();
        const Vec3 ahead = math::Normalized(Vec3(eye.forward().x, 0, eye.forward().z));
        const Vec3 right = math::Normalized(glm::cross(math::Up, ahead));
        for (std::size_t i = 0; i < fighters.size(); ++i) {
            const float column = static_cast<float>(i % 6) - 2.5f, row = static_cast<float>(i / 6);
            const Vec3 at = eye.position() + ahead * (500 + 350 * row) + right * (column * (120 + 60 * row)) +
                            Vec3(0, 20 + 40 * row, 0);
            fighters[i]->transform().SetPositionAndRotation(at, math::LookRotation(ahead));
        }
    }
    long inView = 0;
    std::uint64_t triangles = 0;
    double seconds = 0;
    for (int f = 0; f < kMeasuredFrames; ++f) {
        // The counting stays out of the timed part.
        const auto start = Clock::now();
        world.Step(kFrame);
        window.Present();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        triangles += renderer.stats().triangles;
        if (camera) inView += InView(world, *camera);
    }
    const auto start = Clock::now();
    renderer.Finish();
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    out.fps = kMeasuredFrames / seconds;
    out.triangles = static_cast<double>(triangles) / kMeasuredFrames;
    out.inView = static_cast<double>(inView) / kMeasuredFrames;
    return out;
}

}  // namespace

int main() {
    setenv("LP_NUM_THREADS", "2", 1);
    const bench::TempStore store("bench_ai_battle_render");
    if (!store.ok()) return 1;
    int result = 1;
    if (auto window = bench::OpenOffscreenWindow("bench_ai_battle_render")) {
        Drawn best;
        for (int round = 0; round < kRounds; ++round) {
            const Drawn d = Run(*window);
            if (d.fps > best.fps) best = d;
        }
        if (best.fps > 0) {
            std::printf("render.ai_battle_24_fps %.1f\n", best.fps);
            std::printf("render.ai_battle_24_triangles_per_frame %.0f\n", best.triangles);
            std::printf("render.ai_battle_24_fighters_flying %d\n", best.fighters);
            std::printf("render.ai_battle_24_fighters_in_view %.1f\n", best.inView);
            result = 0;
        } else {
            std::fprintf(stderr, "bench_ai_battle_render: no duel scene\n");
        }
    }
    return result;
}
