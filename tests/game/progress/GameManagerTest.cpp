// The battle's game manager in a battle scene built the way the game builds one: a pool
// manager, the player aircraft with its gun and missiles, and the manager. The scenes are
// registered under the battle names, so a restart really reloads the battle and the next
// battle reads back what the last one wrote.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "game/core/PoolManager.h"
#include "game/progress/Constants.h"
#include "game/progress/GameManager.h"
#include "game/progress/InstructionPanelSource.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/progress/StorageManager.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/FighterMachineGunSystem.h"
#include "game/weapons/FighterMissileSystem.h"
#include "game/weapons/Missile.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// A stored record exactly as the shop writes it: compact JSON, members in this order.
std::string Record(int name, int type, int power, int speed, int rate, int ammo, int price, bool equipped) {
    // Doubled braces print as single ones and the booleans as true or false, leaving a JSON object
    // closed by "?". Lists are made by joining records with nothing between them. Spacing and
    // member order matter, because the tests compare stored lists as text.
    return fmt::format(
        R"({{"wpnNm_Value":{0},"wpn_Type":{1},"power":{2},"speed":{3},"rate":{4},"ammo":{5},"weaponUnlockVal":{6},"isEquipt":{7}}}?)",
        name, type, power, speed, rate, ammo, price, equipped);
}

// The shop's three lists: the second gun, the third missile and the first special missile are
// equipped.
std::string GunList(int equippedAmmo = 500) {
    // The parameter is the equipped gun's ammunition, so one function gives both the list stored
    // beforehand and the one expected later: GunList() before seven shots, GunList(493) after
    // them.
    return Record(0, 0, 10, 300, 10, 1000, 0, false) + Record(1, 0, 25, 400, 12, equippedAmmo, 2000, true) +
           Record(2, 0, 40, 450, 14, 0, 5000, false);
}
std::string MissileList(int equippedAmmo = 12) {
    return Record(5, 1, 40, 30, 60, 20, 0, false) + Record(6, 1, 50, 32, 65, 0, 3000, false) +
           Record(7, 1, 60, 35, 70, equippedAmmo, 6000, true);
}
std::string SpecialList(int equippedAmmo = 6) {
    return Record(10, 2, 80, 40, 90, equippedAmmo, 0, true) + Record(11, 2, 90, 42, 95, 0, 8000, false);
}

// Being both a component and a panel source lets it sit on a scene object and still answer through
// the interface. Both references are empty until Build fills them.
class FakeInstructionPanels : public sf::Component, public InstructionPanelSource {
public:
    sf::Ref<sf::SceneObject> frame, firstPage;
    sf::SceneObject* GetInstructionPanelObj() const override { return frame.get(); }
    sf::SceneObject* GetFirstInstructionPanel() const override { return firstPage.get(); }
};

// Holds the preferences, the world and the weapon templates for a whole test, while the scene's
// pieces are made anew by Build at every load. Set managerFirst and withInstructions before Start,
// since Build reads them during the load. After a restart the pointers below refer to the new
// battle, so read them through the fixture again and keep no copies.
struct Battle {
    static constexpr int kConfiguredRounds = 1000;

    // Stands before the world so that it is set up first and outlives it. Tests write their lists
    // after constructing the Battle and before Start, when the battle reads them.
    sf::test::ScopedPreferenceStore prefs;
    sf::test::TestWorld t{0.02f};
    sf::SceneObject* bulletPrefab = nullptr;
    std::vector<Missile*> missileTemplates;  // by weapon number within a type

    bool managerFirst = true;       // where the manager stands in the scene, before or after the aircraft
    bool withInstructions = false;  // the scene holds first-run instruction panels
    std::vector<std::string> builds;  // every battle scene built, in order

    // The pieces of the battle built last.
    sf::SceneObject* aircraft = nullptr;
    FighterMachineGunSystem* gun = nullptr;
    FighterMissileSystem* missiles = nullptr;
    GameManager* manager = nullptr;
    FakeInstructionPanels* panels = nullptr;

    Battle() {
        // Every test starts from a new player who has seen the instructions.
        StorageManager::gameOpenFirstTime(1);
        // Templates are made once here and not in Build, so a reloaded battle gets the same ones
        // and their pointers can be compared across loads.
        bulletPrefab = t->CreateTemplate("Bullet");
        bulletPrefab->AddComponent<sf::RigidBody>()->SetUseGravity(false);
        bulletPrefab->AddComponent<Bullet>();
        for (int i = 0; i < 5; ++i) missileTemplates.push_back(t->CreateTemplate("Missile")->AddComponent<Missile>());
        for (std::string_view name : {Constants::gamePlay, Constants::gameplay_Desert}) {
            // The callback keeps `this`, so a Battle must stay at the address where it was built.
            // Both scene names share one builder, and `builds` tells which was loaded.
            t->RegisterScene(std::string(name), [this, name](sf::World& w) {
                Build(w);
                builds.emplace_back(name);
            });
        }
    }

