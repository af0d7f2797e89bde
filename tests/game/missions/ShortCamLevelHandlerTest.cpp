/*
 * Plays a level's opening intro in a small scene and checks what the handler holds back and when
 * it gives it back. The Intro fixture stores the level number, builds the aircraft, the panels and
 * a three-second camera clip, wires them to the handler and switches the intro object on last. On
 * levels 6 to 10 the handler must hide and stop things until the clip's closing event calls
 * StartGamePlay. On the other levels tried, it must leave them as they were. The tests step the
 * world and read the fixture's pointers, which point into that same world.
 */
#include "game/missions/ShortCam_Level_Handler.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "game/fighter/FighterFlightSystem.h"
#include "game/fighter/FighterLifeSystem.h"
#include "game/progress/StorageManager.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace game {
namespace {

constexpr float kIntroLength = 3;

// A story level's opening: fog on, the aircraft with its engine sound and flying speeds, the HUD,
// game UI and radar showing, a door the level opens when play begins, and the intro whose camera
// flies for three seconds and then calls StartGamePlay.
struct Intro {
    // Declared before the world, so it is built first and destroyed last: preferences are in place
    // for as long as any component lives.
    sf::test::ScopedPreferenceStore store;
    sf::test::TestWorld t;
    sf::SceneObject* aircraft = nullptr;
    FighterFlightSystem* flight = nullptr;
    sf::AudioSource* engine = nullptr;
    sf::SceneObject *story = nullptr, *hud = nullptr, *ui = nullptr, *radar = nullptr, *unlock = nullptr;
    sf::SceneObject* intro = nullptr;
    sf::SceneObject* camera = nullptr;
    ShortCam_Level_Handler* handler = nullptr;

