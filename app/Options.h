// The game's command-line options.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sf::app {

struct Options {
    bool headless = false;
    bool offscreen = false;
    bool mobile = false;
    bool autopilot = false;               // --autopilot: the demo pilot flies the player's aircraft
    bool gles = false;
    int frames = -1;                      // run until closed
    std::optional<float> fixedDt;
    std::optional<std::uint32_t> seed;
    std::string scene;                    // empty: the first registered scene
    std::optional<int> level;
    std::string worldName;                // mountain | desert
    std::string logPath;
    std::string inputScript;
    std::string recordPath;               // --record: the run's input, as an input script
    bool digest = false;                  // --digest: print the state digest at the end
    std::string screenshot;
    std::string prefsDir;
    std::vector<std::pair<std::string, std::string>> settings;  // --set key=value
    int width = 1280;                     // --mobile without --size: a phone's landscape shape
    int height = 720;
    bool sizeGiven = false;               // --size was on the command line
};

// A landscape phone screen of about 19.2:9, scaled to the desktop window's width.
inline constexpr int kPhoneWidth = 1280;
inline constexpr int kPhoneHeight = 600;

// Fills `out` from argv[1..]; on a bad option or value returns false with a message.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
const char* Usage();

}  // namespace sf::app
