#include "app/InputOptions.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Platform.h"
#include "engine/input/Screen.h"
#include "support/TestWorld.h"

namespace sf::app {
namespace {

TEST(InputOptions, SizeMobileAndPlatformSettingShapeTheRun) {
    struct Case {
        std::vector<std::string> args;
        PlatformKind platform;
        bool mouseIsTouch;
        bool phoneSafeArea;
    };
    const Case cases[] = {
        {{}, Platform::Native(), false, false},
        {{"--size", "1600x720"}, Platform::Native(), false, false},
        {{"--mobile"}, PlatformKind::Android, true, true},
        {{"--mobile", "--set", "platform=iphone"}, PlatformKind::IPhone, true, true},
        {{"--set", "platform=Android"}, PlatformKind::Android, false, false},
        {{"--mobile", "--set", "platform=desktop"}, PlatformKind::Desktop, true, true},
    };
    for (const Case& c : cases) {
        test::TestWorld t;
        Options options;
        std::string error;
        ASSERT_TRUE(ParseOptions(c.args, options, error)) << error;
        ASSERT_TRUE(ApplyInputOptions(t->System<InputSystem>(), options, error)) << error;
        const std::string label = c.args.empty() ? "no options" : c.args[0] + (c.args.size() > 1 ? " " + c.args.back() : "");
        EXPECT_EQ(Platform::Kind(), c.platform) << label;
        EXPECT_EQ(Input::MouseActsAsTouch(), c.mouseIsTouch) << label;
        EXPECT_EQ(Screen::Width(), options.width) << label;
        EXPECT_EQ(Screen::Height(), options.height) << label;
        const ScreenRect full{0, 0, static_cast<float>(options.width), static_cast<float>(options.height)};
        EXPECT_EQ(Screen::SafeArea() != full, c.phoneSafeArea) << label;
    }
}

TEST(InputOptions, AnUnknownPlatformIsRefusedAndChangesNothing) {
    test::TestWorld t;
    Options options;
    std::string error;
    ASSERT_TRUE(ParseOptions({"--mobile", "--set", "platform=amiga"}, options, error));
    EXPECT_FALSE(ApplyInputOptions(t->System<InputSystem>(), options, error));
    EXPECT_EQ(error, "the platform setting is desktop, android or iphone, not 'amiga'");
    EXPECT_EQ(Platform::Kind(), Platform::Native());
    EXPECT_FALSE(Input::MouseActsAsTouch());
}

}  // namespace
}  // namespace sf::app
