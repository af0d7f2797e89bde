// The weapon shop's rows, unlocks, ammunition and equipping, in a shop wired as the menu wires
// it, against a temporary preference store.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/progress/Constants.h"
#include "tests/game/shop/ShopRig.h"

namespace game {
namespace {

using test::ConfiguredStored;
using test::ShopRig;
using test::StoredRecord;

// Builds the text expected in the store for a whole row with one slot equipped. Rows are 0 for
// guns, 1 for missiles and 2 for special missiles, and each record ends in "?", the last one too.
// An index outside the row would give a list with nothing equipped.
std::string Row(int row, int equipped) {
    std::string list;
    for (int i = 0; i < ShopRig::kSlots; ++i) list += ConfiguredStored(row, i, i == equipped);
    return list;
}

TEST(WeaponShop, FirstOpenEquipsTheFirstSlotOfEachRowAndStoresTheThreeLists) {
    ShopRig rig;
    rig.Open();
    // Byte for byte what the battles read.
    EXPECT_EQ(StorageManager::storedGunSubDetailsData(),
              R"({"wpnNm_Value":0,"wpn_Type":0,"power":10,"speed":100,"rate":5,"ammo":100,"weaponUnlockVal":0,"isEquipt":true}?)"
              R"({"wpnNm_Value":1,"wpn_Type":0,"power":20,"speed":101,"rate":6,"ammo":200,"weaponUnlockVal":2000,"isEquipt":false}?)"
              R"({"wpnNm_Value":2,"wpn_Type":0,"power":30,"speed":102,"rate":7,"ammo":300,"weaponUnlockVal":5000,"isEquipt":false}?)"
              R"({"wpnNm_Value":3,"wpn_Type":0,"power":40,"speed":103,"rate":8,"ammo":400,"weaponUnlockVal":9000,"isEquipt":false}?)"
              R"({"wpnNm_Value":4,"wpn_Type":0,"power":50,"speed":104,"rate":9,"ammo":500,"weaponUnlockVal":14000,"isEquipt":false}?)");
    // The guns are spelled out above as literal text, which pins down the stored format; the other
    // two rows can then be compared with the helper's output.
    EXPECT_EQ(StorageManager::storedMissleSubDetailsData(), Row(1, 0));
    EXPECT_EQ(StorageManager::storedSpecialMissleSubDetailsData(), Row(2, 0));
    // The special missiles' row is equipped last.
    EXPECT_EQ(StorageManager::EquiptGunSubDetailsData() + "?", ConfiguredStored(2, 0, true));
    for (int r = 0; r < ShopRig::kRows; ++r) {
        for (int i = 0; i < ShopRig::kSlots; ++i) {
            SCOPED_TRACE(fmt::format("row {0} slot {1}", r, i));
            // The record, the label and the button colour must agree for each slot, because
            // equipping has to change all three together.
            EXPECT_EQ(rig.slots[r][i]->wpn_subdetail_Obj.isEquipt, i == 0);
            EXPECT_EQ(rig.EquipLabel(r, i), i == 0 ? "EQUIPPED" : "EQUIP");
            EXPECT_EQ(rig.slots[r][i]->equiptBtnImg->color(), i == 0 ? rig.kHighlight : rig.kNormal);
            EXPECT_EQ(rig.covers[r][i]->activeSelf(), i > 0) << "the configured covers stay as they are";
        }
    }
    // Each row logs the list it stored behind a prefix of its own, so these lines also show that
    // no row logged another row's list.
    EXPECT_TRUE(rig.t.log().Has(sf::LogLevel::Info, "subdetailcall " + Row(0, 0)));
    EXPECT_TRUE(rig.t.log().Has(sf::LogLevel::Info, "Missile_subdetailcall " + Row(1, 0)));
    EXPECT_TRUE(rig.t.log().Has(sf::LogLevel::Info, "Special Missile_subdetailcall " + Row(2, 0)));
    EXPECT_EQ(StorageManager::purchasedGunUnlockData(), "") << "no lock flags are stored before a purchase";
    EXPECT_EQ(rig.menu->gold_Val_Txt->text(), "10,000");
}

TEST(WeaponShop, StoredRecordsAndLockFlagsAreReadBackOnTheNextOpen) {
    ShopRig rig;
    // A player who bought the third gun, equipped it and has 777 rounds of it left.
    std::string guns;
    for (int i = 0; i < ShopRig::kSlots; ++i) guns += ConfiguredStored(0, i, i == 2, i == 2 ? 777 : -1);
    StorageManager::storedGunSubDetailsData(guns);
    // A true flag means the slot is still locked, despite the name unlockVal. Index 2 is false, so
    // the third gun's cover goes away, while index 1 is true and keeps its cover.
    StorageManager::purchasedGunUnlockData(R"({"unlockVal":[false,true,false,true,true]})");
    rig.Open();
    EXPECT_EQ(rig.slots[0][2]->wpn_subdetail_Obj.ammo, 777);
    EXPECT_EQ(rig.slots[0][2]->ammo_Txt->text(), "777");
    EXPECT_EQ(rig.EquipLabel(0, 2), "EQUIPPED");
    EXPECT_EQ(rig.EquipLabel(0, 0), "EQUIP");
    EXPECT_EQ(StorageManager::storedGunSubDetailsData(), guns) << "written back as it was read";
    EXPECT_EQ(rig.shop->gunUnlockValObj.unlockVal, (std::vector<bool>{false, true, false, true, true}));
    EXPECT_FALSE(rig.covers[0][2]->activeSelf());
    EXPECT_TRUE(rig.covers[0][1]->activeSelf());
    EXPECT_EQ(StorageManager::storedMissleSubDetailsData(), Row(1, 0)) << "an empty row still starts at its first slot";

    // What the shop stored comes back the same after the game restarts.
    rig.slots[0][2]->wpn_subdetail_Obj.ammo = 1;
    // The count in the slot was just set to 1 without being stored. Reading 777 after the next
    // open therefore proves that the record came from the store and not from what was left in the
    // slot.
    rig.Close();
    rig.prefs.Reopen();
    rig.Open();
    EXPECT_EQ(rig.slots[0][2]->wpn_subdetail_Obj.ammo, 777);
    EXPECT_EQ(StorageManager::storedGunSubDetailsData(), guns);
}

TEST(WeaponShop, StoredLockFlagsDecideOnlyTheSlotsTheyName) {
    ShopRig rig;
    // One list is shorter than the row of five and the other longer, to fix what happens at both
    // ends.
    StorageManager::purchasedSpecialMissleUnlockData(R"({"unlockVal":[false,false,false]})");
    StorageManager::purchasedMissleUnlockData(R"({"unlockVal":[false,true,true,true,true,false,false]})");
    rig.Open();
    // The three stored flags win for slots 0 to 2, though slots 1 and 2 are configured as locked;
    // slots 3 and 4 keep their configured true.
    EXPECT_EQ(rig.shop->specialMissileUnlockValObj.unlockVal, (std::vector<bool>{false, false, false, true, true}));
    EXPECT_FALSE(rig.covers[2][2]->activeSelf());
    EXPECT_TRUE(rig.covers[2][3]->activeSelf()) << "a slot the stored flags do not name stays as configured";
    // Seven flags were stored for five slots. The last two are dropped, so the list keeps the
    // length of the row.
    EXPECT_EQ(rig.shop->missileUnlockValObj.unlockVal, (std::vector<bool>{false, true, true, true, true}));
    rig.shop->UnlockSpecialMissilePuchaseItem(4);
    // A purchase writes the whole row: three flags were stored before, five are stored now, with
    // only index 4 changed by the purchase.
    EXPECT_EQ(StorageManager::purchasedSpecialMissleUnlockData(), R"({"unlockVal":[false,false,false,true,false]})");
}

TEST(WeaponShop, ABrokenStoredRecordLeavesItsSlotAsConfiguredAndTheOthersAsStored) {
    ShopRig rig;
    // The second record holds text where a number belongs. It still takes up its place in the
    // list, so the record after it, with 9 rounds, must land in slot 2 and not move up to slot 1.
    StorageManager::storedMissleSubDetailsData(ConfiguredStored(1, 0, false, 5) + R"({"wpnNm_Value":"six"}?)" +
                                               ConfiguredStored(1, 2, true, 9));
    rig.Open();
    EXPECT_EQ(rig.slots[1][0]->wpn_subdetail_Obj.ammo, 5);
    EXPECT_EQ(rig.slots[1][1]->wpn_subdetail_Obj, test::Configured(1, 1));
    // The third weapon was stored as equipped and stays so; the fallback to the first slot is for
    // a row with nothing stored.
    EXPECT_TRUE(rig.slots[1][2]->wpn_subdetail_Obj.isEquipt);
    // One bad record gives one error; the two good records and the two missing ones give none.
    EXPECT_EQ(rig.t.log().CountAtLeast(sf::LogLevel::Error), 1);
    // The row is stored whole again: the slots past the short list keep their configured records.
    std::string expected = ConfiguredStored(1, 0, false, 5) + ConfiguredStored(1, 1, false) + ConfiguredStored(1, 2, true, 9) +
                           ConfiguredStored(1, 3, false) + ConfiguredStored(1, 4, false);
    EXPECT_EQ(StorageManager::storedMissleSubDetailsData(), expected);
}

TEST(WeaponShop, UnlockPanelOffersTheSlotOnlyWhenTheGoldReachesItsPrice) {
    struct Case {
        int gold;
        bool affordable;
    };
    // The price is 2000: one amount below it, one equal to it and one above. The equal case fixes
    // that having exactly the price is enough.
    for (const Case c : {Case{1500, false}, Case{2000, true}, Case{2500, true}}) {
        SCOPED_TRACE(c.gold);
        // The gold is given to the rig when it is made, so each amount gets a new rig and a store
        // of its own.
        ShopRig rig(c.gold);
        rig.Open();
        rig.slots[0][1]->OpenWeaponPurchasePanel(1);  // the second gun costs 2000
        EXPECT_TRUE(rig.unlockPanel->activeSelf());
        EXPECT_EQ(rig.description->text(), "TO UNLOCK THIS, SPEND 2,000 GOLD BAR");
        EXPECT_EQ(rig.purchase->IsInteractable(), c.affordable);
        EXPECT_EQ(rig.price->object().activeSelf(), c.affordable) << "the price on the button";
        EXPECT_EQ(rig.goldBar->activeSelf(), !c.affordable);
        if (!c.affordable) {
            // The bar shows the gold the player has, 1,500, and not the 500 that are missing.
            EXPECT_EQ(rig.goldVal->text(), "1,500");
            // The colour is checked by limits, a strong red part and a weak green one, so a
            // slightly different shade of red still passes.
            EXPECT_GT(rig.goldVal->color().r, 0.9f);
            EXPECT_LT(rig.goldVal->color().g, 0.3f) << "in red";
        } else {
            EXPECT_EQ(rig.price->text(), "2,000");
        }
    }
}

TEST(WeaponShop, UnlockingPaysUnlocksTheSlotOfItsOwnRowAndStoresItsFlags) {
    ShopRig rig(6000);
    rig.Open();
    // Opening the panel from a slot tells it what it is selling, so this has to come before
    // PurchaseWeapon. The row comes from the slot and the index from the argument.
    rig.slots[1][2]->OpenWeaponPurchasePanel(2);  // the third missile, 5000
    rig.unlock->PurchaseWeapon();
    // 6000 less the price of 5000.
    EXPECT_EQ(StorageManager::totalAmount(), 1000);
    EXPECT_EQ(rig.menu->gold_Val_Txt->text(), "1,000");
    EXPECT_FALSE(rig.covers[1][2]->activeSelf());
    EXPECT_TRUE(rig.covers[0][2]->activeSelf()) << "the gun of the same slot stays locked";
    // Index 2 is now false beside index 0, the free first missile. The guns' flags stay empty
    // because only the row of the purchase is stored.
    EXPECT_EQ(StorageManager::purchasedMissleUnlockData(), R"({"unlockVal":[false,true,false,true,true]})");
    EXPECT_EQ(StorageManager::purchasedGunUnlockData(), "");
    EXPECT_FALSE(rig.unlockPanel->activeSelf());
    EXPECT_TRUE(rig.t.log().Has(sf::LogLevel::Info, "wpn type missile"));
    EXPECT_FALSE(rig.slots[1][2]->wpn_subdetail_Obj.isEquipt) << "bought, not equipped";
}

TEST(WeaponShop, TheOfferWritesThePriceGroupedByCommasInEveryLanguage) {
    ShopRig rig;
    // The culture applies until the end of the test, so each text below is written under German
    // rules and must still group its digits with commas.
    test::ScopedCulture german("de-DE");  // where the gold displays group digits with "."
    // 999 is the largest price without a comma and 1234567 needs two. Zero writes no digit at all,
    // which leaves two spaces between SPEND and GOLD; the expected text keeps both.
    const std::pair<int, const char*> cases[] = {
        {5000, "TO UNLOCK THIS, SPEND 5,000 GOLD BAR"},
        {999, "TO UNLOCK THIS, SPEND 999 GOLD BAR"},
        {1234567, "TO UNLOCK THIS, SPEND 1,234,567 GOLD BAR"},
        {0, "TO UNLOCK THIS, SPEND  GOLD BAR"},
    };
    for (const auto& [price, text] : cases) {
        rig.unlock->AddDescData(price);
        EXPECT_EQ(rig.description->text(), text);
        EXPECT_EQ(rig.unlock->unlockWeaponPrice, price);
    }
}

TEST(WeaponShop, BuyingAPackPaysItsPriceAndAddsItsRoundsToTheSlotAndItsStoredRecord) {
    ShopRig rig(1000);
    // The two lists run in step: 50 rounds for 300 gold, 100 for 550 and 250 for 1250. With 1000
    // gold the first two are within reach.
    ShopRig::SetPacks(*rig.ammo, 0, {50, 100, 250}, {300, 550, 1250});
    rig.Open();
    rig.ammoPanel->SetActive(true);
    // The index picks the entry in the table of packs, and the slot handed over next is the one
    // that receives the rounds; both are set before anything is bought.
    rig.ammo->SetCurrentGunPurchaseIndex(0);
    rig.ammo->AddweaponObj(*rig.slots[0][0]);
    EXPECT_EQ(rig.ammo->AmmoValTxt->text(), "50");
    EXPECT_EQ(rig.ammo->AmmoGoldPriceTxt->text(), "300");
    EXPECT_TRUE(rig.ammo->purchaseBtn->IsInteractable());

    // The dearest pack is out of reach: red and not for sale.
    rig.slider->SetValue(2);
    // The pack follows the slider only through this call. Position 2 is the pack for 1250, which
    // is more than the 1000 in hand.
    rig.ammo->SetScrollBulletVal();
    EXPECT_EQ(rig.ammo->AmmoValTxt->text(), "250");
    EXPECT_EQ(rig.ammo->AmmoGoldPriceTxt->text(), "1,250");
    EXPECT_EQ(rig.ammo->AmmoGoldPriceTxt->color(), rig.ammo->priceShortColor);
    EXPECT_FALSE(rig.ammo->purchaseBtn->IsInteractable());
    EXPECT_TRUE(rig.t.log().Has(sf::LogLevel::Info, "purchase price 1250"));

    rig.slider->SetValue(0);
    rig.ammo->SetScrollBulletVal();
    // Going back to a pack within reach must also undo the red left by the dear one.
    EXPECT_EQ(rig.ammo->AmmoGoldPriceTxt->color(), rig.ammo->priceColor);
    rig.ammo->purchaseAmmoBullet();
    // 1000 less 300 leaves 700, and the gun's 100 rounds become 150.
    EXPECT_EQ(StorageManager::totalAmount(), 700);
    EXPECT_EQ(rig.menu->gold_Val_Txt->text(), "700");
    EXPECT_EQ(rig.slots[0][0]->wpn_subdetail_Obj.ammo, 150);
    EXPECT_EQ(rig.slots[0][0]->ammo_Txt->text(), "150");
    const auto stored = StorageManager::ReadWeaponList(Constants::storeGunsubDetail);
    // Reading the list can come back empty, so this stops the test before the result is used.
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)[0].ammo, 150);
    EXPECT_EQ((*stored)[1].ammo, 200) << "the other guns keep theirs";
    EXPECT_FALSE(rig.ammoPanel->activeSelf());
    EXPECT_TRUE(rig.t.log().Has(sf::LogLevel::Info, "gun name val GUN1"));
}

