// Recipes for the cockpit's warning and lock tones (mono, at synth::SampleRate).
#pragma once

#include <vector>

namespace content::sounds {

std::vector<float> MissileAlarm();
std::vector<float> LockToneSteady();
std::vector<float> LockToneSearching();

}  // namespace content::sounds
