// Sweeps a filled image's fill amount up and down, as a throttle or heat gauge would move.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {
class UiImage;
}

namespace content::showcase {

class ShowcaseGauge : public sf::Component {
public:
    sf::Ref<sf::UiImage> fill;
    float secondsPerSweep = 4;  // empty to full and back
    float lowest = 0.15f;

    // The fill amount at `seconds` of game time.
    float AmountAt(float seconds) const;

protected:
    void OnUpdate() override;
};

}  // namespace content::showcase
