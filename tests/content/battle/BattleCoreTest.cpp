// The battle core as a battle scene builds it: the aircraft held back by the start gate for
// five seconds and then brought in with the weapon shop's equipped records loaded, the
// ammunition written back when the battle is left, weapons a level takes away holding fire
// and keeping their stock, the control scheme's set shown, and the aircraft's death failing
// the mission.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/battle/BattleCore.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/UiCanvas.h"
#include "game/fighter/FighterLifeSystem.h"
#include "game/fighter/FighterMobileInputSystem.h"
#include "game/fighter/VirtualButton.h"
#include "game/progress/Constants.h"
#include "game/progress/GameManager.h"
#include "game/progress/StorageManager.h"
#include "game/progress/Weapon_SubDetail.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/FighterMachineGunSystem.h"
#include "game/weapons/FighterMissileSystem.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace content {
namespace {

using game::StorageManager;
using game::Weapon_SubDetail;
using game::WpnNm;
using game::wpnType;

// Fields not set here keep the defaults of Weapon_SubDetail.
Weapon_SubDetail Record(WpnNm name, wpnType type, int power, int speed, int rate, int ammo, bool equipped) {
    Weapon_SubDetail r;
    r.wpnNm_Value = name;
    r.wpn_Type = type;
    r.power = power;
    r.speed = speed;
    r.rate = rate;
    r.ammo = ammo;
    r.weaponUnlockVal = 500;
    r.isEquipt = equipped;
    return r;
}

// The equipped gun is second, and its ammunition and rate differ from the first one's, so code
// that simply took the first record would show up in the tests.
const std::string kGuns = Weapon_SubDetail::ToList({Record(WpnNm::GUN1, wpnType::gun, 100, 900, 10, 1000, false),
                                                    Record(WpnNm::GUN2, wpnType::gun, 200, 950, 12, 321, true)});
const std::string kMissiles = Weapon_SubDetail::ToList({Record(WpnNm::MSL2, wpnType::missile, 80, 60, 90, 7, true)});
const std::string kSpecials =
    Weapon_SubDetail::ToList({Record(WpnNm::SMSL1, wpnType::specialmissile, 90, 55, 80, 5, true)});

// A fresh battle for each test. Members are destroyed in reverse order, so the preference store is
// in place before the world is built and is still there while the world is torn down.
struct Battle {
    sf::test::ScopedPreferenceStore prefs;
    sf::test::TestWorld t;
    BattleCore core;

    explicit Battle(int controlMode = 0, float areaSize = 20000) {
        // The time scale is global, so it is set to 1 here and again in the destructor; a scale
        // left over from one test would change how long the next one's seconds last.
        sf::Time::SetTimeScale(1);
        StorageManager::gameOpenFirstTime(1);  // the first-run instructions were seen
        // Storage has to be filled before the core is built and run, because the aircraft comes in
        // with whatever records it finds there.
        StorageManager::storedGunSubDetailsData(kGuns);
        StorageManager::storedMissleSubDetailsData(kMissiles);
        StorageManager::storedSpecialMissleSubDetailsData(kSpecials);
        // Mode 0 leaves the key unset, so those tests also cover a player who has never chosen a
        // scheme.
        if (controlMode != 0) prefs.Store().SetInt("control_mode", controlMode);
        BattleCoreSpec spec;
        spec.start = {0, 1500, 0};
        spec.area.centre = {0, 0, 0};
        spec.area.width = spec.area.length = areaSize;
        core = BuildBattleCore(t.world(), spec);
    }
    ~Battle() { sf::Time::SetTimeScale(1); }

