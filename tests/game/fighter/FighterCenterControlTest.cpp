// The hub on a hand-built aircraft: which input source it listens to, what it connects to
// what (and disconnects again), the map toggle, and the four values it hands on each frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/Platform.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRect.h"
#include "game/fighter/CameraShakerManager.h"
#include "game/fighter/FighterAnimationSystem.h"
#include "game/fighter/FighterCameraSystem.h"
#include "game/fighter/FighterCenterControlSystem.h"
#include "game/fighter/FighterFlightSystem.h"
#include "game/fighter/FighterHUDSystem.h"
#include "game/fighter/FighterHardwareInputSystem.h"
#include "game/fighter/FighterMobileInputSystem.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using sf::KeyCode;
using sf::PlatformKind;

// Holds the four inputs in the argument order of WingAnimationInterface. The defaulted comparison
// is exact, so a test using it demands that the hub passes the numbers on unchanged.
struct Values {
    float speed, yaw, pitch, roll;
    bool operator==(const Values&) const = default;
};

// A part animation that only remembers what it was given.
class RecordingAnimation : public FighterAnimationSystem {
public:
    // One entry per call, so the size also tells how often the hub called.
    std::vector<Values> received;
    void WingAnimationInterface(float engine, float yaw, float pitch, float roll) override {
        received.push_back({engine, yaw, pitch, roll});
    }

protected:
    void AnimateParts(float) override {}
};

// The aircraft as a scene would assemble it: every subsystem added while the root is switched
// off, then switched on so the hub finds them all.
struct Aircraft {
    // Declared first because `input` is initialised from this world, and members are initialised
    // in declaration order.
    sf::test::TestWorld t{1.0f / 60.0f};
    sf::InputSystem& input = t->System<sf::InputSystem>();
    sf::SceneObject* root = nullptr;
    sf::SceneObject* panel = nullptr;
    FighterHardwareInputSystem* keyboard = nullptr;
    FighterMobileInputSystem* touch = nullptr;
    FighterFlightSystem* flight = nullptr;
    FighterHUDSystem* hud = nullptr;
    FighterCameraSystem* camera = nullptr;
    RecordingAnimation* animation = nullptr;
    FighterCenterControlSystem* hub = nullptr;
    CameraShakerManager* shaker = nullptr;
    sf::Transform* cameraParent = nullptr;

    // Resting z of the camera parent; the throttle and brake offsets are measured from it.
    static constexpr float kRestZ = -20;

    explicit Aircraft(PlatformKind platform = PlatformKind::Desktop, bool openMobileInputMode = false) {
        // Forced before the root is switched on, since the hub's choice of input source depends on
        // the platform. Each Aircraft sets it again, so a platform left by an earlier case does
        // not matter.
        sf::Platform::Force(platform);

        sf::SceneObject* shakerObject = t->CreateObject("shaker");
        shaker = shakerObject->AddComponent<CameraShakerManager>();

        sf::UiCanvas* canvas = sf::ui::CreateCanvas(t.world(), "touchCanvas");
        // The panel hangs under its own canvas, not under the aircraft, so switching the root on
        // or off does not change its own active flag.
        panel = sf::ui::CreateElement(canvas->object(), "mobileInputPanel", {1280, 720});

        sf::SceneObject* rig = t->CreateObject("rig");
        sf::SceneObject* parent = t->CreateObject("cameraParent", rig);
        parent->transform().SetLocalPosition({0, 4, kRestZ});
        cameraParent = &parent->transform();

        root = t->CreateObject("aircraft");
        root->SetActive(false);
        root->transform().SetPosition({0, 1000, 0});
        sf::SceneObject* body = t->CreateObject("bodyPoint", root);
        sf::SceneObject* cockpit = t->CreateObject("cockpitPoint", root);
        cockpit->transform().SetLocalPosition({0, 1, 4});
        sf::SceneObject* extra = t->CreateObject("additionalPoint", root);
        extra->transform().SetLocalPosition({0, 3, -6});
        sf::SceneObject* model = t->CreateObject("model", root);

        keyboard = root->AddComponent<FighterHardwareInputSystem>();
        touch = root->AddComponent<FighterMobileInputSystem>();
        touch->mobileInputPanel = panel->GetComponent<sf::UiRect>();
        flight = root->AddComponent<FighterFlightSystem>();
        hud = root->AddComponent<FighterHUDSystem>();
        camera = root->AddComponent<FighterCameraSystem>();
        camera->cameraRig = &rig->transform();
        camera->camera_Parent = cameraParent;
        camera->bodyPoint = &body->transform();
        camera->cockpitPoint = &cockpit->transform();
        camera->additionalPoint = &extra->transform();
        camera->additional = true;  // three views, so one call and two calls differ
        // The animation sits on a child object while the other subsystems share the root, so the
        // hub has to look below its own object to reach it.
        animation = model->AddComponent<RecordingAnimation>();
        hub = root->AddComponent<FighterCenterControlSystem>();
        // Must be set before the root is switched on, because the flag takes part in the choice of
        // source.
        hub->OpenMobileInputMode = openMobileInputMode;
        root->SetActive(true);
    }

