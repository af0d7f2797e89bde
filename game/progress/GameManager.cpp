#include "game/progress/GameManager.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/progress/Constants.h"
#include "game/progress/InstructionPanelSource.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/progress/StorageManager.h"
#include "game/services/AdsController.h"
#include "game/weapons/FighterMachineGunSystem.h"
#include "game/weapons/FighterMissileSystem.h"

namespace game {
namespace {

constexpr int kMountainWorld = 0;

int CurrentWorld() {
    const PlayerPrefsManager* prefs = PlayerPrefsManager::instance.get();
    return prefs ? prefs->currentWorldVal() : kMountainWorld;
}

// What the aircraft has left of a weapon's stock. Nothing when the count is not stock the
// player owns: an endless weapon counts down below zero or stays at one, and writing that
// back would wipe out the ammunition bought in the shop.
std::optional<int> Left(bool infinite, int current) {
    if (infinite) return std::nullopt;
    return std::max(0, current);
}

// Whether the battle flew with the weapon. One switched off for the level, or on an aircraft
// that never came in, has counted nothing: its stock is still what the record says.
bool Flown(const sf::Component* weapon) { return weapon && weapon->isActiveAndEnabled(); }

}  // namespace

struct GameManager::WeaponList {
    std::string_view key;
    std::string (*read)();
    void (*write)(std::string_view);
    std::string_view loadLog;
    std::string_view storeLog;
    void (GameManager::*apply)(const Weapon_SubDetail&);
    std::optional<int> (*left)(const sf::SceneObject& aircraft);
};

const GameManager::WeaponList& GameManager::GunList() {
    static const WeaponList list{
        Constants::storeGunsubDetail,
        [] { return StorageManager::storedGunSubDetailsData(); },
        [](std::string_view text) { StorageManager::storedGunSubDetailsData(text); },
        "get storedgun",
        "stored gun concatestr",
        &GameManager::SetGunData,
        [](const sf::SceneObject& aircraft) -> std::optional<int> {
            const auto* gun = aircraft.GetComponent<FighterMachineGunSystem>();
            return Flown(gun) ? Left(gun->bulletInfinite, gun->GetCurrentBulletVal()) : std::nullopt;
        },
    };
    return list;
}

const GameManager::WeaponList& GameManager::MissileList() {
    static const WeaponList list{
        Constants::storeMissilesubDetail,
        [] { return StorageManager::storedMissleSubDetailsData(); },
        [](std::string_view text) { StorageManager::storedMissleSubDetailsData(text); },
        "get stored missile",
        "stored missile concatestr",
        &GameManager::SetMslData,
        [](const sf::SceneObject& aircraft) -> std::optional<int> {
            const auto* missiles = aircraft.GetComponent<FighterMissileSystem>();
            return Flown(missiles) ? Left(missiles->generalMissileInfinite, missiles->GetCurrentMissileVal()) : std::nullopt;
        },
    };
    return list;
}

const GameManager::WeaponList& GameManager::SpecialMissileList() {
    static const WeaponList list{
        Constants::storeSpecialMissilesubDetail,
        [] { return StorageManager::storedSpecialMissleSubDetailsData(); },
        [](std::string_view text) { StorageManager::storedSpecialMissleSubDetailsData(text); },
        "get stored special missile",
        "stored special missile concatestr",
        &GameManager::SetSPecialMslData,
        [](const sf::SceneObject& aircraft) -> std::optional<int> {
            const auto* missiles = aircraft.GetComponent<FighterMissileSystem>();
            return Flown(missiles) ? Left(missiles->specialMissileInfinite, missiles->GetCurrentSpecialMissileVal())
                            : std::nullopt;
        },
    };
    return list;
}

void GameManager::OnStarted() {
    OpenFirstRunInstructions();
    GetStoreGunWeaponData();
    GetStoreSpecialMissileWeaponData();
    GetStoreMissileWeaponData();
}

void GameManager::OpenFirstRunInstructions() {
    if (StorageManager::gameOpenFirstTime() != 0) return;
    const InstructionPanelSource* panels = world().FindObjectOfType<InstructionPanelSource>(true);
    if (!panels) {
        // Pausing with nothing on screen to close would leave the player stuck; the
        // instructions wait for a battle that has them.
        sf::Log::Warning("GameManager: this battle has no instruction panels; the first-run instructions are not shown");
        return;
    }
    StorageManager::gameOpenFirstTime(1);
    if (sf::SceneObject* panel = panels->GetInstructionPanelObj()) panel->SetActive(true);
    if (sf::SceneObject* page = panels->GetFirstInstructionPanel()) page->SetActive(true);
    SetTimeScale(0);
}

void GameManager::SetTimeScale(float val) { sf::Time::SetTimeScale(val); }

void GameManager::MainMenuScene() { world().LoadScene(Constants::main_menu); }

void GameManager::RestartGame() {
    world().LoadScene(CurrentWorld() != kMountainWorld ? Constants::gameplay_Desert : Constants::gamePlay);
}

void GameManager::OnEnabled() {
    // The menu's banner stays behind when its battle starts.
    if (AdsController* ads = world().FindObjectOfType<AdsController>(true)) ads->HideBanner();
}

void GameManager::ShowInterstitialAd(bool isWin) {
    sf::Log::Info("ads inter");
    bool show = false;
    if (isWin) {
        // Three wins in five on average.
        const int r = sf::Random::Range(1, 6);
        sf::Log::Info("random funtion.. {0}", r);
        show = r <= 3;
    } else {
        // Losses alternate, across restarts: the flag is stored.
        sf::Log::Info("ads inter mfaild call");
        if (StorageManager::mFailed_AdShow() == 0) {
            sf::Log::Info("ads inter show ads");
            StorageManager::mFailed_AdShow(1);
            show = true;
        } else {
            sf::Log::Info("ads inter alter call...");
            StorageManager::mFailed_AdShow(0);
        }
    }
    if (!show) return;
    if (AdsController* ads = world().FindObjectOfType<AdsController>(true)) ads->ShowInterstitialAd();
}

void GameManager::AddCoin() { StorageManager::totalAmount(StorageManager::totalAmount() + COIN_REWARD); }

void GameManager::GetStoreGunWeaponData() { GetStoreWeaponData(GunList()); }
void GameManager::GetStoreMissileWeaponData() { GetStoreWeaponData(MissileList()); }
void GameManager::GetStoreSpecialMissileWeaponData() { GetStoreWeaponData(SpecialMissileList()); }

void GameManager::StoreGunWeaponData() { StoreWeaponData(GunList()); }
void GameManager::StoreMissileWeaponData() { StoreWeaponData(MissileList()); }
void GameManager::StoreSpecialMissileWeaponData() { StoreWeaponData(SpecialMissileList()); }

void GameManager::GetStoreWeaponData(const WeaponList& list) {
    const std::string text = list.read();
    if (text.empty()) return;  // no shop visit yet: the aircraft keeps its configured weapons
    const auto pieces = static_cast<int>(std::count(text.begin(), text.end(), '?')) + 1;
    sf::Log::Info("{0} {1} {2}", list.loadLog, text, pieces);
    // A list that does not read (cut short, or a broken record) leaves the configured weapon;
    // the reader says so on the log.
    const std::optional<std::vector<Weapon_SubDetail>> records = StorageManager::ReadWeaponList(list.key);
    if (!records) return;
    for (const Weapon_SubDetail& record : *records) {
        if (record.isEquipt) (this->*list.apply)(record);
    }
}

void GameManager::StoreWeaponData(const WeaponList& list) {
    const std::string text = list.read();
    if (text.empty()) return;
    // Read as the battle's start read it, so a list cut short of its closing "?" gives back the
    // records the aircraft flew with.
    const std::optional<std::vector<Weapon_SubDetail>> records = StorageManager::ReadWeaponList(list.key);
    if (!records) {
        sf::Log::Error("GameManager: {0} does not read as a list of weapon records; it is left as it is, so that no "
                       "record is lost",
                       list.key);
        return;
    }
    // The record that was applied last at the start is the one the aircraft flew with.
    std::optional<std::size_t> equipped;
    for (std::size_t i = 0; i < records->size(); ++i) {
        if ((*records)[i].isEquipt) equipped = i;
    }
    const sf::SceneObject* aircraft = AircraftObj.get();
    const std::optional<int> left = aircraft ? list.left(*aircraft) : std::nullopt;

    // Every other record goes back as the very text it was stored as, each closed by its "?"
    // (the record i is the piece i; a cut-short last piece the reader left out is not written).
    concate_str.clear();
    std::string_view rest = text;
    for (std::size_t i = 0; i < records->size(); ++i) {
        const std::size_t end = rest.find('?');
        const std::string_view piece = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (equipped == i && left) {
            Weapon_SubDetail record = (*records)[i];
            record.ammo = *left;
            concate_str += record.ToJson();
        } else {
            concate_str += piece;
        }
        concate_str += '?';
    }
    sf::Log::Info("{0} {1}", list.storeLog, concate_str);
    list.write(concate_str);
}

void GameManager::SetGunData(const Weapon_SubDetail& record) {
    if (FighterMachineGunSystem* gun = AircraftGun()) gun->SetbulletVal(record);
    else sf::Log::Warning("GameManager: the player aircraft has no machine gun for the stored gun record");
}

void GameManager::SetMslData(const Weapon_SubDetail& record) {
    if (FighterMissileSystem* missiles = AircraftMissiles()) missiles->SetMslVal(record);
    else sf::Log::Warning("GameManager: the player aircraft has no missile system for the stored missile record");
}

void GameManager::SetSPecialMslData(const Weapon_SubDetail& record) {
    if (FighterMissileSystem* missiles = AircraftMissiles()) missiles->SetSpecialMslVal(record);
    else sf::Log::Warning("GameManager: the player aircraft has no missile system for the stored special-missile record");
}

FighterMachineGunSystem* GameManager::AircraftGun() const {
    sf::SceneObject* aircraft = AircraftObj.get();
    return aircraft ? aircraft->GetComponent<FighterMachineGunSystem>() : nullptr;
}

FighterMissileSystem* GameManager::AircraftMissiles() const {
    sf::SceneObject* aircraft = AircraftObj.get();
    return aircraft ? aircraft->GetComponent<FighterMissileSystem>() : nullptr;
}

}  // namespace game
