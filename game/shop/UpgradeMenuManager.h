// The weapon shop's controller: three rows of slots (guns, missiles, special missiles) with a
// lock cover over each slot still to be bought. Opening the shop reads every row's stored
// records into its slots, or, on the very first visit, equips the first slot of the row,
// which stores the row for the battles to read. Equipping, unlocking and every purchase are
// stored at once.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/core/Singleton.h"
#include "game/progress/WeaponRowLockFlags.h"

namespace game {

class Wpn_Purchase_Manger;

class UpgradeMenuManager : public Singleton<UpgradeMenuManager> {
public:
    std::vector<sf::Ref<Wpn_Purchase_Manger>> wpn_sbdtlObj;
    std::vector<sf::Ref<Wpn_Purchase_Manger>> missile_wpn_sbdtlObj;
    std::vector<sf::Ref<Wpn_Purchase_Manger>> special_missile_wpn_sbdtlObj;
    std::vector<sf::Ref<sf::SceneObject>> gunPurchaseLockObjArr;
    std::vector<sf::Ref<sf::SceneObject>> missilePurchaseLockObjArr;
    std::vector<sf::Ref<sf::SceneObject>> specialMissilePurchaseLockObjArr;
    // Configured: true = locked, one per slot; replaced by the stored flags when there are any.
    gunUnlockValue gunUnlockValObj;
    missileUnlockValue missileUnlockValObj;
    specialMissileUnlockvalue specialMissileUnlockValObj;
    std::string concate_str;

    void GetStoreGunWeaponData();
    void GetStoreMissileWeaponData();
    void GetStoreSpecialMissileWeaponData();
    void StoreGunWeaponData();
    void StoreMissileWeaponData();
    void StoreSpecialMissileWeaponData();

    // Equips the slot of the row and no other; the lock flags are not consulted (the lock
    // cover keeps a locked slot's button out of reach).
    void EquiptBtnClickController(int index);
    void EquiptBtnMissileClickController(int index);
    void EquiptBtnSpecialMissileClickController(int index);

    void UnlockPuchaseItem(int index);
    void UnlockMissilePuchaseItem(int index);
    void UnlockSpecialMissilePuchaseItem(int index);
    // Store the row's lock flags.
    void StorePurchaseItem();
    void StoreMissilePurchaseItem();
    void StoreSpecialMissilePurchaseItem();

protected:
    void OnEnabled() override;
    void OnStarted() override;

private:
    struct Row;
    static const Row& Guns();
    static const Row& Missiles();
    static const Row& SpecialMissiles();
    void GetStoreWeaponData(const Row& row);
    void StoreWeaponData(const Row& row);
    void Equip(const Row& row, int index);
    void Unlock(const Row& row, int index);
    void StoreLockFlags(const Row& row);
    void ShowStoredLockFlags(const Row& row);
};

}  // namespace game