    // Runs at each scene load and overwrites the fixture's pointers. The position of the manager
    // among the other objects is the one thing that managerFirst changes.
    void Build(sf::World& w) {
        w.CreateObject("PoolManager")->AddComponent<PoolManager>();
        if (managerFirst) AddManager(w);
        aircraft = w.CreateObject("PlayerAircraft");
        // The aircraft is off while it is fitted out, so the gun and missile systems come alive
        // with their prefabs, rounds and mounts already set.
        aircraft->SetActive(false);
        gun = aircraft->AddComponent<FighterMachineGunSystem>();
        gun->bulletPrefab = bulletPrefab->GetComponent<Bullet>();
        gun->bulletMaxNum = kConfiguredRounds;
        gun->openFirePoint = &aircraft->transform();
        missiles = aircraft->AddComponent<FighterMissileSystem>();
        // The order of this array is the weapon number within a type, which the checks on the
        // chosen prefab rely on.
        for (Missile* m : missileTemplates) missiles->missiles_Arr.emplace_back(m);
        // Both kinds begin with template 0, so finding template 2 in the general slot later shows
        // that a stored record was applied.
        missiles->generalMisslePrefab = missileTemplates[0];
        missiles->specialMisslePrefab = missileTemplates[0];
        for (auto* slots : {&missiles->generalMissileInfoArray, &missiles->specialMissileInfoArray}) {
            // Two mounts of each kind are why one special salvo takes two missiles from the stock.
            for (int i = 0; i < 2; ++i) {
                MissileInfo slot;
                slot.mountPoint = &w.CreateObject("Mount", aircraft)->transform();
                slots->push_back(slot);
            }
        }
        aircraft->SetActive(true);
        // A manager added first came before this aircraft existed, so its reference is set here,
        // before any frame of the new battle runs.
        if (managerFirst) manager->AircraftObj = aircraft;
        else AddManager(w);
        if (withInstructions) {
            panels = w.CreateObject("Panels")->AddComponent<FakeInstructionPanels>();
            panels->frame = w.CreateObject("InstructionPanel");
            // The page is a child of the frame, so it counts as active in the hierarchy only when
            // both have been switched on.
            panels->firstPage = w.CreateObject("FirstPage", panels->frame.get());
            panels->frame->SetActive(false);
            panels->firstPage->SetActive(false);
        }
    }

    void AddManager(sf::World& w) {
        manager = w.CreateObject("GameManager")->AddComponent<GameManager>();
        manager->AircraftObj = aircraft;  // none yet when the manager comes first
    }

    // Loads the mountain battle and lets it start.
    void Start() {
        t->LoadSceneNow(Constants::gamePlay);
        t.Frames(2);
    }

    // Each call writes the list of its own weapon kind, and none of them leaves the battle, so a
    // test can look at the store in between.
    void StoreWeapons() {
        manager->StoreGunWeaponData();
        manager->StoreMissileWeaponData();
        manager->StoreSpecialMissileWeaponData();
    }

    // Holds the trigger and steps frames until the count has dropped by `rounds`, since the gun
    // decides on which frames it fires. It needs a gun whose count goes down. The cap of 1000
    // frames ends the wait otherwise, and the assertion then reports it, as it does a shot too
    // many. A failed assertion leaves this helper but not the calling test.
    void FireRounds(int rounds) {
        const int until = gun->GetCurrentBulletVal() - rounds;
        for (int frame = 0; frame < 1000 && gun->GetCurrentBulletVal() > until; ++frame) {
            gun->FireGun(true);
            t.Frames(1);
        }
        // Releases the trigger before the count is checked, so later frames do not use up more
        // rounds.
        gun->FireGun(false);
        ASSERT_EQ(gun->GetCurrentBulletVal(), until);
    }

    // Steps one frame after each launch and does not wait for reloading, so the callers ask for no
    // more missiles in a row than there are mounts.
    void LaunchGeneral(int n) {
        for (int i = 0; i < n; ++i) {
            missiles->LaunchMissile();
            t.Frames(1);
        }
    }