TEST(WeaponShop, AmmunitionOfEachRowGoesToItsOwnSlotAndList) {
    ShopRig rig(5000);
    ShopRig::SetPacks(*rig.ammo, 1, {5, 10, 20}, {250, 450, 800});
    ShopRig::SetPacks(*rig.ammo, 2, {2, 4, 8}, {300, 550, 1000});
    // The special missiles' fourth weapon has its own packs: entry 3 of its table.
    rig.ammo->allWpnAmmoPriceNValueObj.specialMissileAmmoPriceNValueObj[3] = {{3, 6, 12}, {400, 700, 1300}};
    rig.Open();
    rig.ammoPanel->SetActive(true);
    // The slider stays at 1 for both purchases, so each one takes the middle pack of its table.
    rig.slider->SetValue(1);
    rig.ammo->SetCurrentMissilePuchaseIndex(1);
    rig.ammo->AddweaponMissileObj(*rig.slots[1][1]);
    rig.ammo->purchaseAmmoBullet();
    // The second missile comes with 200 rounds and the middle pack adds 10.
    EXPECT_EQ(rig.slots[1][1]->wpn_subdetail_Obj.ammo, 210);
    // Buying closes the panel, so it is opened again for the next row.
    rig.ammoPanel->SetActive(true);
    rig.ammo->SetCurrentSpecialMissilePurchaseIndex(3);
    rig.ammo->AddweaponSpecialMissileObj(*rig.slots[2][3]);
    // 6 is the middle pack of entry 3. Had the table of another slot been used, 4 would be shown.
    EXPECT_EQ(rig.ammo->AmmoValTxt->text(), "6");
    rig.ammo->purchaseAmmoBullet();
    // 400 configured rounds and 6 bought.
    EXPECT_EQ(rig.slots[2][3]->wpn_subdetail_Obj.ammo, 406);
    EXPECT_EQ(StorageManager::totalAmount(), 5000 - 450 - 700);
    // Both purchases are also looked up in the store, each in the list of its own row, since the
    // slots alone would not show where they were written.
    EXPECT_EQ((*StorageManager::ReadWeaponList(Constants::storeMissilesubDetail))[1].ammo, 210);
    EXPECT_EQ((*StorageManager::ReadWeaponList(Constants::storeSpecialMissilesubDetail))[3].ammo, 406);
    EXPECT_EQ(StorageManager::storedGunSubDetailsData(), Row(0, 0)) << "the guns are untouched";
}

