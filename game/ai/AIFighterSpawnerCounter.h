// Watches every spawner of one side and raises allSpawnerRoundIsEndEvent once, the first frame
// all of them have run through all their rounds (at once when the side has no spawner). The
// scene wires the event to the level's victory or next step.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ai/AIFighterSpawner.h"

namespace game {

class AIFighterSpawnerCounter : public sf::Component {
public:
    AIFighterSpawner::AIFaction faction = AIFighterSpawner::AIFaction::Enemy;
    sf::Event<> allSpawnerRoundIsEndEvent;

    bool AllSpawnerRoundIsEndEventLock() const { return m_AllSpawnerRoundIsEndEventLock; }
    const std::vector<sf::Ref<AIFighterSpawner>>& SpawnerList() const { return m_SpawnerList; }

protected:
    void OnStarted() override;
    void OnUpdate() override;

private:
    bool m_AllSpawnerRoundIsEndEventLock = false;
    std::vector<sf::Ref<AIFighterSpawner>> m_SpawnerList;
};

}  // namespace game
