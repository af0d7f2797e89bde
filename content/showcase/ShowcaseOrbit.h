// Flies its object round a horizontal circle, nose along the way it goes, so that what it
// carries (exhaust, a trail) has somewhere to stream.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace content::showcase {

class ShowcaseOrbit : public sf::Component {
public:
    sf::Vec3 centre{0};
    float radius = 20;
    float secondsPerLap = 6;
    float bankDegrees = 25;  // rolled into the turn

    // Where the orbit puts its object at `seconds` of game time.
    sf::Vec3 PositionAt(float seconds) const;

protected:
    void OnStarted() override;
    void OnUpdate() override;

private:
    void Place(float seconds);
};

}  // namespace content::showcase
