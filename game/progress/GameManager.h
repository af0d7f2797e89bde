// The battle scene's manager of the player's weapons and of leaving the battle. When the scene
// starts it hands the equipped gun, special-missile and missile records from storage to the
// player aircraft; before a restart or a return to the menu (the pause panel calls the three
// Store operations) it writes the ammunition left back into those records. It also restarts
// the battle, goes back to the menu, sets the time scale and pays the victory's coins.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/core/Singleton.h"
#include "game/progress/Weapon_SubDetail.h"

namespace sf {
class AudioSource;
}

namespace game {

class FighterMachineGunSystem;
class FighterMissileSystem;

class GameManager : public Singleton<GameManager> {
public:
    // Gold paid by the victory panel.
    static constexpr int COIN_REWARD = 1000;

    sf::Ref<sf::SceneObject> AircraftObj;  // the player aircraft
    sf::Ref<sf::AudioSource> BGSound;      // the battle's background music
    std::string concate_str;               // the record list being rebuilt

    void SetTimeScale(float val);
    void MainMenuScene();
    // Reloads the battle of the current world.
    void RestartGame();
    void AddCoin();
    // The end-of-mission interstitial: after three wins in five on average, after every
    // other loss.
    void ShowInterstitialAd(bool isWin);

    void GetStoreGunWeaponData();
    void GetStoreMissileWeaponData();
    void GetStoreSpecialMissileWeaponData();

    void StoreGunWeaponData();
    void StoreMissileWeaponData();
    void StoreSpecialMissileWeaponData();

    void SetGunData(const Weapon_SubDetail& record);
    void SetMslData(const Weapon_SubDetail& record);
    void SetSPecialMslData(const Weapon_SubDetail& record);

protected:
    void OnEnabled() override;
    void OnStarted() override;

private:
    // One stored record list and the aircraft weapon it feeds.
    struct WeaponList;
    static const WeaponList& GunList();
    static const WeaponList& MissileList();
    static const WeaponList& SpecialMissileList();
    void GetStoreWeaponData(const WeaponList& list);
    void StoreWeaponData(const WeaponList& list);
    void OpenFirstRunInstructions();
    FighterMachineGunSystem* AircraftGun() const;
    FighterMissileSystem* AircraftMissiles() const;
};

}  // namespace game
