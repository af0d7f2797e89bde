/*
 * Reads both worlds' unlocked counts once per showing, then uses them for the labels and for
 * opening buttons by position in their lists. It only ever opens buttons and locks none again. The
 * world chosen here is kept in PlayerPrefsManager, where CanvasHandler_3D reads it when a mountain
 * mission starts.
 */
#include "game/menu/LevelSelection.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/progress/StorageManager.h"
#include "game/services/AdsController.h"

namespace game {
namespace {

// A template because the two worlds' records are unrelated types that share the same member names.
template <class Entry>
void Unlock(const Entry& entry) {
    if (entry.btn) entry.btn->SetInteractable(true);
    if (entry.lockImage) entry.lockImage->SetActive(false);
    if (entry.missionText) entry.missionText->SetActive(true);
}

void SetProgress(const sf::Ref<sf::UiText>& label, int unlocked, std::size_t levels) {
    if (label) label->SetText(std::to_string(unlocked) + "/" + std::to_string(levels));
}

}  // namespace

void LevelSelection::OnEnabled() {
    const int unlocked = StorageManager::UnlockLevelNo();
    const int unlockedDesert = StorageManager::UnlockLevelNo_Desert();
    SetProgress(playedLevelNoTxt, unlocked, missionUIs.size());
    SetProgress(desert_playedlevelNoTxt, unlockedDesert, missionDesertUIs.size());
    for (std::size_t i = 0; i < missionUIs.size(); ++i) {
        sf::Log::Debug("storagemanager level {0}", unlocked);
        // The count is compared with a zero-based index: with 3 unlocked, entries 0, 1 and 2 open
        // and entry 3 keeps its lock.
        if (static_cast<int>(i) < unlocked) Unlock(missionUIs[i]);
    }
    // The first desert level is open from the start, as the scene sets it up.
    for (std::size_t i = 1; i < missionDesertUIs.size(); ++i) {
        if (static_cast<int>(i) < unlockedDesert) Unlock(missionDesertUIs[i]);
    }
}

void LevelSelection::SetCurrentWorldValue(int worldVal) {
    // Without the manager there is nowhere to keep the choice, so neither the event nor the world
    // is recorded.
    if (!PlayerPrefsManager::instance) return;
    PlayerPrefsManager::instance->LogAnalyticsEvent("levelSelectionScene");
    PlayerPrefsManager::instance->currentWorldVal(worldVal);
}

void LevelSelection::StopBannerAd() {
    if (AdsController* ads = world().FindObjectOfType<AdsController>(true)) ads->HideBanner();
}

}  // namespace game
