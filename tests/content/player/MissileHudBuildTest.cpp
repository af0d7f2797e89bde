/*
 * Builds the missile system and its display onto a real aircraft and follows a missile from stock
 * to launch. The fixture prepares the screen, the missile templates, the aircraft and the display
 * in that order, then runs one frame. From there weapon records hang missiles on the mounts, an
 * object tagged Enemy ahead of the nose becomes the target, and running frames turn the target
 * into a lock. The tests read the outcome from the slots, the texts, the lock tone and the
 * launched missile.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/player/MissileHud.h"
#include "content/player/PlayerAircraft.h"
#include "content/weapons/MissileTemplates.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/progress/Weapon_SubDetail.h"
#include "game/weapons/FighterMissileSystem.h"
#include "game/weapons/Missile.h"
#include "game/weapons/MissileStateUISettings.h"
#include "support/TestWorld.h"

namespace content {
namespace {

// The world comes first, so it is destroyed last: the aircraft, the display and the templates all
// point to objects that live in it.
struct Built {
    sf::test::TestWorld t{0.02f};
    PlayerAircraft aircraft;
    MissileHud hud;
    std::vector<game::Missile*> templates;

    Built() {
        // The renderer and the interface each keep their own screen size. Both are set before the
        // display is built, and to the same value so that they agree on positions.
        t->System<sf::Renderer>().SetScreenSize(1280, 720);
        t->System<sf::UiSystem>().SetScreenSize({1280, 720});
        // The game's two missiles, alternating over the five weapon numbers.
        game::Missile* general = BuildGeneralMissileTemplate(t.world(), {});
        game::Missile* special = BuildSpecialMissileTemplate(t.world(), {});
        // Two templates fill five entries, so entries 0, 2 and 4 are the same pointer, and so are
        // 1 and 3.
        templates = {general, special, general, special, general};
        PlayerAircraftSpec spec;
        spec.position = {0, 800, 0};
        aircraft = BuildPlayerAircraft(t.world(), spec);
        MissileHudSpec missiles;
        missiles.missileTemplates = templates;
        hud = BuildMissileHud(t.world(), aircraft, missiles);
        // One frame lets the new components start before a test uses them.
        t.Frames(1);
    }
};

game::Weapon_SubDetail Record(game::WpnNm number, int ammo) {
    game::Weapon_SubDetail r;
    r.wpnNm_Value = number;
    // The kind follows from the order of the enumeration: SMSL1 and everything after it counts as
    // special, so SMSL2 gives a special missile and MSL3 a general one. A general weapon added
    // after SMSL1 would be taken for a special one.
    r.wpn_Type = static_cast<int>(number) >= static_cast<int>(game::WpnNm::SMSL1) ? game::wpnType::specialmissile
                                                                                   : game::wpnType::missile;
    r.ammo = ammo;
    return r;
}

TEST(MissileHudBuild, TheRecordsLoadTheWingMountsAndTheBellyBay) {
    Built b;
    game::FighterMissileSystem& system = *b.hud.system;
    ASSERT_EQ(system.generalMissileInfoArray.size(), 4u) << "the model's four weapon mounts";
    ASSERT_EQ(system.specialMissileInfoArray.size(), 4u);
    EXPECT_EQ(system.generalMissileInfoArray[0].mountPoint->object().name(), "mountLeft1");
    EXPECT_EQ(system.generalMissileInfoArray[1].mountPoint->object().name(), "mountRight1");

    // The stock of 12 is larger than the four mounts. All four are filled and the text below still
    // reads 12, so the hanging missiles are part of the stock and not extra to it.
    system.SetMslVal(Record(game::WpnNm::MSL3, 12));
    // The special record has to come second, since the indicator's colour checked at the end
    // follows the record applied last.
    system.SetSpecialMslVal(Record(game::WpnNm::SMSL2, 0));
    for (const auto& slot : system.generalMissileInfoArray) {
        ASSERT_TRUE(slot.MissileGameObject);
        const sf::Vec3 at = slot.MissileGameObject->transform().position();
        // The missile hangs a little off the mount's origin, so its distance is bounded and not
        // required to be zero.
        EXPECT_LT(sf::math::Magnitude(at - slot.mountPoint->position()), 1.5f) << "hangs on its mount";
        EXPECT_EQ(slot.MissileGameObject->transform().parent(), slot.mountPoint.get());
        EXPECT_FLOAT_EQ(slot.stateImage->fillAmount(), 1);
    }
    for (const auto& slot : system.specialMissileInfoArray) EXPECT_FALSE(slot.MissileGameObject) << "no stock";
    // The texts are read after a frame has run, which gives the display time to show the new
    // numbers.
    b.t.Frames(1);
    EXPECT_EQ(system.generalMissileNumText->text(), "12");
    EXPECT_EQ(system.specialMissileNumText->text(), "0");
    // The special record was applied last, with nothing in stock: the indicator is red.
    EXPECT_EQ(b.hud.indicator->generalMissileNum->color(), b.hud.indicator->InnerMissileColorMobileRed);
}

TEST(MissileHudBuild, TheLockToneSoundsOnceTheHostileAheadIsLocked) {
    Built b;
    sf::SceneObject* bandit = b.t->CreateObject("Bandit");
    bandit->SetTag("Enemy");
    // Seen from the aircraft at height 800 this is 1500 ahead, 60 to the side and 20 up, about 2.4
    // degrees off the nose.
    bandit->transform().SetPosition({60, 820, 1500});
    sf::AudioSource* tone = b.hud.system->targetLockedSound.get();
    ASSERT_NE(tone, nullptr);
    EXPECT_FALSE(tone->enabled());
    // Two frames are enough to find the target but not to lock it, so the tone must still be
    // silent. This separates having a target from having a lock.
    b.t.Frames(2);
    EXPECT_EQ(b.hud.system->CurrentTarget(), bandit);
    EXPECT_FALSE(tone->enabled());
    b.t.Seconds(1.5f);
    EXPECT_TRUE(b.hud.system->IsTargetLocked());
    EXPECT_TRUE(tone->enabled());
    // An enabled source without a clip would make no sound, so the clip is checked as well.
    EXPECT_TRUE(tone->clip != nullptr);
}

TEST(MissileHudBuild, ALockedLaunchSendsTheGameMissileAfterTheHostile) {
    Built b;
    game::FighterMissileSystem& system = *b.hud.system;
    system.SetMslVal(Record(game::WpnNm::MSL1, 6));
    sf::SceneObject* bandit = b.t->CreateObject("Bandit");
    bandit->SetTag("Enemy");
    bandit->transform().SetPosition({60, 820, 1500});
    b.t.Seconds(1.5f);
    ASSERT_TRUE(system.IsTargetLocked());
    // The missile is taken from its slot before the launch, because launching empties the slot and
    // the pointer could not be reached through it afterwards.
    game::Missile* missile = system.generalMissileInfoArray[0].MissileGameObject->GetComponent<game::Missile>();
    system.LaunchMissile();
    EXPECT_TRUE(missile->IsLaunched());
    EXPECT_EQ(missile->AttackTarget(), bandit);
    EXPECT_FALSE(system.generalMissileInfoArray[0].MissileGameObject);
    EXPECT_EQ(system.GetCurrentMissileVal(), 5);
    // A copy of the aircraft's position at launch. Measured from this fixed point, 200 units in
    // two seconds means an average speed above 100.
    const sf::Vec3 from = b.aircraft.root->transform().position();
    b.t.Seconds(2);
    EXPECT_GT(sf::math::Magnitude(missile->transform().position() - from), 200) << "under way";
}

}  // namespace
}  // namespace content
