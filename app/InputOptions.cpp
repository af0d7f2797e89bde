#include "app/InputOptions.h"

#include <optional>

#include "content/world/Layers.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Platform.h"
#include "game/fighter/FighterAutopilotSeat.h"

namespace sf::app {

// Screen, platform and touch emulation from the command line. A phone-shaped run is an
// Android run with the mouse as the finger, unless the platform setting says otherwise.
bool ApplyInputOptions(InputSystem& input, const Options& options, std::string& error) {
    std::optional<PlatformKind> platform;
    for (const auto& [key, value] : options.settings) {
        if (key != "platform") continue;
        platform = Platform::FromName(value);
        if (!platform) return error = "the platform setting is desktop, android or iphone, not '" + value + "'", false;
    }
    input.screen().width = options.width;
    input.screen().height = options.height;
    if (options.mobile) {
        input.screen().phoneSafeArea = true;
        input.SetMouseActsAsTouch(true);
        if (!platform) platform = PlatformKind::Android;
    }
    if (platform) input.SetPlatform(*platform);
    return true;
}

bool ApplyAutopilotOption(World& world, const Options& options) {
    if (!options.autopilot) return false;
    world.System<game::FighterAutopilotSeat>().groundMask =
        layers::Bit(content::layers::Terrain) | layers::Bit(content::layers::Ground);
    return true;
}

}  // namespace sf::app
