// Puts the demo pilot into the player's aircraft of whatever scene is loaded: each frame it
// looks for a player aircraft without one (a new scene, a new aircraft) and adds it there,
// going for the level's objective (LevelObjectiveTarget).
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/LayerMask.h"

namespace sf {
class World;
}

namespace game {

class FighterCenterControlSystem;

class FighterAutopilotSeat : public sf::WorldSystem {
public:
    explicit FighterAutopilotSeat(sf::World&) {}

    sf::LayerMask groundMask = sf::layers::All;  // handed to each pilot it seats

    void OnFrameBegin(sf::World& world) override;

private:
    sf::Ref<FighterCenterControlSystem> m_Seated;
};

}  // namespace game