    void Frames(int n) { t.Frames(n); }
    void Press(KeyCode k) { input.Post(sf::InputEvent::KeyChange(k, true)); }
    void Release(KeyCode k) { input.Post(sf::InputEvent::KeyChange(k, false)); }
    // A frame runs between key down and key up, so the press is seen before the release arrives.
    // Tests that need a key held use Press followed by many frames instead.
    void Tap(KeyCode k) {
        Press(k);
        Frames(1);
        Release(k);
        Frames(3);  // long enough for a physics step to follow the press
    }
    // Gives the source the hub does not listen to. The cast is needed because the two branches are
    // pointers to different derived types. Anything but the keyboard as the chosen source, null
    // included, yields the keyboard.
    FighterBaseInputSystem* other() const {
        return hub->chosenInput() == keyboard ? static_cast<FighterBaseInputSystem*>(touch) : keyboard;
    }
};

TEST(FighterCenterControl, TheKeyboardFliesOnDesktopUnlessAskedAndTheTouchControlsAlwaysOnPhones) {
    struct Case {
        PlatformKind platform;
        bool openMobileInputMode;
        bool touchChosen;
    };
    // On desktop the flag decides. On the two phone platforms both flag values are listed with the
    // same result, to show that it makes no difference there.
    const Case cases[] = {
        {PlatformKind::Desktop, false, false}, {PlatformKind::Desktop, true, true},
        {PlatformKind::Android, false, true},  {PlatformKind::Android, true, true},
        {PlatformKind::IPhone, false, true},   {PlatformKind::IPhone, true, true},
    };
    for (const Case& c : cases) {
        Aircraft a(c.platform, c.openMobileInputMode);
        a.Frames(1);
        const auto name = ::testing::Message() << sf::Platform::Name(c.platform) << " with the flag "
                                               << c.openMobileInputMode;
        FighterBaseInputSystem* expected = c.touchChosen ? static_cast<FighterBaseInputSystem*>(a.touch) : a.keyboard;
        EXPECT_EQ(a.hub->chosenInput(), expected) << name;
        EXPECT_EQ(a.keyboard->isActive(), !c.touchChosen) << name;
        EXPECT_EQ(a.touch->isActive(), c.touchChosen) << name;
        EXPECT_EQ(a.panel->activeSelf(), c.touchChosen) << name << ": the touch panel shows only when it is used";
    }
}

TEST(FighterCenterControl, ViewAndMapEventsOfTheChosenSourceCallTheirHandlersOncePerRaiseUntilUnbound) {
    for (bool openMobileInputMode : {false, true}) {
        Aircraft a(PlatformKind::Desktop, openMobileInputMode);
        a.Frames(1);
        FighterBaseInputSystem* chosen = a.hub->chosenInput();
        ASSERT_NE(chosen, nullptr);
        // Exactly one handler on each event, so a raise cannot be answered twice.
        EXPECT_EQ(chosen->ChangeCameraViewEvent.Count(), 1u);
        EXPECT_EQ(chosen->ChangeMapEvent.Count(), 1u);

        chosen->ChangeCameraViewEvent.Invoke();
        chosen->ChangeMapEvent.Invoke();
        // No frame runs between the raise and these checks: the handlers do their work before
        // Invoke returns.
        EXPECT_EQ(a.camera->currentPointIndex(), 1);
        EXPECT_EQ(a.hub->mapIndex(), 1);

        // The source the hub does not listen to reaches nothing.
        a.other()->ChangeCameraViewEvent.Invoke();
        a.other()->ChangeMapEvent.Invoke();
        EXPECT_EQ(a.camera->currentPointIndex(), 1);
        EXPECT_EQ(a.hub->mapIndex(), 1);

        // Unbinding takes the handlers off the source's events but leaves the source object in
        // place, so `chosen` can still be raised below.
        a.hub->FighterAllSystemUnbinding();
        EXPECT_TRUE(chosen->ChangeCameraViewEvent.Empty());
        EXPECT_TRUE(chosen->ChangeMapEvent.Empty());
        chosen->ChangeCameraViewEvent.Invoke();
        chosen->ChangeMapEvent.Invoke();
        EXPECT_EQ(a.camera->currentPointIndex(), 1) << "unbound: the view stays";
        EXPECT_EQ(a.hub->mapIndex(), 1) << "unbound: the map stays";

        // A continue binds again: one call per raise, not two.
        a.hub->FighterAllSystemBinding();
        chosen->ChangeCameraViewEvent.Invoke();
        // The index stayed at 1 through the unbinding, so one call gives 2. A doubled handler
        // would step 1, 2, 0 on this single raise and show 0.
        EXPECT_EQ(a.camera->currentPointIndex(), 2);
        chosen->ChangeCameraViewEvent.Invoke();
        EXPECT_EQ(a.camera->currentPointIndex(), 0);
        chosen->ChangeMapEvent.Invoke();
        // The map has two states and was left at 1, so one call returns it to 0; two calls would
        // leave it at 1.
        EXPECT_EQ(a.hub->mapIndex(), 0);
        EXPECT_EQ(chosen->ChangeCameraViewEvent.Count(), 1u);
        EXPECT_EQ(chosen->ChangeMapEvent.Count(), 1u);
    }
}

