// A trail a missile carries while it flies (its tail flame, its smoke): attached to a point
// of the missile at activation, let go when the missile ends so it can fade out on its own.
#pragma once

namespace sf {
class Transform;
}

namespace game {

class ITrailEffect {
public:
    virtual ~ITrailEffect() = default;

    virtual void Attach(sf::Transform* parent) = 0;
    virtual void Detach() = 0;
};

}  // namespace game
