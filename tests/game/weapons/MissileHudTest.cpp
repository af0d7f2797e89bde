/*
 * Checks what the missile system draws for its pilot: markers over units in the aim panel, the
 * cursor, the radar blink and the slot images. Each test builds a rig, places units by bearing and
 * distance, lets frames or seconds pass, then reads colours, texts, sizes and pool state from the
 * scene objects. Nothing is drawn or updated until the rig's clock runs, so an expectation that
 * follows a change has to step the clock first, except for the radar event, which acts at once.
 * Waits of about 1.2 seconds are there to let a single-target lock complete.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/game/weapons/MissileSystemRig.h"

namespace game::test {
namespace {

using sf::Vec2;

// Dereferences the controller without a check, so the item must carry an animation controller with
// a "flash" bool.
bool Flashing(sf::SceneObject& item) { return item.GetComponent<sf::AnimationController>()->GetBool("flash"); }

// The child index follows the marker's layout: 0 holds the kind label such as "TGT" or "Ally", 1
// holds the unit's name.
std::string ChildText(sf::SceneObject& item, int i) {
    return item.transform().GetChild(i)->object().GetComponent<sf::UiText>()->text();
}

// Markers shown in the aim panel (the cursors and the multi-target panel are not markers).
int ShownMarkers(const MissileSystemRig& r) {
    int n = 0;
    for (sf::Transform* child : r.panel->transform().children()) {
        // Having a PoolItem is what tells a marker from the panel's fixed children. A marker
        // switched off is not counted, and only direct children are looked at.
        n += child->object().activeSelf() && child->object().GetComponent<PoolItem>() ? 1 : 0;
    }
    return n;
}

TEST(MissileHud, EveryUnitInTheConeGetsOneLabelledMarkerWhereItIsOnScreen) {
    MissileSystemRig r;
    sf::SceneObject* bandit = r.Unit("Bandit-1", "Enemy", 0, 600);
    sf::SceneObject* wingman = r.Unit("Wingman", "Ally", 15, 600);
    r.Unit("Behind", "Enemy", 180, 600);
    r.t.Frames(3);
    sf::SceneObject* enemyMarker = r.system->MarkerOf(bandit);
    sf::SceneObject* allyMarker = r.system->MarkerOf(wingman);
    ASSERT_NE(enemyMarker, nullptr);
    ASSERT_NE(allyMarker, nullptr);
    EXPECT_EQ(ShownMarkers(r), 2) << "one marker each, none for the unit behind";
    // The dictionary must agree with the panel: an entry for the unit behind would make this 3
    // even if its marker were hidden.
    EXPECT_EQ(r.system->m_AimSystemHUDInfo.AimSystemGameObject_UIItemDic.size(), 2u);

    EXPECT_EQ(ChildText(*enemyMarker, 0), "TGT");
    EXPECT_EQ(ChildText(*enemyMarker, 1), "Bandit-1");
    EXPECT_EQ(ChildText(*allyMarker, 0), "Ally");
    EXPECT_EQ(ChildText(*allyMarker, 1), "Wingman");
    EXPECT_EQ(allyMarker->GetComponent<sf::UiImage>()->color(), r.system->m_AimSystemHUDInfo.allyUISpriteItem.color);
    // A unit at bearing 0 projects to the panel's centre, so the anchored position is measured
    // from there and both axes are near zero.
    const Vec2 ahead = enemyMarker->GetComponent<sf::UiRect>()->anchoredPosition();
    EXPECT_NEAR(ahead.x, 0, 0.5f);
    EXPECT_NEAR(ahead.y, 0, 0.5f);
    EXPECT_GT(allyMarker->GetComponent<sf::UiRect>()->anchoredPosition().x, 100) << "right of the nose";
}

TEST(MissileHud, AUnitKeepsItsOneMarkerFrameAfterFrameInBothModes) {
    MissileSystemRig r;
    sf::SceneObject* bandit = r.Unit("bandit", "Enemy", 0, 600);
    r.Unit("other", "Enemy", 10, 600);
    r.t.Frames(1);
    sf::SceneObject* marker = r.system->MarkerOf(bandit);
    ASSERT_NE(marker, nullptr);
    r.t.Seconds(1.5f);  // through the lock, which changes its look
    EXPECT_EQ(r.system->MarkerOf(bandit), marker);
    // Changing the mode may restyle the marker but must not swap it for another pooled copy, hence
    // the pointer comparison on both sides of the switch.
    r.system->SwitchMissileType();
    r.t.Seconds(1);
    EXPECT_EQ(r.system->MarkerOf(bandit), marker);
    EXPECT_EQ(ShownMarkers(r), 2);
}

TEST(MissileHud, LeavingTheConeReturnsTheMarkerAtOnceAndALostUnitsMarkerGoesAtTheNextPass) {
    MissileSystemRig r;
    sf::SceneObject* leaving = r.Unit("leaving", "Enemy", 0, 600);
    sf::SceneObject* hidden = r.Unit("hidden", "Enemy", 5, 600);
    sf::SceneObject* destroyed = r.Unit("destroyed", "Enemy", -5, 600);
    r.t.Frames(1);
    // The markers are fetched while all three units exist, because after the destroy below the
    // pointer to that unit can no longer be used to look its marker up.
    sf::SceneObject* leavingMarker = r.system->MarkerOf(leaving);
    sf::SceneObject* hiddenMarker = r.system->MarkerOf(hidden);
    sf::SceneObject* destroyedMarker = r.system->MarkerOf(destroyed);
    ASSERT_TRUE(leavingMarker && hiddenMarker && destroyedMarker);

    // Still dead ahead, so it is the distance beyond kSight and not the angle that takes this unit
    // out.
    r.Place(*leaving, 0, kSight + 100);
    hidden->SetActive(false);
    r.t->DestroyImmediate(destroyed);
    r.t.Frames(1);
    EXPECT_EQ(r.system->MarkerOf(leaving), nullptr);
    EXPECT_TRUE(leavingMarker->GetComponent<PoolItem>()->IsInPool());
    EXPECT_TRUE(hiddenMarker->GetComponent<PoolItem>()->IsInPool());
    EXPECT_TRUE(destroyedMarker->GetComponent<PoolItem>()->IsInPool());
    // An empty dictionary covers the hidden and destroyed units too, whose entries could otherwise
    // linger under keys nobody asks for again.
    EXPECT_TRUE(r.system->m_AimSystemHUDInfo.AimSystemGameObject_UIItemDic.empty());
    EXPECT_EQ(ShownMarkers(r), 0);

    r.Place(*leaving, 0, 600);
    r.t.Frames(1);
    // Any marker will do here. The pool is free to hand out a different copy, so the old pointer
    // is not compared.
    EXPECT_NE(r.system->MarkerOf(leaving), nullptr) << "back in the cone, marked again";
}

TEST(MissileHud, MarkerAndCursorSizeFollowThePanelsDiagonal) {
    struct Case {
        Vec2 panel;
        float scale;
    };
    // The second case changes only the panel and the third only the scale. The expected sides are
    // about 721.1 * 0.03 = 21.6, 1442.2 * 0.03 = 43.3 and 1442.2 * 0.05 = 72.1.
    const Case cases[] = {{{600, 400}, 0.03f}, {{1200, 800}, 0.03f}, {{1200, 800}, 0.05f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.panel.x << "x" << c.panel.y << " at " << c.scale);
        MissileSystemRig::Options o;
        o.panelSize = c.panel;
        MissileSystemRig r(o);
        sf::SceneObject* bandit = r.Unit("bandit", "Enemy", 0, 600);
        // Set before the first frame, so the marker is already sized with this scale when it first
        // appears.
        r.system->m_AimSystemHUDInfo.unitUIItemSizeScale = c.scale;
        r.t.Frames(1);
        const float side = std::sqrt(c.panel.x * c.panel.x + c.panel.y * c.panel.y) * c.scale;
        const Vec2 size = r.system->MarkerOf(bandit)->GetComponent<sf::UiRect>()->sizeDelta();
        EXPECT_NEAR(size.x, side, 1e-3f);
        EXPECT_NEAR(size.y, side, 1e-3f);
        r.t.Seconds(1.2f);  // the cursor takes the size when it is put back to rest after the lock
        ASSERT_TRUE(r.system->IsTargetLocked());
        EXPECT_NEAR(r.singleCursor->sizeDelta().x, side, 1e-3f);
    }
}

TEST(MissileHud, TheSelectedTargetBlinksUntilLockedAndThenShowsTheLockedLook) {
    MissileSystemRig r;
    sf::SceneObject* bandit = r.Unit("bandit", "Enemy", 0, 600);
    sf::SceneObject* other = r.Unit("other", "Enemy", 10, 600);
    r.t.Frames(2);
    // The rest of the test relies on the unit dead ahead being selected over the one at 10
    // degrees.
    ASSERT_EQ(r.system->CurrentTarget(), bandit);
    sf::SceneObject* marker = r.system->MarkerOf(bandit);
    EXPECT_TRUE(Flashing(*marker));
    EXPECT_FALSE(Flashing(*r.system->MarkerOf(other)));
    EXPECT_EQ(marker->GetComponent<sf::UiImage>()->color(), r.system->m_AimSystemHUDInfo.targetUISpriteItem.color);
    r.t.Seconds(1.2f);
    ASSERT_TRUE(r.system->IsTargetLocked());
    EXPECT_FALSE(Flashing(*marker));
    EXPECT_EQ(marker->GetComponent<sf::UiImage>()->color(),
              r.system->m_AimSystemHUDInfo.aimSingleTargetHUDInfo.targetLockedUISpriteItem.color);
}

TEST(MissileHud, TheRadarMarkerOfTheSelectedTargetBlinksInSingleModeLockedOrNot) {
    MissileSystemRig r;
    sf::SceneObject* bandit = r.Unit("bandit", "Enemy", 0, 600);
    sf::SceneObject* other = r.Unit("other", "Enemy", 10, 600);
    // The radar event needs nothing from the item but its controller and the "flash" bool, so a
    // bare object is enough.
    auto* radarItem = r.t->CreateObject("radarItem");
    radarItem->AddComponent<sf::AnimationController>()->AddBool("flash");
    r.t.Frames(2);
    r.system->RadarSystemUIItemAnimationEvent(bandit, radarItem);
    EXPECT_TRUE(Flashing(*radarItem)) << "selected, not yet locked";
    // The same item is reused while its flag is still true, which proves that the call also clears
    // the flag for a unit that is not selected.
    r.system->RadarSystemUIItemAnimationEvent(other, radarItem);
    EXPECT_FALSE(Flashing(*radarItem));
    r.t.Seconds(1.2f);
    ASSERT_TRUE(r.system->IsTargetLocked());
    r.system->RadarSystemUIItemAnimationEvent(bandit, radarItem);
    EXPECT_TRUE(Flashing(*radarItem)) << "still blinking on the radar once locked";

    r.system->SwitchMissileType();
    r.t.Frames(1);
    r.system->RadarSystemUIItemAnimationEvent(bandit, radarItem);
    EXPECT_FALSE(Flashing(*radarItem)) << "multi mode: only slot locks blink";
    r.t.Seconds(1.2f);
    ASSERT_GT(r.system->multiTargetStateInfo.LockedTargetNum(), 0);
    // Which unit locks first is left open: the radar flag is compared with whatever the slots
    // report for this unit.
    const bool banditLocked = r.system->multiTargetStateInfo.IsUnitLocked(bandit);
    r.system->RadarSystemUIItemAnimationEvent(bandit, radarItem);
    EXPECT_EQ(Flashing(*radarItem), banditLocked);
}

TEST(MissileHud, SlotImagesLightUpOnePerLockedSlotAndLockedTargetsShowTheLockedLook) {
    MissileSystemRig r;
    sf::SceneObject* first = r.Unit("first", "Enemy", -5, 500);
    r.Unit("second", "Enemy", 5, 500);
    r.system->SwitchMissileType();
    const auto& images = r.system->m_AimSystemHUDInfo.aimMultiTargetHUDInfo.MissileAimUIImageArray;
    ASSERT_EQ(images.size(), 4u);
    EXPECT_EQ(r.slotImagePanel->transform().childCount(), 4);
    // Stepping one frame at a time stops at the second lock, before the remaining slots lock as
    // well. The cap of 300 frames turns a lock that never comes into a failed assertion and not an
    // endless loop.
    for (int i = 0; i < 300 && r.system->multiTargetStateInfo.LockedTargetNum() < 2; ++i) r.t.Frames(1);
    ASSERT_EQ(r.system->multiTargetStateInfo.LockedTargetNum(), 2);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(images[i]->color(), i < 2 ? r.lockedColor : r.unlockedColor) << "image " << i;
    }
    EXPECT_EQ(r.system->MarkerOf(first)->GetComponent<sf::UiImage>()->color(),
              r.system->m_AimSystemHUDInfo.aimMultiTargetHUDInfo.targetLockedUISpriteItem.color);
    EXPECT_FALSE(Flashing(*r.system->MarkerOf(first))) << "never blinking in multi mode";

    // Switching target in multi mode starts the locking over, so one frame later no image may stay
    // lit.
    r.system->SwitchTarget();
    r.t.Frames(1);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(images[i]->color(), r.unlockedColor) << "image " << i;
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// Images count locks and do not mirror slot numbers: with slots 2 and 3 locked, images 0 and 1 are
// the lit ones.
TEST(MissileHud, WithOnlyTheLastTwoSlotsLockedTheFirstTwoImagesLightUp) {
    MissileSystemRig r;
    sf::SceneObject* a = r.Unit("a", "Enemy", -5, 500);
    sf::SceneObject* b = r.Unit("b", "Enemy", 5, 500);
    r.system->SwitchMissileType();
    // Two units fill four slots, so each is locked twice. All four must be locked first, or slots
    // 2 and 3 would have no lock to keep.
    for (int i = 0; i < 400 && r.system->multiTargetStateInfo.LockedTargetNum() < 4; ++i) r.t.Frames(1);
    ASSERT_EQ(r.system->multiTargetStateInfo.LockedTargetNum(), 4);

    // Two new hostiles come first in the tag order: slots 0 and 1 are reassigned to them,
    // slots 2 and 3 keep a and b.
    a->SetTag("Target");
    b->SetTag("Target");
    r.Unit("x", "Enemy", -10, 500);
    r.Unit("y", "Enemy", 10, 500);
    // Long enough for the slots to be reassigned, yet too short for the two new targets to become
    // locked.
    r.t.Frames(2);
    const auto& slots = r.system->multiTargetStateInfo.targetStateInfoArray;
    ASSERT_FALSE(slots[0].IsLocked());
    ASSERT_FALSE(slots[1].IsLocked());
    ASSERT_TRUE(slots[2].IsLocked());
    ASSERT_TRUE(slots[3].IsLocked());
    const auto& images = r.system->m_AimSystemHUDInfo.aimMultiTargetHUDInfo.MissileAimUIImageArray;
    EXPECT_EQ(images[0]->color(), r.lockedColor);
    EXPECT_EQ(images[1]->color(), r.lockedColor);
    EXPECT_EQ(images[2]->color(), r.unlockedColor);
    EXPECT_EQ(images[3]->color(), r.unlockedColor);
    EXPECT_FALSE(r.lockTone->enabled()) << "two of four locked";
}

}  // namespace
}  // namespace game::test
