#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "tests/game/ai/AIWeaponsRig.h"

namespace game::test {
namespace {

int NearestMuzzle(const AIWeaponsRig& rig, const sf::Vec3& at) {
    int best = -1;
    float bestDistance = 1e9f;
    for (std::size_t i = 0; i < rig.muzzles.size(); ++i) {
        const float d = sf::math::Distance(rig.muzzles[i]->position(), at);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    EXPECT_LE(bestDistance, 0.1f * std::sqrt(2.0f) + 1e-3f) << "round left outside the muzzle's spread";
    return best;
}

// Pulls (or releases) the trigger once, as the attack state does each frame, and returns the
// round that left with this call, if any, noting the muzzle it left from. The world then
// steps one frame.
struct Trigger {
    AIWeaponsRig& rig;
    AIFighterMachineGunSystem* gun;
    int lastMuzzle = -1;

    Bullet* Pull(bool fire = true) {
        const std::vector<Bullet*> before = rig.Bullets();
        gun->FireGun(fire);
        Bullet* fired = nullptr;
        for (Bullet* b : rig.Bullets()) {
            if (std::find(before.begin(), before.end(), b) == before.end()) {
                EXPECT_EQ(fired, nullptr) << "more than one round in one call";
                fired = b;
            }
        }
        lastMuzzle = fired ? NearestMuzzle(rig, fired->transform().position()) : -1;
        rig.t.Frames(1);
        return fired;
    }
};

TEST(AIFighterMachineGun, UsesTheMuzzlesInTurnAndStartsRoundsWithTheFighterVelocity) {
    AIWeaponsRig rig(0.05f);  // one frame is longer than the 0.04 s interval: a round every frame
    AIFighterMachineGunSystem* gun = rig.AddGun(3);
    rig.cruise->velocity = {0, 0, 120};
    rig.Activate();
    rig.t.Frames(2);  // the estimate needs two physics steps
    EXPECT_NEAR(gun->FighterCurrentVelocity().z, 120, 1e-2f);

    Trigger trigger{rig, gun};
    std::vector<int> used;
    for (int i = 0; i < 7; ++i) {
        Bullet* round = trigger.Pull();
        ASSERT_NE(round, nullptr) << "shot " << i;
        used.push_back(trigger.lastMuzzle);
        EXPECT_EQ(round->Owner(), rig.fighter);
        const sf::Vec3 v = round->GetComponent<sf::RigidBody>()->velocity();
        EXPECT_NEAR(v.z, 120 + round->speed, 0.5f);
        EXPECT_NEAR(v.x, 0, 1e-3f);
    }
    EXPECT_EQ(used, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
}

TEST(AIFighterMachineGun, CountsRoundsFromTheSupplyAndRefillsWhenHandedOutAgain) {
    struct Case {
        int supply;
        bool infinite;
        int pulls;
        int fired;
        int left;
    };
    const Case cases[] = {
        {3, false, 6, 3, 0},   // runs dry
        {-5, false, 3, 0, 0},  // a negative supply is none
        {2, true, 10, 10, 1},  // unlimited: the count stays at 1 and the gun never runs dry
    };
    for (const Case& c : cases) {
        AIWeaponsRig rig(0.05f);
        AIFighterMachineGunSystem* gun = rig.AddGun(1);
        gun->bulletMaxNum = c.supply;
        gun->bulletInfinite = c.infinite;
        gun->maxHeat = 1000;  // heat is not what this case is about
        rig.Activate();
        Trigger trigger{rig, gun};
        int fired = 0;
        for (int i = 0; i < c.pulls; ++i) fired += trigger.Pull() ? 1 : 0;
        EXPECT_EQ(fired, c.fired) << c.supply;
        EXPECT_EQ(gun->BulletCurrentNum(), c.left) << c.supply;

        rig.fighter->SetActive(false);
        rig.fighter->SetActive(true);
        EXPECT_EQ(gun->BulletCurrentNum(), c.infinite ? 1 : std::max(0, c.supply)) << c.supply;
        EXPECT_EQ(gun->OpenFirePointIndex(), 0);
    }
}

// With the defaults a held trigger nets 1 heat a second: overheated after about 10 s, then the
// trigger is ignored for about 5 s. Heat follows the trigger, not the shots, so a gun that
// cannot shoot (no rounds, or a slow rate) overheats just as soon.
TEST(AIFighterMachineGun, HeldTriggerOverheatsAfterTenSecondsAndIsIgnoredForFive) {
    struct Case {
        const char* name;
        int supply;
        int fps;
    };
    const Case cases[] = {{"firing", 100000, 25}, {"no rounds", 0, 25}, {"slow rate", 100000, 1}};
    for (const Case& c : cases) {
        constexpr float dt = 0.05f;
        AIWeaponsRig rig(dt);
        AIFighterMachineGunSystem* gun = rig.AddGun(2);
        gun->bulletMaxNum = c.supply;
        gun->openFireFPS = c.fps;
        rig.Activate();
        Trigger trigger{rig, gun};
        float overheatAt = -1, readyAt = -1;
        int shotsWhileOverheated = 0, shotsAfter = 0;
        for (int frame = 1; frame <= 400; ++frame) {
            const bool wasOverheated = gun->IsOverHeat();
            const bool shot = trigger.Pull() != nullptr;
            const float now = static_cast<float>(frame) * dt;
            if (wasOverheated && shot) ++shotsWhileOverheated;
            if (overheatAt < 0 && gun->IsOverHeat()) overheatAt = now;
            if (overheatAt >= 0 && readyAt < 0 && !gun->IsOverHeat()) readyAt = now;
            if (readyAt >= 0 && shot) ++shotsAfter;
        }
        EXPECT_NEAR(overheatAt, 10, 0.25f) << c.name;
        EXPECT_NEAR(readyAt - overheatAt, 5, 0.25f) << c.name;
        EXPECT_EQ(shotsWhileOverheated, 0) << c.name;
        if (c.supply > 0) {
            EXPECT_GT(shotsAfter, 0) << c.name << ": the gun fires again once cool";
        }
    }
}

TEST(AIFighterMachineGun, ReleasedTriggerCoolsTheGunDown) {
    AIWeaponsRig rig(0.05f);
    AIFighterMachineGunSystem* gun = rig.AddGun(1);
    rig.Activate();
    Trigger trigger{rig, gun};
    for (int i = 0; i < 40; ++i) trigger.Pull();  // 2 s held: about 2 heat
    EXPECT_NEAR(gun->CurrentHeat(), 2, 0.2f);
    for (int i = 0; i < 10; ++i) trigger.Pull(false);  // 0.5 s released: 1 heat off
    EXPECT_NEAR(gun->CurrentHeat(), 1, 0.2f);
    for (int i = 0; i < 40; ++i) trigger.Pull(false);
    EXPECT_EQ(gun->CurrentHeat(), 0);
}

TEST(AIFighterMachineGun, FiringSoundLoopsWhileShootingAndStopsOnReleaseOrOverheat) {
    AIWeaponsRig rig(0.05f);
    sf::SceneObject* sounds = rig.t->CreateObject("AudioSources", rig.fighter);
    AIFighterMachineGunSystem* gun = rig.AddGun(1);
    gun->openFireAudio = AIWeaponsRig::GunClip();
    gun->maxHeat = 1;  // overheats within a second
    rig.Activate();

    sf::AudioSource* source = gun->AudioSource();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->object().name(), "OpenFire");
    EXPECT_EQ(source->transform().parent(), &sounds->transform());
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(source->spatialBlend, 1);
    EXPECT_EQ(source->dopplerLevel, 0);
    EXPECT_EQ(source->minDistance, 500);
    EXPECT_EQ(source->maxDistance, 2000);
    EXPECT_FALSE(source->isPlaying());

    Trigger trigger{rig, gun};
    trigger.Pull();
    EXPECT_TRUE(source->isPlaying());
    trigger.Pull(false);
    EXPECT_FALSE(source->isPlaying());

    while (!gun->IsOverHeat()) trigger.Pull();
    gun->FireGun(true);  // the frame it overheated the sound still plays; the next held frame stops it
    EXPECT_FALSE(source->isPlaying());
    rig.fighter->SetActive(false);  // handed back to its pool and out again
    rig.fighter->SetActive(true);
    EXPECT_EQ(gun->AudioSource(), source);
    EXPECT_EQ(rig.t->FindObjectsOfType<sf::AudioSource>().size(), 1u) << "one source, however often reset";
}

TEST(AIFighterMachineGun, WithoutMuzzlesTheTriggerDoesNothing) {
    AIWeaponsRig rig(0.05f);
    AIFighterMachineGunSystem* gun = rig.AddGun(0);
    rig.Activate();
    Trigger trigger{rig, gun};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(trigger.Pull(), nullptr);
    EXPECT_EQ(gun->CurrentHeat(), 0);
    EXPECT_EQ(gun->BulletCurrentNum(), 1000);
}

}  // namespace
}  // namespace game::test
