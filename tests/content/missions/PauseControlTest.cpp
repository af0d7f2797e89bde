// The battle's pause as a player meets it: the pause key, the buttons and losing the focus.
#include "game/missions/PauseControl.h"

#include <gtest/gtest.h>

#include "content/audio/SoundLibrary.h"
#include "content/missions/MissionFlow.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiButton.h"
#include "game/missions/MissionManager.h"
#include "game/missions/UiControlls.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace content {
namespace {

// A mission flow with one looping sound, left at the start of its briefing. Tests that need the
// pause button or key call Fly first.
struct PauseRig {
    sf::test::ScopedPreferenceStore store;
    sf::test::TestWorld t{0.05f};
    MissionFlow flow;
    sf::AudioSource* engine = nullptr;  // a battle sound that plays through the flight

    PauseRig() {
        MissionFlowSpec spec;
        spec.briefing = {"Hi"};
        flow = AddMissionFlow(t.world(), spec);
        engine = t->CreateObject("Engine")->AddComponent<sf::AudioSource>();
        engine->clip = SoundLibrary::Get(Sound::JetEngineHum);
        // Looping keeps the sound from running out by itself, so its paused state depends on the
        // pause alone.
        engine->loop = true;
        engine->Play();
        // Lets the flow start, so the briefing is already showing when a test takes over.
        t.Frames(2);
    }
    // The time scale outlives the rig, and a test may end with the game still held; the next rig
    // would then begin frozen.
    ~PauseRig() { sf::Time::SetTimeScale(1); }

    // Steps 70 frames of 0.05 s to get past the briefing. A failed ASSERT here leaves only this
    // helper, and the calling test runs on.
    void Fly() {
        t.Seconds(3.5f);
        ASSERT_TRUE(flow.pauseButton->object().activeSelf()) << "the briefing is over";
    }
    // Press and release each get a frame of their own, so the next call is a new press and not a
    // key still held. One call costs two frames.
    void PressEscape() {
        input().Post(sf::InputEvent::KeyChange(sf::KeyCode::Escape, true));
        t.Frames(1);
        input().Post(sf::InputEvent::KeyChange(sf::KeyCode::Escape, false));
        t.Frames(1);
    }
    // The posted event needs a frame to be taken in before its effect can be checked.
    void Focus(bool focused) {
        input().Post(sf::InputEvent::FocusChange(focused));
        t.Frames(1);
    }
    sf::InputSystem& input() { return t->System<sf::InputSystem>(); }
    // Reads only the panel; the tests check the time scale and the sound separately.
    bool paused() const { return flow.pausePanel->activeSelf(); }
};

TEST(PauseControl, TheKeyPausesEverythingAndASecondPressResumes) {
    PauseRig r;
    r.Fly();
    r.PressEscape();
    // Read after the press has had its frames, so the clock should already stand still. The 20
    // frames that follow would otherwise add a full second.
    const float clock = sf::Time::GameTime();
    EXPECT_TRUE(r.paused());
    EXPECT_EQ(sf::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(r.engine->isPaused()) << "the battle's sounds stop with it";
    r.t.Seconds(1);
    EXPECT_FLOAT_EQ(sf::Time::GameTime(), clock) << "no game time passes while paused";

    r.PressEscape();
    EXPECT_FALSE(r.paused());
    EXPECT_EQ(sf::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(r.engine->isPaused());
    r.t.Seconds(1);
    // One second of frames adds about 1.0; the bound of 0.9 leaves two frames of slack for the
    // resume.
    EXPECT_GT(sf::Time::GameTime(), clock + 0.9f);
}

TEST(PauseControl, TheButtonsPauseAndResumeAsTheKeyDoes) {
    PauseRig r;
    r.Fly();
    r.flow.pauseButton->onClick.Invoke();
    EXPECT_TRUE(r.paused());
    EXPECT_TRUE(r.engine->isPaused());
    r.PressEscape();
    EXPECT_FALSE(r.paused()) << "the key resumes a pause the button began";
    // Pauses again by key so that the resume button has something to end: each way of pausing is
    // paired with the other way of resuming.
    r.PressEscape();
    r.flow.resumeButton->onClick.Invoke();
    EXPECT_FALSE(r.paused());
    EXPECT_EQ(sf::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(r.engine->isPaused());
}

TEST(PauseControl, LosingTheFocusPausesAndComingBackLeavesItPaused) {
    PauseRig r;
    r.Fly();
    r.Focus(false);
    EXPECT_TRUE(r.paused());
    EXPECT_EQ(sf::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(r.engine->isPaused());
    r.Focus(true);
    // Gives a late resume a second in which to show itself.
    r.t.Seconds(1);
    EXPECT_TRUE(r.paused()) << "the player resumes, not the window";
    EXPECT_EQ(sf::Time::TimeScale(), 0.0f);
    // Away again while paused: still the one pause, which one press ends.
    r.Focus(false);
    EXPECT_TRUE(r.paused());
    r.Focus(true);
    r.PressEscape();
    EXPECT_FALSE(r.paused());
    EXPECT_EQ(sf::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(r.engine->isPaused()) << "a second loss must not count the paused sounds as silent ones";
}

TEST(PauseControl, NothingPausesOverAPanelThatAlreadyHoldsThePlayer) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas can capture nothing and get the rig as their
        // argument.
        void (*setUp)(PauseRig&);
    };
    const Case cases[] = {
        {"victory", [](PauseRig& r) { r.flow.mission->MissileSuccess(); }},
        {"failure", [](PauseRig& r) { r.flow.mission->MissionGameOver(); }},
        {"continue offer", [](PauseRig& r) { r.flow.panels->ResumePanelController(true); }},
        {"instructions", [](PauseRig& r) { r.flow.panels->instructionPanelObj->SetActive(true); }},
    };
    for (const Case& c : cases) {
        // A fresh rig for each case, since the panel opened by the last one would still be holding
        // the player.
        PauseRig r;
        r.Fly();
        c.setUp(r);
        // Sampled after the panel opens, because what matters is that the scale stays as the panel
        // left it, whatever that value is.
        const float scale = sf::Time::TimeScale();
        r.PressEscape();
        r.Focus(false);
        EXPECT_FALSE(r.paused()) << c.what;
        EXPECT_EQ(sf::Time::TimeScale(), scale) << c.what;
    }
}

TEST(PauseControl, TheBriefingHasNoPauseKeyButWaitsWhileTheGameIsAway) {
    PauseRig r;
    ASSERT_TRUE(r.flow.briefingPanel->activeSelf());
    r.PressEscape();
    EXPECT_FALSE(r.paused()) << "no pause button during the briefing, so no pause key";
    r.Focus(false);
    EXPECT_TRUE(r.paused());
    r.Focus(true);
    // Five seconds is longer than the 3.5 that see an unpaused briefing out, so a panel still
    // showing proves its countdown was held.
    r.t.Seconds(5);
    EXPECT_TRUE(r.flow.briefingPanel->activeSelf()) << "the briefing waited";
    r.flow.resumeButton->onClick.Invoke();
    r.t.Seconds(3.5f);
    EXPECT_FALSE(r.flow.briefingPanel->activeSelf());
    EXPECT_TRUE(r.flow.pauseButton->object().activeSelf());
}

}  // namespace
}  // namespace content
