// The shop as the menu builds it and a battle as the game arms one, in one world that loads
// the menu and the battle scene by scene: what the player buys and equips is what the battle
// flies with, and what the battle leaves is what the shop shows next.
#include <gtest/gtest.h>

#include <string>

#include "content/art/SpriteKit.h"
#include "content/menu/MenuPanels.h"
#include "content/menu/WeaponShopData.h"
#include "content/ui/PanelStyle.h"
#include "content/weapons/MissileTemplates.h"
#include "content/weapons/TracerBullet.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiText.h"
#include "game/core/PoolManager.h"
#include "game/menu/CanvasHandler_3D.h"
#include "game/progress/Constants.h"
#include "game/progress/GameManager.h"
#include "game/progress/StorageManager.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/FighterMachineGunSystem.h"
#include "game/weapons/FighterMissileSystem.h"
#include "game/weapons/Missile.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace content::menu {
namespace {

// One preference store and one world serve both scenes; BuildBattle copies nothing from the shop,
// so what a battle knows of a purchase comes out of stored data. shop and gold are set by
// BuildMenu, the remaining pointers by BuildBattle, so they stay null until their scene is first
// loaded and point to new objects after each load.
struct MenuAndBattle {
    sf::test::ScopedPreferenceStore prefs;
    sf::test::TestWorld t{0.02f};
    SpriteKit kit = SpriteKit::Build();

    sf::SceneObject* shop = nullptr;
    sf::UiText* gold = nullptr;  // the menu's gold display
    game::FighterMachineGunSystem* gun = nullptr;
    game::FighterMissileSystem* missiles = nullptr;
    game::GameManager* manager = nullptr;
    std::vector<game::Missile*> missileTemplates;

    // Registering only hands over the builders; a scene is built when Load asks for it. The
    // builders capture this, so the fixture has to stay where it was constructed.
    MenuAndBattle() {
        game::StorageManager::gameOpenFirstTime(1);
        t->RegisterScene(std::string(game::Constants::main_menu), [this](sf::World& w) { BuildMenu(w); });
        t->RegisterScene(std::string(game::Constants::gamePlay), [this](sf::World& w) { BuildBattle(w); });
    }

    void BuildMenu(sf::World& w) {
        sf::UiCanvas* canvas = panel::CreatePanelCanvas(w, "Menu", 0);
        auto* menu = w.CreateObject("CanvasHandler_3D")->AddComponent<game::CanvasHandler_3D>();
        menu->gold_Val_Txt = panel::Label(canvas->object(), "gold_Val_Txt", "", 40, {250, 60}, {0, 0}, panel::kGold);
        gold = menu->gold_Val_Txt.get();
        sf::SceneObject* screens = panel::FullScreen(canvas->object(), "Screens");
        sf::SceneObject* hangar = w.CreateObject("Hangar");
        shop = BuildWeaponShopPanel({w, *screens, kit, *menu, *hangar, [] {}});
    }

    // The player aircraft armed as a battle arms it: the tracer round and the missile models
    // by weapon number.
    void BuildBattle(sf::World& w) {
        w.CreateObject("PoolManager")->AddComponent<game::PoolManager>();
        auto* general = BuildGeneralMissileTemplate(w, {});
        auto* special = BuildSpecialMissileTemplate(w, {});
        // Five weapon numbers share two objects: 0, 2 and 4 are the general model, 1 and 3 the
        // special one. A value written to missileTemplates[1] therefore also shows on entry 3 and
        // on the special missile prefab.
        missileTemplates = {general, special, general, special, general};
        sf::SceneObject* aircraft = w.CreateObject("PlayerAircraft");
        // The aircraft is held inactive while its two weapon systems receive their prefabs,
        // muzzle, models and mounts, and is switched on only when both are filled in.
        aircraft->SetActive(false);
        gun = aircraft->AddComponent<game::FighterMachineGunSystem>();
        gun->bulletPrefab = BuildTracerBulletTemplate(w, {});
        gun->openFirePoint = &aircraft->transform();
        missiles = aircraft->AddComponent<game::FighterMissileSystem>();
        for (game::Missile* m : missileTemplates) missiles->missiles_Arr.emplace_back(m);
        missiles->generalMisslePrefab = general;
        missiles->specialMisslePrefab = special;
        // Each kind of missile gets two mounts of its own, four in all, as children of the
        // aircraft so that they move with it.
        for (auto* slots : {&missiles->generalMissileInfoArray, &missiles->specialMissileInfoArray}) {
            for (int i = 0; i < 2; ++i) {
                game::MissileInfo slot;
                slot.mountPoint = &w.CreateObject("Mount", aircraft)->transform();
                slots->push_back(slot);
            }
        }
        aircraft->SetActive(true);
        // The manager gets its aircraft straight after it is created, before Load runs the first
        // frames of the scene.
        manager = w.CreateObject("GameManager")->AddComponent<game::GameManager>();
        manager->AircraftObj = aircraft;
    }

