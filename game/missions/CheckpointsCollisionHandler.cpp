#include "game/missions/CheckpointsCollisionHandler.h"

namespace game {

void CheckpointsCollisionHandler::OnEnabled() {
    if (!instance) instance = this;
}

void CheckpointsCollisionHandler::check_LevelCompletion(sf::SceneObject*) {
    ++counter;
    if (counter == totalCheckpoint) allSpawnerRoundIsEndEvent.Invoke();
}

}  // namespace game
