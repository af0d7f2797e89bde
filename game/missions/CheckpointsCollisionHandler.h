// Counts the checkpoint rings of a checkpoint course as the player's aircraft flies through
// them. For now it holds only what the aircraft calls: the live instance and the count that
// raises the course's completion. The mission flow fills in the rest (the checkpoint sound,
// the log line, switching a passed ring off).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace sf {
class SceneObject;
}

namespace game {

class CheckpointsCollisionHandler : public sf::Component {
public:
    // The first handler enabled; none once it is gone.
    static inline sf::Ref<CheckpointsCollisionHandler> instance;

    int counter = 0;          // checkpoints passed
    int totalCheckpoint = 0;  // checkpoints in the course
    // Raised once, when the last checkpoint is passed; the scene connects it to the success.
    sf::Event<> allSpawnerRoundIsEndEvent;

    // The aircraft flew through `checkpoint`.
    void check_LevelCompletion(sf::SceneObject* checkpoint);

protected:
    void OnEnabled() override;
};

}  // namespace game