    explicit Intro(int level) {
        // The level is stored before the handler exists, so the value is there whenever the
        // handler looks it up.
        StorageManager::currentLevel_Desert(level);
        t->System<sf::Renderer>().settings().fog.enabled = true;
        aircraft = t->CreateObject("Aircraft");
        // Switched off while it is put together, so its components do not come alive before the
        // flight system has its engine source.
        aircraft->SetActive(false);
        aircraft->transform().SetPosition({0, 800, 0});
        aircraft->AddComponent<sf::RigidBody>()->SetUseGravity(false);
        flight = aircraft->AddComponent<FighterFlightSystem>();
        engine = aircraft->AddComponent<sf::AudioSource>();
        engine->playOnEnable = false;
        flight->engineSoundInfo.engineAudioSource = engine;
        aircraft->AddComponent<FighterLifeSystem>();
        aircraft->SetActive(true);
        story = t->CreateObject("Story");
        story->SetActive(false);
        hud = t->CreateObject("HUD");
        ui = t->CreateObject("GameUI");
        radar = t->CreateObject("Radar");
        unlock = t->CreateObject("Door");
        unlock->SetActive(false);

        intro = t->CreateObject("Intro");
        // The intro object stays off until its clip, controller and handler fields are complete.
        // Switching it on at the end of the constructor is what sets the intro going.
        intro->SetActive(false);
        camera = t->CreateObject("Camera", intro);
        auto clip = std::make_shared<sf::AnimationClip>(std::string(ShortCam_Level_Handler::CINEMATIC_STATE), kIntroLength);
        clip->AddKey("Camera", sf::AnimatedProperty::LocalPosition, 0, {0, 100, 0});
        clip->AddKey("Camera", sf::AnimatedProperty::LocalPosition, kIntroLength, {0, 100, 900});
        // The event names the handler's method as text, so renaming that method without changing
        // this string would leave the intro without its ending.
        clip->AddEvent(kIntroLength, "StartGamePlay");
        auto* animation = intro->AddComponent<sf::AnimationController>();
        // A second state with no clip lets the test tell the cinematic state from merely having a
        // controller.
        animation->AddState("Idle", nullptr);
        animation->AddState(std::string(ShortCam_Level_Handler::CINEMATIC_STATE), clip);
        animation->SetEnabled(false);  // the intro switches its player on
        handler = intro->AddComponent<ShortCam_Level_Handler>();
        handler->shortStoryObj = story;
        handler->AircraftObj = aircraft;
        handler->gameUIObj = ui;
        handler->radarObj = radar;
        handler->UnlockObjs.emplace_back(unlock);
        handler->HUD_Aircraft.emplace_back(hud);
        intro->SetActive(true);
    }
    // Reads the same renderer settings the constructor switched fog on in, so false means that
    // something turned it off since.
    bool Fog() { return t->System<sf::Renderer>().settings().fog.enabled; }
};

TEST(ShortCamLevelHandler, StoryLevelsHoldTheAircraftAndHideTheHudUntilTheIntroEnds) {
    // A fresh Intro for each level keeps the world and the stored level of one pass out of the
    // next.
    for (int level = 6; level <= 10; ++level) {
        SCOPED_TRACE(fmt::format("level {0}", level));
        Intro intro(level);
        intro.t.Frames(2);
        EXPECT_FALSE(intro.Fog());
        EXPECT_FALSE(intro.engine->enabled());
        EXPECT_TRUE(intro.story->activeSelf());
        // Both speeds at zero are what holds the aircraft in place during the flight of the
        // camera.
        EXPECT_EQ(intro.flight->speed_Settings.speedMin, 0);
        EXPECT_EQ(intro.flight->speed_Settings.speedCruising, 0);
        EXPECT_FALSE(intro.hud->activeSelf());
        EXPECT_FALSE(intro.ui->activeSelf());
        EXPECT_FALSE(intro.radar->activeSelf());
        // The door was built closed and must stay so: unlocking belongs to the start of play, not
        // to the start of the intro.
        EXPECT_FALSE(intro.unlock->activeSelf());
        auto* animation = intro.intro->GetComponent<sf::AnimationController>();
        EXPECT_TRUE(animation->enabled());
        EXPECT_TRUE(animation->IsInState(ShortCam_Level_Handler::CINEMATIC_STATE)) << "played from the start";

        intro.t.Seconds(kIntroLength * 0.5f);
        EXPECT_TRUE(intro.intro->activeSelf()) << "half way through the flight";
        // The camera goes from z = 0 to 900 in three seconds, so about 450 is expected half way.
        // The bound of 300 leaves room for the shape of the curve between the keys.
        EXPECT_GT(intro.camera->transform().localPosition().z, 300);
        EXPECT_FALSE(intro.hud->activeSelf());

        // The extra tenth of a second carries the clip past its event at exactly three seconds, so
        // the result does not hang on how the frames fall.
        intro.t.Seconds(kIntroLength * 0.5f + 0.1f);
        EXPECT_FALSE(intro.intro->activeSelf()) << "the intro ends itself";
        EXPECT_TRUE(intro.Fog());
        EXPECT_TRUE(intro.engine->enabled());
        EXPECT_FALSE(intro.story->activeSelf());
        EXPECT_GT(intro.flight->speed_Settings.speedMin, 0) << "flying speeds back";
        // Checking the order of the two speeds as well catches a restore that mixes them up.
        EXPECT_GT(intro.flight->speed_Settings.speedCruising, intro.flight->speed_Settings.speedMin);
        EXPECT_TRUE(intro.hud->activeSelf());
        EXPECT_TRUE(intro.ui->activeSelf());
        EXPECT_TRUE(intro.radar->activeSelf());
        EXPECT_TRUE(intro.unlock->activeSelf());
    }
}

TEST(ShortCamLevelHandler, OtherLevelsKeepFogSpeedsAndHudWhenTheIntroIsSwitchedOn) {
    // 5 and 11 sit just outside the range 6 to 10 and catch a bound that is off by one.
    for (int level : {1, 4, 5, 11}) {
        SCOPED_TRACE(fmt::format("level {0}", level));
        Intro intro(level);
        // Taken from the aircraft itself before any frame is stepped, so the test need not know
        // the configured figure.
        const float cruising = intro.flight->speed_Settings.speedCruising;
        intro.t.Frames(2);
        EXPECT_TRUE(intro.Fog());
        EXPECT_TRUE(intro.engine->enabled());
        EXPECT_FALSE(intro.story->activeSelf());
        EXPECT_EQ(intro.flight->speed_Settings.speedCruising, cruising);
        EXPECT_TRUE(intro.hud->activeSelf());
        EXPECT_TRUE(intro.radar->activeSelf());
    }
}

}  // namespace
}  // namespace game
