/*
 * Sets the image's fill from game time alone, keeping no phase between frames.
 */
#include "content/showcase/ShowcaseGauge.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/UiImage.h"

namespace content::showcase {

float ShowcaseGauge::AmountAt(float seconds) const {
    // Starts at the trough: with a four-second sweep the wave is 0 at 0 s, 0.5 at 1 s and 1 at 2
    // s.
    const float wave = 0.5f - 0.5f * std::cos(2.0f * sf::math::Pi * seconds / secondsPerSweep);
    return lowest + (1.0f - lowest) * wave;
}

void ShowcaseGauge::OnUpdate() {
    if (sf::UiImage* image = fill.get()) image->SetFillAmount(AmountAt(sf::Time::GameTime()));
}

}  // namespace content::showcase
