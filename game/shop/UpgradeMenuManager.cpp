/*
 * Keeps the shop's three weapon rows (guns, missiles, special missiles) in step with storage: the
 * record of each slot, which slot is equipped, and which slots are locked. The public methods are
 * thin wrappers that pass a Row to one shared routine, so a change to Equip or Unlock reaches all
 * three rows. OnEnabled loads the records and OnStarted writes them back and then shows the stored
 * lock flags. That order matters, since storing before loading would replace the player's records
 * with the configured ones.
 */
#include "game/shop/UpgradeMenuManager.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "game/progress/StorageManager.h"
#include "game/shop/Wpn_Purchase_Manger.h"

namespace game {

// One row of the shop: its slots, lock covers and flags, and the keys it is stored under.
struct UpgradeMenuManager::Row {
    // The rows fill these fields by position, so a field added or moved here must be matched in
    // Guns, Missiles and SpecialMissiles.
    std::string_view name;
    // A pointer to member and not to a vector, so one static Row works for whichever manager it is
    // applied to.
    std::vector<sf::Ref<Wpn_Purchase_Manger>> UpgradeMenuManager::*slots;
    std::vector<sf::Ref<sf::SceneObject>> UpgradeMenuManager::*covers;
    // A function, because the flags sit inside a nested object that a plain member pointer cannot
    // reach. It returns a reference so that Unlock and ShowStoredLockFlags change the manager's
    // own flags.
    std::vector<bool>& (*flags)(UpgradeMenuManager&);
    std::string (*readList)();
    void (*writeList)(std::string_view);
    std::string_view storeLog;
    // Gives nullopt when no flags could be read, which callers must keep apart from an empty list.
    std::optional<std::vector<bool>> (*readFlags)();
    void (*writeFlags)(const UpgradeMenuManager&);
};

// Built on the first call and shared from then on. The lambdas capture nothing, as they must to
// become plain function pointers, and they also choose between the reading and the writing
// overload of the storage call.
const UpgradeMenuManager::Row& UpgradeMenuManager::Guns() {
    static const Row row{
        "gun",
        &UpgradeMenuManager::wpn_sbdtlObj,
        &UpgradeMenuManager::gunPurchaseLockObjArr,
        [](UpgradeMenuManager& m) -> std::vector<bool>& { return m.gunUnlockValObj.unlockVal; },
        [] { return StorageManager::storedGunSubDetailsData(); },
        [](std::string_view text) { StorageManager::storedGunSubDetailsData(text); },
        "subdetailcall",
        []() -> std::optional<std::vector<bool>> {
            if (auto f = StorageManager::ReadGunUnlock()) return f->unlockVal;
            return std::nullopt;
        },
        [](const UpgradeMenuManager& m) { StorageManager::WriteGunUnlock(m.gunUnlockValObj); },
    };
    return row;
}

const UpgradeMenuManager::Row& UpgradeMenuManager::Missiles() {
    static const Row row{
        "missile",
        &UpgradeMenuManager::missile_wpn_sbdtlObj,
        &UpgradeMenuManager::missilePurchaseLockObjArr,
        [](UpgradeMenuManager& m) -> std::vector<bool>& { return m.missileUnlockValObj.unlockVal; },
        [] { return StorageManager::storedMissleSubDetailsData(); },
        [](std::string_view text) { StorageManager::storedMissleSubDetailsData(text); },
        "Missile_subdetailcall",
        []() -> std::optional<std::vector<bool>> {
            if (auto f = StorageManager::ReadMissileUnlock()) return f->unlockVal;
            return std::nullopt;
        },
        [](const UpgradeMenuManager& m) { StorageManager::WriteMissileUnlock(m.missileUnlockValObj); },
    };
    return row;
}

const UpgradeMenuManager::Row& UpgradeMenuManager::SpecialMissiles() {
    static const Row row{
        "special missile",
        &UpgradeMenuManager::special_missile_wpn_sbdtlObj,
        &UpgradeMenuManager::specialMissilePurchaseLockObjArr,
        [](UpgradeMenuManager& m) -> std::vector<bool>& { return m.specialMissileUnlockValObj.unlockVal; },
        [] { return StorageManager::storedSpecialMissleSubDetailsData(); },
        [](std::string_view text) { StorageManager::storedSpecialMissleSubDetailsData(text); },
        "Special Missile_subdetailcall",
        []() -> std::optional<std::vector<bool>> {
            if (auto f = StorageManager::ReadSpecialMissileUnlock()) return f->unlockVal;
            return std::nullopt;
        },
        [](const UpgradeMenuManager& m) { StorageManager::WriteSpecialMissileUnlock(m.specialMissileUnlockValObj); },
    };
    return row;
}

void UpgradeMenuManager::OnEnabled() {
    GetStoreGunWeaponData();
    GetStoreMissileWeaponData();
    GetStoreSpecialMissileWeaponData();
}

void UpgradeMenuManager::OnStarted() {
    StoreGunWeaponData();
    StoreMissileWeaponData();
    StoreSpecialMissileWeaponData();
    // Runs after the records are stored; it touches just the flags and covers, so the two steps do
    // not disturb each other.
    ShowStoredLockFlags(Guns());
    ShowStoredLockFlags(Missiles());
    ShowStoredLockFlags(SpecialMissiles());
}

void UpgradeMenuManager::GetStoreGunWeaponData() { GetStoreWeaponData(Guns()); }
void UpgradeMenuManager::GetStoreMissileWeaponData() { GetStoreWeaponData(Missiles()); }
void UpgradeMenuManager::GetStoreSpecialMissileWeaponData() { GetStoreWeaponData(SpecialMissiles()); }
void UpgradeMenuManager::StoreGunWeaponData() { StoreWeaponData(Guns()); }
void UpgradeMenuManager::StoreMissileWeaponData() { StoreWeaponData(Missiles()); }
void UpgradeMenuManager::StoreSpecialMissileWeaponData() { StoreWeaponData(SpecialMissiles()); }
void UpgradeMenuManager::EquiptBtnClickController(int index) { Equip(Guns(), index); }
void UpgradeMenuManager::EquiptBtnMissileClickController(int index) { Equip(Missiles(), index); }
void UpgradeMenuManager::EquiptBtnSpecialMissileClickController(int index) { Equip(SpecialMissiles(), index); }
void UpgradeMenuManager::UnlockPuchaseItem(int index) { Unlock(Guns(), index); }
void UpgradeMenuManager::UnlockMissilePuchaseItem(int index) { Unlock(Missiles(), index); }
void UpgradeMenuManager::UnlockSpecialMissilePuchaseItem(int index) { Unlock(SpecialMissiles(), index); }
void UpgradeMenuManager::StorePurchaseItem() { StoreLockFlags(Guns()); }
void UpgradeMenuManager::StoreMissilePurchaseItem() { StoreLockFlags(Missiles()); }
void UpgradeMenuManager::StoreSpecialMissilePurchaseItem() { StoreLockFlags(SpecialMissiles()); }

void UpgradeMenuManager::GetStoreWeaponData(const Row& row) {
    const std::vector<sf::Ref<Wpn_Purchase_Manger>>& slots = this->*row.slots;
    // Held as a copy for the whole method: the pieces below are views into it, and Equip rewrites
    // the stored list while the loop is still running.
    const std::string text = row.readList();
    if (text.empty()) {
        // With nothing stored the first slot is equipped, and Equip also writes the list, so the
        // next load finds one.
        Equip(row, 0);
        return;
    }
    std::vector<std::string_view> pieces;
    for (std::string_view rest = text;;) {
        const std::size_t end = rest.find('?');
        // On the last round end is npos and substr takes all that is left. The text "A?B?" gives
        // "A", "B" and an empty piece.
        pieces.push_back(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    // The piece after the last "?" is empty; a list cut short leaves its broken end there.
    if (pieces.back().empty()) pieces.pop_back();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Records are matched to slots by position, so the surplus at the end is what gets left
        // out.
        if (i >= slots.size()) {
            sf::Log::Warning("UpgradeMenuManager: the stored {0} list holds {1} records for {2} slots; the rest are left out",
                             row.name, pieces.size(), slots.size());
            break;
        }
        Wpn_Purchase_Manger* slot = slots[i].get();
        if (!slot) continue;
        const std::optional<Weapon_SubDetail> record = Weapon_SubDetail::FromJson(pieces[i]);
        if (!record) {
            // The slot keeps its configured record rather than taking a broken one.
            sf::Log::Error("UpgradeMenuManager: stored {0} record {1} does not read: {2}", row.name, i, pieces[i]);
            continue;
        }
        // Must come before Equip, which stores the row and would otherwise write this slot's
        // configured record.
        slot->wpn_subdetail_Obj = *record;
        slot->SetAmmoText(std::to_string(record->ammo));
        // If more than one record is marked as equipped, the last one wins, because each Equip
        // passes false to the other slots.
        if (record->isEquipt) Equip(row, static_cast<int>(i));
    }
}

void UpgradeMenuManager::StoreWeaponData(const Row& row) {
    // A controller without slots (one made on demand outside the shop) has no records to
    // store, and an empty list would read as a player who never opened the shop.
    if ((this->*row.slots).empty()) {
        sf::Log::Warning("UpgradeMenuManager: no {0} slots; the stored {0} list is left as it is", row.name);
        return;
    }
    // The string is a member reused by all three rows, so it has to be emptied first.
    concate_str.clear();
    for (const sf::Ref<Wpn_Purchase_Manger>& slot : this->*row.slots) {
        if (!slot) continue;
        concate_str += slot->wpn_subdetail_Obj.ToJson();
        // Ends each record, the last one included; GetStoreWeaponData splits on this character and
        // drops the empty piece it leaves.
        concate_str += '?';
    }
    sf::Log::Info("{0} {1}", row.storeLog, concate_str);
    row.writeList(concate_str);
}

void UpgradeMenuManager::Equip(const Row& row, int index) {
    const std::vector<sf::Ref<Wpn_Purchase_Manger>>& slots = this->*row.slots;
    // An index past the row would leave the row with no weapon at all.
    if (index < 0 || index >= static_cast<int>(slots.size())) {
        sf::Log::Error("UpgradeMenuManager: no {0} slot {1} to equip", row.name, index);
        return;
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Each slot is told its state, not just the chosen one, so the earlier weapon is taken off
        // in the same pass.
        if (Wpn_Purchase_Manger* slot = slots[i].get()) slot->WpnEquiptVarHandler(static_cast<int>(i) == index);
    }
    // Stored after the loop, so the list holds the row's final state and not one with the change
    // half made.
    StoreWeaponData(row);
}

// A flag of true means locked. The slots set the valid range, not the flags or covers, which may
// be fewer.
void UpgradeMenuManager::Unlock(const Row& row, int index) {
    const std::size_t count = (this->*row.slots).size();
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
        sf::Log::Error("UpgradeMenuManager: no {0} slot {1} to unlock", row.name, index);
        return;
    }
    const std::vector<sf::Ref<sf::SceneObject>>& covers = this->*row.covers;
    // The cover is optional: a slot without one is still unlocked and stored.
    if (static_cast<std::size_t>(index) < covers.size() && covers[index]) covers[index]->SetActive(false);
    std::vector<bool>& flags = row.flags(*this);
    // Slots that had no flag yet count as locked. With two flags, five slots and index 4, the
    // third and fourth become true and the fifth is then cleared. Without the resize the write
    // below could land past the end.
    if (flags.size() < count) flags.resize(count, true);
    flags[index] = false;
    StoreLockFlags(row);
}

void UpgradeMenuManager::StoreLockFlags(const Row& row) { row.writeFlags(*this); }

void UpgradeMenuManager::ShowStoredLockFlags(const Row& row) {
    const std::optional<std::vector<bool>> stored = row.readFlags();
    // Nothing stored leaves the flags and the covers as the scene has them.
    if (!stored) return;
    std::vector<bool>& flags = row.flags(*this);
    // With no configured flags there is no length to keep to, so the stored list is taken whole.
    if (flags.empty()) {
        flags = *stored;
    } else {
        // One flag per slot: a stored list of another length keeps the configured flags past
        // its end, so no slot is bought or locked by accident of length.
        if (stored->size() != flags.size()) {
            sf::Log::Warning("UpgradeMenuManager: {0} stored {1} lock flags for {2} slots", row.name, stored->size(),
                             flags.size());
        }
        // Three stored flags over five configured ones replace the first three and leave the last
        // two; of seven stored, the last two are ignored.
        std::copy_n(stored->begin(), std::min(stored->size(), flags.size()), flags.begin());
    }
    const std::vector<sf::Ref<sf::SceneObject>>& covers = this->*row.covers;
    for (std::size_t i = 0; i < covers.size() && i < flags.size(); ++i) {
        // An active cover means a locked slot. The loop ends at the shorter list, so a cover
        // without a flag is left as it is.
        if (covers[i]) covers[i]->SetActive(flags[i]);
    }
}

}  // namespace game
