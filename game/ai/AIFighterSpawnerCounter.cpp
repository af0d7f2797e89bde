/*
 * Gathers one side's spawners at start, then polls them each update until none has rounds left.
 */
#include "game/ai/AIFighterSpawnerCounter.h"

#include "engine/core/World.h"

namespace game {

// The side is compared just here, so a later change of faction or a spawner added afterwards goes
// unnoticed.
void AIFighterSpawnerCounter::OnStarted() {
    m_SpawnerList.clear();
    for (AIFighterSpawner* spawner : world().FindObjectsOfType<AIFighterSpawner>()) {
        if (spawner->faction == faction) m_SpawnerList.emplace_back(spawner);
    }
}

void AIFighterSpawnerCounter::OnUpdate() {
    for (const sf::Ref<AIFighterSpawner>& spawner : m_SpawnerList) {
        // A spawner removed from the scene has nothing left to send.
        if (const AIFighterSpawner* s = spawner.get(); s && !s->IsEnd()) return;
    }
    if (m_AllSpawnerRoundIsEndEventLock) return;
    m_AllSpawnerRoundIsEndEventLock = true;
    allSpawnerRoundIsEndEvent.Invoke();
}

}  // namespace game
