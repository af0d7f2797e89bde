/*
 * Drives an AI fighter's target selection frame by frame. AimRig sets up a fighter with an eye and
 * places units by yaw and distance from it; advancing frames makes AIFighterAimSystem update its
 * list of candidates in sight, keep, drop or take a target by index, and set the missile and gun
 * range flags. Dropping and taking fall on separate frames: the frame that loses a target ends
 * with none, and the next one picks a replacement.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "game/ai/AIFighterAimSystem.h"
#include "support/TestWorld.h"

namespace game::test {
namespace {

using sf::Vec3;

// A fighter at the origin looking along +z with the default cones and ranges, attacking
// "Enemy". Units stand at a yaw angle and a distance from its eye.
struct AimRig {
    sf::test::TestWorld t;
    sf::SceneObject* fighter = nullptr;
    AIFighterAimSystem* aim = nullptr;

    AimRig() {
        fighter = t->CreateObject("fighter");
        sf::SceneObject* eye = t->CreateObject("eye", fighter);
        eye->transform().SetLocalPosition({0, 0, 5});
        aim = fighter->AddComponent<AIFighterAimSystem>();
        aim->aimSystemTransform = &eye->transform();
        aim->attackTargetTagArray = {"Enemy"};
    }

    // Yaw 0 is straight ahead along +z and 90 is along +x. The added 5 is the eye's offset, so
    // distance counts from the eye and not from the fighter's origin: At(0, 100) has z = 105.
    static Vec3 At(float yawDegrees, float distance) {
        const float r = yawDegrees * 3.14159265358979f / 180.0f;
        return Vec3{std::sin(r), 0, std::cos(r)} * distance + Vec3{0, 0, 5};
    }
    sf::SceneObject* Unit(const char* name, float yawDegrees, float distance, const char* tag = "Enemy") {
        sf::SceneObject* unit = t->CreateObject(name);
        unit->SetTag(tag);
        Place(unit, yawDegrees, distance);
        return unit;
    }
    static void Place(sf::SceneObject* unit, float yawDegrees, float distance) {
        unit->transform().SetPosition(At(yawDegrees, distance));
    }
    const AIFighterAimSystem::SingleTargetStateInfo& info() const { return aim->singleTargetStateInfo; }
};

TEST(AIFighterAim, ConesAndRangesAreInclusiveAtTheirEdges) {
    struct Case {
        const char* what;
        float yaw, distance;
        bool seen, missileRange, gunRange;
    };
    // Angles are measured from the axis, so the whole sight cone is 120 degrees wide and the gun
    // cone 5. The gun flag also depends on missile range: at 501 dead ahead both flags are false,
    // though the unit is still seen.
    const Case cases[] = {
        {"dead ahead, close", 0, 100, true, true, true},
        {"on the sight cone's edge (60 degrees)", 60, 300, true, true, false},
        {"just outside the sight cone", 60.5f, 300, false, false, false},
        {"behind", 180, 100, false, false, false},
        {"on the gun cone's edge (2.5 degrees)", 2.5f, 300, true, true, true},
        {"just outside the gun cone", 2.7f, 300, true, true, false},
        {"exactly at missile range", 0, 500, true, true, true},
        {"just beyond missile range, dead ahead: no gun either", 0, 501, true, false, false},
        {"exactly at sight distance", 10, 1000, true, false, false},
        {"just beyond sight distance", 0, 1001, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AimRig r;
        sf::SceneObject* unit = r.Unit("bandit", c.yaw, c.distance);
        r.t.Frames(2);
        EXPECT_EQ(r.aim->AttackTargetInSightViewList().size(), c.seen ? 1u : 0u);
        EXPECT_EQ(r.aim->CurrentTarget(), c.seen ? unit : nullptr);
        EXPECT_EQ(r.info().isTargetInMissileAttackRange, c.missileRange);
        EXPECT_EQ(r.info().isTargetInFireGunRange, c.gunRange);
    }
}

TEST(AIFighterAim, TheOnlyCandidateLeavingTheConeIsDroppedAndRetakenWhenItReturns) {
    AimRig r;
    sf::SceneObject* bandit = r.Unit("bandit", 10, 300);
    r.t.Frames(1);
    ASSERT_EQ(r.aim->CurrentTarget(), bandit);
    ASSERT_TRUE(r.info().isTargetInMissileAttackRange);

    // 75 degrees is past the 60-degree edge. Both range flags have to be cleared along with the
    // target, or they would go on describing a unit that is no longer aimed at.
    AimRig::Place(bandit, 75, 300);
    r.t.Frames(1);
    EXPECT_EQ(r.aim->CurrentTarget(), nullptr);
    EXPECT_FALSE(r.info().isTargetInMissileAttackRange);
    EXPECT_FALSE(r.info().isTargetInFireGunRange);
    EXPECT_EQ(r.info().currentTargetIndex, 0);

    AimRig::Place(bandit, 30, 300);
    r.t.Frames(1);
    EXPECT_EQ(r.aim->CurrentTarget(), bandit);
    EXPECT_TRUE(r.info().isTargetInMissileAttackRange);
}

TEST(AIFighterAim, ALostTargetIsReplacedNextFrameByTheCandidateAtTheSameIndexNotTheNearest) {
    AimRig r;
    sf::SceneObject* units[] = {r.Unit("a", -20, 200), r.Unit("b", 0, 400), r.Unit("c", 20, 900)};
    r.t.Frames(1);
    // This refers to the system's live list, which later frames change in place, so a unit that is
    // about to be moved is first copied out as a pointer.
    const auto& list = r.aim->AttackTargetInSightViewList();
    ASSERT_EQ(list.size(), 3u);
    ASSERT_EQ(r.aim->CurrentTarget(), list[0].get());

    // SwitchTarget lets go of the target and advances the index at once; the target at the new
    // index is taken in the next frame.
    r.aim->SwitchTarget();
    EXPECT_EQ(r.aim->CurrentTarget(), nullptr);
    EXPECT_EQ(r.info().currentTargetIndex, 1);
    r.t.Frames(1);
    sf::SceneObject* second = list[1].get();
    ASSERT_EQ(r.aim->CurrentTarget(), second);

    // The second candidate flies out of the cone: dropped this frame, and next frame the
    // fighter takes whatever now stands second in the list, though another is nearer.
    AimRig::Place(second, 90, 400);
    r.t.Frames(1);
    EXPECT_EQ(r.aim->CurrentTarget(), nullptr);
    ASSERT_EQ(list.size(), 2u);
    r.t.Frames(1);
    sf::SceneObject* expected = list[1].get();
    EXPECT_EQ(r.aim->CurrentTarget(), expected);
    EXPECT_NE(expected, units[0]) << "the nearest is 'a'; the index, not distance, must decide";

    // The list shrinks below the index: it wraps rather than reading past the end.
    AimRig::Place(expected, 90, 400);
    // The frame that drops the target also shortens the list to one, so a second frame is needed
    // before the remaining unit is taken, with the index back from 1 to 0.
    r.t.Frames(2);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(r.info().currentTargetIndex, 0);
    EXPECT_EQ(r.aim->CurrentTarget(), list[0].get());
}

TEST(AIFighterAim, SwitchTargetWrapsAroundTheCandidateList) {
    AimRig r;
    r.Unit("a", -10, 300);
    r.Unit("b", 10, 300);
    r.t.Frames(1);
    const auto& list = r.aim->AttackTargetInSightViewList();
    ASSERT_EQ(list.size(), 2u);
    // From index 0 with two candidates, three switches give 1, 0 and 1, which crosses the end of
    // the list once and then moves on.
    for (int i : {1, 0, 1}) {
        r.aim->SwitchTarget();
        r.t.Frames(1);
        EXPECT_EQ(r.info().currentTargetIndex, i);
        EXPECT_EQ(r.aim->CurrentTarget(), list[static_cast<std::size_t>(i)].get());
    }
}

TEST(AIFighterAim, TheFighterNeverListsItselfEvenWithItsOwnTagAsATarget) {
    AimRig r;
    r.fighter->SetTag("Enemy");
    // An eye set back behind the fighter's origin puts the fighter itself dead ahead, in range.
    r.aim->aimSystemTransform->SetLocalPosition({0, 0, -5});
    r.t.Frames(2);
    EXPECT_TRUE(r.aim->AttackTargetInSightViewList().empty());
    EXPECT_EQ(r.aim->CurrentTarget(), nullptr);

    // A unit with the same tag and bearing is listed, which shows that the empty list above comes
    // from leaving the fighter out and not from the moved eye.
    sf::SceneObject* bandit = r.Unit("bandit", 0, 300);
    bandit->transform().SetPosition({0, 0, 300});
    r.t.Frames(1);
    ASSERT_EQ(r.aim->AttackTargetInSightViewList().size(), 1u);
    EXPECT_EQ(r.aim->CurrentTarget(), bandit);
}

TEST(AIFighterAim, ATargetThatIsDeactivatedOrDestroyedIsDroppedAtOnce) {
    AimRig r;
    sf::SceneObject* first = r.Unit("first", 0, 300);
    sf::SceneObject* second = r.Unit("second", 5, 300);
    r.t.Frames(1);
    sf::SceneObject* target = r.aim->CurrentTarget();
    ASSERT_NE(target, nullptr);

    target->SetActive(false);
    r.t.Frames(1);
    EXPECT_EQ(r.aim->CurrentTarget(), nullptr);
    EXPECT_FALSE(r.info().isTargetInMissileAttackRange);
    r.t.Frames(1);
    // Either unit may have been taken first, so the expected replacement is worked out from the
    // actual target.
    sf::SceneObject* other = target == first ? second : first;
    ASSERT_EQ(r.aim->CurrentTarget(), other);

    r.t->DestroyImmediate(other);
    r.t.Frames(1);
    // The first target is still inactive and the second is gone, so no candidate remains.
    EXPECT_EQ(r.aim->CurrentTarget(), nullptr);
    EXPECT_FALSE(r.info().isTargetInMissileAttackRange);
    EXPECT_FALSE(r.info().isTargetInFireGunRange);
}

TEST(AIFighterAim, ReEnablingTheFighterClearsItsTargetAndTakesNewConeAngles) {
    AimRig r;
    sf::SceneObject* bandit = r.Unit("bandit", 40, 300);
    r.t.Frames(1);
    ASSERT_EQ(r.aim->CurrentTarget(), bandit);
    r.aim->SwitchTarget();

    r.fighter->SetActive(false);
    // The angle changes while the fighter is inactive and has to take effect when it is enabled
    // again. A field of view of 60 reaches 30 degrees to each side, so the bandit at 40, seen
    // under the default, is now outside.
    r.aim->fieldOfView = 60;  // a pooled fighter handed out again with a narrower eye
    r.fighter->SetActive(true);
    // Checked before a frame runs: enabling by itself must leave no target and an index of 0.
    EXPECT_EQ(r.aim->CurrentTarget(), nullptr);
    EXPECT_EQ(r.info().currentTargetIndex, 0);
    r.t.Frames(1);
    EXPECT_EQ(r.aim->CurrentTarget(), nullptr) << "40 degrees is outside a 60-degree cone";
}

}  // namespace
}  // namespace game::test