    // Both special mounts at once.
    void LaunchSpecialSalvo() {
        missiles->SwitchMissileType_AnimationEvent(1);
        missiles->LaunchMissile();
        // Goes back to the general missiles, which LaunchGeneral expects to find selected.
        missiles->SwitchMissileType_AnimationEvent(0);
        t.Frames(1);
    }

    // Reads the preference store directly instead of going through StorageManager, so the
    // comparison sees the text as it is kept. A missing key and a value that is not a string both
    // come back as "(absent)".
    static std::string Stored(std::string_view key) {
        std::optional<sf::PrefValue> value = sf::PreferenceStore::Current().Get(key);
        const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
        return text ? *text : "(absent)";
    }
};

// Call it once the Battle exists and before Start, because the weapons are loaded as the battle
// starts.
void StoreShopLists() {
    StorageManager::storedGunSubDetailsData(GunList());
    StorageManager::storedMissleSubDetailsData(MissileList());
    StorageManager::storedSpecialMissleSubDetailsData(SpecialList());
}

TEST(GameManager, TheBattleStartsWithTheEquippedRecordsInTheGunAndTheMissilesWhereverTheManagerStands) {
    // The manager may come alive before or after the weapons it fills, and the stored values must
    // win over the configured ones in both orders.
    for (bool managerFirst : {true, false}) {
        SCOPED_TRACE(managerFirst ? "manager before the aircraft" : "manager after the aircraft");
        Battle b;
        b.managerFirst = managerFirst;
        StoreShopLists();
        b.Start();

        // 500 comes from the equipped record. The configured 1000 would mean the list was not
        // applied.
        EXPECT_EQ(b.gun->GetCurrentBulletVal(), 500);
        EXPECT_FLOAT_EQ(b.gun->maxHeat, 12);
        EXPECT_FLOAT_EQ(b.gun->BulletTemplate()->speed, 400);
        // The record's power of 25 arrives as a damage of 2, so power is not copied straight over
        // as speed and rate are.
        EXPECT_EQ(b.gun->BulletTemplate()->hitDamage, 2);

        EXPECT_EQ(b.missiles->GetCurrentMissileVal(), 12);
        // Missile numbers start at 5 in the list, so record 7 is the third and takes template 2.
        // Special ones start at 10, so record 10 takes template 0.
        EXPECT_EQ(b.missiles->generalMisslePrefab.get(), b.missileTemplates[2]) << "MSL3";
        EXPECT_EQ(b.missiles->GetCurrentSpecialMissileVal(), 6);
        EXPECT_EQ(b.missiles->specialMisslePrefab.get(), b.missileTemplates[0]) << "SMSL1";
        EXPECT_FLOAT_EQ(b.missileTemplates[2]->turnRate, 70);

        // The number at the end is one more than the records: three records give 4 and two give 3,
        // as when a text is cut at every "?" and the empty piece after the last one is counted.
        EXPECT_TRUE(b.t.log().Has(sf::LogLevel::Info, "get storedgun " + GunList() + " 4"));
        EXPECT_TRUE(b.t.log().Has(sf::LogLevel::Info, "get stored missile " + MissileList() + " 4"));
        EXPECT_TRUE(b.t.log().Has(sf::LogLevel::Info, "get stored special missile " + SpecialList() + " 3"));
    }
}

TEST(GameManager, WithoutStoredListsTheAircraftKeepsItsConfiguredWeaponsAndNothingIsWritten) {
    Battle b;
    b.Start();
    EXPECT_EQ(b.gun->GetCurrentBulletVal(), Battle::kConfiguredRounds);
    // Shots are fired first so that the count differs from the configured one and there would be
    // something to write back.
    b.FireRounds(3);
    b.StoreWeapons();
    for (std::string_view key :
         {Constants::storeGunsubDetail, Constants::storeMissilesubDetail, Constants::storeSpecialMissilesubDetail}) {
        // The keys must stay absent. An empty list written under them would be a change too.
        EXPECT_EQ(Battle::Stored(key), "(absent)") << key;
    }
}

