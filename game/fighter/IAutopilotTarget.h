// What the demo pilot flies at. The nearest hostile ahead is enough for the practice scenes;
// a battle level can hand it another choice (a checkpoint, a runway) without the pilot
// knowing the difference.
#pragma once

namespace sf {
class SceneObject;
class Transform;
}  // namespace sf

namespace game {

class IAutopilotTarget {
public:
    virtual ~IAutopilotTarget() = default;
    // The object to fly at for an aircraft at `aircraft`, or none: then the pilot cruises.
    virtual sf::SceneObject* Choose(const sf::Transform& aircraft) = 0;
};

}  // namespace game
