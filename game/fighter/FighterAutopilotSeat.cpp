/*
 * Runs at the start of a frame until an object tagged "Player" with a control hub is found, then
 * gives it an autopilot and remembers the hub, so later frames return at once.
 */
#include "game/fighter/FighterAutopilotSeat.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/fighter/FighterAutopilotInputSystem.h"
#include "game/fighter/FighterCenterControlSystem.h"
#include "game/fighter/LevelObjectiveTarget.h"

namespace game {

void FighterAutopilotSeat::OnFrameBegin(sf::World& world) {
    if (m_Seated) return;
    sf::SceneObject* aircraft = world.FindWithTag("Player");
    if (!aircraft) return;
    auto* hub = aircraft->GetComponent<FighterCenterControlSystem>();
    if (!hub) return;
    auto* pilot = aircraft->GetComponent<FighterAutopilotInputSystem>();
    // An aircraft that already carries a pilot keeps its own target choice and receives only the
    // ground mask.
    if (!pilot) {
        pilot = aircraft->AddComponent<FighterAutopilotInputSystem>();
        pilot->SetTargetChoice(std::make_shared<LevelObjectiveTarget>());
    }
    pilot->groundMask = groundMask;
    m_Seated = hub;
}

}  // namespace game
