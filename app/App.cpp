#include "app/App.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/BattleChoice.h"
#include "app/FrameCapChoice.h"
#include "app/InputOptions.h"
#include "app/Options.h"
#include "app/PrefsCommand.h"
#include "app/ReplayHeader.h"
#include "app/Screenshot.h"
#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StateDigest.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/net/Http.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/services/ServiceSettings.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/storage/PreferenceStore.h"
#include "game/settings/GameSettings.h"
#include "game/settings/GameSettingsSystem.h"

namespace sf::app {
namespace {

int UsageError(const std::string& message) {
    std::fprintf(stderr, "skyfire: %s\n%s", message.c_str(), Usage());
    return 2;
}

// The value of a --set key, or `fallback`.
std::string Setting(const Options& options, const std::string& key, const std::string& fallback) {
    for (const auto& [k, v] : options.settings) {
        if (k == key) return v;
    }
    return fallback;
}

// Every setting the app itself does not read belongs to the scene: the scene must declare it
// and its value must pass the scene's check; then it goes into the world's settings bag.
bool TakeSceneSettings(World& world, const std::string& scene, const Options& options, std::string& error) {
    const auto& declared = world.SceneSettings(scene);
    for (const auto& [key, value] : options.settings) {
        // The app's, the input layer's and the window's own.
        if (key == "culture" || key == "platform" || key == "frameCap" || key == "vsync" || key == "graphics") continue;
        if (ServiceSettings::IsKnown(key)) continue;  // the outside services' own
        auto it = std::find_if(declared.begin(), declared.end(),
                               [&key = key](const World::SceneSetting& s) { return s.key == key; });
        if (it == declared.end()) {
            error = fmt::format("unknown setting '{0}' (the scene '{1}' reads none of that name)", key, scene);
            return false;
        }
        if (it->check) {
            if (const std::string problem = it->check(value); !problem.empty()) {
                error = fmt::format("bad value '{0}' for the setting '{1}': {2}", value, key, problem);
                return false;
            }
        }
        world.SetSetting(key, value);
    }
    return true;
}

// Frames until asked to stop (or the window closes): a fixed frame time when given, else
// the wall clock. With a window, each frame pumps its events first and is shown last.
int RunLoop(World& world, const Options& options, Window* window) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (window) {
            InputSystem& input = world.System<InputSystem>();
            const bool open = window->PumpEvents([&](const SDL_Event& event) { input.HandleSdlEvent(event); });
            if (!open) return 0;
        }
        float dt;
        if (options.fixedDt) {
            // A fixed-time run is a simulation: its answers arrive at the same frame on any machine.
            Http::WaitForAll();
            dt = *options.fixedDt;
        } else {
            auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        world.Step(dt);
        const bool lastFrame = options.frames >= 0 && frame + 1 == options.frames;
        if (window && lastFrame && !options.screenshot.empty()) {
            Image shot = world.System<Renderer>().CaptureScreen();
            std::string error;
            if (!SaveScreenshot(shot, options.screenshot, error)) {
                Log::Error("The screenshot could not be written to {0}: {1}", options.screenshot, error);
                return 1;
            }
            Log::Info("Screenshot {0}x{1} written to {2}", shot.width, shot.height, options.screenshot);
        }
        if (window) window->Present();
        if (auto code = world.quitRequested()) return *code;
    }
    return 0;
}

}  // namespace

