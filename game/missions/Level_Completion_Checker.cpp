#include "game/missions/Level_Completion_Checker.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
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
    if (ai_fighter_Obj) {
        ai_fighter_Obj->SetTag(std::string(Constants::Untagged));
        ai_fighter_Obj->SetActive(false);
    }
    sf::Log::Info("level completion check. {0}", counter);
    ++counter;
    // Only the kill that makes the count equal: later kills run past the total silently.
    if (counter == totalEnemy) allSpawnerRoundIsEndEvent.Invoke();
}

}  // namespace game
