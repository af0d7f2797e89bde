/*
 * Turns menu clicks into stored choices, screen switches and scene loads. A mission button hides
 * the banner, sends an analytics event, writes the level number and description of its record to
 * StorageManager, and loads the battle scene last, so the choice is stored before the menu is
 * left. Gold runs the other way: the total is read from StorageManager, grouped by FormatGold and
 * put in the label. Scene references are tested before use, so a menu may leave some unset.
 */
#include "game/menu/CanvasHandler_3D.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Culture.h"
#include "engine/ui/UiText.h"
#include "game/progress/Constants.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/progress/StorageManager.h"
#include "game/services/AdsController.h"

namespace game {
namespace {

void Show(const sf::Ref<sf::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void LogEvent(std::string_view name) {
    if (PlayerPrefsManager::instance) PlayerPrefsManager::instance->LogAnalyticsEvent(name);
}

// The banner comes off before the battle loads.
void HideMenuBanner(sf::World& world) {
    if (AdsController* ads = world.FindObjectOfType<AdsController>(true)) ads->HideBanner();
}

// Without a PlayerPrefsManager the world counts as 0, the mountain.
int CurrentWorld() { return PlayerPrefsManager::instance ? PlayerPrefsManager::instance->currentWorldVal() : 0; }

}  // namespace

// Inserts the separator wherever a multiple of three digits remains: for -12500 the digits are
// "12500", and at index 2 three remain, giving "-12,500" with a comma as separator.
std::string CanvasHandler_3D::FormatGold(int val) {
    if (val == 0) return "0";
    const std::string& separator = sf::Culture::Current().numberGroupSeparator;
    // Widened before abs, because the smallest int has no positive counterpart in int.
    const std::string digits = std::to_string(std::abs(static_cast<long long>(val)));
    std::string out = val < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

void CanvasHandler_3D::OnStarted() {
    if (StorageManager::RemoveAd() == 1) Show(removeAdObj, false);
    Fetch_Stored_GoldVal();
    RequestBannerAdCall();
}

void CanvasHandler_3D::Set_Gold_Value_Txt(int val) {
    if (gold_Val_Txt) gold_Val_Txt->SetText(FormatGold(val));
}

void CanvasHandler_3D::Add_GoldVal_Controll(int val) {
    StorageManager::totalAmount(StorageManager::totalAmount() + val);
    Set_Gold_Value_Txt(StorageManager::totalAmount());
}

void CanvasHandler_3D::Fetch_Stored_GoldVal() { Set_Gold_Value_Txt(StorageManager::totalAmount()); }

void CanvasHandler_3D::AirCraftSelection_LockPanelController(bool val) {
    Show(airCraftSelection_LockPanel, val);
    SelectBtnObjController(!val);
}

void CanvasHandler_3D::SelectBtnObjController(bool val) {
    Show(selectBtnObj, val);
    Show(ModificationBtnObj, val);
}

void CanvasHandler_3D::SetairCraftPurchaseValueToText(int currentModelIndex) {
    // Calling an empty std::function throws, so the price is asked for only once the function has
    // been set.
    if (airCraftPurchase_value_Txt && purchaseValueOf)
        airCraftPurchase_value_Txt->SetText(purchaseValueOf(currentModelIndex));
}

void CanvasHandler_3D::ClickOnSetting() {
    Show(controlScreen, true);
    Show(allMenuScreen, false);
}

void CanvasHandler_3D::BackToMenuScreen() {
    for (const sf::Ref<sf::SceneObject>* screen : {&controlScreen, &levelScreen, &missionScreen})
        if (*screen && (*screen)->activeSelf()) (*screen)->SetActive(false);
    Show(allMenuScreen, true);
}

void CanvasHandler_3D::ClickSelectBtn() { Show(levelScreen, true); }

// Counts from zero: 0 gives "One" and 4 gives "Five"; 5 gives an empty string, leaving the event
// name without a level word.
std::string CanvasHandler_3D::GetlevelNum(int num) {
    static const char* const kWords[] = {"One", "Two", "Three", "Four", "Five"};
    return num >= 0 && num < 5 ? kWords[num] : "";
}

void CanvasHandler_3D::SelectMissionNumber(int ms_number) {
    HideMenuBanner(world());
    LogEvent("MountainLevelNumber" + GetlevelNum(ms_number));
    SetMissionAndJumpToGamePaly(ms_number);
}

void CanvasHandler_3D::SetMissionAndJumpToGamePaly(int number) {
    // A mountain record is stored only in world 0; otherwise the stored level and description stay
    // as they were and the scene loads all the same.
    if (CurrentWorld() == 0 && number >= 0 && number < static_cast<int>(mission_.size())) {
        StorageManager::currentLevel(mission_[number].ms_number);
        StorageManager::currentLevelDescrription(mission_[number].msg);
    }
    world().LoadScene(Constants::gamePlay);
}

void CanvasHandler_3D::SelectDesertMissionNumber(int ms_numberDesert) {
    HideMenuBanner(world());
    LogEvent("DesertLevelNumber" + GetlevelNum(ms_numberDesert));
    SetDesertMissionAndJumpTOPlay(ms_numberDesert);
}

void CanvasHandler_3D::SetDesertMissionAndJumpTOPlay(int number) {
    // Checked before anything is stored, so a number without a record changes neither storage nor
    // scene.
    if (number < 0 || number >= static_cast<int>(missionDesert_.size())) {
        sf::Log::Error("no desert level record {0}", number);
        return;
    }
    // Logged before the write below, so the first value is still the previous level.
    sf::Log::Info("currentlevel_desert {0} {1} {2}", StorageManager::currentLevel_Desert(),
                  missionDesert_[number].ms_numberDesert, number);
    StorageManager::currentLevel_Desert(missionDesert_[number].ms_numberDesert);
    StorageManager::currentLevelDescrription(missionDesert_[number].msgDesert);
    world().LoadScene(Constants::gameplay_Desert);
}

void CanvasHandler_3D::RequestBannerAdCall() {
    if (AdsController* ads = world().FindObjectOfType<AdsController>(true)) ads->RequestForBannerAd();
}

}  // namespace game
