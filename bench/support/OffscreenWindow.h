// The window the frame-rate benchmarks draw into: 1280x720 offscreen on llvmpipe with two
// rasteriser threads, no frame cap and no vsync, so the numbers compare across runs.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Window.h"

namespace bench {

inline std::unique_ptr<sf::Window> OpenOffscreenWindow(const char* program) {
    setenv("LP_NUM_THREADS", "2", 1);  // before SDL loads Mesa
    sf::Log::SetConsoleLevel(sf::LogLevel::Warning);
    sf::WindowSettings ws;
    ws.width = 1280;
    ws.height = 720;
    ws.offscreen = true;
    ws.frameCap = sf::FrameCap::Unlimited;
    ws.vsync = false;
    std::string error;
    auto window = sf::Window::Open(ws, error);
    if (!window) std::fprintf(stderr, "%s: %s\n", program, error.c_str());
    return window;
}

}  // namespace bench
