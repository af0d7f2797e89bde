#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "game/ai/AIFighterAttackWeapons.h"
#include "tests/game/ai/AIWeaponsRig.h"

namespace game::test {
namespace {

struct AttackRig {
    AIWeaponsRig rig{0.05f};
    AIFighterMachineGunSystem* gun = nullptr;
    AIFighterMissileSystem* missiles = nullptr;
    sf::SceneObject* target = nullptr;
    AIFighterAttackWeapons weapons;

    AttackRig(int supply, int mounts) {
        gun = rig.AddGun(1);
        gun->maxHeat = 1000;  // heat is the gun's own business, not the attack's
        gun->openFireAudio = AIWeaponsRig::GunClip();
        missiles = rig.AddMissiles(mounts);
        missiles->missileNum = supply;
        missiles->missileReloadTime = 6;
        rig.Activate();
        target = rig.t->CreateObject("Target");
        rig.t.Seconds(1);  // the attack starts well after the fighter
    }

    bool AnyMounted() const {
        for (int i = 0; i < static_cast<int>(missiles->missileInfoArray.size()); ++i) {
            if (missiles->IfMissileHasBeenLoaded(i)) return true;
        }
        return false;
    }
};

// Entering the attack starts the launch clock: the first missile waits a full interval, 3 s
// for a target within the attack view distance and 5 s beyond it, and never leaves while the
// target is out of missile range.
TEST(AIFighterAttackWeapons, FirstMissileWaitsAFullIntervalAfterEnteringTheAttack) {
    struct Case {
        bool beyondAttackView;
        bool inMissileRange;
        float firstLaunchAfter;  // seconds; negative: none in 12 s
    };
    const Case cases[] = {{false, true, 3}, {true, true, 5}, {false, false, -1}};
    for (const Case& c : cases) {
        const std::string name = std::string(c.beyondAttackView ? "far" : "near") + (c.inMissileRange ? "" : " out of range");
        AttackRig a(10, 2);
        const float entered = sf::Time::GameTime();
        a.weapons.Begin(a.gun, a.missiles);
        float firstLaunch = -1, secondLaunch = -1;
        for (int frame = 0; frame < 240; ++frame) {
            const int before = a.missiles->MissileCurrentNum();
            a.weapons.Update(a.target, c.beyondAttackView, c.inMissileRange, true);
            if (a.missiles->MissileCurrentNum() < before) {
                const float at = sf::Time::GameTime() - entered;
                if (firstLaunch < 0) firstLaunch = at;
                else if (secondLaunch < 0) secondLaunch = at;
            }
            a.rig.t.Frames(1);
        }
        if (c.firstLaunchAfter < 0) {
            EXPECT_LT(firstLaunch, 0) << name;
            continue;
        }
        EXPECT_GT(firstLaunch, c.firstLaunchAfter) << name;
        EXPECT_LE(firstLaunch, c.firstLaunchAfter + 0.06f) << name;
        EXPECT_NEAR(secondLaunch - firstLaunch, c.firstLaunchAfter, 0.06f) << name << ": each later launch waits as long";
    }
}

// Two mounts, a supply of three: the gun fires only in the gaps when both mounts are empty
// (between the second launch and the first mount's reload, and after the last missile), and
// never while the target is outside its cone.
TEST(AIFighterAttackWeapons, GunFiresOnlyWhileEveryMountIsEmpty) {
    for (bool inCone : {true, false}) {
        AttackRig a(3, 2);
        a.weapons.Begin(a.gun, a.missiles);
        int roundsWhileMounted = 0, roundsWhileEmpty = 0, emptyFrames = 0, launches = 0;
        for (int frame = 0; frame < 400; ++frame) {  // 20 s
            const bool mounted = a.AnyMounted();
            const int rounds = a.gun->BulletCurrentNum();
            const int supply = a.missiles->MissileCurrentNum();
            a.weapons.Update(a.target, false, true, inCone);
            launches += supply - a.missiles->MissileCurrentNum();
            const int fired = rounds - a.gun->BulletCurrentNum();
            // Mounts are looked at before the update: the frame that launches the last mounted
            // missile still keeps the gun silent.
            if (mounted) {
                roundsWhileMounted += fired;
            } else {
                roundsWhileEmpty += fired;
                ++emptyFrames;
            }
            a.rig.t.Frames(1);
        }
        EXPECT_EQ(launches, 3) << inCone;
        EXPECT_EQ(roundsWhileMounted, 0) << inCone;
        EXPECT_GT(emptyFrames, 100) << inCone;
        if (inCone) {
            EXPECT_GT(roundsWhileEmpty, 100) << "the gun is used once the mounts are empty";
            EXPECT_TRUE(a.weapons.OpenFire());
            EXPECT_TRUE(a.gun->AudioSource()->isPlaying());
        } else {
            EXPECT_EQ(roundsWhileEmpty, 0);
            EXPECT_FALSE(a.weapons.OpenFire());
        }
        a.weapons.End();  // leaving the attack releases the trigger
        EXPECT_FALSE(a.gun->AudioSource()->isPlaying()) << inCone;
        EXPECT_FALSE(a.weapons.OpenFire());
    }
}

TEST(AIFighterAttackWeapons, LaunchesFromTheLowestLoadedMountAtTheTarget) {
    AttackRig a(10, 3);
    a.missiles->UnLoadMissile(0);
    a.weapons.Begin(a.gun, a.missiles);
    Missile* expected = AIWeaponsRig::Mounted(*a.missiles, 1);
    ASSERT_NE(expected, nullptr);
    while (a.missiles->IfMissileHasBeenLoaded(1)) {
        a.weapons.Update(a.target, false, true, false);
        EXPECT_EQ(a.weapons.MissileCurrentIndex(), 1);
        a.rig.t.Frames(1);
    }
    EXPECT_TRUE(expected->IsLaunched());
    EXPECT_EQ(expected->AttackTarget(), a.target);
    EXPECT_TRUE(a.missiles->IfMissileHasBeenLoaded(2));
}

}  // namespace
}  // namespace game::test
