// Recipes for guns, missiles and what they hit (mono, at synth::SampleRate).
#pragma once

#include <vector>

namespace content::sounds {

std::vector<float> MachineGunLoop();
std::vector<float> MissileIgnition();
std::vector<float> MissileFlightLoop();
std::vector<float> Explosion();

}  // namespace content::sounds
