// The showcase entrance of a model on the hangar stand: each frame it closes 15% of the way
// to its place, so it glides in fast and settles; put away, it waits at its starting point.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class ModelAnimation : public sf::Component {
public:
    sf::Vec3 finalPosition{0};
    sf::Vec3 initialPosition{0};  // the local position it was created at

protected:
    void OnCreated() override;
    void OnUpdate() override;
    void OnDisabled() override;
};

}  // namespace game
