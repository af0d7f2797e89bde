// What the command line says about the screen, the platform and touch input.
#pragma once

#include <string>

#include "app/Options.h"

namespace sf {
class InputSystem;
class World;
}

namespace sf::app {

// Screen size from --size; --mobile: phone safe area, the mouse as touch 0 and, unless the
// "platform" setting names one, Android. False with a message for a bad platform setting.
bool ApplyInputOptions(InputSystem& input, const Options& options, std::string& error);

// --autopilot: the demo pilot takes the seat of every player aircraft the scenes build,
// steering clear of the terrain and the solid scenery. True when it was asked for.
bool ApplyAutopilotOption(World& world, const Options& options);

}  // namespace sf::app
