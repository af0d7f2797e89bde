/*
 * Tests the typed access to stored progress: defaults on a fresh store, one key per property,
 * structured values as text, and what happens when a stored value is unreadable. The tests open a
 * scoped preference store, go through StorageManager's static functions and then look at the store
 * and the captured log. Together they hold two rules: reading does not write, and a damaged value
 * is logged and left in place. Times are stored in the format of the current culture, so the tests
 * that depend on it fix the culture first.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/platform/Culture.h"
#include "game/progress/Constants.h"
#include "game/progress/StorageManager.h"
#include "support/ScopedPreferenceStore.h"

namespace game {
namespace {

using sf::PrefValue;

// One row of the property table: a key with type-erased access to the getter and setter that
// belong to it, so one loop can check integer and text properties alike.
struct Property {
    std::string_view key;
    std::function<PrefValue()> get;
    std::function<void(const PrefValue&)> set;
    PrefValue sample;  // a value no default has
};

// StorageManager overloads one name for both directions: without an argument it reads, with one it
// writes. The lambdas wrap the two calls, and std::get throws if a sample of the wrong type is
// passed.
#define INT_PROPERTY(name, key)                                                            \
    Property {                                                                             \
        key, [] { return PrefValue(StorageManager::name()); },                             \
            [](const PrefValue& v) { StorageManager::name(std::get<int>(v)); }, PrefValue(4242) \
    }
// The sample contains the key, so two text properties that were crossed would show different
// values. The integers share 4242 and rely on the lookup by key to reveal a crossing.
#define TEXT_PROPERTY(name, key)                                                                   \
    Property {                                                                                     \
        key, [] { return PrefValue(StorageManager::name()); },                                     \
            [](const PrefValue& v) { StorageManager::name(std::get<std::string>(v)); },            \
            PrefValue(std::string("sample ") + std::string(key))                                   \
    }

// The keys are spelled out here and not taken from Constants, so a changed constant fails the test
// instead of silently losing what players have stored. A new property needs a row here, or the
// count check below fails.
std::vector<Property> Properties() {
    return {
        INT_PROPERTY(currentLevel, "current_level"),
        INT_PROPERTY(currentLevel_Desert, "current_level_Desert"),
        TEXT_PROPERTY(currentLevelDescrription, "currentLevelDesc"),
        INT_PROPERTY(UnlockLevelNo, "unlockLevelNo"),
        INT_PROPERTY(UnlockLevelNo_Desert, "unlockLevelNo_desert"),
        INT_PROPERTY(UnlockDessertWorldVal, "unlock_desert_world_val"),
        INT_PROPERTY(totalAmount, "total_Amount"),
        INT_PROPERTY(selectmodelNumber, "select_model_Number"),
        TEXT_PROPERTY(lockUnlockAirCraftData, "lock_unlock_aircraft"),
        TEXT_PROPERTY(storedAirCraftPaintColor, "store_Aircraftpaincolorstr"),
        TEXT_PROPERTY(storedGunSubDetailsData, "store_GunSubdetails"),
        TEXT_PROPERTY(storedMissleSubDetailsData, "store_MissileSubdetails"),
        TEXT_PROPERTY(storedSpecialMissleSubDetailsData, "store_SpecialMissileSubdetails"),
        TEXT_PROPERTY(EquiptGunSubDetailsData, "equipt_GunSubdetails"),
        TEXT_PROPERTY(purchasedGunUnlockData, "purchase_GunUnlock"),
        TEXT_PROPERTY(purchasedMissleUnlockData, "purchase_MissileUnlock"),
        TEXT_PROPERTY(purchasedSpecialMissleUnlockData, "purchase_Special_MissileUnlock"),
        INT_PROPERTY(gameOpenFirstTime, "game_open_first_time"),
        INT_PROPERTY(mFailed_AdShow, "m_faile_ad_show"),
        INT_PROPERTY(RemoveAd, "remove_ad"),
        INT_PROPERTY(usedFreeSpeenWheel, "used_Free_Speen"),
        TEXT_PROPERTY(speenWheelStoreTime, "speen_wheel_store_time"),
        INT_PROPERTY(RewardAdCounter, "reward_ad_counter"),
    };
}

// Sets the process-wide culture for one scope and puts the former one back, so a test's choice
// does not leak into the next.
class ScopedCulture {
public:
    explicit ScopedCulture(const char* name) : m_Previous(sf::Culture::Current()) {
        // The result of Find is dereferenced directly, so the name must be one the engine knows.
        sf::Culture::SetCurrent(*sf::Culture::Find(name));
    }
    ~ScopedCulture() { sf::Culture::SetCurrent(m_Previous); }

private:
    sf::Culture m_Previous;
};

TEST(StorageManager, FreshInstallStartsAsANewPlayer) {
    sf::test::ScopedPreferenceStore prefs;
    sf::LogCapture log;
    // These numbers are what a new player begins with; changing a default changes the start of the
    // game for everyone without a stored value.
    EXPECT_EQ(StorageManager::totalAmount(), 10000);
    EXPECT_EQ(StorageManager::UnlockLevelNo(), 1);
    EXPECT_EQ(StorageManager::UnlockLevelNo_Desert(), 1);
    EXPECT_EQ(StorageManager::currentLevel(), 1);
    EXPECT_EQ(StorageManager::currentLevel_Desert(), 1);
    EXPECT_EQ(StorageManager::selectmodelNumber(), 0);
    EXPECT_EQ(StorageManager::RewardAdCounter(), 3);
    EXPECT_EQ(StorageManager::UnlockDessertWorldVal(), 6);
    EXPECT_EQ(StorageManager::RemoveAd(), 0);
    EXPECT_FALSE(prefs.Store().HasKey("sound"));
    // An absent structured value reads as nullopt and not as an empty list, which lets a caller
    // tell a new player from one with an empty record.
    for (std::string_view key : {Constants::storeGunsubDetail, Constants::storeMissilesubDetail,
                                 Constants::storeSpecialMissilesubDetail}) {
        EXPECT_EQ(StorageManager::ReadWeaponList(key), std::nullopt);
    }
    EXPECT_EQ(StorageManager::ReadAirCraftLockStatus(), std::nullopt);
    EXPECT_EQ(StorageManager::ReadAircraftsPaintColor(), std::nullopt);
    EXPECT_EQ(StorageManager::ReadGunUnlock(), std::nullopt);
    EXPECT_EQ(StorageManager::ReadSpeenWheelStoreTime(), std::nullopt);
    EXPECT_EQ(prefs.Store().Size(), 0u) << "reading must not write";
    // An absent key is the normal state of a new install, so it must not be logged like a damaged
    // value.
    EXPECT_EQ(log.CountAtLeast(sf::LogLevel::Warning), 0);
}

TEST(StorageManager, EachPropertyReadsItsDefaultAndWritesOnlyItsOwnKeyAtOnce) {
    sf::test::ScopedPreferenceStore prefs;
    const std::vector<Property> properties = Properties();
    // The table has 23 rows and the two keys handled elsewhere make 25, so a key added to
    // StorageManager alone is noticed here.
    ASSERT_EQ(properties.size() + 2, StorageManager::KnownKeys().size());  // and "sound", "control_mode"
    for (const Property& p : properties) {
        SCOPED_TRACE(std::string(p.key));
        const StorageKey* known = StorageManager::FindKnownKey(p.key);
        ASSERT_NE(known, nullptr);
        // The getter's default must agree with the one in the known-key table, in type as well as
        // in value.
        EXPECT_EQ(p.get(), known->defaultValue);

        // Taken after the getter has run. A rise of exactly one then shows that the setter created
        // one key and no second one, and the lookup below shows it was the right key.
        const std::size_t before = prefs.Store().Size();
        p.set(p.sample);
        EXPECT_EQ(prefs.Store().Size(), before + 1);
        EXPECT_EQ(prefs.Store().Get(p.key), p.sample);
        EXPECT_EQ(p.get(), p.sample);
    }
    prefs.Reopen();
    // Checked in a second loop, after the last write, so a property overwritten by a later one
    // would also be found.
    for (const Property& p : properties) EXPECT_EQ(p.get(), p.sample) << p.key;
}

TEST(StorageManager, StructuredValuesGoThroughTheirKeys) {
    sf::test::ScopedPreferenceStore prefs;
    ScopedCulture culture("en-US");
    Weapon_SubDetail gun;
    gun.ammo = 120;
    gun.isEquipt = true;
    Weapon_SubDetail second = gun;
    // The two records differ in name and equipped flag, so a list read back in the wrong order
    // would not compare equal.
    second.wpnNm_Value = WpnNm::GUN2;
    second.isEquipt = false;
    StorageManager::WriteWeaponList(Constants::storeGunsubDetail, {gun, second});
    // The last record is followed by a question mark too; that closing mark is how a complete list
    // is told from a cut one.
    EXPECT_EQ(StorageManager::storedGunSubDetailsData(), gun.ToJson() + "?" + second.ToJson() + "?");

    gunUnlockValue flags{{false, true}};
    StorageManager::WriteGunUnlock(flags);
    StorageManager::WriteAirCraftLockStatus(AirCraftLockStatus::Initial());
    StorageManager::WriteAircraftsPaintColor(AircraftsPaintColor{{0, 3}});
    StorageManager::WriteSpeenWheelStoreTime({2024, 12, 31, 23, 5, 9});
    // The text follows the en-US form set above: month first, and hour 23 becomes 11 PM.
    EXPECT_EQ(StorageManager::speenWheelStoreTime(), "12/31/2024 11:05:09 PM");

    prefs.Reopen();
    EXPECT_EQ(StorageManager::ReadWeaponList(Constants::storeGunsubDetail), (std::vector<Weapon_SubDetail>{gun, second}));
    EXPECT_EQ(StorageManager::ReadGunUnlock(), flags);
    // The three weapon rows have separate keys, so writing the gun flags must leave the missile
    // flags absent.
    EXPECT_EQ(StorageManager::ReadMissileUnlock(), std::nullopt);
    EXPECT_EQ(StorageManager::ReadAirCraftLockStatus(), AirCraftLockStatus::Initial());
    EXPECT_EQ(StorageManager::ReadAircraftsPaintColor(), (AircraftsPaintColor{{0, 3}}));
    EXPECT_EQ(StorageManager::ReadSpeenWheelStoreTime(), (sf::LocalDateTime{2024, 12, 31, 23, 5, 9}));
}

TEST(StorageManager, BadStoredValueLogsOneErrorNamingTheKeyReadsAsDefaultAndStaysStored) {
    ScopedCulture culture("en-US");
    // Each case puts a raw value under a key and gives a check that is true when the typed reader
    // falls back, to nullopt for structured values or to the default number for integers.
    struct Case {
        std::string_view key;
        PrefValue stored;
        std::function<bool()> readsAsDefault;
    };
    // The first list is closed properly but its second record holds a string for ammo, and one bad
    // record rejects the whole list. The last three cases store a value of the wrong type: text
    // and a fraction under integer keys, and an integer under a text key. The fraction 2.5 must
    // give the default 3, not 2.
    const Case cases[] = {
        {Constants::storeGunsubDetail, std::string(R"({"ammo":12}?{"ammo":"x"}?)"),
         [] { return !StorageManager::ReadWeaponList(Constants::storeGunsubDetail); }},
        {Constants::storeMissilesubDetail, std::string(R"({"wpnNm_Value":5,"am)"),  // no record left to keep
         [] { return !StorageManager::ReadWeaponList(Constants::storeMissilesubDetail); }},
        {Constants::storeSpecialMissilesubDetail, std::string("not json?"),
         [] { return !StorageManager::ReadWeaponList(Constants::storeSpecialMissilesubDetail); }},
        {Constants::purchaseMissileUnlock, std::string(R"({"unlockVal":"yes"})"),
         [] { return !StorageManager::ReadMissileUnlock(); }},
        {Constants::purchaseSpecialMissileUnlock, std::string("[true,false]"),
         [] { return !StorageManager::ReadSpecialMissileUnlock(); }},
        {Constants::lockUnlockAirCraft, std::string("{\"isLocked\":[false,"),
         [] { return !StorageManager::ReadAirCraftLockStatus(); }},
        {Constants::storeAircraftPaintColorstr, std::string(R"({"aircraftPaintColorIndexArr":["red"]})"),
         [] { return !StorageManager::ReadAircraftsPaintColor(); }},
        {Constants::speenWhhelStoreTime, std::string("31.12.2024 23:05:09"),  // written under another culture
         [] { return !StorageManager::ReadSpeenWheelStoreTime(); }},
        {Constants::totalAmount, std::string("lots"), [] { return StorageManager::totalAmount() == 10000; }},
        {Constants::rewardAdCounter, 2.5f, [] { return StorageManager::RewardAdCounter() == 3; }},
        {Constants::storeGunsubDetail, 7, [] { return !StorageManager::ReadWeaponList(Constants::storeGunsubDetail); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + sf::PrefValueText(c.stored));
        // A fresh store for each case, because the gun list key appears twice and a leftover value
        // would blur the result.
        sf::test::ScopedPreferenceStore prefs;
        prefs.Store().Set(c.key, c.stored);
        // Capture starts after the raw value is stored, so the count covers the read alone.
        sf::LogCapture log;
        EXPECT_TRUE(c.readsAsDefault());
        ASSERT_EQ(log.CountAtLeast(sf::LogLevel::Warning), 1);
        EXPECT_EQ(log.Lines()[0].level, sf::LogLevel::Error);
        // The space after the key demands the whole key: a search for current_level alone would
        // also match current_level_Desert.
        EXPECT_NE(log.Lines()[0].text.find(std::string(c.key) + " "), std::string::npos) << log.Lines()[0].text;
        // The message must stay on one line, so that one bad value remains one log entry.
        EXPECT_EQ(log.Lines()[0].text.find('\n'), std::string::npos);
        // The damaged text stays in the store, so falling back to a default does not destroy what
        // might still be recovered.
        EXPECT_EQ(prefs.Store().Get(c.key), c.stored);
    }
}

// A list cut short of its closing "?" keeps the records it still holds, so that the shop finds
// them and writes them back whole, rather than a new player's list over them.
TEST(StorageManager, AWeaponListWithoutItsLastQuestionMarkKeepsItsRecords) {
    Weapon_SubDetail first;
    first.wpnNm_Value = WpnNm::MSL1;
    first.wpn_Type = wpnType::missile;
    first.ammo = 20;
    Weapon_SubDetail second = first;
    second.wpnNm_Value = WpnNm::MSL2;
    second.ammo = 7;
    second.isEquipt = true;
    // Joined with a mark between the records but none at the end, which is the form the repair has
    // to recognise.
    const std::string both = first.ToJson() + "?" + second.ToJson();
    struct Case {
        std::string stored;
        std::vector<Weapon_SubDetail> read;
        const char* logged;
    };
    // Two whole records, one whole record, and two whole records followed by a fragment. The
    // fragment is the first 20 characters of a record, {"wpnNm_Value":5,"wp, so it cannot be
    // parsed and is left out while the two before it are kept.
    const Case cases[] = {
        {both, {first, second}, "kept 2 records"},
        {second.ToJson(), {second}, "kept 1 records"},
        {both + "?" + first.ToJson().substr(0, 20), {first, second}, "kept 2 records, leaving out the cut-short "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        sf::test::ScopedPreferenceStore prefs;
        StorageManager::storedMissleSubDetailsData(c.stored);
        sf::LogCapture log;
        EXPECT_EQ(StorageManager::ReadWeaponList(Constants::storeMissilesubDetail), c.read);
        ASSERT_EQ(log.CountAtLeast(sf::LogLevel::Warning), 1);
        // Only a warning, since the records were kept; a list from which nothing can be read is
        // logged as an error.
        EXPECT_EQ(log.Lines()[0].level, sf::LogLevel::Warning);
        const std::string& line = log.Lines()[0].text;
        EXPECT_NE(line.find("store_MissileSubdetails lacks its closing \"?\"; repaired the list"), std::string::npos)
            << line;
        EXPECT_NE(line.find(c.logged), std::string::npos) << line;
        // The repair exists only in the returned list. The stored text stays cut until a caller
        // writes the list back.
        EXPECT_EQ(StorageManager::storedMissleSubDetailsData(), c.stored) << "reading never writes";
    }
}

}  // namespace
}  // namespace game
