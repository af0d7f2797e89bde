/*
 * Opens the lock in one direction only: once the stored level number equals or passes the
 * threshold, the button becomes usable, its covers go and its label appears. Below the threshold
 * the objects are left as they are.
 */
#include "game/menu/EnvironmentHandler.h"

#include "engine/ui/UiButton.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/progress/StorageManager.h"

namespace game {

void EnvironmentHandler::UnlockWorld() {
    if (PlayerPrefsManager::instance) PlayerPrefsManager::instance->LogAnalyticsEvent("WorldSelectionScene");
    if (StorageManager::UnlockLevelNo() < StorageManager::UnlockDessertWorldVal()) return;
    // A button that is already usable needs no second unlocking, so later showings stop here.
    if (!world_selection_Btn || world_selection_Btn->interactable()) return;
    if (interactable_Img_Obj) interactable_Img_Obj->SetActive(false);
    world_selection_Btn->SetInteractable(true);
    if (worldLock_Img_Obj) worldLock_Img_Obj->SetActive(false);
    if (WorldLevel_Txt_Obj) WorldLevel_Txt_Obj->SetActive(true);
}

}  // namespace game
