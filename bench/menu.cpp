// The main menu as a player meets it, drawn at 1280x720 offscreen by llvmpipe on two threads:
// the game binary's whole start to its first menu frame (target under 0.4 s, beside the same
// for the empty scene), the time from the start of the menu's load to its first frame on screen (target under
// 0.4 s; the first round also makes the run's sounds and sprites, later ones are a return
// from a battle), the heap allocations of a menu frame headless, the menu's frames per second and triangles a frame, and the time from pressing
// mountain level 1 to the battle's first frame on screen, and how long each background theme takes
// to make. The best of a few rounds: the
// machine is shared.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <cstdint>
#include <string_view>

#include "bench/support/CountingAllocator.h"
#include "bench/support/OffscreenWindow.h"
#include "bench/support/TempStore.h"
#include "content/Scenes.h"
#include "content/audio/SoundLibrary.h"
#include "content/menu/MenuScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiButton.h"
#include "game/progress/StorageManager.h"

using namespace sf;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMenuFrames = 300;
constexpr int kRounds = 3;

struct Round {
    double firstFrameSeconds = 0;
    double menuFps = 0;
    double triangles = 0;
    double battleSeconds = 0;
};

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

SceneObject* Descendant(SceneObject& root, std::string_view name) {
    for (Transform* child : root.transform().children()) {
        if (child->object().name() == name) return &child->object();
        if (SceneObject* found = Descendant(child->object(), name)) return found;
    }
    return nullptr;
}

void Press(World& world, std::string_view screen, std::string_view name) {
    SceneObject* canvas = world.Find("MenuCanvas");
    SceneObject* on = canvas ? Descendant(*canvas, screen) : nullptr;
    SceneObject* button = on ? Descendant(*on, name) : nullptr;
    if (button && button->GetComponent<UiButton>()) button->GetComponent<UiButton>()->onClick.Invoke();
    else std::fprintf(stderr, "bench_menu: no %s on %s\n", std::string(name).c_str(), std::string(screen).c_str());
}

bool Run(Window& window, Round& out) {
    game::StorageManager::gameOpenFirstTime(1);
    const auto start = Clock::now();
    World world;
    // Sound on, as a player with a sound card has it: the menu's music is being made meanwhile.
    world.System<AudioSystem>().OpenLoopback(48000);
    InputSystem& input = world.System<InputSystem>();
    input.screen().width = window.drawableWidth();
    input.screen().height = window.drawableHeight();
    Renderer& renderer = world.System<Renderer>();
    renderer.SetScreenSize(window.drawableWidth(), window.drawableHeight());
    content::RegisterScenes(world);
    if (!world.LoadSceneNow(content::menu::kSceneName)) return false;
    world.Step(kFrame);
    window.Present();
    renderer.Finish();
    out.firstFrameSeconds = Since(start);

    std::uint64_t triangles = 0;
    const auto menuStart = Clock::now();
    for (int f = 0; f < kMenuFrames; ++f) {
        world.Step(kFrame);
        window.Present();
        triangles += renderer.stats().triangles;
    }
    renderer.Finish();
    out.menuFps = kMenuFrames / Since(menuStart);
    out.triangles = static_cast<double>(triangles) / kMenuFrames;

    Press(world, "MainScreen", "PlayButton");
    world.Step(kFrame);
    Press(world, "WorldSelectionScreen", "MountainWorldButton");
    world.Step(kFrame);
    window.Present();
    renderer.Finish();
    const auto battleStart = Clock::now();
    Press(world, "MountainLevels", "LevelButton1");
    world.Step(kFrame);  // the battle loads at the end of this frame
    world.Step(kFrame);  // and is drawn in this one
    window.Present();
    renderer.Finish();
    out.battleSeconds = Since(battleStart);
    if (world.activeSceneName() != "TALGameplay") {
        std::fprintf(stderr, "bench_menu: the level button loaded '%s'\n", world.activeSceneName().c_str());
        return false;
    }
    return true;
}

