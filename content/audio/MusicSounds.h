// Recipes for the two background themes, interleaved stereo (left, right, ...) at
// synth::SampleRate. Each is a whole number of bars laid on a loop that wraps: a note or an
// echo that rings past the end goes on at the start, so the end flows into the start.
#pragma once

#include <vector>

namespace content::sounds {

// The hangar: slow (80 beats a minute), major sevenths on a soft pad, a round bass, a bell
// arpeggio with a ping-pong echo and a flute over the second half. Eight bars, 24 seconds.
std::vector<float> HangarTheme();
// The battle: 140 beats a minute in E minor, a pumping pad, a driving eighth-note bass, a
// sixteenth arpeggio, soft drums, and a lead over the second eight of its sixteen bars.
std::vector<float> BattleTheme();

}  // namespace content::sounds
