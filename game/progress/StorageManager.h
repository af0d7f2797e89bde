// The game's progress as typed values: one getter and one setter per storage key, each a read
// of the current preference store with the key's default, or a write that is kept at once.
// The structured text keys also have decoded readers and writers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/LocalDateTime.h"
#include "engine/storage/PreferenceStore.h"
#include "game/progress/AirCraftLockStatus.h"
#include "game/progress/AircraftsPaintColor.h"
#include "game/progress/Weapon_SubDetail.h"
#include "game/progress/WeaponRowLockFlags.h"

namespace game {

// A key the game stores, with the type it is stored as and the value read while it is absent.
struct StorageKey {
    std::string_view key;
    sf::PrefValue defaultValue;
};

class StorageManager {
public:
    static int currentLevel();
    static void currentLevel(int value);
    static int currentLevel_Desert();
    static void currentLevel_Desert(int value);
    static std::string currentLevelDescrription();
    static void currentLevelDescrription(std::string_view value);
    static int UnlockLevelNo();
    static void UnlockLevelNo(int value);
    static int UnlockLevelNo_Desert();
    static void UnlockLevelNo_Desert(int value);
    // The mountain level from which the desert world opens.
    static int UnlockDessertWorldVal();
    static void UnlockDessertWorldVal(int value);
    static int totalAmount();
    static void totalAmount(int value);
    static int selectmodelNumber();
    static void selectmodelNumber(int value);
    static std::string lockUnlockAirCraftData();
    static void lockUnlockAirCraftData(std::string_view value);
    static std::string storedAirCraftPaintColor();
    static void storedAirCraftPaintColor(std::string_view value);
    static std::string storedGunSubDetailsData();
    static void storedGunSubDetailsData(std::string_view value);
    static std::string storedMissleSubDetailsData();
    static void storedMissleSubDetailsData(std::string_view value);
    static std::string storedSpecialMissleSubDetailsData();
    static void storedSpecialMissleSubDetailsData(std::string_view value);
    static std::string EquiptGunSubDetailsData();
    static void EquiptGunSubDetailsData(std::string_view value);
    static std::string purchasedGunUnlockData();
    static void purchasedGunUnlockData(std::string_view value);
    static std::string purchasedMissleUnlockData();
    static void purchasedMissleUnlockData(std::string_view value);
    static std::string purchasedSpecialMissleUnlockData();
    static void purchasedSpecialMissleUnlockData(std::string_view value);
    static int gameOpenFirstTime();
    static void gameOpenFirstTime(int value);
    static int mFailed_AdShow();
    static void mFailed_AdShow(int value);
    static int RemoveAd();
    static void RemoveAd(int value);
    static int usedFreeSpeenWheel();
    static void usedFreeSpeenWheel(int value);
    static std::string speenWheelStoreTime();
    static void speenWheelStoreTime(std::string_view value);
    static int RewardAdCounter();
    static void RewardAdCounter(int value);

    // Decoded views of the structured keys. Nothing stored reads as nothing, and so does a text
    // that does not decode, after one error line naming the key: the caller then goes on as for
    // a new player. Reading never writes, so the bad text stays until the game stores a new one.
    // A weapon list that lacks its closing "?" is no such text: it reads as the records it still
    // holds (the last piece among them when it is a whole record), after one warning line.
    static std::optional<std::vector<Weapon_SubDetail>> ReadWeaponList(std::string_view key);
    static void WriteWeaponList(std::string_view key, const std::vector<Weapon_SubDetail>& records);
    static std::optional<gunUnlockValue> ReadGunUnlock();
    static void WriteGunUnlock(const gunUnlockValue& flags);
    static std::optional<missileUnlockValue> ReadMissileUnlock();
    static void WriteMissileUnlock(const missileUnlockValue& flags);
    static std::optional<specialMissileUnlockvalue> ReadSpecialMissileUnlock();
    static void WriteSpecialMissileUnlock(const specialMissileUnlockvalue& flags);
    static std::optional<AirCraftLockStatus> ReadAirCraftLockStatus();
    static void WriteAirCraftLockStatus(const AirCraftLockStatus& status);
    static std::optional<AircraftsPaintColor> ReadAircraftsPaintColor();
    static void WriteAircraftsPaintColor(const AircraftsPaintColor& paint);
    // The time of the last free spin, in the current culture's general date-and-time pattern.
    static std::optional<sf::LocalDateTime> ReadSpeenWheelStoreTime();
    static void WriteSpeenWheelStoreTime(const sf::LocalDateTime& time);

    // Every key above plus the game-state object's "sound" and "control_mode" (its
    // `setting_name`), each with the type the game reads it as, for tools that show or edit the store.
    static const std::vector<StorageKey>& KnownKeys();
    static const StorageKey* FindKnownKey(std::string_view key);
};

}  // namespace game