    // Holds the trigger for `seconds`.
    void Fire(float seconds) {
        for (float s = 0; s < seconds; s += t.frameTime()) {
            // Called again before each frame, the way a held key would keep asking for fire.
            core.gun->FireGun(true);
            t.Frames(1);
        }
    }
};

// Walks from the control up to the root and overwrites the result at each canvas, so the topmost
// one wins. Gives null when no ancestor has a canvas; the callers dereference the result directly.
sf::SceneObject* OutermostCanvasOf(sf::SceneObject& control) {
    sf::SceneObject* outer = nullptr;
    for (sf::Transform* t = &control.transform(); t; t = t->parent()) {
        if (t->object().GetComponent<sf::UiCanvas>()) outer = &t->object();
    }
    return outer;
}

TEST(BattleCore, AircraftComesInAfterTheStartGateWithTheStoredWeaponsLoaded) {
    Battle b;
    // 4.8 s here and 5.2 s after the next step lie on either side of the gate's 5 s.
    b.t.Seconds(4.8f);
    EXPECT_FALSE(b.core.aircraft.root->activeInHierarchy()) << "the gate holds the aircraft for 5 s";
    // Its instruments wait with it: nothing reads zero over the briefing.
    EXPECT_FALSE(b.core.maps.canvas->activeInHierarchy());
    EXPECT_FALSE(OutermostCanvasOf(*b.core.gunUIObj)->activeInHierarchy());
    b.t.Seconds(0.4f);
    ASSERT_TRUE(b.core.aircraft.root->activeInHierarchy());
    EXPECT_TRUE(b.core.maps.canvas->activeInHierarchy());
    EXPECT_TRUE(OutermostCanvasOf(*b.core.gunUIObj)->activeInHierarchy());
    EXPECT_EQ(b.core.gun->GetCurrentBulletVal(), 321);
    // The heat limit comes from the equipped record's rate: 12 for GUN2, where GUN1 would have
    // given 10.
    EXPECT_FLOAT_EQ(b.core.gun->maxHeat, 12);
    EXPECT_EQ(b.core.missiles->generalMissileNum, 7);
    EXPECT_EQ(b.core.missiles->specialMissileNum, 5);
    EXPECT_NEAR(b.core.aircraft.root->transform().position().y, 1500, 60) << "it starts where the level puts it";
    // Brought in late in a frame, the chase camera still keeps its place behind and above.
    b.t.Seconds(0.5f);
    const sf::Transform& root = b.core.aircraft.root->transform();
    const sf::Vec3 eye = b.core.aircraft.camera->transform().position() - root.position();
    // The dot product is the distance along the nose, so a negative value means behind: the camera
    // must trail by more than 15 units.
    EXPECT_LT(glm::dot(eye, root.forward()), -15);
    EXPECT_GT(eye.y, 2);
}

TEST(BattleCore, LeavingWritesBackTheRoundsFlownAndAWeaponTakenAwayKeepsItsStock) {
    for (const bool gunIn : {true, false}) {
        SCOPED_TRACE(gunIn ? "gun in" : "gun taken away");
        Battle b;
        // Taken away before the gate opens, as a level does it, so the aircraft comes in without
        // its gun.
        if (!gunIn) b.core.gunObj->SetActive(false);
        b.t.Seconds(5.5f);
        b.Fire(1);
        // Bullets in the world stand for rounds fired. That holds only while no bullet of this one
        // second has expired or hit something, so a longer burst could break the sum below.
        const auto flying = b.t->FindObjectsOfType<game::Bullet>().size();
        const int left = b.core.gun->GetCurrentBulletVal();
        if (gunIn) {
            EXPECT_GT(flying, 10u);
            EXPECT_EQ(left, 321 - static_cast<int>(flying));
        } else {
            EXPECT_EQ(flying, 0u) << "a gun taken away holds its fire";
        }
        // Called directly in place of leaving the battle, then read back from storage to see what
        // a later battle would load.
        b.core.gameManager->StoreGunWeaponData();
        const auto guns = Weapon_SubDetail::FromList(StorageManager::storedGunSubDetailsData());
        ASSERT_TRUE(guns && guns->size() == 2);
        EXPECT_EQ((*guns)[0].ammo, 1000) << "the other record goes back unchanged";
        // With the gun in, the record must match what was left after firing. Without it, the
        // original 321 must come back whole.
        EXPECT_EQ((*guns)[1].ammo, gunIn ? left : 321);
    }
}

TEST(BattleCore, AMissileTypeChoiceTakenAwayIgnoresTheSwitchUntilItIsBack) {
    Battle b;
    b.t.Seconds(5.5f);
    game::FighterMissileSystem& missiles = *b.core.missiles;
    b.core.switchObj->SetActive(false);
    // Both ways in are tried, the plain switch and the animated one, since the missing choice has
    // to block either.
    missiles.SwitchMissileType();
    missiles.SwitchMissileType_Animation();
    b.t.Seconds(2);
    EXPECT_EQ(missiles.CurrentAimMode, game::AimMode::SingleTarget) << "no key nor button switches";
    EXPECT_FALSE(b.core.aircraft.touch->ChangeMissileTypeButton->object().activeSelf());

    b.core.switchObj->SetActive(true);
    EXPECT_TRUE(b.core.aircraft.touch->ChangeMissileTypeButton->object().activeSelf());
    // Only one of the two is called here: a second switch could turn the mode back again.
    if (b.core.aircraft.animation) missiles.SwitchMissileType_Animation();
    else missiles.SwitchMissileType();
    // Time for the animated switch to play through before the mode is read.
    b.t.Seconds(2);
    EXPECT_EQ(missiles.CurrentAimMode, game::AimMode::MultiTarget);
}

TEST(BattleCore, TheStoredControlSchemeShowsItsControlSet) {
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        Battle b(mode);
        // Two frames are far short of the gate, so the control set is chosen while the aircraft is
        // still held back.
        b.t.Frames(2);
        EXPECT_EQ(b.core.touchPadControls->activeSelf(), mode != 0);
        EXPECT_EQ(b.core.joystickControls->activeSelf(), mode == 0);
        b.t.Seconds(5.2f);
        EXPECT_TRUE(b.core.aircraft.root->activeInHierarchy()) << "either scheme brings the aircraft in";
    }
}

