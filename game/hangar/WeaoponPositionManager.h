// Moves the battle aircraft's four general-missile mounts to where the flown model carries
// them, one local position per model in carousel order.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class WeaoponPositionManager : public sf::Component {
public:
    sf::Ref<sf::Transform> Left1_Trans;
    sf::Ref<sf::Transform> Left3_Trans;
    sf::Ref<sf::Transform> right1_Trans;
    sf::Ref<sf::Transform> right3_Trans;
    std::vector<sf::Vec3> left1;
    std::vector<sf::Vec3> left3;
    std::vector<sf::Vec3> right1;
    std::vector<sf::Vec3> right3;

protected:
    void OnEnabled() override;
};

}  // namespace game
