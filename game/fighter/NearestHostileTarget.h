// The nearest live unit carrying one of the hostile tags, preferring those ahead: a unit in
// the front half counts at its distance, one behind as if it were `behindPenalty` times
// further, so the pilot keeps on what it is already facing instead of turning for a closer
// one behind its tail. A unit close by with its nose on the aircraft is the exception: it is
// about to shoot, and comes first wherever it sits, counted at `threatShare` of its distance.
#pragma once

#include <string>
#include <vector>

#include "game/fighter/IAutopilotTarget.h"

namespace game {

class NearestHostileTarget : public IAutopilotTarget {
public:
    std::vector<std::string> hostileTags{"Enemy", "Tank"};
    float behindPenalty = 3;
    float threatWithin = 1500;  // metres
    float threatCone = 30;      // degrees off its nose the aircraft sits in
    float threatShare = 0.5f;

    sf::SceneObject* Choose(const sf::Transform& aircraft) override;

    // A unit that is switched off, gone, whose life is switched off or has run out is no target.
    static bool IsAlive(const sf::SceneObject& unit);

private:
    std::vector<sf::SceneObject*> m_Found;  // reused, so a search allocates nothing once grown
};

}  // namespace game
