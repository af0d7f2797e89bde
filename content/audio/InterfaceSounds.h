// Recipes for menu and mission-end sounds. The click is mono; the jingles are interleaved
// stereo (left, right, ...), both at synth::SampleRate.
#pragma once

#include <vector>

namespace content::sounds {

std::vector<float> UiClick();
std::vector<float> VictoryJingle();
std::vector<float> FailureJingle();

}  // namespace content::sounds
