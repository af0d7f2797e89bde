/*
 * Drives an animation controller frame by frame in a small test world and checks the states it
 * enters, the clip events it calls and the poses it writes to child objects. Most tests share one
 * fixture, an aircraft whose launch clip moves a pylon and calls back into a component that
 * records the calls. A test sets parameters or plays a state, runs a number of fixed frames, then
 * reads the controller, the records and the transforms. Parameters take effect when a frame runs,
 * while playing a state directly takes effect at once. Expected values therefore follow from the
 * frame count times the step.
 */
#include "engine/anim/AnimationController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationEventRegistry.h"
#include "support/TestWorld.h"

namespace sf {
namespace {

// Stands in for an aircraft model's part-animation component: the launch animations call
// back into it by name.
class Launcher : public Component {
public:
    // Arguments in the order the calls came, so comparing the whole list checks the number of
    // calls as well as their values. An event called twice shows up as {0, 0}.
    std::vector<int> launched;
    std::vector<std::string> doors;

protected:
    // Each instance registers its own handlers, and these capture this. Two launchers on one
    // object, or a launcher on a copied object, therefore record into separate lists.
    void OnCreated() override {
        RegisterAnimationEvent(*this, "LaunchGeneralMissile_AnimEvent",
                               [this](const AnimationEventArgs& a) { launched.push_back(a.intParameter); });
        RegisterAnimationEvent(*this, "Door_AnimEvent",
                               [this](const AnimationEventArgs& a) { doors.push_back(a.stringParameter); });
    }
};

// The pylon drops one unit in one second, so its local y is minus the clip time: 0.6 s in, it
// stands at -0.6. With a length of 1 s, normalised time and seconds are the same number. The event
// halfway through carries the mount number as its argument.
std::shared_ptr<AnimationClip> LaunchClip(int mount) {
    auto clip = std::make_shared<AnimationClip>("Launch" + std::to_string(mount), 1.0f);
    clip->AddKey("Pylon", AnimatedProperty::LocalPosition, 0.0f, {0, 0, 0});
    clip->AddKey("Pylon", AnimatedProperty::LocalPosition, 1.0f, {0, -1, 0});
    clip->AddEvent(0.5f, "LaunchGeneralMissile_AnimEvent", AnimationEventArgs::Int(mount));
    return clip;
}

// A model with a pylon, a launcher, and a controller: Idle, then "LaunchGeneralMissile0"
// plays Launch0 once and returns to Idle at its end.
struct Aircraft {
    // Declared first because members are built in this order and the objects below are created in
    // this world. At 0.1 s a frame, ten frames play the launch clip once.
    test::TestWorld t{0.1f};
    SceneObject* model = t->CreateObject("F18");
    SceneObject* pylon = t->CreateObject("Pylon", model);
    Launcher* launcher = model->AddComponent<Launcher>();
    AnimationController* anim = model->AddComponent<AnimationController>();

