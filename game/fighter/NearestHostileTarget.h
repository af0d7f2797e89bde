// The nearest live unit carrying one of the hostile tags, preferring those ahead: a unit in
// the front half counts at its distance, one behind as if it were `behindPenalty` times
// further, so the pilot keeps on what it is already facing instead of turning for a closer
// one behind its tail.
#pragma once

#include <string>
#include <vector>

#include "game/fighter/IAutopilotTarget.h"

namespace game {

class NearestHostileTarget : public IAutopilotTarget {
public:
    std::vector<std::string> hostileTags{"Enemy", "Tank"};
    float behindPenalty = 3;

    sf::SceneObject* Choose(const sf::Transform& aircraft) override;

    // A unit that is switched off, gone, whose life is switched off or has run out is no target.
    static bool IsAlive(const sf::SceneObject& unit);

private:
    std::vector<sf::SceneObject*> m_Found;  // reused, so a search allocates nothing once grown
};

}  // namespace game
