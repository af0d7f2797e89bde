/*
 * Checks how parsed command-line options turn into input state: the platform kind, mouse as touch,
 * the screen size and safe area, and the input component that the hub of a player aircraft
 * chooses. Each test fills an Options through ParseOptions and hands it, with a fresh TestWorld,
 * to ApplyInputOptions or ApplyAutopilotOption. Platform, Input and Screen are then asked without
 * naming a world, so their answers are read while the TestWorld of that case is still alive.
 */
#include "app/InputOptions.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Platform.h"
#include "engine/input/Screen.h"
#include "content/world/Layers.h"
#include "game/fighter/FighterAutopilotInputSystem.h"
#include "game/fighter/FighterCenterControlSystem.h"
#include "game/fighter/FighterHardwareInputSystem.h"
#include "support/TestWorld.h"

namespace sf::app {
namespace {

TEST(InputOptions, SizeMobileAndPlatformSettingShapeTheRun) {
    struct Case {
        std::vector<std::string> args;
        PlatformKind platform;
        bool mouseIsTouch;
        bool phoneSafeArea;
        int width, height;
    };
    const Case cases[] = {
        {{}, Platform::Native(), false, false, 1280, 720},
        {{"--size", "1600x720"}, Platform::Native(), false, false, 1600, 720},
        {{"--mobile"}, PlatformKind::Android, true, true, 1280, 600},
        {{"--mobile", "--set", "platform=iphone"}, PlatformKind::IPhone, true, true, 1280, 600},
        {{"--set", "platform=Android"}, PlatformKind::Android, false, false, 1280, 720},
        {{"--mobile", "--set", "platform=desktop"}, PlatformKind::Desktop, true, true, 1280, 600},
        // An explicit size wins over the phone's shape, before or after --mobile.
        {{"--size", "2400x1080", "--mobile"}, PlatformKind::Android, true, true, 2400, 1080},
        {{"--mobile", "--size", "960x540"}, PlatformKind::Android, true, true, 960, 540},
    };
    for (const Case& c : cases) {
        test::TestWorld t;
        Options options;
        std::string error;
        ASSERT_TRUE(ParseOptions(c.args, options, error)) << error;
        // The size is read after both calls, so the table holds whichever of the two turns 720
        // into 600 for --mobile.
        ASSERT_TRUE(ApplyInputOptions(t->System<InputSystem>(), options, error)) << error;
        // The label joins the first and last argument: --mobile --set platform=iphone is reported
        // as "--mobile platform=iphone".
        const std::string label = c.args.empty() ? "no options" : c.args[0] + (c.args.size() > 1 ? " " + c.args.back() : "");
        EXPECT_EQ(Platform::Kind(), c.platform) << label;
        EXPECT_EQ(Input::MouseActsAsTouch(), c.mouseIsTouch) << label;
        EXPECT_EQ(options.width, c.width) << label;
        EXPECT_EQ(options.height, c.height) << label;
        EXPECT_EQ(Screen::Width(), c.width) << label;
        EXPECT_EQ(Screen::Height(), c.height) << label;
        // A safe area equal to the whole window means no phone insets. The insets follow --mobile
        // and not the platform kind: platform=Android alone keeps the full window, while --mobile
        // with platform=desktop still has them.
        const ScreenRect full{0, 0, static_cast<float>(options.width), static_cast<float>(options.height)};
        EXPECT_EQ(Screen::SafeArea() != full, c.phoneSafeArea) << label;
    }
}

TEST(InputOptions, AnUnknownPlatformIsRefusedAndChangesNothing) {
    test::TestWorld t;
    Options options;
    std::string error;
    // Parsing succeeds because a setting is any KEY=VALUE here; the value is judged when it is
    // applied. --mobile is in the list so that there is something to leave undone: a half-applied
    // set of options would show as the mouse acting as touch.
    ASSERT_TRUE(ParseOptions({"--mobile", "--set", "platform=amiga"}, options, error));
    EXPECT_FALSE(ApplyInputOptions(t->System<InputSystem>(), options, error));
    EXPECT_EQ(error, "the platform setting is desktop, android or iphone, not 'amiga'");
    EXPECT_EQ(Platform::Kind(), Platform::Native());
    EXPECT_FALSE(Input::MouseActsAsTouch());
}

// The player's aircraft as the scenes build it: keyboard and hub, tagged "Player".
SceneObject* PlayerAircraft(World& world) {
    SceneObject* root = world.CreateObject("PlayerAircraft");
    // The object stays inactive until its tag and both components are in place, so anything that
    // reacts to activation meets the finished aircraft.
    root->SetActive(false);
    root->SetTag("Player");
    root->AddComponent<game::FighterHardwareInputSystem>();
    root->AddComponent<game::FighterCenterControlSystem>();
    root->SetActive(true);
    return root;
}

TEST(InputOptions, AutopilotSeatsTheDemoPilotInEachPlayerAircraftAndOnlyWhenAsked) {
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "--autopilot" : "no option");
        test::TestWorld t;
        Options options;
        std::string error;
        ASSERT_TRUE(ParseOptions(asked ? std::vector<std::string>{"--autopilot"} : std::vector<std::string>{}, options,
                                 error));
        EXPECT_EQ(options.autopilot, asked);
        // Applied before any aircraft exists, so a pilot found later must have been seated in an
        // aircraft that was created after this call. The return value tells whether the option was
        // on.
        EXPECT_EQ(ApplyAutopilotOption(t.world(), options), asked);
        SceneObject* first = PlayerAircraft(t.world());
        // The frames give the world time to seat the pilot and the hub time to choose its input;
        // the components are looked up after that.
        t.Frames(2);
        auto* pilot = first->GetComponent<game::FighterAutopilotInputSystem>();
        auto* hub = first->GetComponent<game::FighterCenterControlSystem>();
        if (!asked) {
            EXPECT_EQ(pilot, nullptr);
            // Without a pilot the hub falls back on the keyboard component that PlayerAircraft
            // added, which shows that the hub works and that the option makes the difference.
            EXPECT_EQ(hub->chosenInput(), first->GetComponent<game::FighterHardwareInputSystem>());
            continue;
        }
        ASSERT_NE(pilot, nullptr);
        EXPECT_EQ(hub->chosenInput(), pilot);
        EXPECT_EQ(pilot->groundMask, layers::Bit(content::layers::Terrain) | layers::Bit(content::layers::Ground))
            << "the terrain and solid scenery, never the units it chases";
        // A new aircraft (a new scene, a replacement) gets its own pilot.
        t->Destroy(first);
        SceneObject* second = PlayerAircraft(t.world());
        t.Frames(2);
        auto* next = second->GetComponent<game::FighterAutopilotInputSystem>();
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(second->GetComponent<game::FighterCenterControlSystem>()->chosenInput(), next);
    }
}

}  // namespace
}  // namespace sf::app