// The menu left open, headless (no driver in the count): heap allocations a frame once warm.
double HeadlessAllocationsPerFrame() {
    World world;
    world.System<AudioSystem>().OpenSilent();
    content::RegisterScenes(world);
    if (!world.LoadSceneNow(content::menu::kSceneName)) return -1;
    for (int f = 0; f < 60; ++f) world.Step(kFrame);
    const long before = bench::AllocationCount();
    for (int f = 0; f < kMenuFrames; ++f) world.Step(kFrame);
    return static_cast<double>(bench::AllocationCount() - before) / kMenuFrames;
}

// The game binary started as a player starts it, drawing offscreen, until its first frame is
// shown and it exits: the whole of "after start" (window, context, shaders and the scene).
double BinaryFirstFrame(const std::string& scene, const std::string& prefs) {
    const std::filesystem::path binary = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "skyfire";
    const std::string command = "'" + binary.string() + "' --offscreen --frames 1 --prefs '" + prefs + "'" +
                                (scene.empty() ? "" : " --scene " + scene) + " >/dev/null 2>&1";
    double best = 0;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = Clock::now();
        if (std::system(command.c_str()) != 0) return -1;
        const double seconds = Since(start);
        if (round == 0 || seconds < best) best = seconds;
    }
    return best;
}

// How long each background theme takes to make (on a worker thread, off the menu's frames).
double MusicSynthesisSeconds(content::Sound theme) {
    const auto start = Clock::now();
    const auto clip = content::SoundLibrary::Make(theme);
    return clip ? Since(start) : -1;
}

}  // namespace

int main() {
    const bench::TempStore store("bench_menu");
    if (!store.ok()) return 1;
    auto window = bench::OpenOffscreenWindow("bench_menu");
    if (!window) return 1;
    Round best;
    double cold = 0;  // the first round pays for the sounds and sprites made once a run
    for (int round = 0; round < kRounds; ++round) {
        Round run;
        if (!Run(*window, run)) return 1;
        if (round == 0) cold = run.firstFrameSeconds;
        if (round == 0 || run.firstFrameSeconds < best.firstFrameSeconds) best.firstFrameSeconds = run.firstFrameSeconds;
        if (round == 0 || run.battleSeconds < best.battleSeconds) best.battleSeconds = run.battleSeconds;
        if (round == 0 || run.menuFps > best.menuFps) best.menuFps = run.menuFps, best.triangles = run.triangles;
    }
    const std::string prefs = (std::filesystem::temp_directory_path() / "skyfire-bench-menu-binary").string();
    const double binary = BinaryFirstFrame("", prefs);
    const double empty = BinaryFirstFrame("empty", prefs);
    std::filesystem::remove_all(prefs);
    std::printf("render.menu_binary_start_to_first_frame_s %.3f (target < 0.4; the empty scene %.3f)\n", binary, empty);
    std::printf("render.menu_first_frame_after_start_s %.3f (target < 0.4; the scene's load and first frame)\n", cold);
    std::printf("render.menu_first_frame_again_s %.3f (back from a battle)\n", best.firstFrameSeconds);
    std::printf("render.menu_fps %.1f\n", best.menuFps);
    std::printf("menu.allocations_per_frame_headless %.3f\n", HeadlessAllocationsPerFrame());
    std::printf("render.menu_triangles %.0f\n", best.triangles);
    std::printf("render.menu_to_battle_first_frame_s %.3f\n", best.battleSeconds);
    std::printf("audio.hangar_theme_synthesis_s %.3f (on a worker thread)\n", MusicSynthesisSeconds(content::Sound::HangarTheme));
    std::printf("audio.battle_theme_synthesis_s %.3f (on a worker thread)\n", MusicSynthesisSeconds(content::Sound::BattleTheme));
    return 0;
}
