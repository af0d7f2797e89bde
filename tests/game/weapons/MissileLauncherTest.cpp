/*
 * Covers how missiles are loaded, launched, reloaded and counted, for the general kind fired one
 * at a time and the special kind fired as a salvo. A record sets the stock and template and fills
 * the slots, a launch empties them and starts their reload, and passing time brings them back
 * while stock allows. Fire returns how many missiles left, and the rig collects the target each
 * was given. The last tests go through aircraft animations, where the launch or the switch happens
 * at a clip event and not at the call. Records must be applied before anything can be launched,
 * and settings that affect loading must be set before the record.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/AnimationClip.h"
#include "game/fighter/F18AnimationSystem.h"
#include "tests/game/weapons/MissileSystemRig.h"

namespace game::test {
namespace {

// Whether a slot may reload is settled at its launch, by comparing the stock with the four slots.
// The first launch starts from 5, and 5 - 4 = 1 leaves a spare; the second starts from 4, and 4 -
// 4 = 0 leaves none, so slots 1 to 3 stay empty for good.
TEST(MissileLauncher, FiveMissilesOnFourSlotsFireFiveTimesSlotZeroTwiceAndTheCounterEndsAtZero) {
    MissileSystemRig r;
    r.system->SetMslVal(MissileRecord(WpnNm::MSL1, 5));
    EXPECT_EQ(r.LoadedGeneral(), 4);
    EXPECT_EQ(r.system->GetCurrentMissileVal(), 5);

    // The missiles are noted while still mounted, since a slot no longer holds its missile once it
    // is launched.
    std::vector<Missile*> firstRound;
    for (const MissileInfo& slot : r.system->generalMissileInfoArray) firstRound.push_back(MissileSystemRig::Mounted(slot));
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(r.Fire(), 1) << "launch " << i;
        EXPECT_TRUE(firstRound[static_cast<std::size_t>(i)]->IsLaunched()) << "slot order";
        r.t.Frames(1);
    }
    const auto& slots = r.system->generalMissileInfoArray;
    EXPECT_TRUE(slots[0].CanReload) << "5 - 4 > 0: the first slot may reload";
    for (std::size_t i = 1; i < 4; ++i) EXPECT_FALSE(slots[i].CanReload) << "slot " << i;
    EXPECT_EQ(r.Fire(), 0) << "slot 0 is still reloading";
    // A reload takes about 6 seconds, so 3 seconds bring the indicator to half. The tolerance of
    // 0.02 absorbs the few frames that passed since slot 0 fired.
    r.t.Seconds(3);
    EXPECT_NEAR(r.generalStateImages[0]->fillAmount(), 0.5f, 0.02f) << "the indicator fills as it reloads";
    // Slot 1 may not reload, so its indicator stays empty while slot 0 fills.
    EXPECT_FLOAT_EQ(r.generalStateImages[1]->fillAmount(), 0);

    // 3 + 3.2 = 6.2 seconds, just past the reload time.
    r.t.Seconds(3.2f);
    ASSERT_NE(MissileSystemRig::Mounted(slots[0]), nullptr) << "slot 0 reloaded";
    EXPECT_FLOAT_EQ(r.generalStateImages[0]->fillAmount(), 1);
    EXPECT_EQ(r.Fire(), 1);
    EXPECT_EQ(r.system->GetCurrentMissileVal(), 0);
    r.t.Frames(1);
    EXPECT_EQ(r.system->generalMissileNumText->text(), "0");

    // More than two full reload periods, so a slot wrongly allowed to reload would have shown up
    // by now.
    r.t.Seconds(13);
    EXPECT_EQ(r.LoadedGeneral(), 0) << "nothing is left to reload";
    for (int i = 0; i < 4; ++i) EXPECT_EQ(r.Fire(), 0);
    EXPECT_EQ(r.system->GetCurrentMissileVal(), 0);
}

// With a stock of 2 the launch index moves past slots 0 and 1 and then stops at slot 2, which was
// never filled. No slot may reload, as the stock is below the number of slots from the start.
TEST(MissileLauncher, TwoMissilesOnFourSlotsLoadTheFirstTwoAndTheThirdLaunchDoesNothing) {
    MissileSystemRig r;
    r.system->SetMslVal(MissileRecord(WpnNm::MSL1, 2));
    const auto& slots = r.system->generalMissileInfoArray;
    EXPECT_NE(MissileSystemRig::Mounted(slots[0]), nullptr);
    EXPECT_NE(MissileSystemRig::Mounted(slots[1]), nullptr);
    EXPECT_EQ(MissileSystemRig::Mounted(slots[2]), nullptr);
    EXPECT_EQ(MissileSystemRig::Mounted(slots[3]), nullptr);
    EXPECT_EQ(r.Fire(), 1);
    EXPECT_EQ(r.Fire(), 1);
    EXPECT_EQ(r.Fire(), 0);
    r.t.Seconds(13);
    EXPECT_EQ(r.Fire(), 0) << "slot 2 never reloads";
    EXPECT_EQ(r.LoadedGeneral(), 0);
    EXPECT_EQ(r.system->GetCurrentMissileVal(), 0);
}

TEST(MissileLauncher, AReloadingNextSlotHoldsTheLaunchBackEvenWithOtherSlotsLoaded) {
    MissileSystemRig r;
    // A stock far above the slot count lets all four slots reload, so the reload times alone
    // decide the outcome.
    r.system->SetMslVal(MissileRecord(WpnNm::MSL1, 100));
    ASSERT_EQ(r.Fire(), 1);  // slot 0 on a long reload
    // A slot keeps the reload time in force when it fired: slot 0 stays on the long one, while the
    // three launches below take 1 second.
    r.system->generalMissileReloadTime = 1;
    // After slot 3 the index wraps back to slot 0, the one still empty.
    for (int i = 1; i < 4; ++i) ASSERT_EQ(r.Fire(), 1);
    r.t.Seconds(1.2f);
    ASSERT_EQ(r.LoadedGeneral(), 3) << "slots 1 to 3 are back";
    EXPECT_EQ(MissileSystemRig::Mounted(r.system->generalMissileInfoArray[0]), nullptr);
    EXPECT_EQ(r.Fire(), 0);
    EXPECT_EQ(r.system->m_GeneralMissileIndex, 0) << "the index waits on its slot";
    // 1.2 + 5 = 6.2 seconds since slot 0 fired, enough for its long reload.
    r.t.Seconds(5);
    EXPECT_EQ(r.Fire(), 1);
    EXPECT_EQ(r.system->m_GeneralMissileIndex, 1);
}

TEST(MissileLauncher, ASalvoFiresEveryLoadedSlotEachAtItsLockOrUnguided) {
    MissileSystemRig r;
    r.system->SetMslVal(MissileRecord(WpnNm::MSL1, 10));
    r.system->SetSpecialMslVal(MissileRecord(WpnNm::SMSL2, 10));
    sf::SceneObject* first = r.Unit("first", "Enemy", -5, 500);
    sf::SceneObject* second = r.Unit("second", "Enemy", 5, 500);
    r.system->SwitchMissileType();
    // Stops at exactly two locks, so that the salvo has both locked and unlocked slots to fire
    // from.
    for (int i = 0; i < 300 && r.system->multiTargetStateInfo.LockedTargetNum() < 2; ++i) r.t.Frames(1);
    ASSERT_EQ(r.system->multiTargetStateInfo.LockedTargetNum(), 2);

    // One call empties all four special slots. Slots 0 and 1 pass on their locks, slots 2 and 3
    // have none and pass null, and the stock drops from 10 to 6.
    ASSERT_EQ(r.Fire(), 4);
    EXPECT_EQ(r.targets, (std::vector<sf::SceneObject*>{first, second, nullptr, nullptr}));
    EXPECT_EQ(r.LoadedGeneral(), 4) << "the general mounts are untouched";
    EXPECT_EQ(r.system->GetCurrentSpecialMissileVal(), 6);
    EXPECT_EQ(r.system->multiTargetStateInfo.LockedTargetNum(), 2) << "the locks stay after a salvo";
    EXPECT_EQ(r.Fire(), 0) << "every special slot is reloading";
    r.t.Seconds(6.2f);
    EXPECT_EQ(r.LoadedSpecial(), 4);
}

TEST(MissileLauncher, AGeneralMissileGoesAtTheLockedTargetOnly) {
    MissileSystemRig r;
    r.system->SetMslVal(MissileRecord(WpnNm::MSL1, 10));
    sf::SceneObject* bandit = r.Unit("bandit", "Enemy", 0, 500);
    // Too short for a lock. The target is selected by now, but the missile fired here must still
    // leave without it.
    r.t.Seconds(0.5f);
    ASSERT_EQ(r.Fire(), 1);
    // 0.5 + 0.7 = 1.2 seconds in view, which completes the lock. Firing before did not interrupt
    // it.
    r.t.Seconds(0.7f);
    ASSERT_TRUE(r.system->IsTargetLocked());
    ASSERT_EQ(r.Fire(), 1);
    EXPECT_EQ(r.targets, (std::vector<sf::SceneObject*>{nullptr, bandit}));
}

// Applying a record must replace what an earlier one mounted, not add to it. The general record is
// applied twice with a special one in between, so leftovers of either kind would be noticed.
TEST(MissileLauncher, RecordsAppliedOneAfterTheOtherLeaveOneMissileOfTheLastTemplatePerSlot) {
    MissileSystemRig r;
    // After the stock come damage, acceleration and turn rate, which are written onto the chosen
    // template.
    r.system->SetMslVal(MissileRecord(WpnNm::MSL3, 20, 55, 33, 70));
    r.system->SetSpecialMslVal(MissileRecord(WpnNm::SMSL4, 3, 80, 44, 90));
    r.system->SetMslVal(MissileRecord(WpnNm::MSL2, 20, 50, 31, 65));

    EXPECT_EQ(r.system->generalMisslePrefab.get(), r.templates[1]);
    EXPECT_EQ(r.system->specialMisslePrefab.get(), r.templates[3]);
    EXPECT_EQ(r.templates[1]->hitAttackTargetDamage, 50);
    EXPECT_FLOAT_EQ(r.templates[1]->acceleration, 31);
    EXPECT_FLOAT_EQ(r.templates[1]->turnRate, 65);
    EXPECT_EQ(r.templates[3]->hitAttackTargetDamage, 80);

    int mounted = 0;
    // Counts missiles not yet launched, wherever they hang: four general ones and three special
    // ones, as the special stock is 3.
    for (Missile* m : r.t->FindObjectsOfType<Missile>()) mounted += m->IsLaunched() ? 0 : 1;
    EXPECT_EQ(mounted, 4 + 3) << "no missile is left behind by an earlier record";
    for (const MissileInfo& slot : r.system->generalMissileInfoArray) {
        Missile* m = MissileSystemRig::Mounted(slot);
        ASSERT_NE(m, nullptr);
        // Comparing the pool's prefab shows which template a missile was copied from, which equal
        // field values alone could not prove.
        EXPECT_EQ(m->Pool()->Prefab(), &r.templates[1]->object());
        EXPECT_EQ(m->hitAttackTargetDamage, 50) << "made from the template as last set";
    }
    EXPECT_EQ(r.LoadedSpecial(), 3) << "a stock of 3 fills three special slots";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(MissileSystemRig::Mounted(r.system->specialMissileInfoArray[static_cast<std::size_t>(i)])->Pool()->Prefab(),
                  &r.templates[3]->object());
    }
    EXPECT_EQ(r.system->GetCurrentMissileVal(), 20);
    EXPECT_EQ(r.system->GetCurrentSpecialMissileVal(), 3);
}

TEST(MissileLauncher, OneRecordLoadsTheOtherKindFromItsConfiguredTemplateAndStock) {
    MissileSystemRig r;
    // Must come before the record, because applying the general record also loads the special
    // slots from this number.
    r.system->specialMissileNum = 2;
    r.system->SetMslVal(MissileRecord(WpnNm::MSL5, 8));
    EXPECT_EQ(r.LoadedGeneral(), 4);
    EXPECT_EQ(r.LoadedSpecial(), 2);
    EXPECT_EQ(MissileSystemRig::Mounted(r.system->specialMissileInfoArray[0])->Pool()->Prefab(), &r.templates[1]->object());
    EXPECT_EQ(r.system->GetCurrentSpecialMissileVal(), 2);
}

TEST(MissileLauncher, WithoutAnyRecordNothingLoadsAndLaunchesDoNothing) {
    MissileSystemRig r;
    r.Unit("bandit", "Enemy", 0, 500);
    // Longer than a reload, so a reload that started on its own without a record would be caught.
    r.t.Seconds(8);
    EXPECT_EQ(r.LoadedGeneral(), 0);
    EXPECT_EQ(r.LoadedSpecial(), 0);
    EXPECT_EQ(r.Fire(), 0);
    r.system->SwitchMissileType();
    r.t.Frames(1);
    EXPECT_EQ(r.Fire(), 0);
    EXPECT_TRUE(r.t->FindObjectsOfType<Missile>().empty());
}

// The two kinds differ on purpose of this check: a general slot looks at its configured stock
// while reloading and stalls at zero, whereas a special slot goes on regardless.
TEST(MissileLauncher, SpecialSlotsReloadWithNoConfiguredStockButGeneralSlotsDoNot) {
    MissileSystemRig r;
    r.system->SetMslVal(MissileRecord(WpnNm::MSL1, 8));
    r.system->SetSpecialMslVal(MissileRecord(WpnNm::SMSL1, 8));
    r.system->LaunchMissile();
    r.system->SwitchMissileType();
    r.system->LaunchMissile();
    // One general launch leaves 4 - 1 = 3 loaded, while the special launch empties all four slots.
    ASSERT_EQ(r.LoadedGeneral(), 3);
    ASSERT_EQ(r.LoadedSpecial(), 0);
    // Cleared only after the launches, when the reloads are already under way and permitted by the
    // stock of 8.
    r.system->generalMissileNum = 0;
    r.system->specialMissileNum = 0;
    r.t.Seconds(6.5f);
    EXPECT_EQ(r.LoadedGeneral(), 3);
    EXPECT_EQ(r.LoadedSpecial(), 4);
}

TEST(MissileLauncher, InfiniteStockCountsDownShowsInfinityAndKeepsReloading) {
    MissileSystemRig r;
    // Set before the record, since loading reads it: a finite stock of 1 would fill one slot only.
    r.system->generalMissileInfinite = true;
    r.system->SetMslVal(MissileRecord(WpnNm::MSL1, 1));
    EXPECT_EQ(r.LoadedGeneral(), 4) << "infinite stock fills every slot";
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 4; ++i) EXPECT_EQ(r.Fire(), 1);
        r.t.Seconds(6.2f);
    }
    // The counter is not clamped for infinite stock: three rounds of four launches take it from 1
    // to -11, and the text hides that behind the infinity sign.
    EXPECT_EQ(r.system->GetCurrentMissileVal(), 1 - 12);
    EXPECT_EQ(r.system->generalMissileNumText->text(), "∞");
    EXPECT_EQ(r.LoadedGeneral(), 4);
}

TEST(MissileLauncher, SwitchingKindsFlipsAimModePanelsAndSounds) {
    MissileSystemRig r;
    r.system->SetMslVal(MissileRecord(WpnNm::MSL1, 10));
    // No special missiles, so the switch to that kind must turn the indicators red.
    r.system->SetSpecialMslVal(MissileRecord(WpnNm::SMSL1, 0));
    r.system->SwitchMissileType();
    EXPECT_EQ(r.system->CurrentAimMode, AimMode::MultiTarget);
    EXPECT_TRUE(r.specialPanel->activeSelf());
    EXPECT_FALSE(r.generalPanel->activeSelf());
    EXPECT_TRUE(r.toSpecial->enabled());
    EXPECT_FALSE(r.toGeneral->enabled());
    // The one number text serves both kinds, so its colour follows the stock of the selected kind.
    EXPECT_EQ(r.system->generalMissileNumText->color(), r.indicator->InnerMissileColorMobileRed)
        << "no special missile left: red";
    sf::Transform* icon = r.generalIcons->transform().GetChild(0);
    EXPECT_EQ(icon->object().GetComponent<sf::UiImage>()->color(), r.indicator->OuterMissileColorMobileRed);
    EXPECT_EQ(icon->GetChild(0)->object().GetComponent<sf::UiImage>()->color(),
              r.indicator->InnerMissileColorMobileRed);
    r.system->SwitchMissileType();
    EXPECT_EQ(r.system->CurrentAimMode, AimMode::SingleTarget);
    EXPECT_FALSE(r.multiPanel->activeSelf());
    EXPECT_FALSE(r.specialPanel->activeSelf());
    EXPECT_TRUE(r.generalPanel->activeSelf());
    EXPECT_TRUE(r.toGeneral->enabled());
    EXPECT_FALSE(r.toSpecial->enabled());
    EXPECT_EQ(r.system->generalMissileNumText->color(), r.indicator->InnerMissileColorMobileGreen);
}

// An F18 whose pylon animation for mount 0 marks it busy, lets the missile go half way and
// frees it at the end; the bay door reports its state and then the type switch.
struct AnimatedRig {
    // Building is held back so that the constructor can add the aircraft model first; Finish
    // completes the rig later.
    MissileSystemRig r{[] {
        MissileSystemRig::Options o;
        o.build = false;
        return o;
    }()};
    F18AnimationSystem* f18 = nullptr;
    sf::AnimationController* anim = nullptr;

    AnimatedRig() {
        auto* model = r.t->CreateObject("F18", r.fighter);
        anim = model->AddComponent<sf::AnimationController>();
        f18 = model->AddComponent<F18AnimationSystem>();
        f18->animationEventLaunchMissile = true;
        using sf::AnimationEventArgs;
        auto launch = std::make_shared<sf::AnimationClip>("Launch0", 1.0f);
        // The busy flag goes up at the clip's start and comes down just before its end, bracketing
        // the release at 0.5, so a second launch from this mount is refused in between.
        launch->AddEvent(0.0f, "SetLaunchGeneralMissile_State_True_AnimEvent", AnimationEventArgs::Int(0));
        launch->AddEvent(0.5f, "LaunchGeneralMissile_AnimEvent", AnimationEventArgs::Int(0));
        launch->AddEvent(0.95f, "SetLaunchGeneralMissile_State_False_AnimEvent", AnimationEventArgs::Int(0));
        auto open = std::make_shared<sf::AnimationClip>("DoorOpen", 0.5f);
        // The door reports open before the switch event arrives, so a salvo is already allowed
        // when multi-target mode begins.
        open->AddEvent(0.4f, "SetSpecialMissileDoor_State_AnimEvent", AnimationEventArgs::Int(1));
        open->AddEvent(0.45f, "SwitchMissileType_AnimEvent", AnimationEventArgs::Int(1));
        // All four mounts get their parameters although only mount 0 has a clip, so launches from
        // the others have something to set.
        for (int i = 0; i < 4; ++i) {
            anim->AddTrigger("LaunchGeneralMissile" + std::to_string(i));
            anim->AddBool("IsLaunchGeneralMissile" + std::to_string(i));
        }
        anim->AddTrigger("OpenSpecialMissileDoor");
        anim->AddTrigger("CloseSpecialMissileDoor");
        anim->AddBool("IsSpecialMissileDoorOpen");
        anim->AddState("Idle", nullptr);
        anim->AddState("Launch0", launch);
        anim->AddState("DoorOpen", open);
        anim->AddTransition("Idle", "Launch0").WhenTrigger("LaunchGeneralMissile0");
        anim->AddTransition("Launch0", "Idle").WithExitTime(1.0f);
        // DoorOpen has no way out and nothing reacts to the close trigger, so that trigger stays
        // set and a test can read it.
        anim->AddTransition("Idle", "DoorOpen").WhenTrigger("OpenSpecialMissileDoor");
        // As the hub binds them for an animated aircraft.
        f18->LaunchGeneralMissileEvent.Subscribe(r.system, &FighterMissileSystem::LaunchGeneralMissileAnimationEvent);
        f18->SwitchMissileTypeEvent.Subscribe(r.system, &FighterMissileSystem::SwitchMissileType_AnimationEvent);
        // Comes after the model, its states and the subscriptions are in place, and before the
        // records, which need the finished system.
        r.Finish();
        r.system->SetMslVal(MissileRecord(WpnNm::MSL1, 10));
        r.system->SetSpecialMslVal(MissileRecord(WpnNm::SMSL1, 10));
    }
};

TEST(MissileLauncher, AnAnimatedLaunchLetsTheMissileGoAtTheAnimationsEvent) {
    AnimatedRig a;
    Missile* first = MissileSystemRig::Mounted(a.r.system->generalMissileInfoArray[0]);
    ASSERT_NE(first, nullptr);
    a.r.system->LaunchMissile_Animation();
    EXPECT_FALSE(first->IsLaunched()) << "the pylon animation plays first";
    // The index advances at the call and not at the release, so the next launch already addresses
    // the following mount.
    EXPECT_EQ(a.r.system->m_GeneralMissileIndex, 1);
    a.r.t.Seconds(0.3f);
    EXPECT_FALSE(first->IsLaunched());
    // 0.3 + 0.4 = 0.7 seconds, past the release event at 0.5.
    a.r.t.Seconds(0.4f);
    EXPECT_TRUE(first->IsLaunched());
    EXPECT_EQ(a.r.system->GetCurrentMissileVal(), 9);
}

TEST(MissileLauncher, AnAnimatedLaunchWaitsWhileItsMountIsStillAnimating) {
    AnimatedRig a;
    a.r.system->m_GeneralMissileIndex = 0;
    // Raises the busy flag directly, as the clip's first event would, without playing the clip.
    a.f18->SetLaunchGeneralMissile_State_True_AnimEvent(0);
    a.r.system->LaunchMissile_Animation();
    // No frame has run since the call, so a trigger that had been set could not have been consumed
    // yet.
    EXPECT_FALSE(a.anim->IsTriggerSet("LaunchGeneralMissile0"));
    EXPECT_EQ(a.r.system->m_GeneralMissileIndex, 0);
}

TEST(MissileLauncher, TheAnimatedSwitchTakesEffectAtTheDoorsEventAndTheSalvoNeedsTheDoorOpen) {
    AnimatedRig a;
    a.r.Unit("bandit", "Enemy", 0, 500);
    a.r.system->SwitchMissileType_Animation();
    EXPECT_EQ(a.r.system->CurrentAimMode, AimMode::SingleTarget) << "nothing changes before the door moves";
    // Outlasts the 0.5 second door clip, so both of its events have fired.
    a.r.t.Seconds(0.6f);
    EXPECT_EQ(a.r.system->CurrentAimMode, AimMode::MultiTarget);
    EXPECT_TRUE(a.r.multiPanel->activeSelf());
    EXPECT_TRUE(a.r.specialPanel->activeSelf());
    EXPECT_FALSE(a.r.generalPanel->activeSelf());
    EXPECT_TRUE(a.r.toSpecial->enabled());

    // The door state is changed by hand while the mode stays multi-target, which shows that the
    // door alone blocks the salvo.
    a.f18->SetSpecialMissileDoor_State_AnimEvent(0);
    EXPECT_EQ(a.r.Fire(true), 0) << "the bay door is shut";
    a.f18->SetSpecialMissileDoor_State_AnimEvent(1);
    EXPECT_EQ(a.r.Fire(true), 4);

    a.r.system->SwitchMissileType_Animation();
    EXPECT_TRUE(a.anim->IsTriggerSet("CloseSpecialMissileDoor"));
    // There is no closing clip, so the event is delivered by hand. Its argument names the kind to
    // switch to: 1 for special, as in the opening clip, and 0 for general.
    a.r.system->SwitchMissileType_AnimationEvent(0);
    EXPECT_EQ(a.r.system->CurrentAimMode, AimMode::SingleTarget);
    EXPECT_TRUE(a.r.generalPanel->activeSelf());
}

}  // namespace
}  // namespace game::test
