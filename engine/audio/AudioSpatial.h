// How a sound's place in the world becomes gain, pan and pitch: distance rolloff, the blend
// between a flat (2-D) and a positioned (3-D) sound, and the Doppler shift.
#pragma once

#include "engine/core/Math.h"

namespace sf {

enum class AudioRolloff {
    Logarithmic,  // min / distance beyond the minimum distance, held from the maximum distance on
    Linear,       // full at the minimum distance, silent at the maximum distance
};

namespace audio {

inline constexpr float SpeedOfSound = 343.0f;  // metres per second

// Gain of a fully 3-D sound at `distance`, in [0, 1].
float DistanceGain(AudioRolloff rolloff, float distance, float minDistance, float maxDistance);

// Pitch factor heard by a listener for a sound whose source moves; `level` scales the effect
// (0 none, 1 physical). Kept within [1/4, 4] so a jet passing at close to the speed of sound
// does not screech.
float DopplerFactor(const Vec3& listenerPosition, const Vec3& listenerVelocity, const Vec3& sourcePosition,
                    const Vec3& sourceVelocity, float level);

// Direction to pan toward, in the listener's frame (x right, y up, z forward), for a source at
// `relative` (also in the listener's frame) with spatial blend `blend`: straight ahead (heard
// centred) at 0, the true direction at 1, in between by the blend.
Vec3 PanDirection(const Vec3& relative, float blend);

}  // namespace audio
}  // namespace sf