TEST(BattleCore, DeathAGroundTouchOrTooLongOutsideTheAreaFailsTheMission) {
    // Each cause is applied once the aircraft is in play, and the failure must follow inside its
    // own time limit.
    struct Case {
        const char* what;
        float areaSize;
        std::function<void(Battle&)> cause;
        float within;  // seconds
    };
    const Case cases[] = {
        {"death", 20000, [](Battle& b) { b.core.life.life->ReduceLife(100000); }, 0.1f},
        {"ground", 20000,
         [](Battle& b) {
             sf::SceneObject* ground = b.t->CreateObject("Ground");
             ground->SetTag(std::string(game::Constants::Terrain));
             // Its top between the crash detector's bottom and the body's: the detector meets it first.
             ground->transform().SetPosition(b.core.aircraft.root->transform().position() - sf::Vec3(0, 2.6f, 0));
             // The box is 2 high and centred 2.6 below the aircraft, which puts its top 1.6 below.
             // It is wide enough that the aircraft cannot fly off it in the 0.1 s allowed.
             ground->AddComponent<sf::BoxCollider>()->SetSize({4000, 2, 4000});
         },
         0.1f},
        // Out of a small area from the start: the boundary's count runs out.
        {"outside", 200, [](Battle&) {}, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Battle b(0, c.areaSize);
        b.t.Seconds(5.5f);
        // The small area is left out because its count starts as soon as the aircraft is in, so a
        // clean log at this point is not part of that case.
        if (c.areaSize > 1000) {
            EXPECT_EQ(b.t.log().Count(sf::LogLevel::Info, "mission failure call........."), 0);
        }
        c.cause(b);
        b.t.Seconds(c.within);
        // Exactly one, since the ground or the lost life is still there in later frames and must
        // not fail the mission again.
        EXPECT_EQ(b.t.log().Count(sf::LogLevel::Info, "mission failure call........."), 1);
    }
}

}  // namespace
}  // namespace content
