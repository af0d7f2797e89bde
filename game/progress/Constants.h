// Scene names, storage keys and object tags the whole game shares.
#pragma once

#include <string_view>

namespace game {

// Each entry views a string literal, so it needs no allocation and stays valid for the whole run;
// code that needs a std::string builds one, as Tank_Manager does for EnemyTag. Scenes, stored data
// and tagged objects are matched by this exact text, odd spellings included.
class Constants {
public:
    // GameManager::RestartGame loads this scene when the current world is 0, and the desert one
    // for any other value.
    static constexpr std::string_view gamePlay = "TALGameplay";
    static constexpr std::string_view gameplay_Desert = "TALGameplay_Desert";
    static constexpr std::string_view main_menu = "firstScreen_3D";
    // Changing the text of a storage key would leave values saved under the old text unread.
    static constexpr std::string_view currentLevel = "current_level";
    static constexpr std::string_view currentLevelDesert = "current_level_Desert";
    static constexpr std::string_view lockUnlockAirCraft = "lock_unlock_aircraft";
    static constexpr std::string_view totalAmount = "total_Amount";
    static constexpr std::string_view selectmodelNumber = "select_model_Number";
    static constexpr std::string_view unlockLevelNo = "unlockLevelNo";
    static constexpr std::string_view unlockLevelNoDesert = "unlockLevelNo_desert";
    static constexpr std::string_view currentLevelDesc = "currentLevelDesc";
    static constexpr std::string_view mFailedAdShow = "m_faile_ad_show";
    static constexpr std::string_view removeAdStr = "remove_ad";
    static constexpr std::string_view gameOpenfirsttimestr = "game_open_first_time";
    static constexpr std::string_view runwayTag = "Runway";
    // Tank_Manager sets this tag on a tank once its carrier releases it.
    static constexpr std::string_view EnemyTag = "Enemy";
    static constexpr std::string_view Untagged = "Untagged";
    static constexpr std::string_view Terrain = "Terrain";
    static constexpr std::string_view Checkpoint = "Checkpoint";
    static constexpr std::string_view purchaseGunUnlock = "purchase_GunUnlock";
    static constexpr std::string_view purchaseMissileUnlock = "purchase_MissileUnlock";
    static constexpr std::string_view purchaseSpecialMissileUnlock = "purchase_Special_MissileUnlock";
    static constexpr std::string_view equiptGunSubdetails = "equipt_GunSubdetails";
    // This key and the next two name lists of weapon records, each closed by "?". GameManager
    // reads them at battle start and later writes the remaining ammunition into the equipped
    // record.
    static constexpr std::string_view storeGunsubDetail = "store_GunSubdetails";
    static constexpr std::string_view storeMissilesubDetail = "store_MissileSubdetails";
    static constexpr std::string_view storeSpecialMissilesubDetail = "store_SpecialMissileSubdetails";
    static constexpr std::string_view storeAircraftPaintColorstr = "store_Aircraftpaincolorstr";
    static constexpr std::string_view usedFreeSpeen = "used_Free_Speen";
    static constexpr std::string_view speenWhhelStoreTime = "speen_wheel_store_time";
    static constexpr std::string_view rewardAdCounter = "reward_ad_counter";
    static constexpr std::string_view unlockDesertWorldVal = "unlock_desert_world_val";
};

}  // namespace game
