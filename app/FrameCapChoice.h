// The frame cap a run's window starts with: `--set frameCap` for this run, else none for an
// offscreen run (CI and screenshots have no display to wait for), else the player's stored
// setting. A change in the settings screen later in the run is put into effect at once.
#pragma once

#include <string>

#include "app/Options.h"
#include "engine/platform/Window.h"

namespace sf::app {

struct FrameCapChoice {
    FrameCap cap = FrameCap::Fps60;
    std::string reason;  // "--set frameCap", "offscreen run", "stored setting"

    static FrameCapChoice For(const Options& options, int storedFps);
    static FrameCap FromFps(int fps);
    // "30 fps", "60 fps", "none"
    static std::string Describe(FrameCap cap);
};

}  // namespace sf::app