    // Two frames run after the builder, so that work the components do in their first frames is
    // finished before a test looks at them.
    void Load(std::string_view scene) {
        t->LoadSceneNow(scene);
        t.Frames(2);
    }
    // Paths start at the shop panel and must also reach inactive objects: the cover of a bought
    // weapon is looked up while it is hidden. A path that is not found is printed with the
    // failure.
    sf::SceneObject& At(std::string_view path) {
        sf::Transform* found = shop->transform().Find(path);
        EXPECT_TRUE(found) << path;
        return found->object();
    }
    // Raises the button's own event without a pointer, so the tests depend on the wiring of the
    // buttons and not on their place on the screen.
    void Click(std::string_view path) { At(path).GetComponent<sf::UiButton>()->onClick.Invoke(); }
    std::string Text(std::string_view path) { return At(path).GetComponent<sf::UiText>()->text(); }
};

TEST(WeaponShopBattle, TheWeaponsBoughtAndEquippedAreWhatTheBattleFliesAndItsRoundsComeBack) {
    MenuAndBattle s;
    s.Load(game::Constants::main_menu);
    s.shop->SetActive(true);
    s.t.Frames(1);

    // The third gun: unlock, equip, and a pack of rounds on top of those it comes with.
    const WeaponShopItem& gun3 = ShopGuns().items[2];
    // Slot names count from zero, so Slot2 goes with items[2]. The button on the cover opens the
    // offer, and the purchase button there pays for it.
    s.Click("Card/GunsRow/Slot2/LockCover/UnlockButton");
    s.Click("UnlockPanel/Card/PurchaseButton");
    s.Click("Card/GunsRow/Slot2/EquipButton");
    s.Click("Card/GunsRow/Slot2/AmmoButton");
    // The slider is not touched in this test, so the pack sold is the first one, index 0, of the
    // third gun's table; the price taken off the gold below uses the same two indices.
    const int pack = ShopAmmoPacks().gunAmmoPriceNValueObj[2].gunAmmoValArr[0];
    s.Click("AmmoPanel/Card/BuyButton");
    const int rounds = gun3.record.ammo + pack;
    EXPECT_EQ(s.Text("Card/GunsRow/Slot2/AmmoText"), std::to_string(rounds));
    // The second missile, unlocked and equipped; the special missiles stay at their first.
    const WeaponShopItem& msl2 = ShopMissiles().items[1];
    s.Click("Card/MissilesTab");
    s.Click("Card/MissilesRow/Slot1/LockCover/UnlockButton");
    s.Click("UnlockPanel/Card/PurchaseButton");
    s.Click("Card/MissilesRow/Slot1/EquipButton");
    // The player starts with 10000 gold and pays three times: the gun, one pack of rounds and the
    // missile. Equipping costs nothing.
    const int goldLeft = 10000 - gun3.record.weaponUnlockVal - ShopAmmoPacks().gunAmmoPriceNValueObj[2].gunAmmoGoldPriceArr[0] -
                         msl2.record.weaponUnlockVal;
    EXPECT_EQ(game::StorageManager::totalAmount(), goldLeft);
    EXPECT_EQ(s.gold->text(), game::CanvasHandler_3D::FormatGold(goldLeft));

    s.Load(game::Constants::gamePlay);
    EXPECT_EQ(s.gun->GetCurrentBulletVal(), rounds);
    EXPECT_FLOAT_EQ(s.gun->BulletTemplate()->speed, static_cast<float>(gun3.record.speed));
    // Shop power is ten times the damage of a round, by whole-number division: 30 gives 3, and 35
    // would give 3 as well.
    EXPECT_EQ(s.gun->BulletTemplate()->hitDamage, gun3.record.power / 10);
    EXPECT_FLOAT_EQ(s.gun->maxHeat, static_cast<float>(gun3.record.rate));
    // Weapon number 1 picks entry 1 of the models, so the general launcher now holds the object
    // made by the special missile builder. The pointers are compared because equal values alone
    // would not show which model is loaded.
    EXPECT_EQ(s.missiles->generalMisslePrefab.get(), s.missileTemplates[1]);
    EXPECT_EQ(s.missiles->GetCurrentMissileVal(), msl2.record.ammo);
    EXPECT_FLOAT_EQ(s.missileTemplates[1]->acceleration, static_cast<float>(msl2.record.speed));
    EXPECT_EQ(s.missileTemplates[1]->hitAttackTargetDamage, msl2.record.power);
    EXPECT_FLOAT_EQ(s.missileTemplates[1]->turnRate, static_cast<float>(msl2.record.rate));
    EXPECT_EQ(s.missiles->GetCurrentSpecialMissileVal(), ShopSpecialMissiles().items[0].record.ammo);

    // A burst, then back to the menu through the pause panel's operations.
    const int burst = 30;
    // The trigger is pressed again before each frame, and the loop ends when 30 rounds are gone.
    // The limit of 500 frames, 10 seconds at 0.02 s, keeps a gun that does not fire from hanging
    // the test.
    for (int frame = 0; frame < 500 && s.gun->GetCurrentBulletVal() > rounds - burst; ++frame) {
        s.gun->FireGun(true);
        s.t.Frames(1);
    }
    s.gun->FireGun(false);
    // The count must be exact, since the shop's display is later compared with the same number;
    // without it the rest would prove nothing.
    ASSERT_EQ(s.gun->GetCurrentBulletVal(), rounds - burst);
    // The counts live in the battle's components, so all three lists are stored before the menu
    // replaces the scene.
    s.manager->StoreGunWeaponData();
    s.manager->StoreMissileWeaponData();
    s.manager->StoreSpecialMissileWeaponData();
    s.Load(game::Constants::main_menu);
    // This is a newly built panel, not the one used before the battle, and it has to be opened
    // again before its texts are read.
    s.shop->SetActive(true);
    s.t.Frames(1);
    EXPECT_EQ(s.Text("Card/GunsRow/Slot2/AmmoText"), std::to_string(rounds - burst));
    EXPECT_EQ(s.Text("Card/GunsRow/Slot2/EquipButton/Text"), "EQUIPPED");
    EXPECT_FALSE(s.At("Card/GunsRow/Slot2/LockCover").activeSelf()) << "still bought";
    // The fourth gun was not bought. Its cover shows that the stored flags were applied slot by
    // slot and that the covers were not simply all removed.
    EXPECT_TRUE(s.At("Card/GunsRow/Slot3/LockCover").activeSelf());
}

// Until the shop is first opened a battle flies the aircraft's configured weapons; the free
// first weapon of each row is those same weapons, so opening the shop changes nothing in the air.
TEST(WeaponShopBattle, TheFreeWeaponsAreTheOnesABattleFliesBeforeTheShopIsOpened) {
    // The menu is not loaded here, so no weapon list has been stored and the battle keeps the
    // values its templates and components came with.
    MenuAndBattle s;
    s.Load(game::Constants::gamePlay);
    const game::Weapon_SubDetail& gun = ShopGuns().items[0].record;
    EXPECT_EQ(gun.ammo, s.gun->GetCurrentBulletVal());
    // The shop's records hold whole numbers, so the aircraft's float values are cut to int before
    // they are compared; a fraction on the aircraft's side would go unnoticed.
    EXPECT_EQ(gun.speed, static_cast<int>(s.gun->BulletTemplate()->speed));
    EXPECT_EQ(gun.power / 10, s.gun->BulletTemplate()->hitDamage);
    EXPECT_EQ(gun.rate, static_cast<int>(s.gun->maxHeat));
    const game::Weapon_SubDetail& msl = ShopMissiles().items[0].record;
    const game::Missile& general = *s.missiles->generalMisslePrefab;
    EXPECT_EQ(msl.ammo, s.missiles->generalMissileNum);
    EXPECT_EQ(msl.speed, static_cast<int>(general.acceleration));
    EXPECT_EQ(msl.power, general.hitAttackTargetDamage);
    EXPECT_EQ(msl.rate, static_cast<int>(general.turnRate));
    const game::Weapon_SubDetail& smsl = ShopSpecialMissiles().items[0].record;
    const game::Missile& special = *s.missiles->specialMisslePrefab;
    EXPECT_EQ(smsl.ammo, s.missiles->specialMissileNum);
    EXPECT_EQ(smsl.speed, static_cast<int>(special.acceleration));
    EXPECT_EQ(smsl.power, special.hitAttackTargetDamage);
    EXPECT_EQ(smsl.rate, static_cast<int>(special.turnRate));

    // Every weapon further along its row is better and dearer.
    for (const WeaponShopRow* row : {&ShopGuns(), &ShopMissiles(), &ShopSpecialMissiles()}) {
        // Each weapon is compared with the one before it, which orders the whole row. The
        // comparison is strict: two neighbours with equal power, speed, rate or price fail the
        // test.
        for (std::size_t i = 1; i < row->items.size(); ++i) {
            SCOPED_TRACE(row->items[i].name);
            const game::Weapon_SubDetail& a = row->items[i - 1].record;
            const game::Weapon_SubDetail& b = row->items[i].record;
            EXPECT_GT(b.weaponUnlockVal, a.weaponUnlockVal);
            EXPECT_GT(b.power, a.power);
            EXPECT_GT(b.speed, a.speed);
            EXPECT_GT(b.rate, a.rate);
        }
    }
}

}  // namespace
}  // namespace content::menu
