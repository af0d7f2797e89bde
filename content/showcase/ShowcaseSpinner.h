// Turns its object steadily about an axis of its own, so the lit shapes show every side.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace content::showcase {

class ShowcaseSpinner : public sf::Component {
public:
    sf::Vec3 axis{0, 1, 0};
    float degreesPerSecond = 30;

protected:
    void OnUpdate() override;
};

}  // namespace content::showcase
