/*
 * Runs a missile system on a test rig and checks what its supply, mounts and reload delay allow.
 * The tests make their settings first, then activate the rig, which fills the mounts at once, and
 * after that launch missiles and step frames so that reloads can come due. The remaining count
 * covers mounted missiles as well as spares, so it falls at a launch and stays put when a mount is
 * refilled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/ai/AIWeaponsRig.h"

namespace game::test {
namespace {

int LoadedCount(const AIFighterMissileSystem& system) {
    int n = 0;
    for (int i = 0; i < static_cast<int>(system.missileInfoArray.size()); ++i) n += system.IfMissileHasBeenLoaded(i);
    return n;
}

// Keeps the answer per mount where LoadedCount gives a total, so a supply of 1 on two mounts must
// come out as {true, false}, not {false, true}.
std::vector<bool> LoadedMounts(const AIFighterMissileSystem& system) {
    std::vector<bool> loaded;
    for (int i = 0; i < static_cast<int>(system.missileInfoArray.size()); ++i)
        loaded.push_back(system.IfMissileHasBeenLoaded(i));
    return loaded;
}

// The supply counts the mounted missiles: a fighter launching whenever a mount is loaded, for
// a minute, fires exactly its supply (and keeps firing when unlimited).
TEST(AIFighterMissileSystem, SupplyDecidesWhichMountsLoadAndHowManyMissilesLeave) {
    struct Case {
        int supply;
        int mounts;
        bool infinite;
        std::vector<bool> loadedAtReset;
        int launchesMin, launchesMax;
        std::vector<bool> reloadsAfterLaunch;  // CanReload of the mount after each of the first launches
    };
    // CanReload is true after a launch only while a spare is left that no other mount has claimed.
    // With supply 3 on two mounts, loading leaves one spare: the first launch claims it (true),
    // the second finds none (false), and the third fires that spare itself (false). With 6 on
    // three mounts, three spares serve the first three launches and the fourth gets false.
    const Case cases[] = {
        {3, 2, false, {true, true}, 3, 3, {true, false, false}},
        {1, 2, false, {true, false}, 1, 1, {false}},
        {-4, 2, false, {false, false}, 0, 0, {}},
        {2, 2, false, {true, true}, 2, 2, {false, false}},
        {6, 3, false, {true, true, true}, 6, 6, {true, true, true, false}},
        {0, 2, true, {true, true}, 16, 22, {true, true, true}},  // two mounts refilled every ~6 s
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.supply) + (c.infinite ? " unlimited" : "");
        AIWeaponsRig rig(0.05f);
        AIFighterMissileSystem* system = rig.AddMissiles(c.mounts);
        // Supply and the unlimited flag have to be set before Activate, because the mounts are
        // filled there: the load is checked before a single frame has run.
        system->missileNum = c.supply;
        system->missileInfinite = c.infinite;
        rig.Activate();
        EXPECT_EQ(LoadedMounts(*system), c.loadedAtReset) << name;
        sf::SceneObject* target = rig.t->CreateObject("Target");

        int launches = 0;
        std::vector<bool> reloads;
        for (int frame = 0; frame < 1200; ++frame) {  // 60 s
            for (int i = 0; i < c.mounts; ++i) {
                if (!system->IfMissileHasBeenLoaded(i)) continue;
                system->LaunchMissile(i, target);
                ++launches;
                reloads.push_back(system->missileInfoArray[static_cast<std::size_t>(i)].CanReload);
                break;  // one a frame, as the attack state launches
            }
            rig.t.Frames(1);
        }
        EXPECT_GE(launches, c.launchesMin) << name;
        EXPECT_LE(launches, c.launchesMax) << name;
        // Only as many launches as the case lists are compared, so supply 6 checks the first four
        // of its six. If fewer missiles left than are listed, the lengths differ and the
        // comparison fails.
        reloads.resize(std::min(reloads.size(), c.reloadsAfterLaunch.size()));
        EXPECT_EQ(reloads, c.reloadsAfterLaunch) << name;
        if (!c.infinite) {
            EXPECT_EQ(system->MissileCurrentNum(), std::max(0, c.supply) - launches) << name;
            EXPECT_EQ(LoadedCount(*system), 0) << name << ": every mount empty for good";
        }
    }
}

TEST(AIFighterMissileSystem, LaunchedMissileFliesAtTheTargetWithTheFighterVelocityAndItsMountRefillsAfterTheDelay) {
    AIWeaponsRig rig(0.05f);
    AIFighterMissileSystem* system = rig.AddMissiles(2);
    system->missileReloadTime = 6;
    rig.cruise->velocity = {0, 0, 150};
    rig.Activate();
    rig.t.Frames(2);
    EXPECT_NEAR(system->FighterCurrentVelocity().z, 150, 1e-2f);

    Missile* missile = AIWeaponsRig::Mounted(*system, 1);
    ASSERT_NE(missile, nullptr);
    EXPECT_EQ(missile->transform().parent(), rig.mounts[1]);
    EXPECT_NEAR(sf::math::Distance(missile->transform().position(), rig.mounts[1]->position()), 0, 1e-3f);
    EXPECT_FALSE(missile->IsLaunched());

    sf::SceneObject* target = rig.t->CreateObject("Target");
    system->LaunchMissile(1, target);
    EXPECT_TRUE(missile->IsLaunched());
    EXPECT_EQ(missile->AttackTarget(), target);
    EXPECT_EQ(missile->transform().parent(), nullptr);
    EXPECT_NEAR(missile->GetComponent<sf::RigidBody>()->velocity().z, 150, 0.5f);
    EXPECT_FALSE(system->IfMissileHasBeenLoaded(1));
    EXPECT_TRUE(system->IfMissileHasBeenLoaded(0)) << "the other mount is untouched";
    EXPECT_EQ(system->MissileCurrentNum(), 99);

    // The two checks sit 0.2 s on either side of the 6 s delay, at 5.8 s and 6.2 s, which leaves
    // four 0.05 s frames of slack each way.
    rig.t.Seconds(5.8f);
    EXPECT_FALSE(system->IfMissileHasBeenLoaded(1)) << "refilled before its delay";
    rig.t.Seconds(0.4f);
    ASSERT_TRUE(system->IfMissileHasBeenLoaded(1));
    Missile* reloaded = AIWeaponsRig::Mounted(*system, 1);
    EXPECT_NE(reloaded, missile) << "the launched missile is still flying";
    EXPECT_FALSE(reloaded->IsLaunched());
    EXPECT_EQ(reloaded->transform().parent(), rig.mounts[1]);
    EXPECT_EQ(system->MissileCurrentNum(), 99) << "reloading takes from the counted supply, not again";
}

TEST(AIFighterMissileSystem, LaunchingFromAnEmptyOrMissingMountChangesNothing) {
    AIWeaponsRig rig(0.05f);
    AIFighterMissileSystem* system = rig.AddMissiles(2);
    system->missileNum = 1;  // only mount 0 is loaded
    rig.Activate();
    sf::SceneObject* target = rig.t->CreateObject("Target");
    // Index 1 is a real mount that was left empty, -1 and 2 lie just outside the two mounts, and 7
    // lies well beyond them.
    for (int index : {1, -1, 2, 7}) {
        system->LaunchMissile(index, target);
        EXPECT_EQ(system->MissileCurrentNum(), 1) << index;
        // A true here would promise mount 1 a refill although the one missile in the supply
        // already hangs on mount 0.
        EXPECT_FALSE(system->missileInfoArray[1].CanReload) << index;
        EXPECT_EQ(system->missileInfoArray[1].ReloadTimer, 0) << index;
        EXPECT_FALSE(system->IfMissileHasBeenLoaded(index)) << index;
    }
    EXPECT_TRUE(system->IfMissileHasBeenLoaded(0));
    EXPECT_FALSE(AIWeaponsRig::Mounted(*system, 0)->IsLaunched());
    EXPECT_TRUE(rig.t->FindObjectsWithTag("Missile").empty()) << "nothing was launched";
}

// A fighter given back to its pool and handed out again carries a full load: what was still
// mounted goes back to the missile pool, pending reloads are forgotten.
TEST(AIFighterMissileSystem, HandedOutAgainItReturnsMountedMissilesAndRefillsFromTheFullSupply) {
    AIWeaponsRig rig(0.05f);
    AIFighterMissileSystem* system = rig.AddMissiles(2);
    system->missileNum = 4;
    rig.Activate();
    sf::SceneObject* target = rig.t->CreateObject("Target");
    system->LaunchMissile(0, target);
    rig.t.Frames(1);
    ASSERT_EQ(system->MissileCurrentNum(), 3);

    // Switching the fighter off and on stands for its trip through the pool. At this moment mount
    // 1 still carries a missile and mount 0 waits for its refill, so both leftovers are covered.
    // No frame runs before the checks, so the reset has to happen on enabling.
    rig.fighter->SetActive(false);
    rig.fighter->SetActive(true);
    EXPECT_EQ(system->MissileCurrentNum(), 4);
    EXPECT_EQ(LoadedMounts(*system), (std::vector<bool>{true, true}));
    // The missile that stayed mounted went back to its pool before the mounts were refilled:
    // only the two new ones hang from the fighter, the launched one flies on.
    int mountedMissiles = 0;
    for (Missile* m : rig.t->FindObjectsOfType<Missile>()) {
        if (!m->IsLaunched()) ++mountedMissiles;
    }
    EXPECT_EQ(mountedMissiles, 2) << "no missile left hanging from the old load";
    for (int i = 0; i < 2; ++i) {
        Missile* m = AIWeaponsRig::Mounted(*system, i);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->transform().parent(), rig.mounts[static_cast<std::size_t>(i)]);
        EXPECT_FALSE(m->IsLaunched());
    }
    // And the full supply is what leaves from here on: four, not the three that were left.
    int launches = 0;
    // 600 frames are 30 s. With no break in the inner loop both mounts can fire in the same frame,
    // so two missiles leave at once and the other two after the reload delay.
    for (int frame = 0; frame < 600; ++frame) {
        for (int i = 0; i < 2; ++i) {
            if (!system->IfMissileHasBeenLoaded(i)) continue;
            system->LaunchMissile(i, target);
            ++launches;
        }
        rig.t.Frames(1);
    }
    EXPECT_EQ(launches, 4);
}

}  // namespace
}  // namespace game::test