TEST(GameManager, LeavingWritesTheAmmunitionLeftIntoTheEquippedRecordsByteForByte) {
    enum class Leave { Restart, Menu };
    for (Leave leave : {Leave::Restart, Leave::Menu}) {
        SCOPED_TRACE(leave == Leave::Restart ? "restart" : "menu");
        Battle b;
        StoreShopLists();
        b.Start();
        b.FireRounds(7);
        b.LaunchGeneral(2);
        b.LaunchSpecialSalvo();

        // What the pause panel does before it leaves.
        b.StoreWeapons();
        // 500 rounds less 7 are 493, 12 missiles less 2 are 10, and the salvo from both special
        // mounts leaves 4 of 6.
        EXPECT_EQ(Battle::Stored(Constants::storeGunsubDetail), GunList(493));
        EXPECT_EQ(Battle::Stored(Constants::storeMissilesubDetail), MissileList(10));
        EXPECT_EQ(Battle::Stored(Constants::storeSpecialMissilesubDetail), SpecialList(4));
        EXPECT_TRUE(b.t.log().Has(sf::LogLevel::Info, "stored gun concatestr " + GunList(493)));

        if (leave == Leave::Restart) {
            b.manager->RestartGame();
            b.t.Frames(3);
            // Has to hold before the pointers are read again: with one build they would still show
            // the old battle's counts and pass for the wrong reason.
            ASSERT_EQ(b.builds.size(), 2u) << "the battle was loaded again";
            EXPECT_EQ(b.gun->GetCurrentBulletVal(), 493) << "the new battle starts with what was left";
            EXPECT_EQ(b.missiles->GetCurrentMissileVal(), 10);
            EXPECT_EQ(b.missiles->GetCurrentSpecialMissileVal(), 4);
        } else {
            // No menu scene in this build: the load is refused on the log, the battle goes on.
            b.manager->MainMenuScene();
            b.t.Frames(3);
            EXPECT_TRUE(b.t.log().Has(sf::LogLevel::Error,
                                      "Scene 'firstScreen_3D' couldn't be loaded because it has not been registered"));
            EXPECT_EQ(b.t->activeSceneName(), Constants::gamePlay);
            EXPECT_EQ(b.builds.size(), 1u);
        }
    }
}

TEST(GameManager, OnlyTheEquippedRecordChangesTheOthersGoBackAsTheyWereStored) {
    Battle b;
    // An older record without some members, and members in another order: both still read.
    const std::string older = R"({"wpnNm_Value":3,"wpn_Type":0,"ammo":40}?)";
    // Nothing here is equipped, and its members stand in an order the shop does not use, so
    // writing it back from parsed values would show up as a difference.
    const std::string reordered = R"({"isEquipt":false,"ammo":9,"wpn_Type":0,"wpnNm_Value":4}?)";
    StorageManager::storedGunSubDetailsData(older + Record(1, 0, 25, 400, 12, 500, 2000, true) + reordered);
    b.Start();
    b.FireRounds(5);
    b.manager->StoreGunWeaponData();
    // The outer records return letter for letter, without the members the older one lacks being
    // filled in. The middle one goes from 500 to 495.
    EXPECT_EQ(Battle::Stored(Constants::storeGunsubDetail), older + Record(1, 0, 25, 400, 12, 495, 2000, true) + reordered);
}

TEST(GameManager, AListThatDoesNotReadKeepsTheConfiguredWeaponsAndStaysAsItWas) {
    // The second record breaks off inside but is still closed by "?", so the damage lies in the
    // middle of the list. The equipped third record is not used either: the list is refused as a
    // whole.
    const std::string brokenRecord = Record(0, 0, 10, 300, 10, 1000, 0, false) + R"({"wpnNm_Value":1,"ammo":)" + "?" +
                                     Record(2, 0, 40, 450, 14, 200, 5000, true);
    // This one is well-formed JSON, but its weapon number 42 matches no gun, which must be treated
    // like a record that does not read.
    const std::string unknownWeapon = Record(42, 0, 10, 300, 10, 100, 0, true);
    for (const std::string& stored : {brokenRecord, unknownWeapon}) {
        SCOPED_TRACE(stored);
        Battle b;
        StorageManager::storedGunSubDetailsData(stored);
        b.Start();
        EXPECT_EQ(b.gun->GetCurrentBulletVal(), Battle::kConfiguredRounds);
        EXPECT_EQ(b.t.log().CountAtLeast(sf::LogLevel::Error), 1) << "the reader names the key";

        b.FireRounds(4);
        b.manager->StoreGunWeaponData();
        // Four rounds were fired, yet the stored text must not change: writing back what could be
        // read would drop the rest.
        EXPECT_EQ(Battle::Stored(Constants::storeGunsubDetail), stored) << "no record is lost";
        EXPECT_EQ(b.t.log().CountAtLeast(sf::LogLevel::Error), 3) << "the reader again, and the manager leaving it";
    }
}

