// Missiles on the range through the stored aircraft's animations, played through the real
// input path: a pylon pushes the missile off before it leaves, the F22's and F35's bay doors
// open before special missiles are selected and a salvo needs them open, and the aircraft
// without such animations still launch and switch at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "content/art/AircraftModels.h"
#include "content/art/LaunchAnimations.h"
#include "content/art/ModelTree.h"
#include "content/range/DroneField.h"
#include "content/range/RangeRespawn.h"
#include "content/range/RangeScene.h"
#include "content/range/TargetDrone.h"
#include "engine/anim/AnimationController.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "game/fighter/FighterAnimationSystem.h"
#include "game/fighter/FighterCenterControlSystem.h"
#include "game/progress/StorageManager.h"
#include "game/weapons/FighterMissileSystem.h"
#include "game/weapons/Missile.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace content::range {
namespace {

using sf::Vec3;

// Used both as the world's step and to turn frame counts into seconds in Until, so measured times
// stay in line with simulated ones.
constexpr float kFrame = 1.0f / 60;

// Gives null for an empty slot as well as for an object without a missile. The tests use it to see
// whether a slot is loaded and to keep hold of a missile before it is launched.
game::Missile* Mounted(const game::MissileInfo& slot) {
    sf::SceneObject* o = slot.MissileGameObject.get();
    return o ? o->GetComponent<game::Missile>() : nullptr;
}

// The range with the given aircraft stored before it loads, and nothing to lock onto (so
// every missile leaves unguided and nothing hits).
struct AnimatedRange {
    sf::test::ScopedPreferenceStore prefs;
    sf::test::TestWorld t{kFrame};
    // A reference into the world, so it has to be declared after it.
    sf::InputSystem& input = t->System<sf::InputSystem>();
    AircraftType type;
    sf::SceneObject* aircraft = nullptr;
    sf::SceneObject* model = nullptr;
    game::FighterMissileSystem* missiles = nullptr;
    game::FighterAnimationSystem* animation = nullptr;

