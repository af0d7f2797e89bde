/*
 * Checks that a capture stores lines with placeholders filled in, and that counting from Warning
 * up includes the error but not the info line.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace sf {

TEST(Log, CaptureSeesFormattedLinesWithTheirLevels) {
    LogCapture capture;
    Log::Error("The {0} is not exist", "Patrol");
    Log::Info("plain");
    EXPECT_TRUE(capture.Has(LogLevel::Error, "The Patrol is not exist"));
    EXPECT_FALSE(capture.Has(LogLevel::Error, "plain"));
    EXPECT_EQ(capture.CountAtLeast(LogLevel::Warning), 1);
}

}  // namespace sf
