// Test entry point: quiet console log, a silent audio device and no display needed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    // A test that forgets to set up its own preference store must not touch the player's.
    std::string data = (std::filesystem::temp_directory_path() / "skyfire-tests-XXXXXX").string();
    // Nor the player's cache of compiled shaders (the game binary run by a test inherits both).
    if (mkdtemp(data.data())) {
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        setenv("XDG_CACHE_HOME", data.c_str(), 1);
    }
    sf::Log::SetConsoleLevel(sf::LogLevel::Error);
    ::testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return result;
}
