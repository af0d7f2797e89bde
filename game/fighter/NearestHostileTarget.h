// The nearest live unit carrying one of the hostile tags, preferring those ahead: a unit in
// the front half counts at its distance, one behind as if it were `behindPenalty` times
// further, so the pilot keeps on what it is already facing instead of turning for a closer
// one behind its tail.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/fighter/IAutopilotTarget.h"

namespace game {

class NearestHostileTarget : public IAutopilotTarget {
public:
    std::vector<std::string> hostileTags{"Enemy", "Tank"};
    float behindPenalty = 3;
    float airThreatWithin = 2000;  // metres: an aircraft this close is fought first
    float airThreatUntil = 3500;   // metres: the one it fights stays first until this far

    sf::SceneObject* Choose(const sf::Transform& aircraft) override;

    // A unit that is switched off, gone, whose life is switched off or has run out is no target.
    static bool IsAlive(const sf::SceneObject& unit);
    static bool IsAircraft(const sf::SceneObject& unit);

    // The nearest enemy aircraft close enough to be fought before a ground objective, or none:
    // a pilot diving on a tank with a fighter close behind on the radar is shot down.
    sf::SceneObject* CloseAircraft(const sf::Transform& aircraft);

private:
    std::vector<sf::SceneObject*> m_Found;  // reused, so a search allocates nothing once grown
    sf::Ref<sf::SceneObject> m_Fought;      // the close aircraft chosen last
};

}  // namespace game
