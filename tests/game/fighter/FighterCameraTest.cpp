/*
 * Checks the view switching, following and offset of FighterCameraSystem, and the pooling and
 * fading of CameraShakerManager, inside a simulated world. MakeRig and MakeShaker build their
 * objects with the component's owner switched off, fill in the public fields and only then switch
 * it on, so the component comes alive with its references set. A test then presses a view, gives
 * an input or moves the aircraft, advances the world by frames or seconds, and compares indices,
 * raised events or transforms. Each test, or each pass of its loop, has its own TestWorld and so
 * starts from newly built objects.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/fighter/CameraShakerManager.h"
#include "game/fighter/FighterCameraSystem.h"
#include "support/AllocationCounter.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using sf::Vec3;

struct Rig {
    sf::SceneObject* aircraft;
    sf::SceneObject* rig;
    sf::SceneObject* parent;
    FighterCameraSystem* camera;
};

// The camera rig is a separate root, not a child of the aircraft, so it moves only if the camera
// component moves it. `additional` asks for the third view, while `withAdditionalPoint` decides
// whether that view has a transform to sit on; the SetBrake test varies the second with the first
// left false.
Rig MakeRig(sf::World& w, bool additional, bool withAdditionalPoint = true) {
    Rig r;
    r.aircraft = w.CreateObject("aircraft");
    auto* body = w.CreateObject("body", r.aircraft);
    auto* cockpit = w.CreateObject("cockpit", r.aircraft);
    cockpit->transform().SetLocalPosition({0, 1, 3});
    auto* extra = w.CreateObject("extra", r.aircraft);
    extra->transform().SetLocalPosition({0, 3, -4});
    r.rig = w.CreateObject("rig");
    r.parent = w.CreateObject("cameraParent", r.rig);
    // This is the chase view's resting offset; the throttle and brake test measures from its z of
    // -20.
    r.parent->transform().SetLocalPosition({0, 4, -20});
    r.aircraft->SetActive(false);
    r.camera = r.aircraft->AddComponent<FighterCameraSystem>();
    r.camera->cameraRig = &r.rig->transform();
    r.camera->camera_Parent = &r.parent->transform();
    r.camera->bodyPoint = &body->transform();
    r.camera->cockpitPoint = &cockpit->transform();
    if (withAdditionalPoint) r.camera->additionalPoint = &extra->transform();
    r.camera->additional = additional;
    r.aircraft->SetActive(true);
    return r;
}

TEST(FighterCamera, ViewsCycleThroughThreeWithAnAdditionalPointAndTwoWithout) {
    for (bool additional : {true, false}) {
        sf::test::TestWorld t(0.02f);
        Rig r = MakeRig(t.world(), additional);
        std::vector<bool> cockpit;
        // Subscribing before the first frame catches the value raised at start-up, which is why
        // the expected lists hold one entry more than there are presses. A press raises the event
        // even when the value stays false.
        r.camera->IsInCockpitViewEvent.Subscribe([&](bool v) { cockpit.push_back(v); });
        t.Frames(1);
        const int views = additional ? 3 : 2;
        for (int i = 1; i <= views; ++i) {
            r.camera->ChangeViewInterface();
            t.Frames(1);
            // With three views the index runs 1, 2, 0; with two it runs 1, 0.
            EXPECT_EQ(r.camera->currentPointIndex(), i % views);
        }
        // chase, then (additional: extra view, cockpit) or (cockpit), then chase again
        std::vector<bool> expected = additional ? std::vector<bool>{false, false, true, false}
                                                : std::vector<bool>{false, true, false};
        EXPECT_EQ(cockpit, expected) << "additional=" << additional;
    }
}

TEST(FighterCamera, BrakeWinsOverThrottleForTheCameraOffset) {
    sf::test::TestWorld t(0.02f);
    Rig r = MakeRig(t.world(), false);
    t.Frames(1);
    r.camera->CameraMoveUpdateInterface(1, 0);
    // The offset eases towards its target, so two seconds (100 frames of 0.02) are given for it to
    // settle within the tolerance.
    t.Seconds(2);
    EXPECT_NEAR(r.camera->currentLocalOffset().z, -20 - 6.5f, 0.05f) << "throttle pulls the camera back";
    // Both inputs are full here. Brake alone gives -20 + 3.5 = -16.5, whereas adding the two
    // offsets would give -23.
    r.camera->CameraMoveUpdateInterface(1, 1);
    t.Seconds(2);
    EXPECT_NEAR(r.camera->currentLocalOffset().z, -20 + 3.5f, 0.05f) << "brake moves it in";
    EXPECT_NEAR(r.parent->transform().localPosition().z, -20 + 3.5f, 0.05f);
}

TEST(FighterCamera, ChaseRigFollowsTheBodyPointAndRigidViewsSitOnTheirPoint) {
    sf::test::TestWorld t(0.02f);
    Rig r = MakeRig(t.world(), false);
    r.aircraft->transform().SetPosition({100, 50, 0});
    // A yaw of 90 turns the aircraft's forward from +z to +x, so the rig's forward is compared
    // with Right below.
    r.aircraft->transform().SetRotation(sf::math::Euler(0, 90, 0));
    t.Seconds(1);
    EXPECT_NEAR(sf::math::Distance(r.rig->transform().position(), {100, 50, 0}), 0, 1e-3f);
    EXPECT_LT(sf::math::Angle(r.rig->transform().forward(), sf::math::Right), 1.0f);
    r.camera->ChangeViewInterface();
    t.Frames(2);
    // The cockpit point's local (0, 1, 3) becomes (3, 1, 0) after the yaw, and added to (100, 50,
    // 0) gives (103, 51, 0).
    EXPECT_NEAR(sf::math::Distance(r.rig->transform().position(), {103, 51, 0}), 0, 1e-3f);
    // The chase offset must be cleared in a rigid view, or the camera would hang behind the point
    // instead of sitting on it.
    EXPECT_EQ(r.parent->transform().localPosition(), Vec3(0));
}

TEST(FighterCamera, SetBrakeGivesTheThirdViewOnlyToAircraftThatHaveItsPoint) {
    for (bool hasPoint : {true, false}) {
        sf::test::TestWorld t(1.0f / 60.0f);
        Rig r = MakeRig(t.world(), false, hasPoint);
        std::vector<bool> cockpit;
        r.camera->IsInCockpitViewEvent.Subscribe([&](bool v) { cockpit.push_back(v); });
        t.Frames(2);
        // Leaving the chase view first makes the return to index 0 visible.
        r.camera->ChangeViewInterface();
        r.camera->SetBrake();
        EXPECT_EQ(r.camera->currentPointIndex(), 0) << "back to the chase view";
        EXPECT_EQ(r.camera->hasAdditionalView(), hasPoint);

        // One view press, then the aircraft flies on: the camera goes with it.
        r.camera->ChangeViewInterface();
        // Emptied after the press, so the entry required below has to be raised while the
        // following frames run.
        cockpit.clear();
        for (int frame = 0; frame < 30; ++frame) {
            // The aircraft moves before the frame runs and the rig is compared straight after it,
            // so a rig trailing by one frame would be 10 units off and fail.
            r.aircraft->transform().SetPosition({0, 0, 10.0f * frame});
            t.Frames(1);
            const Vec3 expected = hasPoint ? Vec3(0, 3, 10.0f * frame - 4) : Vec3(0, 1, 10.0f * frame + 3);
            ASSERT_LT(sf::math::Distance(r.rig->transform().position(), expected), 1e-3f)
                << (hasPoint ? "at the additional point" : "at the cockpit") << ", frame " << frame;
        }
        ASSERT_FALSE(cockpit.empty());
        EXPECT_EQ(cockpit.back(), !hasPoint) << "the cockpit view is the second one without the extra point";
        r.camera->ChangeViewInterface();
        r.camera->ChangeViewInterface();
        // Starting from index 1, two presses go 2, 0 with three views and 0, 1 with two.
        EXPECT_EQ(r.camera->currentPointIndex(), hasPoint ? 0 : 1) << "three views with the point, two without";
    }
}

struct ShakeScene {
    sf::SceneObject* shaken;
    CameraShakerManager* shaker;
};

// Places the shaken transform at (1, 2, 3) before the manager is switched on, so that is the pose
// it records. The rest offset is scaled per transform: 0.5 * 2 adds 1 to y, giving the (1, 3, 3)
// the tests expect at rest.
ShakeScene MakeShaker(sf::World& w) {
    ShakeScene s;
    s.shaken = w.CreateObject("camera");
    s.shaken->transform().SetLocalPosition({1, 2, 3});
    auto* holder = w.CreateObject("shaker");
    holder->SetActive(false);
    s.shaker = holder->AddComponent<CameraShakerManager>();
    BeShakeTransformData data;
    data.transform = &s.shaken->transform();
    data.restPosOffsetScale = 2;
    s.shaker->beShakeTransformDataArray.push_back(data);
    s.shaker->RestPositionOffset = {0, 0.5f, 0};
    holder->SetActive(true);
    return s;
}

TEST(CameraShake, WithNoShakesTheTransformSitsAtItsRecordedPosePlusRestOffsets) {
    sf::test::TestWorld t;
    ShakeScene s = MakeShaker(t.world());
    EXPECT_EQ(CameraShakerManager::GetInstance(), s.shaker);
    t.Frames(3);
    EXPECT_EQ(s.shaken->transform().localPosition(), Vec3(1, 3, 3));
}

TEST(CameraShake, AFinishedOneOffReturnsToTheBufferAndIsReused) {
    sf::test::TestWorld t;
    ShakeScene s = MakeShaker(t.world());
    // Three shakes are ready before the first request, and each ShakeOnce takes one out.
    EXPECT_EQ(s.shaker->bufferedShakes(), 3u);
    auto first = s.shaker->ShakeOnce(5, 2, 0, 0.5f);
    EXPECT_EQ(s.shaker->bufferedShakes(), 2u);
    t.Frames(2);
    EXPECT_NE(s.shaken->transform().localPosition(), Vec3(1, 3, 3)) << "a running shake moves the camera";
    // One second outlasts the half-second fade-out, so the shake has ended and gone back to the
    // buffer.
    t.Seconds(1);
    EXPECT_TRUE(s.shaker->runningShakes().empty());
    EXPECT_EQ(s.shaker->bufferedShakes(), 3u);
    EXPECT_EQ(s.shaken->transform().localPosition(), Vec3(1, 3, 3));
    // buffer is first in, first out: the two untouched ones come before the returned one
    s.shaker->ShakeOnce(1, 1, 0, 1);
    s.shaker->ShakeOnce(1, 1, 0, 1);
    auto third = s.shaker->ShakeOnce(1, 1, 0, 1);
    EXPECT_EQ(third, first);
    // The reused instance first ran with magnitude 5; reading 1 shows that its settings are
    // replaced when it is handed out again.
    EXPECT_FLOAT_EQ(third->Magnitude, 1.0f);
}

TEST(CameraShake, AGunBurstBiggerThanTheBufferComesBackInOrderAndIsHandedOutAgainWithoutTheHeap) {
    sf::test::TestWorld t;
    ShakeScene s = MakeShaker(t.world());
    // One shake a round, more of them running than the buffer was ever made to hold.
    constexpr int kRounds = 40;
    std::vector<CameraShakerManager::ShakePtr> first;
    for (int i = 0; i < kRounds; ++i) first.push_back(s.shaker->ShakeOnce(1, 1, 0, 0.1f));
    t.Seconds(0.5f);
    ASSERT_TRUE(s.shaker->runningShakes().empty());
    // Three shakes were there at the start, so 37 more were made, and all 40 are kept after the
    // burst.
    ASSERT_EQ(s.shaker->bufferedShakes(), static_cast<std::size_t>(kRounds));
    // The running list is walked from its end, so the last to start is the first back.
    std::vector<CameraShakerManager::ShakePtr> again(kRounds);
    // `again` already has its full size, so growth of the vector cannot add to the count taken
    // around the loop.
    const long before = sf::test::AllocationCount();
    for (int i = 0; i < kRounds; ++i) again[static_cast<std::size_t>(i)] = s.shaker->ShakeOnce(1, 1, 0, 0.1f);
    const long taken = sf::test::AllocationCount() - before;
    // Round 0 must get first[39] and round 39 must get first[0].
    for (int i = 0; i < kRounds; ++i)
        EXPECT_EQ(again[static_cast<std::size_t>(i)], first[static_cast<std::size_t>(kRounds - 1 - i)]) << "round " << i;
    EXPECT_EQ(s.shaker->bufferedShakes(), 0u);
    // The count means something only when allocation counting is active; the order checks above
    // hold either way.
    if (sf::test::AllocationCounting()) {
        EXPECT_EQ(taken, 0);
    }
}

// The one-off fades in for 0.2 s and out for 0.2 s, so it is inactive by 1.1 s. The sustained
// shake finishes its 0.5 s fade-in and then holds until StartFadeOut, after which 0.5 s is enough
// for its 0.2 s fade.
TEST(CameraShake, SustainedShakeHoldsUntilFadedOutAndOneOffWithFadeInFadesOutAfterwards) {
    sf::test::TestWorld t;
    ShakeScene s = MakeShaker(t.world());
    auto sustained = s.shaker->StartShake(1, 3, 0.5f);
    auto oneOff = s.shaker->ShakeOnce(1, 3, 0.2f, 0.2f);
    t.Seconds(0.1f);
    EXPECT_EQ(sustained->CurrentState(), CameraShakeInstance::CameraShakeState::FadingIn);
    t.Seconds(1.0f);
    EXPECT_EQ(sustained->CurrentState(), CameraShakeInstance::CameraShakeState::Sustained);
    EXPECT_EQ(oneOff->CurrentState(), CameraShakeInstance::CameraShakeState::Inactive);
    sustained->StartFadeOut(0.2f);
    t.Seconds(0.5f);
    EXPECT_EQ(s.shaker->runningShakes().size(), 0u);
}

}  // namespace
}  // namespace game
