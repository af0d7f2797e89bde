// Writes the last frame's picture where --screenshot says, and only says it did when it did.
#pragma once

#include <string>

namespace sf {
struct Image;
}

namespace sf::app {

// A regular file (or a path not there yet) is written beside its target under a temporary name,
// every write and the close are checked, and the finished file is renamed into place, so a full
// disk leaves the old file (or none) instead of a truncated picture. A device or pipe
// (/dev/stdout) is written directly, still checking every write. False with the reason in `error`.
bool SaveScreenshot(const Image& shot, const std::string& path, std::string& error);

}  // namespace sf::app