TEST(WeaponShop, EquippingKeepsOneWeaponPerRowAndRecordsTheLastShownEquipped) {
    ShopRig rig;
    rig.Open();
    rig.shop->EquiptBtnMissileClickController(3);
    for (int i = 0; i < ShopRig::kSlots; ++i) {
        EXPECT_EQ(rig.slots[1][i]->wpn_subdetail_Obj.isEquipt, i == 3);
        EXPECT_EQ(rig.EquipLabel(1, i), i == 3 ? "EQUIPPED" : "EQUIP");
    }
    EXPECT_EQ(StorageManager::storedMissleSubDetailsData(), Row(1, 3));
    // This single record is shared by the three rows in spite of its name: after a missile is
    // equipped it holds the missile. It is stored without the closing "?", which is added here for
    // the comparison.
    EXPECT_EQ(StorageManager::EquiptGunSubDetailsData() + "?", ConfiguredStored(1, 3, true));
    EXPECT_EQ(StorageManager::storedGunSubDetailsData(), Row(0, 0));
    EXPECT_EQ(StorageManager::storedSpecialMissleSubDetailsData(), Row(2, 0));

    // Equipping a gun replaces the shared record, but the missile row keeps its own choice of slot
    // 3.
    rig.shop->EquiptBtnClickController(4);
    EXPECT_EQ(StorageManager::storedGunSubDetailsData(), Row(0, 4));
    EXPECT_EQ(StorageManager::EquiptGunSubDetailsData() + "?", ConfiguredStored(0, 4, true));
    EXPECT_EQ(StorageManager::storedMissleSubDetailsData(), Row(1, 3));

    // A slot the row does not have leaves the equipped one as it is.
    rig.shop->EquiptBtnSpecialMissileClickController(5);
    // Slots run from 0 to 4, so 5 is the first index past the row. Nothing is unequipped for it;
    // otherwise the row would be left without a weapon.
    EXPECT_EQ(StorageManager::storedSpecialMissleSubDetailsData(), Row(2, 0));
    EXPECT_TRUE(rig.slots[2][0]->wpn_subdetail_Obj.isEquipt);
}

}  // namespace
}  // namespace game
