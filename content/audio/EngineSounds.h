// Recipes for the aircraft's own sounds (mono, at synth::SampleRate).
#pragma once

#include <vector>

namespace content::sounds {

std::vector<float> JetEngineHum();
std::vector<float> AfterburnerRoar();

}  // namespace content::sounds