// A list cut short of its last "?" still holds the player's records: the battle flies the
// equipped one and leaves with the list whole again, each record closed by its "?".
TEST(GameManager, AListWithoutItsLastQuestionMarkIsFlownAndStoredWhole) {
    const std::string whole = GunList();
    const std::string cases[] = {
        whole.substr(0, whole.size() - 1),                          // the last "?" is gone
        whole + R"({"wpnNm_Value":3,"wpn_Type":0,"power":)",        // a fourth record cut short
    };
    for (const std::string& stored : cases) {
        SCOPED_TRACE(stored);
        Battle b;
        StorageManager::storedGunSubDetailsData(stored);
        b.Start();
        EXPECT_EQ(b.gun->GetCurrentBulletVal(), 500);
        EXPECT_FLOAT_EQ(b.gun->maxHeat, 12);
        // A repaired ending is reported as a warning, unlike the broken record in the middle of a
        // list, which is an error.
        EXPECT_EQ(b.t.log().CountAtLeast(sf::LogLevel::Error), 0);
        const auto& lines = b.t.log().Lines();
        // Counts matching lines instead of asking whether there is one, so a repair reported twice
        // at the start of a battle would fail as well.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const sf::LogLine& l) {
                                    return l.level == sf::LogLevel::Warning &&
                                           l.text.find("store_GunSubdetails lacks its closing \"?\"; repaired the list: "
                                                       "kept 3 records") != std::string::npos;
                                }),
                  1);
        EXPECT_EQ(Battle::Stored(Constants::storeGunsubDetail), stored) << "starting a battle writes no list";

        b.FireRounds(4);
        b.manager->StoreGunWeaponData();
        // Both cases end in the same text: the missing "?" is added, the cut fourth record is
        // dropped, and 500 less 4 rounds are 496.
        EXPECT_EQ(Battle::Stored(Constants::storeGunsubDetail), GunList(496));
    }
}

TEST(GameManager, OfSeveralEquippedRecordsTheLastIsFlownAndOnlyItTakesTheAmmunitionBack) {
    Battle b;
    // Two records are marked as equipped, with 800 and 300 rounds. The differing figures show
    // which of them the gun was loaded from and which was written to.
    const std::string first = Record(0, 0, 10, 300, 10, 800, 0, true);
    const std::string middle = Record(1, 0, 25, 400, 12, 100, 2000, false);
    StorageManager::storedGunSubDetailsData(first + middle + Record(2, 0, 40, 450, 14, 300, 5000, true));
    b.Start();
    EXPECT_EQ(b.gun->GetCurrentBulletVal(), 300);
    EXPECT_FLOAT_EQ(b.gun->maxHeat, 14);
    b.FireRounds(2);
    b.manager->StoreGunWeaponData();
    EXPECT_EQ(Battle::Stored(Constants::storeGunsubDetail), first + middle + Record(2, 0, 40, 450, 14, 298, 5000, true))
        << "the first gun's 800 rounds are not replaced by the other gun's count";
}

TEST(GameManager, AnEndlessWeaponLeavesItsRecordsAmmunitionAsItWas) {
    struct Case {
        bool gun, general, special;  // which weapon is endless
    };
    const Case cases[] = {{true, false, false}, {false, true, false}, {false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun ? "gun" : c.general ? "missiles" : "special missiles");
        Battle b;
        StorageManager::storedGunSubDetailsData(GunList());
        // Stocks of 5 and 6 are small enough to run out below: eight single launches against 5,
        // and eight salvos of two against 6.
        StorageManager::storedMissleSubDetailsData(MissileList(5));
        StorageManager::storedSpecialMissleSubDetailsData(SpecialList(6));
        b.Start();
        // Set after Start, so the stored ammunition has already been loaded and the record has a
        // figure that must survive.
        b.gun->bulletInfinite = c.gun;
        b.missiles->generalMissileInfinite = c.general;
        b.missiles->specialMissileInfinite = c.special;
        if (c.gun) {
            // FireRounds waits for the count to fall, which it does not do here, so the trigger is
            // simply held for ten frames.
            for (int i = 0; i < 10; ++i) {  // an endless gun's count stands at one
                b.gun->FireGun(true);
                b.t.Frames(1);
            }
            b.gun->FireGun(false);
        } else {
            b.FireRounds(1);
        }
        for (int i = 0; i < 8; ++i) {  // more than the stock: an endless count goes below zero
            b.LaunchGeneral(1);
            b.LaunchSpecialSalvo();
            // Without this pause the mounts would still be empty at the next pass and the stock
            // would not run out.
            b.t.Seconds(7);  // reloaded
        }
        b.StoreWeapons();
        EXPECT_EQ(Battle::Stored(Constants::storeGunsubDetail), GunList(c.gun ? 500 : 499));
        // A limited stock stops at 0. An endless count has gone below zero by now, and writing it
        // back would spoil the record, so the 5 from before must still be there.
        EXPECT_EQ(Battle::Stored(Constants::storeMissilesubDetail), MissileList(c.general ? 5 : 0));
        EXPECT_EQ(Battle::Stored(Constants::storeSpecialMissilesubDetail), SpecialList(c.special ? 6 : 0));
    }
}

