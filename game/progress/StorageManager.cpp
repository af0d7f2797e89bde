/*
 * Gives typed access to the saved progress on top of the current preference store. Plain getters
 * go through Int or Text, which fall back when a key is absent or holds another type, and plain
 * setters write straight to the store. The structured readers pass the stored text to a decoder by
 * way of Decoded; their writers encode the value and store it under the same key. Nothing is
 * cached between calls, so each read asks the store again. The defaults stand both in the getters
 * and in the KnownKeys table, and the two must agree.
 */
#include "game/progress/StorageManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Culture.h"
#include "game/progress/Constants.h"

namespace game {
namespace {

// Asked for on each access instead of being kept, so a store made current later is used from the
// next call on.
sf::PreferenceStore& Store() { return sf::PreferenceStore::Current(); }

// Shows a stored text in a log line on one line and at a readable length.
std::string Quoted(std::string_view text) {
    constexpr std::size_t kShown = 80;
    // The cut counts bytes, so it can fall inside a multi-byte UTF-8 character.
    std::string shown(text.substr(0, kShown));
    if (text.size() > kShown) shown += "...";
    // Dumping as a JSON string adds the quotes and escapes line breaks, which keeps the log entry
    // on one line. The replace handler swaps broken UTF-8, such as a character halved by the cut
    // above, for a replacement mark; the default handler would throw.
    return nlohmann::json(shown).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// An absent key is normal and falls back silently; only a value of another type is logged. The
// fallback is not written to the store, so an absent key stays absent until its setter runs.
int Int(std::string_view key, int fallback) {
    std::optional<sf::PrefValue> value = Store().Get(key);
    if (!value) return fallback;
    if (const int* i = std::get_if<int>(&*value)) return *i;
    sf::Log::Error("Stored value of {0} is a {1}, not an int; using {2}", key, sf::PrefTypeName(sf::TypeOf(*value)),
                   fallback);
    return fallback;
}

// Absent, of another type and stored as empty all come back as the empty text, so a caller can't
// tell them apart. Only the wrong type leaves a log line.
std::string Text(std::string_view key) {
    std::optional<sf::PrefValue> value = Store().Get(key);
    if (!value) return {};
    if (const std::string* s = std::get_if<std::string>(&*value)) return *s;
    sf::Log::Error("Stored value of {0} is a {1}, not a text; using the empty text", key,
                   sf::PrefTypeName(sf::TypeOf(*value)));
    return {};
}

// Shared path of the structured readers. `decode` takes the text and returns an optional T; `what`
// completes the log sentence "is not ...", so it needs its article, as in "a paint list".
template <class T, class Decode>
std::optional<T> Decoded(std::string_view key, std::string_view what, Decode decode) {
    const std::string text = Text(key);
    // Returns before decoding, so a new player's missing key logs no error. A value of the wrong
    // type also ends here, already reported by Text, which keeps it to one error line.
    if (text.empty()) return std::nullopt;
    std::optional<T> value = decode(text);
    if (!value) sf::Log::Error("Stored value of {0} is not {1}; using the default instead of {2}", key, what, Quoted(text));
    return value;
}

// A list cut short of its closing "?" (a text truncated on its way in, or written by hand) keeps
// every record it still holds, the last piece too when it is a whole record: read as nothing, it
// would let the shop write a new player's list over them. One line tells of the repair; the text
// stays as it is until the shop or a battle stores the list again, in its proper form.
std::optional<std::vector<Weapon_SubDetail>> WeaponList(std::string_view key, std::string_view text) {
    // A properly closed list gets no repair: one bad record in it fails the whole list.
    if (text.ends_with('?')) return Weapon_SubDetail::FromList(text);
    // Splits at the last "?": for A?B, `closed` is A? and `last` is B. Without a "?" at all,
    // `closed` is empty and `last` is the whole text. `last` can't be empty here, since the text
    // is neither empty nor ends in "?".
    const std::size_t cut = text.rfind('?');
    const std::string_view closed = cut == std::string_view::npos ? std::string_view() : text.substr(0, cut + 1);
    const std::string_view last = cut == std::string_view::npos ? text : text.substr(cut + 1);
    // An empty `closed` decodes to an empty list, not to a failure, so a lone record without its
    // "?" still reaches the check of the last piece. A damaged record before the last "?" does
    // fail, and nothing is repaired.
    std::optional<std::vector<Weapon_SubDetail>> records = Weapon_SubDetail::FromList(closed);
    if (!records) return std::nullopt;
    // If B in A?B is a whole record, the result holds two records; if B breaks off midway, it
    // holds A alone and the warning quotes B.
    const std::optional<Weapon_SubDetail> lastRecord = Weapon_SubDetail::FromJson(last);
    if (lastRecord) records->push_back(*lastRecord);
    // No whole record was found, so the text counts as undecodable and Decoded logs the error in
    // place of the repair warning.
    if (records->empty()) return std::nullopt;
    sf::Log::Warning("Stored value of {0} lacks its closing \"?\"; repaired the list: kept {1} records{2}", key,
                     records->size(), lastRecord ? std::string() : ", leaving out the cut-short " + Quoted(last));
    return records;
}

}  // namespace

// In these pairs the call without an argument reads and the call with one writes. A default
// changed here must be changed in KnownKeys as well, or tools would show another value than the
// game reads.
int StorageManager::currentLevel() { return Int(Constants::currentLevel, 1); }
void StorageManager::currentLevel(int value) { Store().SetInt(Constants::currentLevel, value); }
int StorageManager::currentLevel_Desert() { return Int(Constants::currentLevelDesert, 1); }
void StorageManager::currentLevel_Desert(int value) { Store().SetInt(Constants::currentLevelDesert, value); }
std::string StorageManager::currentLevelDescrription() { return Text(Constants::currentLevelDesc); }
void StorageManager::currentLevelDescrription(std::string_view value) { Store().SetString(Constants::currentLevelDesc, value); }
int StorageManager::UnlockLevelNo() { return Int(Constants::unlockLevelNo, 1); }
void StorageManager::UnlockLevelNo(int value) { Store().SetInt(Constants::unlockLevelNo, value); }
int StorageManager::UnlockLevelNo_Desert() { return Int(Constants::unlockLevelNoDesert, 1); }
void StorageManager::UnlockLevelNo_Desert(int value) { Store().SetInt(Constants::unlockLevelNoDesert, value); }
int StorageManager::UnlockDessertWorldVal() { return Int(Constants::unlockDesertWorldVal, 6); }
void StorageManager::UnlockDessertWorldVal(int value) { Store().SetInt(Constants::unlockDesertWorldVal, value); }
// With nothing stored this returns 10000, so code that adds to or takes from the amount starts
// from there; the first write makes the key present.
int StorageManager::totalAmount() { return Int(Constants::totalAmount, 10000); }
void StorageManager::totalAmount(int value) { Store().SetInt(Constants::totalAmount, value); }
int StorageManager::selectmodelNumber() { return Int(Constants::selectmodelNumber, 0); }
void StorageManager::selectmodelNumber(int value) { Store().SetInt(Constants::selectmodelNumber, value); }
std::string StorageManager::lockUnlockAirCraftData() { return Text(Constants::lockUnlockAirCraft); }
void StorageManager::lockUnlockAirCraftData(std::string_view value) { Store().SetString(Constants::lockUnlockAirCraft, value); }
std::string StorageManager::storedAirCraftPaintColor() { return Text(Constants::storeAircraftPaintColorstr); }
void StorageManager::storedAirCraftPaintColor(std::string_view value) { Store().SetString(Constants::storeAircraftPaintColorstr, value); }
std::string StorageManager::storedGunSubDetailsData() { return Text(Constants::storeGunsubDetail); }
void StorageManager::storedGunSubDetailsData(std::string_view value) { Store().SetString(Constants::storeGunsubDetail, value); }
std::string StorageManager::storedMissleSubDetailsData() { return Text(Constants::storeMissilesubDetail); }
void StorageManager::storedMissleSubDetailsData(std::string_view value) { Store().SetString(Constants::storeMissilesubDetail, value); }
std::string StorageManager::storedSpecialMissleSubDetailsData() { return Text(Constants::storeSpecialMissilesubDetail); }
void StorageManager::storedSpecialMissleSubDetailsData(std::string_view value) { Store().SetString(Constants::storeSpecialMissilesubDetail, value); }
std::string StorageManager::EquiptGunSubDetailsData() { return Text(Constants::equiptGunSubdetails); }
void StorageManager::EquiptGunSubDetailsData(std::string_view value) { Store().SetString(Constants::equiptGunSubdetails, value); }
std::string StorageManager::purchasedGunUnlockData() { return Text(Constants::purchaseGunUnlock); }
void StorageManager::purchasedGunUnlockData(std::string_view value) { Store().SetString(Constants::purchaseGunUnlock, value); }
std::string StorageManager::purchasedMissleUnlockData() { return Text(Constants::purchaseMissileUnlock); }
void StorageManager::purchasedMissleUnlockData(std::string_view value) { Store().SetString(Constants::purchaseMissileUnlock, value); }
std::string StorageManager::purchasedSpecialMissleUnlockData() { return Text(Constants::purchaseSpecialMissileUnlock); }
void StorageManager::purchasedSpecialMissleUnlockData(std::string_view value) { Store().SetString(Constants::purchaseSpecialMissileUnlock, value); }
int StorageManager::gameOpenFirstTime() { return Int(Constants::gameOpenfirsttimestr, 0); }
void StorageManager::gameOpenFirstTime(int value) { Store().SetInt(Constants::gameOpenfirsttimestr, value); }
int StorageManager::mFailed_AdShow() { return Int(Constants::mFailedAdShow, 0); }
void StorageManager::mFailed_AdShow(int value) { Store().SetInt(Constants::mFailedAdShow, value); }
int StorageManager::RemoveAd() { return Int(Constants::removeAdStr, 0); }
void StorageManager::RemoveAd(int value) { Store().SetInt(Constants::removeAdStr, value); }
int StorageManager::usedFreeSpeenWheel() { return Int(Constants::usedFreeSpeen, 0); }
void StorageManager::usedFreeSpeenWheel(int value) { Store().SetInt(Constants::usedFreeSpeen, value); }
std::string StorageManager::speenWheelStoreTime() { return Text(Constants::speenWhhelStoreTime); }
void StorageManager::speenWheelStoreTime(std::string_view value) { Store().SetString(Constants::speenWhhelStoreTime, value); }
int StorageManager::RewardAdCounter() { return Int(Constants::rewardAdCounter, 3); }
void StorageManager::RewardAdCounter(int value) { Store().SetInt(Constants::rewardAdCounter, value); }

// The key is a parameter because several weapon lists share one record layout. The lambda carries
// it along so that the repair warning can name the list.
std::optional<std::vector<Weapon_SubDetail>> StorageManager::ReadWeaponList(std::string_view key) {
    return Decoded<std::vector<Weapon_SubDetail>>(key, "a list of weapon records",
                                                  [key](std::string_view text) { return WeaponList(key, text); });
}
// An empty vector encodes to the empty text, which ReadWeaponList reports as nothing stored, not
// as a list with no records.
void StorageManager::WriteWeaponList(std::string_view key, const std::vector<Weapon_SubDetail>& records) {
    Store().SetString(key, Weapon_SubDetail::ToList(records));
}

// Reads the same key that purchasedGunUnlockData writes; the two must stay paired, as in the
// readers and writers below.
std::optional<gunUnlockValue> StorageManager::ReadGunUnlock() {
    return Decoded<gunUnlockValue>(Constants::purchaseGunUnlock, "a set of lock flags", gunUnlockValue::FromJson);
}
// Unlike a weapon list, an empty set of flags survives the round trip: it is stored as
// {"unlockVal":[]}, which is not an empty text, and reads back as a record without flags.
void StorageManager::WriteGunUnlock(const gunUnlockValue& flags) { purchasedGunUnlockData(flags.ToJson()); }

std::optional<missileUnlockValue> StorageManager::ReadMissileUnlock() {
    return Decoded<missileUnlockValue>(Constants::purchaseMissileUnlock, "a set of lock flags", missileUnlockValue::FromJson);
}
void StorageManager::WriteMissileUnlock(const missileUnlockValue& flags) { purchasedMissleUnlockData(flags.ToJson()); }

std::optional<specialMissileUnlockvalue> StorageManager::ReadSpecialMissileUnlock() {
    return Decoded<specialMissileUnlockvalue>(Constants::purchaseSpecialMissileUnlock, "a set of lock flags",
                                              specialMissileUnlockvalue::FromJson);
}
void StorageManager::WriteSpecialMissileUnlock(const specialMissileUnlockvalue& flags) {
    purchasedSpecialMissleUnlockData(flags.ToJson());
}

std::optional<AirCraftLockStatus> StorageManager::ReadAirCraftLockStatus() {
    return Decoded<AirCraftLockStatus>(Constants::lockUnlockAirCraft, "an aircraft lock list", AirCraftLockStatus::FromJson);
}
void StorageManager::WriteAirCraftLockStatus(const AirCraftLockStatus& status) { lockUnlockAirCraftData(status.ToJson()); }

std::optional<AircraftsPaintColor> StorageManager::ReadAircraftsPaintColor() {
    return Decoded<AircraftsPaintColor>(Constants::storeAircraftPaintColorstr, "a paint list", AircraftsPaintColor::FromJson);
}
void StorageManager::WriteAircraftsPaintColor(const AircraftsPaintColor& paint) { storedAirCraftPaintColor(paint.ToJson()); }

// The text is parsed with the culture current now, not the one it was written under. If the
// pattern has changed in between, the stored time may no longer parse and then reads as nothing,
// with an error naming the expected pattern.
std::optional<sf::LocalDateTime> StorageManager::ReadSpeenWheelStoreTime() {
    const sf::Culture& culture = sf::Culture::Current();
    const std::string what = fmt::format("a date and time in the pattern {0}", culture.GeneralPattern());
    // Capturing by reference is fine because Decoded runs the lambda before it returns.
    return Decoded<sf::LocalDateTime>(Constants::speenWhhelStoreTime, what,
                                      [&](std::string_view text) { return culture.ParseGeneral(text); });
}
void StorageManager::WriteSpeenWheelStoreTime(const sf::LocalDateTime& time) {
    speenWheelStoreTime(sf::Culture::Current().FormatGeneral(time));
}

// The table is built on the first call and never changes afterwards, so pointers and references
// into it stay valid. The type held by each default also states how the key is stored: an int for
// numbers, std::string() for texts. A new key needs a row here as well as its getter and setter.
const std::vector<StorageKey>& StorageManager::KnownKeys() {
    static const std::vector<StorageKey> keys = {
        {Constants::currentLevel, 1},
        {Constants::currentLevelDesert, 1},
        {Constants::currentLevelDesc, std::string()},
        {Constants::unlockLevelNo, 1},
        {Constants::unlockLevelNoDesert, 1},
        {Constants::unlockDesertWorldVal, 6},
        {Constants::totalAmount, 10000},
        {Constants::selectmodelNumber, 0},
        {Constants::lockUnlockAirCraft, std::string()},
        {Constants::storeAircraftPaintColorstr, std::string()},
        {Constants::storeGunsubDetail, std::string()},
        {Constants::storeMissilesubDetail, std::string()},
        {Constants::storeSpecialMissilesubDetail, std::string()},
        {Constants::equiptGunSubdetails, std::string()},
        {Constants::purchaseGunUnlock, std::string()},
        {Constants::purchaseMissileUnlock, std::string()},
        {Constants::purchaseSpecialMissileUnlock, std::string()},
        {Constants::gameOpenfirsttimestr, 0},
        {Constants::mFailedAdShow, 0},
        {Constants::removeAdStr, 0},
        {Constants::usedFreeSpeen, 0},
        {Constants::speenWhhelStoreTime, std::string()},
        {Constants::rewardAdCounter, 3},
        // The game-state object's keys of the background sound and the control scheme.
        {"sound", 0},
        {"control_mode", 0},
    };
    return keys;
}

// Compares whole keys, case included, and returns null for an unknown one. The caller doesn't own
// the result, which points into the KnownKeys table.
const StorageKey* StorageManager::FindKnownKey(std::string_view key) {
    for (const StorageKey& k : KnownKeys()) {
        if (k.key == key) return &k;
    }
    return nullptr;
}

}  // namespace game
