// What the demo pilot goes for in a battle level, read from what the loaded scene holds:
//   1. the active rings of a checkpoint course that is not yet complete, nearest first (one
//      ahead preferred, as for hostiles);
//   2. in the landing level, the runway the aircraft's life component counts a rest on;
//   3. the enemies making for a defended destination, the one nearest to it first, after any
//      enemy aircraft close by;
//   4. otherwise the nearest hostile: AI fighters, released tanks, ground and sea units.
// The pilot tells a ring from a runway from a hostile by the tag of what it is handed.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/fighter/IAutopilotTarget.h"
#include "game/fighter/NearestHostileTarget.h"

namespace game {

class DestinyPoint_Manager;

class LevelObjectiveTarget : public IAutopilotTarget {
public:
    float behindPenalty = 3;
    float sceneLookInterval = 1;  // seconds between looks for a runway and a defended destination

    sf::SceneObject* Choose(const sf::Transform& aircraft) override;

    NearestHostileTarget& hostiles() { return m_Hostiles; }

private:
    sf::SceneObject* NextCheckpoint(const sf::Transform& aircraft);
    void LookAtScene(const sf::Transform& aircraft);
    sf::SceneObject* DestinationAttacker(const sf::Transform& aircraft);

    NearestHostileTarget m_Hostiles;
    std::vector<sf::SceneObject*> m_Found;  // reused, so a search allocates nothing once grown
    sf::Ref<DestinyPoint_Manager> m_Destination;
    sf::Ref<sf::SceneObject> m_Runway;  // the one a rest on wins, in the landing level
    float m_LastSceneLook = -1000;
};

}  // namespace game
