#include "game/missions/Level_Completion_Checker.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/ai/AIFighterCenterControlSystem.h"
#include "game/progress/Constants.h"

namespace game {

void Level_Completion_Checker::OnEnabled() {
    if (!LevelCompletionChecker::instance) LevelCompletionChecker::instance = this;
}

void Level_Completion_Checker::OnDisabled() { Release(); }
void Level_Completion_Checker::OnDestroyed() { Release(); }

void Level_Completion_Checker::Release() {
    if (LevelCompletionChecker::instance == this) LevelCompletionChecker::instance = nullptr;
}

void Level_Completion_Checker::check_LevelCompletion(sf::SceneObject* ai_fighter_Obj) {
    // A fighter flown by a machine leaves through its die state, which explodes it, gives it
    // back to its pool and tells its spawner, whose next round waits on that; taken out of play
    // here, it would never get there and the level's later rounds would never come.
    if (ai_fighter_Obj && !ai_fighter_Obj->GetComponent<AIFighterCenterControlSystem>()) {
        ai_fighter_Obj->SetTag(std::string(Constants::Untagged));
        ai_fighter_Obj->SetActive(false);
    }
    sf::Log::Info("level completion check. {0}", counter);
    ++counter;
    // Only the kill that makes the count equal: later kills run past the total silently.
    if (counter == totalEnemy) allSpawnerRoundIsEndEvent.Invoke();
}

}  // namespace game
