/*
 * Searches the world on each call instead of keeping references, so these helpers hold no state
 * and follow whatever objects exist at that moment. The sound helper builds on the aircraft lookup
 * and goes on through the aircraft's FighterCenterControlSystem; a missing link on that path ends
 * it quietly.
 */
#include "game/missions/MissionFlowParts.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/fighter/AircraftJet_Manager.h"
#include "game/fighter/FighterCenterControlSystem.h"
#include "game/missions/GameplaySoundManager.h"
#include "game/progress/GameManager.h"

namespace game::mission_flow {

// Found rather than asked of the singletons, which would make an empty manager where the
// battle has none.
sf::SceneObject* PlayerAircraft(sf::World& world) {
    // A game manager with an empty AircraftObj does not settle the search; the aircraft manager is
    // still asked.
    if (GameManager* manager = world.FindObjectOfType<GameManager>(true); manager && manager->AircraftObj)
        return manager->AircraftObj.get();
    if (AircraftJet_Manager* jet = world.FindObjectOfType<AircraftJet_Manager>(true)) return jet->AircraftObj.get();
    return nullptr;
}

void SetFighterAudio(sf::World& world, bool on) {
    sf::SceneObject* aircraft = PlayerAircraft(world);
    auto* hub = aircraft ? aircraft->GetComponent<FighterCenterControlSystem>() : nullptr;
    if (sf::SceneObject* audio = hub ? hub->fighterAudiosourObj.get() : nullptr) audio->SetActive(on);
}

void SetBackgroundMusic(sf::World& world, bool on) {
    GameplaySoundManager* sound = world.FindObjectOfType<GameplaySoundManager>(true);
    if (!sound) return;
    if (on) sound->PlayBg();
    else sound->StopBG();
}

void SetTimeScale(sf::World& world, float scale) {
    // The game manager comes first when present; otherwise the scale goes straight to the engine's
    // clock.
    if (GameManager* manager = world.FindObjectOfType<GameManager>(true)) manager->SetTimeScale(scale);
    else sf::Time::SetTimeScale(scale);
}

}  // namespace game::mission_flow
