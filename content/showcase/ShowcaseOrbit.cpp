#include "content/showcase/ShowcaseOrbit.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace content::showcase {

sf::Vec3 ShowcaseOrbit::PositionAt(float seconds) const {
    const float angle = 2.0f * sf::math::Pi * seconds / secondsPerLap;
    return centre + sf::Vec3(std::cos(angle), 0, std::sin(angle)) * radius;
}

void ShowcaseOrbit::OnStarted() { Place(sf::Time::GameTime()); }

void ShowcaseOrbit::OnUpdate() { Place(sf::Time::GameTime()); }

void ShowcaseOrbit::Place(float seconds) {
    const float angle = 2.0f * sf::math::Pi * seconds / secondsPerLap;
    // Counter-clockwise seen from above: the way ahead is the derivative of the position.
    const sf::Vec3 heading(-std::sin(angle), 0, std::cos(angle));
    const sf::Quat level = sf::math::LookRotation(heading);
    // The turn goes left; a positive roll about the nose lifts the right, outer wing.
    transform().SetPositionAndRotation(PositionAt(seconds), level * sf::math::Euler(0, 0, bankDegrees));
}

}  // namespace content::showcase
