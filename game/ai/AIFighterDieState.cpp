/*
 * Does all the work of dying in the single call on entry; whether the hub has a spawner decides
 * between recycling and destruction.
 */
#include "game/ai/AIFighterDieState.h"

#include "engine/core/World.h"
#include "game/ai/AIFighterCenterControlSystem.h"
#include "game/ai/AIFighterSpawner.h"

namespace game {

void AIFighterDieState::OnEnter() {
    AIFighterCenterControlSystem* hub = m_AIFighterCenterControlSystem;
    game::AIFighterLifeSystem* life = hub->AIFighterLifeSystem();
    if (life) life->PlayUnitDieEffect();
    if (game::AIFighterSpawner* spawner = hub->AIFighterSpawner.get()) {
        // Lowered before the event fires, so a listener reading the count no longer finds this
        // fighter in it.
        spawner->CurrentRoundFighterNum(spawner->CurrentRoundFighterNum() - 1);
        if (life) life->deathEvent.Invoke();
        hub->Recycle();
        // Falling through would fire the event twice and destroy the object just recycled.
        return;
    }
    if (life) life->deathEvent.Invoke();
    hub->world().Destroy(&hub->object());
}

}  // namespace game