TEST(FighterCenterControl, PressingTheMapKeyTwiceReturnsToTheRadar) {
    Aircraft a;
    a.Frames(1);
    std::vector<int> indices;
    for (int press = 0; press < 4; ++press) {
        // The map index starts at 0, so the first full key stroke gives 1 and each further one
        // flips it.
        a.Tap(KeyCode::R);
        indices.push_back(a.hub->mapIndex());
    }
    EXPECT_EQ(indices, (std::vector<int>{1, 0, 1, 0}));
}

TEST(FighterCenterControl, ThrottleAndBrakeMoveTheCameraOnlyWhileBound) {
    Aircraft a;
    a.Frames(1);
    a.Press(KeyCode::W);
    // 90 frames of 1/60 s are 1.5 s, time for the camera offset to ease to its target. The
    // expected distance is read from the camera's own field, so retuning that field does not break
    // the test.
    a.Frames(90);
    EXPECT_NEAR(a.cameraParent->localPosition().z, Aircraft::kRestZ - a.camera->localZOffsetWhenAccelerate, 0.1f)
        << "throttle pulls the camera back";
    a.Release(KeyCode::W);
    // Release and press are both posted before the next frame, so the input goes straight from
    // throttle to brake.
    a.Press(KeyCode::S);
    a.Frames(90);
    EXPECT_NEAR(a.cameraParent->localPosition().z, Aircraft::kRestZ + a.camera->localZOffsetWhenDecelerate, 0.1f)
        << "brake moves it in";
    a.Release(KeyCode::S);
    a.Frames(90);
    EXPECT_NEAR(a.cameraParent->localPosition().z, Aircraft::kRestZ, 0.1f) << "released: back at rest";

    // Unbound while the camera is at rest, so any later shift could only come from the throttle
    // pressed next.
    a.hub->FighterAllSystemUnbinding();
    a.Press(KeyCode::W);
    a.Frames(90);
    // Full throttle in the flight model proves the key still arrives; without this check a dead
    // input would also leave the camera at rest.
    EXPECT_GT(a.flight->controls().throttle, 0.99f) << "the flight model still flies";
    EXPECT_NEAR(a.cameraParent->localPosition().z, Aircraft::kRestZ, 0.1f) << "but the camera no longer hears of it";
}

TEST(FighterCenterControl, ACollisionShakesTheCameraOnlyWhileBound) {
    Aircraft a;
    a.Frames(1);
    ASSERT_TRUE(a.shaker->runningShakes().empty());
    a.flight->Collision_Event.Invoke();
    ASSERT_EQ(a.shaker->runningShakes().size(), 1u);
    // Matching the camera's fields shows that the strength of the shake comes from the camera's
    // settings. The newest shake is at the back of the running list.
    EXPECT_FLOAT_EQ(a.shaker->runningShakes().back()->Magnitude, a.camera->shake_Collision_Magnitude);
    EXPECT_FLOAT_EQ(a.shaker->runningShakes().back()->Roughness, a.camera->shake_Collision_Roughness);

    a.hub->FighterAllSystemUnbinding();
    a.flight->Collision_Event.Invoke();
    // No frame has run since the first collision, so that shake is still listed and a count of 1
    // means the second collision added nothing.
    EXPECT_EQ(a.shaker->runningShakes().size(), 1u);
    a.hub->FighterAllSystemBinding();
    a.flight->Collision_Event.Invoke();
    // One more than before; a handler bound twice would have brought the count to 3.
    EXPECT_EQ(a.shaker->runningShakes().size(), 2u);
}