    Aircraft() {
        anim->AddTrigger("LaunchGeneralMissile0");
        // No transition tests this bool; it is there for reading and writing a parameter without
        // changing state.
        anim->AddBool("IsLaunchGeneralMissile0");
        // The first state added to a layer is the one it starts in, so Idle has to come before
        // Launch0. It has no clip and poses nothing.
        anim->AddState("Idle", nullptr);
        anim->AddState("Launch0", LaunchClip(0));
        anim->AddTransition("Idle", "Launch0").WhenTrigger("LaunchGeneralMissile0");
        // With no condition on this transition, the exit time is what holds Launch0 until its clip
        // has played through once. Without it the controller would leave again at once.
        anim->AddTransition("Launch0", "Idle").WithExitTime(1.0f);
    }
};

TEST(AnimationController, ATriggerMovesToItsStateAndIsConsumed) {
    Aircraft a;
    a.t.Frames(2);
    EXPECT_EQ(a.anim->currentStateName(), "Idle");

    a.anim->SetTrigger("LaunchGeneralMissile0");
    EXPECT_TRUE(a.anim->IsTriggerSet("LaunchGeneralMissile0"));
    a.t.Frames(1);
    EXPECT_EQ(a.anim->currentStateName(), "Launch0");
    EXPECT_FALSE(a.anim->IsTriggerSet("LaunchGeneralMissile0")) << "taking the transition consumes the trigger";
    // The frame that takes the transition also advances the new state, so one frame after the
    // trigger the launch is already 0.1 s in, not at 0.
    EXPECT_NEAR(a.anim->normalisedTime(), 0.1f, 1e-5f);

    a.t.Frames(10);  // the clip ends; the exit-time transition goes back
    EXPECT_EQ(a.anim->currentStateName(), "Idle");
    a.t.Frames(5);
    EXPECT_EQ(a.anim->currentStateName(), "Idle") << "without a new trigger it stays";
    EXPECT_EQ(a.launcher->launched, std::vector<int>{0});
}

TEST(AnimationController, AResetTriggerIsNotTaken) {
    Aircraft a;
    a.t.Frames(1);
    a.anim->SetTrigger("LaunchGeneralMissile0");
    // Set and reset with no frame between them, so the controller never evaluates its transitions
    // while the trigger is set.
    a.anim->ResetTrigger("LaunchGeneralMissile0");
    a.t.Frames(3);
    EXPECT_EQ(a.anim->currentStateName(), "Idle");
}

// An event is called in the frame whose step reaches its time. The trigger's own frame counts as
// the first 0.1 s, so the event at 0.5 comes on the fifth frame, not the sixth.
TEST(AnimationController, AClipsEventCallsTheNamedOperationOncePerPass) {
    Aircraft a;
    a.t.Frames(1);
    a.anim->SetTrigger("LaunchGeneralMissile0");
    a.t.Frames(4);  // 0.4 s into the launch: not yet
    EXPECT_TRUE(a.launcher->launched.empty());
    a.t.Frames(1);  // passes 0.5
    EXPECT_EQ(a.launcher->launched, std::vector<int>{0});
    a.t.Frames(10);
    EXPECT_EQ(a.launcher->launched, std::vector<int>{0}) << "once per pass";

    a.anim->SetTrigger("LaunchGeneralMissile0");
    // Twelve frames outlast the ten the clip needs, so the controller is back in Idle by the end
    // and the second pass adds exactly one call.
    a.t.Frames(12);
    EXPECT_EQ(a.launcher->launched, (std::vector<int>{0, 0})) << "a second launch, a second call";
}

// In 3.2 s the event at 0.25 is passed at 0.25, 1.25 and 2.25; the next would be at 3.25, so there
// are three calls. The one at 0 is passed at 0, 1, 2 and 3, and the one at the clip's end at 1, 2
// and 3. That gives four starts and three ends, with each end called before the start that shares
// its moment.
TEST(AnimationController, ALoopingClipCallsItsEventsEveryLoopIncludingAtItsEnds) {
    test::TestWorld t(0.1f);
    auto* obj = t->CreateObject("Radar");
    auto* launcher = obj->AddComponent<Launcher>();
    auto clip = std::make_shared<AnimationClip>("Spin", 1.0f, /*loop=*/true);
    clip->AddEvent(0.0f, "Door_AnimEvent", AnimationEventArgs::String("start"));
    clip->AddEvent(0.25f, "LaunchGeneralMissile_AnimEvent", AnimationEventArgs::Int(7));
    clip->AddEvent(1.0f, "Door_AnimEvent", AnimationEventArgs::String("end"));
    auto* anim = obj->AddComponent<AnimationController>();
    anim->AddState("Spin", clip);
    t.Frames(32);  // 3.2 s: three loops done, the fourth begun
    EXPECT_EQ(launcher->launched, (std::vector<int>{7, 7, 7}));
    EXPECT_EQ(launcher->doors, (std::vector<std::string>{"start", "end", "start", "end", "start", "end", "start"}))
        << "an end and the next start are both passed";
    EXPECT_NEAR(anim->normalisedTime(), 3.2f, 1e-4f) << "loops count on";
}

TEST(AnimationController, EveryRegistrationOfTheNameOnTheObjectIsCalledAndOthersAreNot) {
    Aircraft a;
    auto* second = a.model->AddComponent<Launcher>();
    auto* elsewhere = a.t->CreateObject("Other")->AddComponent<Launcher>();
    a.t.Frames(1);
    a.anim->SetTrigger("LaunchGeneralMissile0");
    a.t.Frames(6);
    EXPECT_EQ(a.launcher->launched, std::vector<int>{0});
    EXPECT_EQ(second->launched, std::vector<int>{0});
    EXPECT_TRUE(elsewhere->launched.empty()) << "events call their own object only";

    second->SetEnabled(false);
    // Lets the first launch run out, from 0.6 s past its end at 1 s, so that the controller is in
    // Idle again and can take the next trigger.
    a.t.Frames(6);
    a.anim->SetTrigger("LaunchGeneralMissile0");
    a.t.Frames(6);
    EXPECT_EQ(a.launcher->launched, (std::vector<int>{0, 0}));
    EXPECT_EQ(second->launched, std::vector<int>{0}) << "a disabled component is not called";
}

// The first 0.1 s step already passes the event at 0.05. The later frames show that the warning
// comes once per pass of the event and is not repeated each frame.
TEST(AnimationController, AnEventNobodyRegisteredIsReported) {
    test::TestWorld t(0.1f);
    auto* obj = t->CreateObject("Menu");
    auto clip = std::make_shared<AnimationClip>("Intro", 1.0f);
    clip->AddEvent(0.05f, "StartGamePlay");
    obj->AddComponent<AnimationController>()->AddState("Intro", clip);
    t.Frames(3);
    EXPECT_EQ(t.log().Count(LogLevel::Warning, "Animation event 'StartGamePlay' of clip 'Intro' on Menu has no receiver"), 1);
}

TEST(AnimationController, ParametersReadBackAndMistakesAreLoggedNotFatal) {
    Aircraft a;
    a.anim->AddFloat("Speed", 0.5f);
    a.anim->AddInt("Mount", 2);
    a.t.Frames(1);
    EXPECT_FALSE(a.anim->GetBool("IsLaunchGeneralMissile0"));
    a.anim->SetBool("IsLaunchGeneralMissile0", true);
    EXPECT_TRUE(a.anim->GetBool("IsLaunchGeneralMissile0"));
    a.anim->SetBool("IsLaunchGeneralMissile0", false);
    EXPECT_FALSE(a.anim->GetBool("IsLaunchGeneralMissile0"));
    EXPECT_FLOAT_EQ(a.anim->GetFloat("Speed"), 0.5f);
    a.anim->SetInteger("Mount", 3);
    EXPECT_EQ(a.anim->GetInteger("Mount"), 3);

    // Cleared so that the warnings found below come from the calls after this point.
    a.t.log().Clear();
    // An undeclared name is not created by setting it: the value is dropped and reading it gives
    // false.
    a.anim->SetBool("IsSpecialMissileDoorOpen", true);
    EXPECT_FALSE(a.anim->GetBool("IsSpecialMissileDoorOpen"));
    a.anim->SetBool("Speed", true);
    EXPECT_FLOAT_EQ(a.anim->GetFloat("Speed"), 0.5f) << "a wrong type changes nothing";
    EXPECT_TRUE(a.t.log().Has(LogLevel::Warning, "Animation parameter 'IsSpecialMissileDoorOpen' does not exist on F18"));
    EXPECT_TRUE(a.t.log().Has(LogLevel::Warning,
                              "Animation parameter 'Speed' on F18 is a float; it cannot be set as a bool"));
}

// All conditions of a transition must hold together. At throttle 0.9 and gear 0 the first
// condition for Fast holds but the second fails, so the state stays Cruise. At 0.9 and gear -1
// Fast is taken, because Reverse also needs a throttle below 0.1. No case satisfies both
// transitions, so the result does not depend on their order.
TEST(AnimationController, ConditionsOnFloatsAndIntsChooseTheTransition) {
    using Mode = AnimationController::ConditionMode;
    struct Case {
        float throttle;
        int gear;
        const char* state;
    };
    const Case cases[] = {
        {0.5f, 1, "Cruise"},  {0.9f, 1, "Fast"},    {0.9f, 0, "Cruise"},
        {0.0f, -1, "Reverse"}, {0.9f, -1, "Fast"}, {0.8f, 1, "Cruise"},  // Greater is strict
    };
    for (const Case& c : cases) {
        // A new world for each case, since Fast and Reverse have no transition back to Cruise.
        test::TestWorld t(0.1f);
        auto* anim = t->CreateObject("m")->AddComponent<AnimationController>();
        anim->AddFloat("Throttle");
        anim->AddInt("Gear", 1);
        for (const char* s : {"Cruise", "Fast", "Reverse"}) anim->AddState(s, nullptr);
        anim->AddTransition("Cruise", "Fast").When("Throttle", Mode::Greater, 0.8f).When("Gear", Mode::NotEquals, 0);
        anim->AddTransition("Cruise", "Reverse").When("Gear", Mode::Equals, -1).When("Throttle", Mode::Less, 0.1f);
        anim->SetFloat("Throttle", c.throttle);
        anim->SetInteger("Gear", c.gear);
        t.Frames(2);
        EXPECT_EQ(anim->currentStateName(), c.state) << c.throttle << " " << c.gear;
    }
}

TEST(AnimationController, AnyStateTransitionsAreTakenFromEverywhereAndMayKeepTheirState) {
    test::TestWorld t(0.1f);
    auto* anim = t->CreateObject("m")->AddComponent<AnimationController>();
    anim->AddBool("Open");
    anim->AddState("Closed", nullptr);
    anim->AddState("Open", nullptr);
    auto& toOpen = anim->AddAnyStateTransition("Open").WhenBool("Open", true);
    // The bool stays true after the transition, so its condition holds on every later frame too.
    // If the state could enter itself it would start over each time and its time would stay near
    // 0.1 instead of reaching 0.5 after five frames. A state without a clip counts time as if it
    // were one second long.
    toOpen.canTransitionToSelf = false;
    anim->AddTransition("Open", "Closed").WhenBool("Open", false);
    t.Frames(1);
    anim->SetBool("Open", true);
    t.Frames(5);
    EXPECT_EQ(anim->currentStateName(), "Open");
    EXPECT_NEAR(anim->normalisedTime(), 0.5f, 1e-5f) << "not restarted every frame";
    anim->SetBool("Open", false);
    t.Frames(1);
    EXPECT_EQ(anim->currentStateName(), "Closed");
}

TEST(AnimationController, PlayRestartsAStateFromItsStart) {
    Aircraft a;
    a.t.Frames(1);
    // Needs no trigger and no transition: the state is current before another frame runs, at time
    // 0 because nothing has advanced it yet.
    a.anim->Play("Launch0");
    EXPECT_EQ(a.anim->currentStateName(), "Launch0");
    EXPECT_FLOAT_EQ(a.anim->normalisedTime(), 0.0f);
    a.t.Frames(7);
    EXPECT_NEAR(a.anim->normalisedTime(), 0.7f, 1e-5f);
    EXPECT_NEAR(a.pylon->transform().localPosition().y, -0.7f, 1e-5f);
    EXPECT_EQ(a.launcher->launched, std::vector<int>{0});

    a.anim->Play("Launch0");  // from the start again, at once
    EXPECT_FLOAT_EQ(a.anim->normalisedTime(), 0.0f);
    // The pose is written by the call itself, so the pylon jumps from -0.7 back to 0 without
    // waiting for a frame.
    EXPECT_NEAR(a.pylon->transform().localPosition().y, 0.0f, 1e-6f);
    a.t.Frames(6);
    EXPECT_EQ(a.launcher->launched, (std::vector<int>{0, 0})) << "the replay passes the event again";

    // Layer 0, starting halfway through: the pylon is at -0.5 straight away.
    a.anim->Play("Launch0", 0, 0.5f);
    EXPECT_NEAR(a.pylon->transform().localPosition().y, -0.5f, 1e-5f);
    a.t.log().Clear();
    // An unknown state name logs a warning and leaves the current state playing.
    a.anim->Play("Barrel roll");
    EXPECT_EQ(a.anim->currentStateName(), "Launch0");
    EXPECT_TRUE(a.t.log().Has(LogLevel::Warning, "Animation state 'Barrel roll' cannot be played on F18: there is no such state"));
}

TEST(AnimationController, AKeyframedChildRotationInterpolates) {
    test::TestWorld t(0.25f);
    auto* model = t->CreateObject("F22");
    auto* wing = t->CreateObject("LeftWing", model);
    auto* flap = t->CreateObject("Flap", wing);
    // No length is given, so the clip is as long as its last key, 2 s. Key paths start below the
    // object that carries the controller, hence LeftWing/Flap and not F22/LeftWing/Flap.
    auto clip = std::make_shared<AnimationClip>("FlapDown");
    clip->AddKey("LeftWing/Flap", AnimatedProperty::LocalEulerAngles, 0.0f, {0, 0, 0});
    clip->AddKey("LeftWing/Flap", AnimatedProperty::LocalEulerAngles, 1.0f, {40, 0, 0});
    clip->AddKey("LeftWing/Flap", AnimatedProperty::LocalEulerAngles, 2.0f, {40, 0, 20});
    clip->AddKey("LeftWing", AnimatedProperty::LocalScale, 2.0f, {2, 2, 2});
    auto* anim = model->AddComponent<AnimationController>();
    anim->AddState("FlapDown", clip);
    EXPECT_FLOAT_EQ(clip->length(), 2.0f);

    struct Step {
        int frames;
        Vec3 euler;
    };
    // Each step adds its frames to the ones before. One frame is 0.25 s, a quarter of the way to
    // the 40 degree key, so x is 10. After six frames, at 1.5 s, z is halfway between the keys at
    // 1 s and 2 s, so 10.
    const Step steps[] = {{1, {10, 0, 0}}, {1, {20, 0, 0}}, {2, {40, 0, 0}}, {2, {40, 0, 10}}, {2, {40, 0, 20}},
                          {4, {40, 0, 20}}};  // holds the last key once the clip is over
    float time = 0;
    for (const Step& s : steps) {
        t.Frames(s.frames);
        time += 0.25f * static_cast<float>(s.frames);
        const Vec3 e = flap->transform().localEulerAngles();
        EXPECT_NEAR(e.x, s.euler.x, 1e-3f) << "at " << time;
        EXPECT_NEAR(e.y, s.euler.y, 1e-3f) << "at " << time;
        EXPECT_NEAR(e.z, s.euler.z, 1e-3f) << "at " << time;
    }
    EXPECT_EQ(wing->transform().localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(model->transform().localRotation(), math::Identity) << "only the animated paths move";
}

TEST(AnimationController, LayersPlaySideBySide) {
    Aircraft a;
    auto* door = a.t->CreateObject("BayDoor", a.model);
    auto open = std::make_shared<AnimationClip>("OpenDoor", 0.5f);
    open->AddKey("BayDoor", AnimatedProperty::LocalEulerAngles, 0.0f, {0, 0, 0});
    open->AddKey("BayDoor", AnimatedProperty::LocalEulerAngles, 0.5f, {0, 0, 90});
    open->AddEvent(0.5f, "Door_AnimEvent", AnimationEventArgs::String("open"));
    // The returned index must be passed on to the states and transitions meant for this layer;
    // left out, they go to layer 0. Parameters take no layer and are shared by all of them.
    const int doors = a.anim->AddLayer("Doors");
    a.anim->AddTrigger("OpenSpecialMissileDoor");
    a.anim->AddState("Closed", nullptr, doors);
    a.anim->AddState("Opening", open, doors);
    a.anim->AddTransition("Closed", "Opening", doors).WhenTrigger("OpenSpecialMissileDoor");
    a.t.Frames(1);
    a.anim->SetTrigger("OpenSpecialMissileDoor");
    a.anim->SetTrigger("LaunchGeneralMissile0");
    // Both triggers are taken in the first of these frames. The door clip ends after five and
    // holds its 90 degrees, calling the event that sits exactly on its end once, while the launch
    // is 0.6 s in and past its own event.
    a.t.Frames(6);
    EXPECT_EQ(a.anim->currentStateName(0), "Launch0");
    EXPECT_EQ(a.anim->currentStateName(doors), "Opening");
    EXPECT_NEAR(door->transform().localEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(a.launcher->launched, std::vector<int>{0});
    EXPECT_EQ(a.launcher->doors, std::vector<std::string>{"open"});
}

TEST(AnimationController, APausedGameHoldsItsAnimations) {
    Aircraft a;
    a.t.Frames(1);
    a.anim->Play("Launch0");
    a.t.Frames(2);
    a.t->SetTimeScale(0);
    // At normal speed these ten frames would carry the launch past its event at 0.5 and to its
    // end. With the time scale at 0 it stays at the 0.2 reached before the pause.
    a.t.Frames(10);
    EXPECT_NEAR(a.anim->normalisedTime(), 0.2f, 1e-5f);
    EXPECT_TRUE(a.launcher->launched.empty());
}

// The copy must have its own trigger state, its own pylon and its own handlers. Had it kept the
// original's, the launch would move the original's pylon or be recorded in the original's
// launcher.
TEST(AnimationController, ACopyAnimatesItselfAndCallsItsOwnComponents) {
    Aircraft a;
    SceneObject* original = a.model;
    a.t.Frames(1);
    SceneObject* copy = a.t->Instantiate(*original);
    auto* copyAnim = copy->GetComponent<AnimationController>();
    auto* copyLauncher = copy->GetComponent<Launcher>();
    ASSERT_NE(copyAnim, nullptr);
    copyAnim->SetTrigger("LaunchGeneralMissile0");
    a.t.Frames(6);
    EXPECT_EQ(copyAnim->currentStateName(), "Launch0");
    EXPECT_EQ(a.anim->currentStateName(), "Idle");
    EXPECT_EQ(copyLauncher->launched, std::vector<int>{0});
    EXPECT_TRUE(a.launcher->launched.empty());
    EXPECT_NEAR(copy->transform().Find("Pylon")->localPosition().y, -0.6f, 1e-5f);
    EXPECT_FLOAT_EQ(a.pylon->transform().localPosition().y, 0.0f);
}

TEST(AnimationController, AnEventMayDestroyItsOwnObject) {
    test::TestWorld t(0.1f);
    auto* obj = t->CreateObject("Flare");
    struct SelfDestruct : Component {
        int calls = 0;
        void OnCreated() override {
            RegisterAnimationEvent(*this, "Burnout", [this](const AnimationEventArgs&) {
                // Counted before the object is destroyed, because this component goes with it and
                // the captured this is no longer valid afterwards.
                ++calls;
                world().DestroyImmediate(&object());
            });
        }
    };
    obj->AddComponent<SelfDestruct>();
    auto clip = std::make_shared<AnimationClip>("Burn", 1.0f);
    // Both events fall in the same step, so the controller is still working through them when the
    // first one destroys the object it belongs to. It has to stop there without touching the
    // clip's next event or its own members.
    clip->AddEvent(0.1f, "Burnout");
    clip->AddEvent(0.1f, "Burnout");  // would run after the object is gone
    obj->AddComponent<AnimationController>()->AddState("Burn", clip);
    const std::size_t before = t->objectCount();
    t.Frames(3);
    EXPECT_EQ(t->objectCount(), before - 1);
    EXPECT_EQ(t.log().CountAtLeast(LogLevel::Warning), 0);
}

TEST(AnimationController, MistakesInTheStateMachineAreReportedWhenItFirstPlays) {
    test::TestWorld t(0.1f);
    auto* anim = t->CreateObject("m")->AddComponent<AnimationController>();
    anim->AddState("Idle", nullptr);
    anim->AddTransition("Idle", "Loop").WhenTrigger("Go");
    anim->AddState("Orphan", nullptr);
    // Nothing leads to Orphan, yet its transition is reported as well: the check covers the whole
    // state machine, not just the states that get played.
    anim->AddTransition("Orphan", "Idle");
    auto clip = std::make_shared<AnimationClip>("Ghost");
    clip->AddKey("Missing/Part", AnimatedProperty::LocalPosition, 0.0f, {1, 2, 3});
    anim->AddState("Ghost", clip);
    t.Frames(2);
    const auto& log = t.log();
    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        "Animation controller on m: transition from 'Idle' goes to 'Loop', which does not exist"));
    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        "Animation controller on m: transition from 'Idle' to 'Loop' tests 'Go', which is not a parameter"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Animation controller on m: transition from 'Orphan' to 'Idle' has neither a "
                                           "condition nor an exit time; it is taken at once every time"));
    // A path that leads to no object is reported when its clip's state is played, and the state
    // still becomes current and keeps running.
    anim->Play("Ghost");
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Animation clip 'Ghost' on m animates 'Missing/Part', which is not there"));
    t.Frames(2);  // and runs on
    EXPECT_EQ(anim->currentStateName(), "Ghost");
}

}  // namespace
}  // namespace sf
