// Counts the checkpoint rings of a checkpoint course as the player's aircraft flies through
// them. Each ring chimes, is switched off so that it counts once, and the ring that completes
// the course raises the completion event the scene connects to the mission's success.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace sf {
class AudioSource;
class SceneObject;
}  // namespace sf

namespace game {

class CheckpointsCollisionHandler : public sf::Component {
public:
    // The first handler enabled; none once it is gone.
    static inline sf::Ref<CheckpointsCollisionHandler> instance;

    int counter = 0;          // checkpoints passed
    int totalCheckpoint = 0;  // checkpoints in the course
    sf::Ref<sf::AudioSource> checkpoint_audioSource;  // played at each checkpoint (optional)
    // Raised once, when the last checkpoint is passed; the scene connects it to the success.
    sf::Event<> allSpawnerRoundIsEndEvent;

    // The aircraft flew through `checkpoint`.
    void check_LevelCompletion(sf::SceneObject* checkpoint);

protected:
    void OnEnabled() override;
};

}  // namespace game
