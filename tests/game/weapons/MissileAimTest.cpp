/*
 * Checks how the missile system sees, selects and locks targets, in single-target and multi-target
 * mode. Tests place units by bearing and distance from the fighter, step frames, and read the
 * system's lists, lock state, cursor, tone and target event. A lock is earned over time: a cursor
 * runs from rest to the target, and losing or switching the target throws that run away. Calls
 * such as SwitchTarget drop locks at once, but the new selection appears only after the next
 * frame, so some checks are made before stepping and others after.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/weapons/AimMode.h"
#include "tests/game/weapons/MissileSystemRig.h"

namespace game::test {
namespace {

using sf::Vec3;

TEST(MissileAim, TheSeekerConeIsInclusiveAtItsEdgeAndItsRanges) {
    struct Case {
        const char* what;
        float degrees, distance;
        bool inSight, inAttackRange;
    };
    // Each limit is tested on the line and just past it, by half a degree or one unit. The row at
    // sight range is also beyond attack range, so it is seen but cannot be attacked.
    const Case cases[] = {
        {"straight ahead, close", 0, 300, true, true},
        {"exactly on the cone's edge", kFieldOfView * 0.5f, 300, true, true},
        {"just outside the cone", kFieldOfView * 0.5f + 0.5f, 300, false, false},
        {"exactly at attack range", 0, kAttack, true, true},
        {"just beyond attack range", 0, kAttack + 1, true, false},
        {"exactly at sight range", 10, kSight, true, false},
        {"just beyond sight range", 0, kSight + 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MissileSystemRig r;
        r.Unit("bandit", "Enemy", c.degrees, c.distance);
        // The lists are filled by the system's update, so a unit just placed needs one frame to
        // show up.
        r.t.Frames(1);
        EXPECT_EQ(r.system->m_TargetInSightViewList.size(), c.inSight ? 1u : 0u);
        EXPECT_EQ(r.system->singleTargetStateInfo.isSelectTarget, c.inSight);
        EXPECT_EQ(r.system->singleTargetStateInfo.isTargetInAttackRange, c.inAttackRange);

        // The same unit is judged again in the other mode, which must apply the same limits to its
        // two lists.
        r.system->SwitchMissileType();
        r.t.Frames(1);
        EXPECT_EQ(r.system->m_TargetInSightViewList.size(), c.inSight ? 1u : 0u) << "multi-target mode";
        EXPECT_EQ(r.system->m_TargetInAttackViewList.size(), c.inAttackRange ? 1u : 0u) << "multi-target mode";
    }
}

TEST(MissileAim, WithNothingInSightTheEventCarriesNoneOnceAFrameAndALaunchGoesUnguided) {
    MissileSystemRig r;
    std::vector<sf::SceneObject*> raised;
    r.system->AttackTargetEvent.Subscribe([&](sf::SceneObject* target) { raised.push_back(target); });
    // A bearing of 180 degrees is directly behind, so the cone excludes this unit although 300 is
    // well within range.
    r.Unit("behind", "Enemy", 180, 300);
    r.system->SetMslVal(MissileRecord(WpnNm::MSL1, 10));
    r.t.Frames(5);
    // Comparing the whole list with five nulls catches a skipped frame and a doubled event as well
    // as a wrong target.
    EXPECT_EQ(raised, std::vector<sf::SceneObject*>(5, nullptr));
    EXPECT_EQ(r.system->CurrentTarget(), nullptr);
    ASSERT_EQ(r.Fire(), 1);
    EXPECT_EQ(r.targets.back(), nullptr);
}

TEST(MissileAim, TheEventCarriesTheSelectedTargetExactlyOnceAFrame) {
    MissileSystemRig r;
    sf::SceneObject* near = r.Unit("near", "Enemy", 0, 400);
    std::vector<sf::SceneObject*> raised;
    // Subscribed before the first frame, so three frames must give exactly three entries.
    r.system->AttackTargetEvent.Subscribe([&](sf::SceneObject* target) { raised.push_back(target); });
    r.t.Frames(3);
    EXPECT_EQ(raised, std::vector<sf::SceneObject*>(3, near));
}

TEST(MissileAim, TheFightersOwnObjectIsNeverATargetEvenWithATargetTag) {
    MissileSystemRig r;
    // At distance zero from itself the fighter would pass the range tests, so with this tag only
    // an explicit exclusion keeps it out.
    r.fighter->SetTag("Enemy");
    r.Unit("ahead", "Target", 0, 300);
    r.t.Frames(2);
    ASSERT_EQ(r.system->m_TargetInSightViewList.size(), 1u);
    EXPECT_EQ(r.system->m_TargetInSightViewList[0]->name(), "ahead");
    // Multi-target mode fills a second list, so the exclusion has to hold there too.
    r.system->SwitchMissileType();
    r.t.Frames(2);
    ASSERT_EQ(r.system->m_TargetInAttackViewList.size(), 1u);
    EXPECT_EQ(r.system->m_TargetInAttackViewList[0]->name(), "ahead");
}

TEST(MissileAim, TheSingleLockTakesTheCursorsRunFromRestAtItsSpeed) {
    MissileSystemRig r;  // the cursor rests 200 units below the target's point; it runs 200 a second
    r.Unit("bandit", "Enemy", 0, 500);
    // At 200 a second the cursor has covered 180 of its 200 units, just short of a lock.
    r.t.Seconds(0.9f);
    EXPECT_FALSE(r.system->singleTargetStateInfo.isTargetLocked);
    EXPECT_FALSE(r.lockTone->enabled());
    EXPECT_TRUE(r.singleCursor->object().activeSelf()) << "the cursor travels in sight";
    // The tolerance is two frames of travel, about 6.7 units, to allow for where in the frame the
    // run begins.
    EXPECT_NEAR(r.singleCursor->anchoredPosition().y, kCursorRestY + 200 * 0.9f, 200.0f / 60 * 2);
    // The total is now 1.05 s, just past the full second the run needs.
    r.t.Seconds(0.15f);
    EXPECT_TRUE(r.system->singleTargetStateInfo.isTargetLocked);
    EXPECT_TRUE(r.system->IsTargetLocked());
    EXPECT_TRUE(r.lockTone->enabled());
    EXPECT_FALSE(r.singleCursor->object().activeSelf()) << "back to rest once locked";
    EXPECT_EQ(r.singleCursor->anchoredPosition(), sf::Vec2(0, kCursorRestY));
}

TEST(MissileAim, LeavingAttackRangeButNotSightDropsTheLockAndTheNextLockStartsFromRest) {
    MissileSystemRig r;
    sf::SceneObject* bandit = r.Unit("bandit", "Enemy", 0, 500);
    r.t.Seconds(1.1f);
    ASSERT_TRUE(r.system->singleTargetStateInfo.isTargetLocked);

    // Beyond attack range but within sight, so the target stays selected while its lock is lost.
    r.Place(*bandit, 0, kAttack + 200);
    r.t.Frames(1);
    EXPECT_FALSE(r.system->singleTargetStateInfo.isTargetLocked);
    EXPECT_FALSE(r.system->singleTargetStateInfo.isTargetInAttackRange);
    EXPECT_EQ(r.system->singleTargetStateInfo.target.get(), bandit) << "still selected while in sight";
    EXPECT_FALSE(r.lockTone->enabled());

    r.Place(*bandit, 0, 500);
    // The new run needs a full second, so 0.8 s must not be enough and the 0.3 s that follow must
    // be. Any progress kept from the earlier lock could bring this one forward.
    r.t.Seconds(0.8f);
    EXPECT_FALSE(r.system->singleTargetStateInfo.isTargetLocked) << "a new run from rest takes a full second";
    r.t.Seconds(0.3f);
    EXPECT_TRUE(r.system->singleTargetStateInfo.isTargetLocked);
}

TEST(MissileAim, LeavingTheConeOrGoingInactiveUnlocksAndDeselects) {
    for (const bool deactivate : {false, true}) {
        SCOPED_TRACE(deactivate ? "made inactive" : "out of the cone");
        MissileSystemRig r;
        sf::SceneObject* bandit = r.Unit("bandit", "Enemy", 0, 500);
        r.t.Seconds(1.1f);
        ASSERT_TRUE(r.system->singleTargetStateInfo.isTargetLocked);
        // Going inactive and leaving the cone are separate ways out of sight and must end alike;
        // the second keeps the distance at 500, so only the bearing changes.
        if (deactivate) bandit->SetActive(false);
        else r.Place(*bandit, 90, 500);
        r.t.Frames(1);
        EXPECT_EQ(r.system->singleTargetStateInfo.target.get(), nullptr);
        EXPECT_FALSE(r.system->singleTargetStateInfo.isSelectTarget);
        EXPECT_FALSE(r.system->singleTargetStateInfo.isTargetLocked);
        EXPECT_FALSE(r.lockTone->enabled());
    }
}

TEST(MissileAim, SwitchTargetCyclesThroughTheTargetsInSightAndDropsTheLockEachTime) {
    MissileSystemRig r;
    sf::SceneObject* units[] = {r.Unit("a", "Enemy", -10, 500), r.Unit("b", "Enemy", 0, 500),
                                r.Unit("c", "Enemy", 10, 500)};
    r.t.Frames(1);
    const auto& seen = r.system->m_TargetInSightViewList;
    ASSERT_EQ(seen.size(), 3u);
    // The order is taken from the system's own list, so the test does not depend on how units are
    // sorted. The pointers are copied because seen refers to the live list, which later frames may
    // refill.
    std::vector<sf::SceneObject*> order;
    for (const auto& u : seen) order.push_back(u.get());
    ASSERT_EQ(r.system->CurrentTarget(), order[0]);

    for (int press = 1; press <= 3; ++press) {
        // Long enough for a complete run, so every press has a real lock to drop.
        r.t.Seconds(1.2f);
        ASSERT_TRUE(r.system->singleTargetStateInfo.isTargetLocked);
        r.system->SwitchTarget();
        // Checked before any frame passes: the press itself must clear the lock and the tone.
        EXPECT_FALSE(r.system->singleTargetStateInfo.isTargetLocked);
        EXPECT_FALSE(r.lockTone->enabled());
        r.t.Frames(1);
        // The third press wraps round, as 3 % 3 = 0 leads back to the first target.
        EXPECT_EQ(r.system->CurrentTarget(), order[static_cast<std::size_t>(press % 3)]) << "press " << press;
    }
    (void)units;
}

TEST(MissileAim, FourSlotsOnTwoTargetsAreAssignedAlternatelyAndLockOneRunAfterAnother) {
    MissileSystemRig r;
    sf::SceneObject* first = r.Unit("first", "Enemy", -5, 500);
    sf::SceneObject* second = r.Unit("second", "Enemy", 5, 500);
    r.system->SwitchMissileType();
    ASSERT_EQ(r.system->CurrentAimMode, AimMode::MultiTarget);
    ASSERT_TRUE(r.multiPanel->activeSelf());
    r.t.Frames(1);
    const auto& slots = r.system->multiTargetStateInfo.targetStateInfoArray;
    ASSERT_EQ(slots.size(), 4u);
    // With more slots than targets the assignment starts again from the first: slot i takes target
    // i % 2.
    const std::vector<sf::SceneObject*> expected = {first, second, first, second};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(slots[i].newTarget.get(), expected[i]) << "slot " << i;

    // Each run covers about 206 units at 250 a second; the count rises by one per run.
    std::vector<int> lockedAt;  // frame at which each new lock appeared
    int last = 0;
    bool toneEarly = false;
    // Four runs of about 49 frames come to some 200, so the limit of 300 leaves room and still
    // ends the loop if a lock never comes.
    for (int frame = 1; frame <= 300 && last < 4; ++frame) {
        r.t.Frames(1);
        const int locked = r.system->multiTargetStateInfo.LockedTargetNum();
        if (locked != last) {
            // Rules out two slots locking in the same frame, and also a slot that loses its lock
            // while others are still being gained.
            EXPECT_EQ(locked, last + 1) << "one slot at a time";
            lockedAt.push_back(frame);
            last = locked;
        }
        // Only noted here, so that one early tone gives a single failure after the loop rather
        // than one for every frame.
        if (locked < 4 && r.lockTone->enabled()) toneEarly = true;
    }
    ASSERT_EQ(lockedAt.size(), 4u);
    EXPECT_FALSE(toneEarly) << "the tone waits for every slot";
    EXPECT_TRUE(r.lockTone->enabled());
    for (std::size_t i = 1; i < lockedAt.size(); ++i) {
        // 206 / 250 is 0.82 s, about 49 frames; the floor of 45 leaves some slack but would expose
        // a cursor that did not go back to rest between slots.
        EXPECT_GE(lockedAt[i] - lockedAt[i - 1], 45) << "every slot takes a full run from rest";
    }
    for (const TargetStateInfo& slot : slots) EXPECT_TRUE(slot.IsLocked());
}

TEST(MissileAim, SwitchTargetInMultiModeUnlocksEverySlotAndShiftsTheAssignment) {
    MissileSystemRig r;
    sf::SceneObject* first = r.Unit("first", "Enemy", -5, 500);
    sf::SceneObject* second = r.Unit("second", "Enemy", 5, 500);
    r.system->SwitchMissileType();
    // One run takes about 0.82 s and two about 1.65 s, so the switch comes with one slot locked
    // and the next still under way.
    r.t.Seconds(1.5f);
    ASSERT_GT(r.system->multiTargetStateInfo.LockedTargetNum(), 0);
    r.system->SwitchTarget();
    EXPECT_EQ(r.system->multiTargetStateInfo.LockedTargetNum(), 0);
    r.t.Frames(1);
    const auto& slots = r.system->multiTargetStateInfo.targetStateInfoArray;
    // The assignment moves on by one target: slot i now takes target (i + 1) % 2.
    const std::vector<sf::SceneObject*> expected = {second, first, second, first};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(slots[i].newTarget.get(), expected[i]) << "slot " << i;
}

TEST(MissileAim, SortedAssignmentsRunFromScreenLeftToRight) {
    MissileSystemRig::Options o;
    o.sortTargetList = true;
    // One slot for each of the three units, so no target appears twice and the slots show the
    // whole order.
    o.specialSlots = 3;
    MissileSystemRig r(o);
    // Registered right to left, so only the sort can put them left to right.
    sf::SceneObject* right = r.Unit("right", "Enemy", 20, 500);
    sf::SceneObject* middle = r.Unit("middle", "Enemy", 0, 500);
    sf::SceneObject* left = r.Unit("left", "Enemy", -20, 500);
    r.system->SwitchMissileType();
    r.t.Frames(1);
    const auto& slots = r.system->multiTargetStateInfo.targetStateInfoArray;
    EXPECT_EQ(slots[0].newTarget.get(), left);
    EXPECT_EQ(slots[1].newTarget.get(), middle);
    EXPECT_EQ(slots[2].newTarget.get(), right);
}

TEST(MissileAim, TheMultiModeMainTargetIsTheFarthestOnTheGround) {
    MissileSystemRig r;
    r.Unit("near", "Enemy", -5, 300);
    // Registered second and farther off, so neither the first in the list nor the nearest would
    // pass for it.
    sf::SceneObject* far = r.Unit("far", "Enemy", 5, 900);
    std::vector<sf::SceneObject*> raised;
    r.system->SwitchMissileType();
    // Subscribed after the mode switch, so only events raised in multi-target mode are recorded.
    r.system->AttackTargetEvent.Subscribe([&](sf::SceneObject* target) { raised.push_back(target); });
    r.t.Frames(2);
    EXPECT_EQ(raised, std::vector<sf::SceneObject*>(2, far));
}

TEST(MissileAim, AimAssistTurnsTheFighterAtMost150DegreesASecondOnlyWhileTheGunFiresOnALock) {
    MissileSystemRig r;
    r.Unit("bandit", "Enemy", 25, 500);
    r.gun->isGunFiring = true;
    // 0.3 s is too short for the cursor to arrive, so the gun fires here without a lock.
    r.t.Seconds(0.3f);
    ASSERT_FALSE(r.system->singleTargetStateInfo.isTargetLocked);
    EXPECT_EQ(r.fighter->transform().rotation(), sf::math::Identity) << "no assist before the lock";

    r.gun->isGunFiring = false;
    r.t.Seconds(2);
    ASSERT_TRUE(r.system->singleTargetStateInfo.isTargetLocked);
    // Compared exactly, so even a slight turn during the two seconds of locking would fail.
    EXPECT_EQ(r.fighter->transform().rotation(), sf::math::Identity) << "no assist while the gun is silent";

    r.gun->isGunFiring = true;
    // At 60 frames a second this is 2.5 degrees. Five frames turn 12.5, half of the 25 needed, so
    // the rate limit sets every step and the turn never ends early.
    const float perFrame = 150.0f * r.t.frameTime();
    float turned = 0;
    for (int i = 0; i < 5; ++i) {
        const sf::Quat before = r.fighter->transform().rotation();
        r.t.Frames(1);
        const float step = sf::math::Angle(before, r.fighter->transform().rotation());
        EXPECT_LE(step, perFrame + 1e-3f);
        turned += step;
    }
    EXPECT_NEAR(turned, 5 * perFrame, 0.05f) << "turns at the full rate toward a target 25 degrees off";
}

}  // namespace
}  // namespace game::test
