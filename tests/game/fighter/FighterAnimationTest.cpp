/*
 * Drives the F18, F22 and F35 animation systems in small test worlds and checks what a player
 * would see or a weapon system would read. Control surfaces and nozzles get one set of stick
 * inputs, run for simulated time and are read back as signed angles from real child transforms.
 * Missile and door operations go through an animation controller built by hand, whose clip events
 * call back into the aircraft's system, which then raises its own events. Each case builds its own
 * world, so no angle, trigger or flag carries over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "game/fighter/F18AnimationSystem.h"
#include "game/fighter/F22AnimationSystem.h"
#include "game/fighter/F35AnimationSystem.h"
#include "support/AllocationCounter.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// In the order WingAnimationInterface takes them. A negative engine value is the air brake, as the
// rows with -1 show.
struct Inputs {
    float engine, yaw, pitch, roll;
};

// One row of the angle table. The variant picks the system type, and the part must be a key in
// that variant's Parts map.
struct Case {
    const char* variant;
    Inputs in;
    const char* part;
    float expected;  // settled angle in degrees, as seen on the part's axis
};

// Every part of a variant by name, with a transform of its own under the model.
template <class T>
std::map<std::string, AnimatedPart*> Parts(T& a);

// The pointers lead into the component itself, so the map is good only while its world lives. A
// part has to be listed here before a table row can name it.
template <>
std::map<std::string, AnimatedPart*> Parts(F18AnimationSystem& a) {
    return {{"leftSlat", &a.leftSlat}, {"rightSlat", &a.rightSlat}, {"leftAileron", &a.leftAileron},
            {"rightAileron", &a.rightAileron}, {"leftFlap", &a.leftFlap}, {"rightFlap", &a.rightFlap},
            {"leftElevator", &a.leftElevator}, {"rightElevator", &a.rightElevator}, {"leftRudder", &a.leftRudder},
            {"rightRudder", &a.rightRudder}};
}
template <>
std::map<std::string, AnimatedPart*> Parts(F22AnimationSystem& a) {
    return {{"leftSlat", &a.leftSlat}, {"leftFlap", &a.leftFlap}, {"rightRudder", &a.rightRudder},
            {"leftRudder", &a.leftRudder}, {"leftElevator", &a.leftElevator},
            {"leftEngineUpExhaust", &a.leftEngineUpExhaust}, {"leftEngineDownExhaust", &a.leftEngineDownExhaust},
            {"rightEngineUpExhaust", &a.rightEngineUpExhaust}, {"leftTailFlameRoot", &a.leftTailFlameRoot}};
}
template <>
std::map<std::string, AnimatedPart*> Parts(F35AnimationSystem& a) {
    return {{"leftSlat", &a.leftSlat}, {"leftFlap", &a.leftFlap}, {"rightFlap", &a.rightFlap},
            {"leftRudder", &a.leftRudder}, {"rightRudder", &a.rightRudder}, {"rightElevator", &a.rightElevator}};
}

// Builds a fresh world with one aircraft and gives a transform only to the part under test, then
// returns the angle that part comes to rest at, signed, on the chosen axis.
template <class T>
float Settle(const Case& c, bool invert, RotateAxis axis) {
    sf::test::TestWorld t(0.02f);
    auto* model = t->CreateObject("model");
    // Inactive while the part is wired up, so the system first runs with its transform, axis and
    // invert flag already set.
    model->SetActive(false);
    auto* anim = model->AddComponent<T>();
    auto parts = Parts(*anim);
    // at() throws for a name missing from the map, so a misspelled part fails the test instead of
    // reading as an angle of 0.
    AnimatedPart* part = parts.at(c.part);
    auto* partObj = t->CreateObject(c.part, model);
    part->transform = &partObj->transform();
    part->invert = invert;
    part->axis = axis;
    model->SetActive(true);
    // Called once only: the inputs have to hold by themselves over the 150 steps of 0.02 s that
    // follow.
    anim->WingAnimationInterface(c.in.engine, c.in.yaw, c.in.pitch, c.in.roll);
    t.Seconds(3);
    const sf::Vec3 e = partObj->transform().localEulerAngles();
    const float raw = axis == RotateAxis::X ? e.x : axis == RotateAxis::Y ? e.y : e.z;
    // Euler angles may come back as 0 to 360, so a part at -15 can read 345; the difference from 0
    // folds that back to -15.
    return sf::math::DeltaAngle(0, raw);
}

// Any variant other than F18 or F22 runs as an F35, so a new variant needs its own line here.
float SettledAngle(const Case& c, bool invert, RotateAxis axis) {
    std::string v = c.variant;
    if (v == "F18") return Settle<F18AnimationSystem>(c, invert, axis);
    if (v == "F22") return Settle<F22AnimationSystem>(c, invert, axis);
    return Settle<F35AnimationSystem>(c, invert, axis);
}

TEST(FighterAnimation, PartsSettleAtTheirTargetAnglesAndInvertTurnsThemTheOtherWay) {
    // Where two inputs move one part their shares add up: on the F35 the brake alone puts the left
    // flap at 20 and full roll alone at -20, so both together leave it at 0. The F18 elevators do
    // the same with pitch and roll at one half each: 0 on the left, 15 on the right.
    const Case cases[] = {
        {"F18", {0, 0, 0, 0}, "leftRudder", 0},
        {"F18", {-1, 0, 0, 0}, "leftRudder", 15},      // air brake: rudders splay apart
        {"F18", {-1, 0, 0, 0}, "rightRudder", -15},
        {"F18", {-1, 0, 0, 0}, "leftFlap", 20},
        {"F18", {-1, 0, 0, 0}, "rightFlap", 20},
        {"F18", {1, 0, 0, 0}, "leftFlap", 0},
        {"F18", {0.5f, 1, 0, 0}, "leftRudder", -15},   // yaw right
        {"F18", {0, 0, -1, 0}, "leftSlat", -30},      // slats droop pitching down
        {"F18", {0, 0, 0.5f, 0}, "leftSlat", 0},
        {"F18", {0, 0, 0, 1}, "leftAileron", -15},
        {"F18", {0, 0, 0, 1}, "rightAileron", 15},
        {"F18", {0, 0, 0.5f, 0.5f}, "leftElevator", 0},
        {"F18", {0, 0, 0.5f, 0.5f}, "rightElevator", 15},
        {"F22", {1, 0, 0, 0}, "leftEngineUpExhaust", 7.5f},
        {"F22", {1, 0, 0, 0}, "leftEngineDownExhaust", -7.5f},
        {"F22", {-1, 0, 0.5f, 0}, "rightEngineUpExhaust", -7.5f},
        {"F22", {0, 0, 1, 0}, "leftTailFlameRoot", 7.5f},
        {"F22", {-1, 0, 0, 0}, "leftFlap", 20},
        {"F35", {0, 0, 0, 1}, "leftFlap", -20},        // flaperons roll
        {"F35", {0, 0, 0, 1}, "rightFlap", 20},
        {"F35", {-1, 0, 0, 0}, "leftFlap", 20},
        {"F35", {-1, 0, 0, 1}, "leftFlap", 0},
        {"F35", {-1, 0, 0, 0}, "leftRudder", 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variant) + " " + c.part);
        // The two runs differ in axis as well as in invert, so each row also shows that the angle
        // lands on the axis the part was given.
        EXPECT_NEAR(SettledAngle(c, false, RotateAxis::X), c.expected, 0.05f);
        EXPECT_NEAR(SettledAngle(c, true, RotateAxis::Y), -c.expected, 0.05f);
    }
}

TEST(FighterAnimation, NozzleRingsFollowThrustAtTheirOwnRate) {
    sf::test::TestWorld t(0.02f);
    auto* model = t->CreateObject("model");
    auto* f18 = model->AddComponent<F18AnimationSystem>();
    auto* a = t->CreateObject("nozzleA", model);
    auto* b = t->CreateObject("nozzleB", model);
    // Two transforms share one array and its single currentAngle, so both rings must end at the
    // same angle.
    f18->leftExhaustArray.transforms = {&a->transform(), &b->transform()};
    f18->leftExhaustArray.axis = RotateAxis::Z;
    f18->WingAnimationInterface(1, 0, 0, 0);
    // Exactly one step of 0.02 s: 5 * 0.02 = 0.1 of the way to 15 degrees, which is 1.5.
    t.Frames(1);
    // one frame at rate 5: a tenth of the way (wings would be a fifth)
    EXPECT_NEAR(f18->leftExhaustArray.currentAngle, 15 * 0.1f, 1e-3f);
    t.Seconds(3);
    EXPECT_NEAR(sf::math::DeltaAngle(0, b->transform().localEulerAngles().z), 15.0f, 0.05f);
    EXPECT_NEAR(sf::math::DeltaAngle(0, a->transform().localEulerAngles().z), 15.0f, 0.05f);
}

}  // namespace
}  // namespace game

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationController.h"

namespace game {
namespace {

// An F18 model whose controller plays a launch on "LaunchGeneralMissile1": the clip marks the
// mount busy, fires the missile half way and frees the mount at its end; a door opens and
// reports its state through its own event.
struct LaunchingF18 {
    // Declared first because the model's initialiser uses it; members are initialised in the order
    // they are declared.
    sf::test::TestWorld t{0.05f};
    sf::SceneObject* model = t->CreateObject("F18");
    sf::AnimationController* anim = nullptr;
    F18AnimationSystem* f18 = nullptr;
    std::vector<int> launched, switched;

    LaunchingF18() {
        // The controller gets all its parameters, states and transitions before the model goes
        // active, so both components start with the graph complete.
        model->SetActive(false);
        anim = model->AddComponent<sf::AnimationController>();
        f18 = model->AddComponent<F18AnimationSystem>();
        using sf::AnimationEventArgs;
        auto launch = std::make_shared<sf::AnimationClip>("Launch1", 1.0f);
        // Events are bound by name to the F18 system's methods, so renaming a method means
        // changing its string here. The integer is the mount number, 1 throughout.
        launch->AddEvent(0.0f, "SetLaunchGeneralMissile_State_True_AnimEvent", AnimationEventArgs::Int(1));
        launch->AddEvent(0.5f, "LaunchGeneralMissile_AnimEvent", AnimationEventArgs::Int(1));
        launch->AddEvent(0.95f, "SetLaunchGeneralMissile_State_False_AnimEvent", AnimationEventArgs::Int(1));
        auto door = std::make_shared<sf::AnimationClip>("DoorOpen", 0.5f);
        door->AddEvent(0.4f, "SetSpecialMissileDoor_State_AnimEvent", AnimationEventArgs::Int(1));
        door->AddEvent(0.45f, "SwitchMissileType_AnimEvent", AnimationEventArgs::Int(1));
        // The system puts these names together from a fixed part and the mount number, so they
        // must match to the letter. Only mount 1 has a trigger and a flag here.
        anim->AddTrigger("LaunchGeneralMissile1");
        anim->AddBool("IsLaunchGeneralMissile1");
        anim->AddTrigger("OpenSpecialMissileDoor");
        anim->AddTrigger("CloseSpecialMissileDoor");
        anim->AddBool("IsSpecialMissileDoorOpen");
        anim->AddState("Idle", nullptr);
        anim->AddState("Launch1", launch);
        anim->AddState("DoorOpen", door);
        anim->AddTransition("Idle", "Launch1").WhenTrigger("LaunchGeneralMissile1");
        // The launch goes back to Idle once its clip has played through. DoorOpen has no
        // transition out, so the controller stays there after the door opens.
        anim->AddTransition("Launch1", "Idle").WithExitTime(1.0f);
        anim->AddTransition("Idle", "DoorOpen").WhenTrigger("OpenSpecialMissileDoor");
        model->SetActive(true);
        // The handlers capture this, so a LaunchingF18 has to stay where it was built and must not
        // be copied or moved.
        f18->LaunchGeneralMissileEvent.Subscribe([this](int i) { launched.push_back(i); });
        f18->SwitchMissileTypeEvent.Subscribe([this](int i) { switched.push_back(i); });
    }
};

// Looks at the one second clip at about 0.3, 0.7 and 1.2 s. Those times fall between the events at
// 0, 0.5 and 0.95 with at least 0.2 s to spare, four steps of 0.05 s, so a frame of delay does not
// change the outcome.
TEST(FighterAnimation, ALaunchAnimationMarksItsMountBusyAndFiresThroughItsEvent) {
    LaunchingF18 a;
    a.t.Frames(1);
    EXPECT_FALSE(a.f18->GetLaunchGeneralMissile_State(1));
    a.f18->LaunchGeneralMissile_Animation(1);
    a.t.Seconds(0.3f);
    EXPECT_TRUE(a.f18->GetLaunchGeneralMissile_State(1)) << "the mount is busy while its launch plays";
    EXPECT_TRUE(a.launched.empty());
    a.t.Seconds(0.4f);
    EXPECT_EQ(a.launched, std::vector<int>{1});
    a.t.Seconds(0.5f);
    EXPECT_FALSE(a.f18->GetLaunchGeneralMissile_State(1));
    EXPECT_EQ(a.launched, std::vector<int>{1}) << "one launch per animation";
}

TEST(FighterAnimation, NamingAMountsLaunchTriggerAndFlagTakesNothingFromTheHeap) {
    if (!sf::test::AllocationCounting()) GTEST_SKIP() << "the sanitizers keep their own allocator";
    LaunchingF18 a;
    a.t.Frames(1);
    sf::AnimationController* anim = a.f18->animationController();
    ASSERT_NE(anim, nullptr);
    // Names longer than a short string's own room, built on every launch.
    const long before = sf::test::AllocationCount();
    // No frame runs from here to the second count, so the trigger is still set when it is read,
    // and the clip's events are called by hand. Results go into plain bools and are checked
    // afterwards, because a failing expectation would build its message on the heap inside the
    // measured span.
    a.f18->LaunchGeneralMissile_Animation(1);
    const bool triggered = anim->IsTriggerSet("LaunchGeneralMissile1");
    a.f18->SetLaunchGeneralMissile_State_True_AnimEvent(1);
    const bool busy = a.f18->GetLaunchGeneralMissile_State(1);
    a.f18->SetLaunchGeneralMissile_State_False_AnimEvent(1);
    const bool free = !a.f18->GetLaunchGeneralMissile_State(1);
    EXPECT_EQ(sf::test::AllocationCount() - before, 0);
    EXPECT_TRUE(triggered);
    EXPECT_TRUE(busy);
    EXPECT_TRUE(free);
}

TEST(FighterAnimation, TheBayDoorReportsItsStateAndTheTypeSwitchComesBackAsAnEvent) {
    LaunchingF18 a;
    a.t.Frames(1);
    EXPECT_FALSE(a.f18->GetSpecialMissileDoor_State());
    a.f18->OpenSpecialMissileDoor();
    // Longer than the half second door clip, so both of its events have gone out by now.
    a.t.Seconds(0.6f);
    EXPECT_TRUE(a.f18->GetSpecialMissileDoor_State());
    EXPECT_EQ(a.switched, std::vector<int>{1});
}

// The object gets the animation system alone. Launching and opening must then be harmless calls,
// and both states must read false rather than reach through the null controller.
TEST(FighterAnimation, WithoutAControllerTheOperationsDoNothingAndReadFalse) {
    sf::test::TestWorld t;
    auto* f35 = t->CreateObject("F35")->AddComponent<F35AnimationSystem>();
    f35->LaunchGeneralMissile_Animation(0);
    f35->OpenSpecialMissileDoor();
    EXPECT_FALSE(f35->GetLaunchGeneralMissile_State(0));
    EXPECT_FALSE(f35->GetSpecialMissileDoor_State());
    EXPECT_EQ(f35->animationController(), nullptr);
}

}  // namespace
}  // namespace game