TEST(FighterCenterControl, TheCockpitViewSwitchesTheHUDToItsCockpitLayout) {
    Aircraft a;
    a.Frames(1);
    std::vector<bool> layouts;
    for (int view = 0; view < 3; ++view) {  // additional point, cockpit, chase
        a.Tap(KeyCode::V);
        // Read after the frames inside Tap, so the change has had time to pass from the key
        // through the camera to the HUD. The additional view counts as an outside view and keeps
        // the normal layout.
        layouts.push_back(a.hud->isCockpitLayout());
    }
    EXPECT_EQ(layouts, (std::vector<bool>{false, true, false}));
}

TEST(FighterCenterControl, EachFrameTheFlightModelAndThePartAnimationGetTheChosenSourcesValues) {
    for (bool openMobileInputMode : {false, true}) {
        Aircraft a(PlatformKind::Desktop, openMobileInputMode);
        a.Frames(1);
        // Switched off, the sources keep whatever they are given; the hub still reads the chosen one.
        a.keyboard->SetEnabled(false);
        a.touch->SetEnabled(false);
        FighterBaseInputSystem* chosen = a.hub->chosenInput();
        FighterBaseInputSystem* other = a.other();
        // The four sizes differ, so swapped arguments would show, and each ignored value has the
        // opposite sign to its counterpart, so reading the wrong source would show as well.
        const Values given{0.6f, -0.4f, 0.8f, 0.5f};
        const Values ignored{-0.9f, 0.7f, -0.6f, -0.3f};
        chosen->SpeedControlInput = given.speed;
        chosen->YawInput = given.yaw;
        chosen->PitchInput = given.pitch;
        chosen->RollInput = given.roll;
        other->SpeedControlInput = ignored.speed;
        other->YawInput = ignored.yaw;
        other->PitchInput = ignored.pitch;
        other->RollInput = ignored.roll;

        // Drops what arrived in the first frame, before the values above were set, so the 30
        // entries match the 30 frames below.
        a.animation->received.clear();
        a.Frames(30);
        const auto name = ::testing::Message() << (openMobileInputMode ? "touch" : "keyboard");
        ASSERT_EQ(a.animation->received.size(), 30u) << name << ": once a frame";
        for (const Values& v : a.animation->received) EXPECT_EQ(v, given) << name;

        // The flight model steers by the same values: thrust, nose up, yaw left, bank left.
        const FighterFlightSystem::Fighter_Controls& controls = a.flight->controls();
        // The single signed speed value is split in the flight model: 0.6 becomes throttle 0.6
        // with brake 0, and the -0.5 set further down becomes brake 0.5 with throttle 0.
        EXPECT_FLOAT_EQ(controls.throttle, given.speed) << name;
        EXPECT_FLOAT_EQ(controls.brake, 0) << name;
        // Only the signs of the rotation are checked. Pitch 0.8 gives a negative x, yaw -0.4 a
        // negative y and roll 0.5 a positive z, so pitch is the one whose sign is turned round.
        EXPECT_LT(controls.rot.x, 0) << name << ": nose up turns about -x";
        EXPECT_LT(controls.rot.y, 0) << name;
        EXPECT_GT(controls.rot.z, 0) << name;

        // The latest values go on the next frame.
        chosen->SpeedControlInput = -0.5f;
        // A few frames rather than one, so that a physics step has followed the new value before
        // the flight controls are read.
        a.Frames(3);
        EXPECT_FLOAT_EQ(a.animation->received.back().speed, -0.5f) << name;
        EXPECT_FLOAT_EQ(a.flight->controls().brake, 0.5f) << name;
        EXPECT_FLOAT_EQ(a.flight->controls().throttle, 0) << name;
    }
}

TEST(FighterCenterControl, DisableAllSystemSwitchesOffEverySubsystemButLeavesTheHub) {
    Aircraft a;
    a.Frames(1);
    a.hub->DisableAllSystem();
    // Both input sources are listed, so the one the hub did not choose has to be off as well.
    const sf::Component* systems[] = {a.keyboard, a.touch, a.flight, a.animation, a.hud, a.camera};
    for (const sf::Component* system : systems) EXPECT_FALSE(system->enabled());
    EXPECT_TRUE(a.hub->enabled());
    // Taken after the switch-off, so only movement during the next ten frames counts. The
    // comparison is exact: even a slight drift would fail.
    const sf::Vec3 before = a.root->transform().position();
    a.Frames(10);
    EXPECT_EQ(a.root->transform().position(), before) << "a switched-off flight model stops moving the aircraft";
}

}  // namespace
}  // namespace game
