// The kill counter of the levels won by destroying a number of fighters: each destroyed one
// is taken out of play and counted, and the kill that reaches the level's total raises the
// completion event, once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/ai/LevelCompletionChecker.h"

namespace game {

class Level_Completion_Checker : public sf::Component, public LevelCompletionChecker {
public:
    int counter = 0;     // kills so far
    int totalEnemy = 0;  // kills that win the level
    sf::Event<> allSpawnerRoundIsEndEvent;

    void check_LevelCompletion(sf::SceneObject* ai_fighter_Obj) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void Release();
};

}  // namespace game
