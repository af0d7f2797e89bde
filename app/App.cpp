#include "app/App.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/InputOptions.h"
#include "app/Options.h"
#include "app/PrefsCommand.h"
#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Culture.h"
#include "engine/storage/PreferenceStore.h"

namespace sf::app {
namespace {

int UsageError(const std::string& message) {
    std::fprintf(stderr, "skyfire: %s\n%s", message.c_str(), Usage());
    return 2;
}

// Frames until asked to stop: a fixed frame time when given, else the wall clock.
int RunLoop(World& world, const Options& options) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        float dt;
        if (options.fixedDt) {
            dt = *options.fixedDt;
        } else {
            auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        world.Step(dt);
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
    if (options.seed) Random::Seed(*options.seed);
    if (!options.prefsDir.empty()) PreferenceStore::SetCurrent(PreferenceStore::Open(options.prefsDir));
    for (const auto& [key, value] : options.settings) {
        if (key == "culture") {
            auto culture = Culture::Find(value);
            if (!culture) return UsageError("unknown culture '" + value + "'");
            Culture::SetCurrent(*culture);
        } else if (key != "platform") {  // the platform is the input layer's
            return UsageError("unknown setting '" + key + "'");
        }
    }

    // A bad script stops the run before anything starts, so no demo runs half-scripted.
    InputScript script;
    if (!options.inputScript.empty() && !InputScript::Load(options.inputScript, script, error)) {
        std::fprintf(stderr, "skyfire: %s\n", error.c_str());
        return 2;
    }

    World world;
    InputSystem& input = world.System<InputSystem>();
    if (!ApplyInputOptions(input, options, error)) return UsageError(error);
    if (options.headless) world.System<AudioSystem>().OpenSilent();
    content::RegisterScenes(world);
    const std::string scene = options.scene.empty() ? content::FirstScene() : options.scene;
    if (!world.HasScene(scene)) return UsageError("there is no scene named '" + scene + "'");
    if (!options.headless) {
        Log::Warning("No window yet: running headless");
    }
    world.LoadSceneNow(scene);
    if (!options.inputScript.empty()) {
        Log::Info("Playing input script {0}: {1} events over {2:.2f} s", options.inputScript, script.steps().size(),
                  script.duration());
        input.PlayScript(std::move(script));
    }
    return RunLoop(world, options);
}

}  // namespace sf::app
