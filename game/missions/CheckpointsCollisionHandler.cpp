#include "game/missions/CheckpointsCollisionHandler.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace game {

void CheckpointsCollisionHandler::OnEnabled() {
    if (!instance) instance = this;
}

void CheckpointsCollisionHandler::check_LevelCompletion(sf::SceneObject* checkpoint) {
    if (sf::AudioSource* sound = checkpoint_audioSource.get()) sound->Play();
    // A passed ring goes out: flying back through it must not count it again.
    if (checkpoint) checkpoint->SetActive(false);
    sf::Log::Info("level completion check.{0}", counter);
    ++counter;
    if (counter == totalCheckpoint) allSpawnerRoundIsEndEvent.Invoke();
}

}  // namespace game
