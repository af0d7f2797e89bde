// Test entry point: quiet console log, a silent audio device and no display needed.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    sf::Log::SetConsoleLevel(sf::LogLevel::Error);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
