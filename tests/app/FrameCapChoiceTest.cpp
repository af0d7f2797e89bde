/*
 * Checks how a frame cap and its stated reason are picked from a stored number, repeated settings
 * and the offscreen flag. One table drives FrameCapChoice::For row by row; the texts of Describe
 * are checked apart.
 */
#include "app/FrameCapChoice.h"

#include <gtest/gtest.h>

namespace sf::app {
namespace {

TEST(FrameCapChoice, TheStoredCapIsTheDefaultASetOverridesItAndOffscreenRunsGoUncapped) {
    const struct {
        const char* what;
        bool offscreen;
        std::vector<std::pair<std::string, std::string>> settings;
        int stored;
        FrameCap cap;
        const char* reason;
    } cases[] = {
        {"stored 30", false, {}, 30, FrameCap::Fps30, "stored setting"},
        {"stored none", false, {}, 0, FrameCap::Unlimited, "stored setting"},
        {"stored 60", false, {}, 60, FrameCap::Fps60, "stored setting"},
        {"--set wins", false, {{"frameCap", "0"}}, 30, FrameCap::Unlimited, "--set frameCap"},
        {"the last --set wins", false, {{"frameCap", "0"}, {"frameCap", "30"}}, 60, FrameCap::Fps30, "--set frameCap"},
        {"offscreen", true, {}, 30, FrameCap::Unlimited, "offscreen run"},
        {"offscreen with --set", true, {{"frameCap", "30"}}, 60, FrameCap::Fps30, "--set frameCap"},
    };
    // The rows fix an order of precedence: a frameCap setting beats the offscreen rule, which
    // beats the stored number. Offscreen with 30 stored gives Unlimited, yet offscreen with
    // frameCap=30 and 60 stored gives Fps30.
    for (const auto& c : cases) {
        Options options;
        options.offscreen = c.offscreen;
        options.settings = c.settings;
        const FrameCapChoice choice = FrameCapChoice::For(options, c.stored);
        EXPECT_EQ(choice.cap, c.cap) << c.what;
        EXPECT_EQ(choice.reason, c.reason) << c.what;
    }
    EXPECT_EQ(FrameCapChoice::Describe(FrameCap::Fps30), "30 fps");
    EXPECT_EQ(FrameCapChoice::Describe(FrameCap::Unlimited), "none");
}

}  // namespace
}  // namespace sf::app
