// The battle's pause follows its binding: the player's key and pad button pause and resume,
// and on a phone the back button (Escape) pauses whatever key the pause is bound to.
#include <gtest/gtest.h>

#include "content/missions/MissionFlow.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Platform.h"
#include "engine/ui/UiButton.h"
#include "game/controls/ControlBindings.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace game {
namespace {

struct Battle {
    sf::test::ScopedPreferenceStore store;
    sf::test::TestWorld t{0.05f};
    content::MissionFlow flow;

    explicit Battle(sf::PlatformKind platform) {
        sf::Platform::Force(platform);
        ControlBindings b = ControlBindings::Defaults();
        b.SetKey(ControlAction::Pause, sf::KeyCode::P);
        ControlBindings::Save(b);
        content::MissionFlowSpec spec;
        spec.briefing = {"Hi"};
        flow = content::AddMissionFlow(t.world(), spec);
        t.Frames(2);
        t.Seconds(3.5f);  // past the briefing: the flight is on
    }
    ~Battle() {
        sf::Time::SetTimeScale(1);
        ControlBindings::ResetToDefaults();
    }
    sf::InputSystem& input() { return t->System<sf::InputSystem>(); }
    bool Tap(sf::InputEvent down, sf::InputEvent up) {
        input().Post(down);
        t.Frames(1);
        input().Post(up);
        t.Frames(1);
        return flow.pausePanel->activeSelf();
    }
    bool TapKey(sf::KeyCode key) { return Tap(sf::InputEvent::KeyChange(key, true), sf::InputEvent::KeyChange(key, false)); }
};

TEST(BoundPause, TheBoundKeyAndPadButtonPauseAndOnAPhoneTheBackButtonToo) {
    {  // one battle's world at a time
        Battle desktop(sf::PlatformKind::Desktop);
        ASSERT_TRUE(desktop.flow.pauseButton->object().activeSelf());
        EXPECT_FALSE(desktop.TapKey(sf::KeyCode::Escape)) << "Escape is no longer the pause key";
        EXPECT_TRUE(desktop.TapKey(sf::KeyCode::P));
        EXPECT_EQ(sf::Time::TimeScale(), 0.0f);
        EXPECT_FALSE(desktop.TapKey(sf::KeyCode::P)) << "and resumes";
        desktop.input().Post(sf::InputEvent::PadConnect(0, "Test pad"));
        EXPECT_TRUE(desktop.Tap(sf::InputEvent::PadButtonChange(0, sf::PadButton::Start, true),
                                sf::InputEvent::PadButtonChange(0, sf::PadButton::Start, false)))
            << "the pause's pad button";
    }
    Battle phone(sf::PlatformKind::Android);
    EXPECT_TRUE(phone.TapKey(sf::KeyCode::Escape)) << "the phone's back button pauses";
}

}  // namespace
}  // namespace game