TEST(GameManager, RestartReloadsTheBattleOfTheCurrentWorld) {
    struct Case {
        int world;  // -1: no game-state object, as when a battle is started on its own
        std::string_view scene;
    };
    const Case cases[] = {{-1, Constants::gamePlay}, {0, Constants::gamePlay}, {1, Constants::gameplay_Desert}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.world);
        Battle b;
        // The state object is made before the battle is loaded, and the restart has to find it
        // afterwards. World -1 leaves it out and expects the mountain battle.
        if (c.world >= 0) {
            sf::SceneObject* state = b.t->CreateObject("PlayerPrefsManager");
            state->AddComponent<PlayerPrefsManager>()->currentWorldVal(c.world);
        }
        b.Start();
        b.manager->RestartGame();
        b.t.Frames(1);
        // Start loads the mountain battle in every case, so ending in the desert for world 1 shows
        // that the restart goes by the world value and not by the scene now running.
        EXPECT_EQ(b.t->activeSceneName(), c.scene);
        ASSERT_EQ(b.builds.size(), 2u);
        EXPECT_EQ(b.builds.back(), c.scene);
    }
}

TEST(GameManager, EachVictoryRewardAddsAThousandGold) {
    Battle b;
    b.Start();
    b.manager->AddCoin();
    b.manager->AddCoin();
    EXPECT_EQ(StorageManager::totalAmount(), 12000) << "a new player's 10000 and two rewards";
    // Changing the stored total between rewards shows that AddCoin adds to what is stored at that
    // moment: 35 becomes 1035, not 13000.
    StorageManager::totalAmount(35);
    b.manager->AddCoin();
    EXPECT_EQ(StorageManager::totalAmount(), 1035);
}

TEST(GameManager, TheFirstBattleEverOpensTheInstructionsAndWaitsForThePlayer) {
    Battle b;
    b.withInstructions = true;
    // Replaces the 1 that the fixture's constructor wrote, so this has to come after the Battle is
    // built.
    StorageManager::gameOpenFirstTime(0);
    StoreShopLists();
    b.Start();
    // The mark is set when the panels open, not when they are closed, so leaving in the middle of
    // the instructions still counts as having had them.
    EXPECT_EQ(StorageManager::gameOpenFirstTime(), 1);
    EXPECT_TRUE(b.panels->frame->activeInHierarchy());
    EXPECT_TRUE(b.panels->firstPage->activeInHierarchy());
    EXPECT_EQ(sf::Time::TimeScale(), 0) << "paused until the instructions are closed";
    EXPECT_EQ(b.gun->GetCurrentBulletVal(), 500) << "the weapons are loaded all the same";

    // The time scale is shared and not part of a scene, so it is put back before the restart
    // instead of counting on the reload to do it.
    b.manager->SetTimeScale(1);  // the player closes the instructions
    b.manager->RestartGame();
    b.t.Frames(2);
    // `panels` now points at the objects of the second battle, which Build made switched off. They
    // stay off because the mark is already 1.
    EXPECT_FALSE(b.panels->frame->activeSelf()) << "only the first battle ever";
    EXPECT_EQ(sf::Time::TimeScale(), 1);
}

TEST(GameManager, ABattleWithoutInstructionPanelsDoesNotPauseAndKeepsThemForLater) {
    Battle b;
    StorageManager::gameOpenFirstTime(0);
    b.Start();
    EXPECT_EQ(sf::Time::TimeScale(), 1);
    // The mark stays at 0, so a later battle that does have panels can still open them.
    EXPECT_EQ(StorageManager::gameOpenFirstTime(), 0);
    // Exactly one line at warning level or above: the missing panels are reported once and cause
    // no further trouble.
    EXPECT_EQ(b.t.log().CountAtLeast(sf::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace game
