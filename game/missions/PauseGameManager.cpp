/*
 * Showing the panel freezes game time and swaps the aircraft's sound for the music; each way out
 * first sets the time scale back to 1, and the two that load a scene also store the weapon data
 * before they leave.
 */
#include "game/missions/PauseGameManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/missions/MissionFlowParts.h"
#include "game/progress/Constants.h"
#include "game/progress/GameManager.h"

namespace game {

// PauseControl stops the scene's sounds before it shows the panel; in the other order the music
// started here would be stopped with them.
void PauseGameManager::OnEnabled() {
    mission_flow::SetFighterAudio(world(), false);
    mission_flow::SetBackgroundMusic(world(), true);
    mission_flow::SetTimeScale(world(), 0);
}

void PauseGameManager::ResumeGameControl() {
    mission_flow::SetTimeScale(world(), 1);
    mission_flow::SetFighterAudio(world(), true);
    mission_flow::SetBackgroundMusic(world(), false);
}

void PauseGameManager::RestartGameControl() {
    mission_flow::SetTimeScale(world(), 1);
    const std::string scene = world().activeSceneName();
    sf::Log::Info("{0}", scene);
    StoreWeapons();
    world().LoadScene(scene);
}

void PauseGameManager::MoveTOMenuControl() {
    mission_flow::SetTimeScale(world(), 1);
    StoreWeapons();
    world().LoadScene(Constants::main_menu);
}

// Has to run before LoadScene is called; without a game manager nothing is stored.
void PauseGameManager::StoreWeapons() {
    GameManager* manager = world().FindObjectOfType<GameManager>(true);
    if (!manager) return;
    manager->StoreGunWeaponData();
    manager->StoreMissileWeaponData();
    manager->StoreSpecialMissileWeaponData();
}

}  // namespace game