int Main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "prefs") return RunPrefsCommand(std::vector<std::string>(argv + 2, argv + argc));
    std::vector<std::string> args(argv + 1, argv + argc);
    Options options;
    std::string error;
    if (!ParseOptions(args, options, error)) return UsageError(error);

    if (!options.logPath.empty() && !Log::SetFile(options.logPath)) {
        std::fprintf(stderr, "skyfire: cannot write the log file %s\n", options.logPath.c_str());
        return 2;
    }

    // A bad script stops the run before anything starts, so no demo runs half-scripted. A
    // recording's header fills in what the command line leaves open.
    InputScript script;
    ReplayHeader replay;
    bool replaying = false;
    if (!options.inputScript.empty()) {
        if (!InputScript::Load(options.inputScript, script, error)) {
            std::fprintf(stderr, "skyfire: %s\n", error.c_str());
            return 2;
        }
        error.clear();
        replaying = ReplayHeader::Read(script.comments(), replay, error);
        if ((!replaying && !error.empty()) || (replaying && !replay.MergeInto(options, error))) {
            std::fprintf(stderr, "skyfire: %s: %s\n", options.inputScript.c_str(), error.c_str());
            return 2;
        }
    }
    if (!ResolveBattleChoice(options, error)) return UsageError(error);
    // Seeded every run, so that a run inside a process that ran others repeats too.
    Random::Seed(options.seed.value_or(Random::kDefaultSeed));
    if (!options.prefsDir.empty()) PreferenceStore::SetCurrent(PreferenceStore::Open(options.prefsDir));
    // The services' addresses and switches: the file beside the store, then the command line.
    if (const auto file = ServiceSettings::FileBesideStore(); !file.empty()) {
        std::string problems;
        if (!ServiceSettings::LoadFile(file, problems)) Log::Warning("Service settings skipped:\n{0}", problems);
    }
    for (const auto& [key, value] : options.settings) {
        if (ServiceSettings::IsKnown(key)) ServiceSettings::Override(key, value);
    }
    for (const auto& [key, value] : options.settings) {
        if (key == "culture") {
            auto culture = Culture::Find(value);
            if (!culture) return UsageError("unknown culture '" + value + "'");
            Culture::SetCurrent(*culture);
        }
    }

    std::unique_ptr<InputRecorder> recorder;
    if (!options.recordPath.empty()) {
        recorder = InputRecorder::Open(options.recordPath, error);
        if (!recorder) {
            std::fprintf(stderr, "skyfire: %s\n", error.c_str());
            return 2;
        }
    }

    World world;
    // The player's settings go into effect every frame of every scene.
    game::GameSettingsSystem& settingsSystem = world.System<game::GameSettingsSystem>();
    InputSystem& input = world.System<InputSystem>();
    // Sound pauses while the game is in the background, from the window or from a script.
    input.focusChanged.Subscribe([&world](bool focused) { world.System<AudioSystem>().SetFocusPaused(!focused); });
    if (!ApplyInputOptions(input, options, error)) return UsageError(error);
    for (const auto& [key, value] : options.settings) {
        if (key != "graphics") continue;
        if (value == "low") settingsSystem.OverridePreset(game::GraphicsPreset::Low);
        else if (value == "medium") settingsSystem.OverridePreset(game::GraphicsPreset::Medium);
        else if (value == "high") settingsSystem.OverridePreset(game::GraphicsPreset::High);
        else return UsageError("the graphics setting is low, medium or high, not '" + value + "'");
    }
    if (ApplyAutopilotOption(world, options)) Log::Info("The demo pilot flies the player's aircraft");
    if (options.headless) world.System<AudioSystem>().OpenSilent();
    content::RegisterScenes(world);
    if (options.scene.empty()) options.scene = content::FirstScene();
    const std::string scene = options.scene;
    if (!world.HasScene(scene)) return UsageError("there is no scene named '" + scene + "'");
    if (!TakeSceneSettings(world, scene, options, error)) return UsageError(error);
    world.System<Renderer>().SetScreenSize(options.width, options.height);
    std::unique_ptr<Window> window;
    if (!options.headless) {
        WindowSettings settings;
        settings.width = options.width;
        settings.height = options.height;
        settings.gles = options.gles;
        settings.offscreen = options.offscreen;
        if (options.mobile) {
            // A phone's screen keeps its shape: the layout and the safe area are tested at it.
            settings.title = "Skyfire (phone)";
            settings.resizable = false;
        }
        // Offscreen runs (CI, screenshots) have no display to wait for.
        const FrameCapChoice cap = FrameCapChoice::For(options, game::GameSettings::frameCap());
        settings.frameCap = cap.cap;
        settings.vsync = Setting(options, "vsync", "1") != "0";
        window = Window::Open(settings, error);
        if (!window) {
            Log::Error("No window: {0}", error);
            return 1;
        }
        Log::Info("Frame cap: {0} ({1})", FrameCapChoice::Describe(cap.cap), cap.reason);
        settingsSystem.frameCapChanged = [&window](int fps) {
            if (!window) return;
            window->SetFrameCap(FrameCapChoice::FromFps(fps));
            Log::Info("Frame cap: {0} (setting changed)", FrameCapChoice::Describe(FrameCapChoice::FromFps(fps)));
        };
        // The screen is the window's drawable area, in pixels (more than its size in window
        // coordinates on a high-density display).
        int points = 0, pointsHigh = 0;
        SDL_GetWindowSize(window->sdlWindow(), &points, &pointsHigh);
        input.screen().width = window->drawableWidth();
        input.screen().height = window->drawableHeight();
        if (points > 0) input.screen().pixelsPerPoint = static_cast<float>(window->drawableWidth()) / static_cast<float>(points);
        world.System<Renderer>().SetScreenSize(window->drawableWidth(), window->drawableHeight());
        // A phone shows its on-screen keyboard only while an input field wants typed text; a
        // desktop's keyboard types into the window all along.
        if (SDL_HasScreenKeyboardSupport()) {
            world.System<UiSystem>().events().onTextInputWanted.Subscribe([](bool wanted) {
                if (wanted) SDL_StartTextInput();
                else SDL_StopTextInput();
            });
        }
    } else if (!options.screenshot.empty()) {
        Log::Warning("No screenshot is taken headless: nothing is drawn");
    }
    if (!options.screenshot.empty() && options.frames < 0) {
        Log::Warning("--screenshot needs --frames N: the picture is taken after the last frame");
    }
    // The recorded choices go into the store only once nothing can stop the run any more.
    if (replaying) {
        if (input.screen().width != options.width || input.screen().height != options.height) {
            Log::Warning("The screen is {0}x{1}, the recording's was {2}x{3}: touches and clicks land elsewhere",
                         input.screen().width, input.screen().height, options.width, options.height);
        }
        replay.WriteStoredChoices();
        Log::Info("Replaying the recording {0}{1}", options.inputScript,
                  replay.frames ? fmt::format(" over {0} frames", *replay.frames) : std::string());
    }
    WriteBattleChoice(world, options);
    world.LoadSceneNow(scene);
    // Recording and script start together, so a recording of a scripted run keeps its times.
    if (recorder) {
        recorder->Comment(ReplayHeader::Describe(options, input.screen().width, input.screen().height));
        input.Record(std::move(recorder));
        Log::Info("Recording the input to {0}", options.recordPath);
    }
    if (!options.inputScript.empty()) {
        Log::Info("Playing input script {0}: {1} events over {2:.2f} s", options.inputScript, script.steps().size(),
                  script.duration());
        input.PlayScript(std::move(script));
    }
    const int code = RunLoop(world, options, window.get());
    // A transfer still under way (a server that never answers) must not hold the exit up.
    Http::CancelAll();
    if (InputRecorder* recording = input.recorder()) {
        recording->Comment(ReplayHeader::End(world.frameCount()));
        Log::Info("Recorded {0} input events over {1} frames to {2}", recording->recorded(), world.frameCount(),
                  options.recordPath);
    }
    if (options.digest) {
        StateDigest digest;
        world.AddToDigest(digest);
        std::printf("digest %s after %llu frames\n", digest.Hex().c_str(),
                    static_cast<unsigned long long>(world.frameCount()));
        std::fflush(stdout);
    }
    return code;
}

}  // namespace sf::app
