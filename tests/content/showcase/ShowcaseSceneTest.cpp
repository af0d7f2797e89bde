// The showcase played headless: its button counts scripted clicks, its gauge moves, its hum
// is heard from the left, and the game binary runs it without a window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "content/Scenes.h"
#include "content/showcase/ShowcaseClickCounter.h"
#include "content/showcase/ShowcaseGauge.h"
#include "content/showcase/ShowcaseLayout.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "support/AudioRig.h"
#include "support/TestWorld.h"

namespace content::showcase {
namespace {

// The button's centre as a screen fraction of a full-screen safe area.
sf::Vec2 ButtonCentre() {
    // Dividing by the reference size turns layout units into a fraction from 0 to 1, so the
    // scripted clicks do not depend on the screen's pixel size.
    return {(kButtonRect.x + kButtonRect.width * 0.5f) / kReferenceWidth,
            (kButtonRect.y + kButtonRect.height * 0.5f) / kReferenceHeight};
}

// Gives a press and, 0.1 s later, a release that names no position: `Click(0.2, {0.5, 0.5})`
// yields "0.20 mouse down left 0.5000 0.5000" and "0.30 mouse up left". Joined clicks stay in time
// order as long as they start more than 0.1 s apart.
std::string Click(double at, sf::Vec2 where) {
    return fmt::format("{0:.2f} mouse down left {1:.4f} {2:.4f}\n{3:.2f} mouse up left\n", at, where.x, where.y,
                       at + 0.1);
}

TEST(Showcase, TheButtonLabelCountsTheScriptedClicksOnIt) {
    // One script and the count it must produce. The last case shows that a press alone is not
    // enough: the pointer leaves the button before the release, so nothing is counted.
    struct Case {
        const char* name;
        std::string script;
        int clicks;
    };
    const sf::Vec2 button = ButtonCentre();
    const Case cases[] = {
        {"no click", "", 0},
        {"one click", Click(0.2, button), 1},
        {"three clicks", Click(0.2, button) + Click(0.5, button) + Click(0.8, button), 3},
        {"a click beside the button", Click(0.2, button + sf::Vec2(0.3f, 0)), 0},
        {"pressed on the button, released off it", "0.20 mouse down left " + fmt::format("{0} {1}", button.x, button.y) +
                                                       "\n0.25 mouse move 0.6 0.6\n0.30 mouse up left\n",
         0},
    };
    for (const Case& c : cases) {
        // Each case gets a world of its own, so the counter starts again from zero.
        sf::test::TestWorld t(0.02f);
        RegisterScenes(t.world());
        sf::InputSystem& input = t->System<sf::InputSystem>();
        input.screen().width = 1280;
        input.screen().height = 720;
        ASSERT_TRUE(t->LoadSceneNow(kSceneName));
        sf::InputScript script;
        std::string error;
        ASSERT_TRUE(sf::InputScript::Parse(c.script, script, error)) << error;
        input.PlayScript(std::move(script));
        // Long enough for the longest script, whose third click is released at 0.9 s, with 0.3 s
        // left for the label to follow.
        t.Seconds(1.2f);

        auto* counter = t->FindObjectOfType<ShowcaseClickCounter>();
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->clicks(), c.clicks) << c.name;
        ASSERT_NE(counter->label.get(), nullptr);
        EXPECT_EQ(counter->label->text(), "Clicks: " + std::to_string(c.clicks)) << c.name;
    }
}

TEST(Showcase, TheGaugeFillsAndEmptiesOverItsSweep) {
    sf::test::TestWorld t(0.02f);
    RegisterScenes(t.world());
    ASSERT_TRUE(t->LoadSceneNow(kSceneName));
    ShowcaseGauge* gauge = nullptr;
    // The scene may hold more than one gauge, so the wanted one is found by its object's name.
    for (auto* g : t->FindObjectsOfType<ShowcaseGauge>()) {
        if (g->object().name() == "Gauge") gauge = g;
    }
    ASSERT_NE(gauge, nullptr);
    ASSERT_NE(gauge->fill.get(), nullptr);
    // The extremes start the wrong way round, so that the first samples pull both of them to real
    // values.
    float lowest = 1, highest = 0;
    // 50 samples of 0.08 s make 4 s. A turning point can fall between two samples, which the
    // tolerance of 0.02 below allows for.
    for (int i = 0; i < 50; ++i) {  // a whole sweep of 4 s
        t.Seconds(0.08f);
        const float amount = gauge->fill->fillAmount();
        lowest = std::min(lowest, amount);
        highest = std::max(highest, amount);
    }
    EXPECT_NEAR(lowest, gauge->lowest, 0.02f);
    EXPECT_NEAR(highest, 1.0f, 0.02f);
}

TEST(Showcase, TheEngineHumIsHeardFromTheLeft) {
    sf::test::AudioRig rig;
    ASSERT_TRUE(rig.opened);
    RegisterScenes(rig.world());
    ASSERT_TRUE(rig.world().LoadSceneNow(kSceneName));
    const std::vector<float> heard = rig.Run(0.5f);
    const double left = sf::test::AudioRig::Loudness(heard, 0, 0.1f);
    const double right = sf::test::AudioRig::Loudness(heard, 1, 0.1f);
    // The floor on the left channel matters because two nearly silent channels could still satisfy
    // the ratio below.
    EXPECT_GT(left, 0.01) << "the hum is playing";
    EXPECT_GT(left, right * 2.0) << "left " << left << ", right " << right;
}

// Runs the built game as a process of its own: 120 frames of 0.02 s are 2.4 s of game time. Its
// error output is discarded, so a failure shows just the command, ready to be run by hand.
TEST(Showcase, RunsHeadlessForAHundredAndTwentyFramesAndExitsCleanly) {
    const std::string command =
        std::string(SKYFIRE_BINARY) + " --scene showcase --headless --frames 120 --fixed-dt 0.02 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

}  // namespace
}  // namespace content::showcase