    // The number indexes the table of player aircraft without a range check, so it must be a valid
    // entry. The tests use 0 to 4.
    explicit AnimatedRange(int modelNumber) : type(kPlayerAircraft[modelNumber]) {
        game::StorageManager::selectmodelNumber(modelNumber);
        RegisterScenes(t.world());
        input.screen().width = 1280;
        input.screen().height = 720;
        EXPECT_TRUE(t->LoadSceneNow(kSceneName));
        auto* hub = t->FindObjectOfType<game::FighterCenterControlSystem>();
        // Without a hub the pointers stay null, which is why each test asserts on them before
        // using them.
        if (!hub) return;
        aircraft = &hub->object();
        missiles = aircraft->GetComponent<game::FighterMissileSystem>();
        // The model is found as the part named after the aircraft type. If there is none, model
        // stays null while the other members are still filled in.
        if (sf::Transform* m = FindPart(*aircraft, AircraftName(type))) model = &m->object();
        animation = t->FindObjectOfType<game::FighterAnimationSystem>();
        if (auto* field = t->FindObjectOfType<DroneField>())
            for (const auto& d : field->drones) d->object().SetActive(false);
        t.Frames(5);
    }
    // Plays a short tap of the key, down at once and up 0.03 seconds later, about two frames.
    // Nothing happens during the call itself: the key is read as later frames run, so each press
    // has to be followed by frames or by Until.
    void Press(const char* key) {
        sf::InputScript script;
        std::string error;
        const std::string text = std::string("0.00 key down ") + key + "\n0.03 key up " + key + "\n";
        // A failed ASSERT returns from Press alone. The test carries on without the key press, and
        // the parse error is in its output.
        ASSERT_TRUE(sf::InputScript::Parse(text, script, error)) << error;
        input.PlayScript(std::move(script));
    }
    // Frames until `done` holds, at most `limit` seconds; returns the seconds it took, or -1.
    template <class F>
    float Until(F done, float limit) {
        // The condition is tested before the first frame, so one that already holds gives 0. That
        // is why callers check for at least 0 and not for more. It is evaluated once per frame,
        // which lets a condition also gather measurements as it goes.
        for (int frame = 0; frame * kFrame <= limit; ++frame) {
            if (done()) return static_cast<float>(frame) * kFrame;
            t.Frames(1);
        }
        return -1;
    }
    // Missiles still hanging in their slots are not counted: with the other slots loaded, one
    // launch is expected to give 1.
    int Flying() { return static_cast<int>(t->FindObjectsWithTag("Missile").size()); }
    // How far the mount is below its place in the model at rest.
    static float Below(const sf::Transform& mount, const Vec3& rest) { return rest.y - mount.localPosition().y; }
};

struct AnimatedCase {
    int modelNumber;
    const char* name;
};
const AnimatedCase kAnimated[] = {{0, "F18"}, {1, "F22"}, {2, "F35"}};
// The F18 is left out because it carries its special missiles on racks, which have a test of their
// own.
const AnimatedCase kBays[] = {{1, "F22"}, {2, "F35"}};

TEST(RangeLaunchAnimation, AGeneralMissileLeavesItsSlotAtThePylonsReleaseAndTheNextPressFiresTheNextSlot) {
    for (const AnimatedCase& c : kAnimated) {
        SCOPED_TRACE(c.name);
        AnimatedRange r(c.modelNumber);
        ASSERT_NE(r.missiles, nullptr);
        ASSERT_NE(r.animation, nullptr);
        EXPECT_TRUE(r.animation->animationEventLaunchMissile);
        // The times come from the aircraft's own animation data, so the limits below move along
        // when an animation is retimed.
        const LaunchAnimationTimes times = LaunchAnimationTimesOf(r.type);
        auto& slots = r.missiles->generalMissileInfoArray;
        ASSERT_EQ(slots.size(), 4u);
        // Both missiles are fetched while they still hang, since a launch empties the slot they
        // are reached through.
        game::Missile* first = Mounted(slots[0]);
        game::Missile* second = Mounted(slots[1]);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        sf::Transform& mount = *slots[0].mountPoint.get();
        // A copy, because the mount itself moves during the animation and its resting place is
        // needed until the end.
        const Vec3 rest = mount.localPosition();

        r.Press("Space");
        // Until the release the missile rides its pylon down, still in its slot.
        float deepest = 0;
        const float left = r.Until(
            [&] {
                // Measured while the missile is still attached. Depth the pylon reaches after
                // letting go must not count as having pushed the missile clear.
                if (!first->IsLaunched()) deepest = std::max(deepest, AnimatedRange::Below(mount, rest));
                return first->IsLaunched();
            },
            1.0f);
        ASSERT_GE(left, 0) << "the missile never left";
        // The key and the release both fall on whole frames, so the measured time may be off by a
        // few: 1.5 frames early is 0.025 seconds and 2.5 frames late about 0.042.
        EXPECT_GE(left, times.release - 1.5f * kFrame) << "it left before the pylon let it go";
        EXPECT_LE(left, times.release + 2.5f * kFrame);
        EXPECT_GT(deepest, 0.1f) << "the pylon pushed it clear before it went";
        EXPECT_EQ(Mounted(slots[0]), nullptr);
        EXPECT_EQ(r.Flying(), 1);
        // The key was held for about two frames, so this also shows that holding it does not fire
        // a second slot.
        EXPECT_FALSE(second->IsLaunched()) << "one press, one missile";

        // The next press fires the next slot, while the first pylon may still be coming home.
        r.Press("Space");
        const float next = r.Until([&] { return second->IsLaunched(); }, 1.0f);
        ASSERT_GE(next, 0);
        // The second missile waits out its own release time, counted from its own press, and does
        // not share the first one's animation.
        EXPECT_GE(next, times.release - 1.5f * kFrame);
        EXPECT_EQ(r.Flying(), 2);
        // A whole launch length after the second missile has gone, both animations have run out,
        // so the mount must be at rest and neither slot may still report a launch under way.
        r.t.Seconds(times.launchLength);
        EXPECT_NEAR(glm::length(mount.localPosition() - rest), 0, 1e-4f) << "the empty pylon is back";
        EXPECT_FALSE(r.animation->GetLaunchGeneralMissile_State(0));
        EXPECT_FALSE(r.animation->GetLaunchGeneralMissile_State(1));
    }
}

TEST(RangeLaunchAnimation, TheBayDoorsOpenBeforeSpecialMissilesAreSelectedAndASalvoNeedsThemOpen) {
    for (const AnimatedCase& c : kBays) {
        SCOPED_TRACE(c.name);
        AnimatedRange r(c.modelNumber);
        ASSERT_NE(r.model, nullptr);
        ASSERT_NE(r.missiles, nullptr);
        const LaunchAnimationTimes times = LaunchAnimationTimesOf(r.type);
        sf::Transform* leftDoor = FindPart(*r.model, "leftBayDoor");
        sf::Transform* door = FindPart(*r.model, "leftBayDoorHinge");
        ASSERT_NE(leftDoor, nullptr);
        ASSERT_NE(door, nullptr);
        // The height of the hinge serves as the level of the closed doors. Missile mounts are
        // above it when stowed and below it when lowered.
        const float doorPlane = door->localPosition().y;
        auto& special = r.missiles->specialMissileInfoArray;
        ASSERT_EQ(special.size(), 4u);
        // The missiles are remembered here because the slots are empty once the salvo has gone,
        // and each one is asked at the end whether it was launched.
        std::vector<game::Missile*> salvo;
        for (const game::MissileInfo& slot : special) {
            ASSERT_NE(Mounted(slot), nullptr);
            salvo.push_back(Mounted(slot));
            // Stowed inside the body, above the closed doors.
            EXPECT_GT(slot.mountPoint.get()->localPosition().y, doorPlane);
        }

        r.Press("Q");
        // Stops halfway through the opening, where a switch made too early would show up.
        r.t.Seconds(times.switchLength * 0.5f);
        EXPECT_EQ(r.missiles->CurrentAimMode, game::AimMode::SingleTarget) << "nothing changes while the doors swing";
        EXPECT_FALSE(r.animation->GetSpecialMissileDoor_State());
        const float opened = r.Until([&] { return r.missiles->CurrentAimMode == game::AimMode::MultiTarget; }, 2);
        ASSERT_GE(opened, 0) << "the doors never switched to special missiles";
        // Until starts counting at the halfway point, so the first half is added back. For a
        // switch of 1 second, the mode may change no earlier than about 0.967 after the press, two
        // frames short of the full length.
        EXPECT_GE(opened + times.switchLength * 0.5f, times.switchLength - 2 * kFrame);
        EXPECT_TRUE(r.animation->GetSpecialMissileDoor_State());
        EXPECT_TRUE(r.missiles->specialMissileUIPanel->activeSelf());
        EXPECT_FALSE(r.missiles->generalMissileUIPanel->activeSelf());
        // Open: the free edge of the left door hangs below the hinge, and the salvo below the doors.
        const Vec3 freeEdge = leftDoor->TransformPoint({0.5f, 0, 0});
        EXPECT_LT(r.model->transform().InverseTransformPoint(freeEdge).y, doorPlane - 0.3f);
        for (const game::MissileInfo& slot : special) EXPECT_LT(slot.mountPoint.get()->localPosition().y, doorPlane);

        // Closing: the doors report shut at once, so a press while they close fires nothing.
        r.Press("Q");
        r.t.Frames(3);
        EXPECT_FALSE(r.animation->GetSpecialMissileDoor_State());
        // The aim mode lags behind the door state: the doors already report shut while special
        // missiles are still selected. The press that follows is therefore a special launch, and
        // the door state is what holds it back.
        EXPECT_EQ(r.missiles->CurrentAimMode, game::AimMode::MultiTarget);
        r.Press("Space");
        r.t.Frames(3);
        EXPECT_EQ(r.Flying(), 0) << "no salvo through closing doors";
        // The mode goes back to general missiles at the end of the closing, so this wait also
        // marks the moment when doors and mounts must be home again.
        const float closed = r.Until([&] { return r.missiles->CurrentAimMode == game::AimMode::SingleTarget; }, 2);
        ASSERT_GE(closed, 0) << "the doors never switched back to general missiles";
        EXPECT_TRUE(r.missiles->generalMissileUIPanel->activeSelf());
        EXPECT_NEAR(door->GetChild(0)->localEulerAngles().z, 0, 0.01f) << "shut again";
        for (const game::MissileInfo& slot : special) EXPECT_GT(slot.mountPoint.get()->localPosition().y, doorPlane);

        // Open again, and the salvo goes: all four, from below the open bay.
        r.Press("Q");
        ASSERT_GE(r.Until([&] { return r.animation->GetSpecialMissileDoor_State(); }, 2), 0);
        // Two more frames after the doors report open, so the launch key is not pressed in the
        // very frame of the change.
        r.t.Frames(2);
        r.Press("Space");
        r.t.Frames(3);
        // One press empties all four special slots, unlike the general missiles, which leave one
        // per press.
        EXPECT_EQ(r.Flying(), 4);
        for (game::Missile* m : salvo) EXPECT_TRUE(m->IsLaunched());
    }
}

TEST(RangeLaunchAnimation, AnAircraftPutBackWithItsBayOpenComesBackShutWithGeneralMissiles) {
    // Model 1 is the F22, one of the two aircraft with bay doors.
    AnimatedRange r(1);
    ASSERT_NE(r.missiles, nullptr);
    auto* respawn = r.t->FindObjectOfType<RangeRespawn>();
    ASSERT_NE(respawn, nullptr);
    r.Press("Q");
    ASSERT_GE(r.Until([&] { return r.animation->GetSpecialMissileDoor_State(); }, 2), 0);
    // Confirms that the bay is open and special missiles are selected, so that the checks after
    // the reset cannot pass on a state that was never left.
    ASSERT_EQ(r.missiles->CurrentAimMode, game::AimMode::MultiTarget);
    respawn->PutBack();
    r.t.Frames(2);
    // The door state and the aim mode have to be reset together. If one of them stayed behind, the
    // next press of the key would start from a mix of open and shut.
    EXPECT_FALSE(r.animation->GetSpecialMissileDoor_State());
    EXPECT_EQ(r.missiles->CurrentAimMode, game::AimMode::SingleTarget) << "shut doors, general missiles";
    EXPECT_TRUE(r.missiles->generalMissileUIPanel->activeSelf());
    // And one press opens them again as before.
    r.Press("Q");
    EXPECT_GE(r.Until([&] { return r.missiles->CurrentAimMode == game::AimMode::MultiTarget; }, 2), 0);
}

TEST(RangeLaunchAnimation, TheF18sRacksSwingItsSalvoClearBeforeSpecialMissilesAreSelected) {
    AnimatedRange r(0);
    ASSERT_NE(r.missiles, nullptr);
    const LaunchAnimationTimes times = LaunchAnimationTimesOf(r.type);
    // The first special rack stands for the whole salvo. Reading it with at() throws if the
    // aircraft has no special slots, where plain indexing would be undefined.
    sf::Transform& rack = *r.missiles->specialMissileInfoArray.at(0).mountPoint.get();
    const Vec3 rest = rack.localPosition();
    r.Press("Q");
    r.t.Seconds(times.switchLength * 0.5f);
    // Halfway through the swing general missiles must still be selected, the same rule the bay
    // doors follow.
    EXPECT_EQ(r.missiles->CurrentAimMode, game::AimMode::SingleTarget);
    ASSERT_GE(r.Until([&] { return r.missiles->CurrentAimMode == game::AimMode::MultiTarget; }, 1), 0);
    // The mode changes once the rack has swung out, so the rack has to be clear of its resting
    // place by now.
    EXPECT_GT(AnimatedRange::Below(rack, rest), 0.1f) << "the rack is out";
    r.Press("Space");
    r.t.Frames(3);
    EXPECT_EQ(r.Flying(), 4);
    r.Press("Q");
    ASSERT_GE(r.Until([&] { return r.missiles->CurrentAimMode == game::AimMode::SingleTarget; }, 1), 0);
    // Compared with the resting height taken before the first press, so a rack that crept a little
    // with each cycle would be noticed.
    EXPECT_NEAR(AnimatedRange::Below(rack, rest), 0, 1e-4f) << "and back in";
}

TEST(RangeLaunchAnimation, AircraftWithoutLaunchAnimationsLaunchAndSwitchAtOnce) {
    for (const AnimatedCase& c : {AnimatedCase{3, "Mirage2000"}, AnimatedCase{4, "Typhoon"}}) {
        SCOPED_TRACE(c.name);
        AnimatedRange r(c.modelNumber);
        ASSERT_NE(r.missiles, nullptr);
        ASSERT_NE(r.model, nullptr);
        // The model has no animation controller, so there is no animation event to wait for, and
        // launching and switching must work without one.
        EXPECT_EQ(r.model->GetComponent<sf::AnimationController>(), nullptr);
        game::Missile* first = Mounted(r.missiles->generalMissileInfoArray.at(0));
        ASSERT_NE(first, nullptr);
        r.Press("Space");
        // Two frames are about 0.033 seconds, enough for the key to be read but not for any
        // animation to be waited on.
        r.t.Frames(2);
        EXPECT_TRUE(first->IsLaunched());
        r.Press("Q");
        r.t.Frames(2);
        EXPECT_EQ(r.missiles->CurrentAimMode, game::AimMode::MultiTarget);
        r.Press("Space");
        r.t.Frames(2);
        // The general missile fired first is still flying, so the salvo of four brings the count
        // to 1 + 4 = 5.
        EXPECT_EQ(r.Flying(), 5);
        r.Press("Q");
        r.t.Frames(2);
        EXPECT_EQ(r.missiles->CurrentAimMode, game::AimMode::SingleTarget);
    }
}

}  // namespace
}  // namespace content::range
