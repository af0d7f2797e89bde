/*
 * Pure functions that turn positions and velocities into gain, pitch and pan direction. None keeps
 * any state, and each handles distances near zero itself instead of dividing by them.
 */
#include "engine/audio/AudioSpatial.h"

#include <glm/geometric.hpp>

namespace sf::audio {

float DistanceGain(AudioRolloff rolloff, float distance, float minDistance, float maxDistance) {
    // Bounds given out of order are brought into order, as the clamp needs.
    minDistance = std::max(minDistance, 0.0f);
    maxDistance = std::max(maxDistance, minDistance);
    const float d = math::Clamp(distance, minDistance, maxDistance);
    switch (rolloff) {
        case AudioRolloff::Linear:
            // With no range to fade over, the gain drops in one step and the division below is
            // avoided.
            if (maxDistance <= minDistance) return distance <= minDistance ? 1.0f : 0.0f;
            return 1.0f - (d - minDistance) / (maxDistance - minDistance);
        case AudioRolloff::Logarithmic:
            break;
    }
    if (d <= 0.0f) return 1.0f;
    // With a minimum of 1, a distance of 4 gives 0.25.
    return math::Clamp01(minDistance / d);
}

float DopplerFactor(const Vec3& listenerPosition, const Vec3& listenerVelocity, const Vec3& sourcePosition,
                    const Vec3& sourceVelocity, float level) {
    if (level <= 0.0f) return 1.0f;
    const Vec3 toSource = sourcePosition - listenerPosition;
    const float distance = glm::length(toSource);
    if (distance < 1e-4f) return 1.0f;
    const Vec3 u = toSource / distance;
    // Closing speeds along the line between them, each bounded well below the speed of sound.
    const float c = SpeedOfSound;
    // A listener moving toward the source raises the pitch, and a source moving away lowers it.
    // The bounds keep the divisor at 0.1 c or more.
    const float listenerToward = math::Clamp(glm::dot(listenerVelocity, u) * level, -0.9f * c, 0.9f * c);
    const float sourceAway = math::Clamp(glm::dot(sourceVelocity, u) * level, -0.9f * c, 0.9f * c);
    // A source approaching a still listener at 34.3 gives 343 / 308.7, about 1.11.
    return math::Clamp((c + listenerToward) / (c + sourceAway), 0.25f, 4.0f);
}

Vec3 PanDirection(const Vec3& relative, float blend) {
    blend = math::Clamp01(blend);
    const float distance = glm::length(relative);
    if (distance < 1e-4f || blend <= 0.0f) return math::Forward;
    // A source directly to the right at blend 0.5 ends up halfway, 45 degrees to the right.
    const Vec3 mixed = math::Forward * (1.0f - blend) + (relative / distance) * blend;
    const float length = glm::length(mixed);
    // Straight behind at a half blend cancels out; ahead is the flat sound's place.
    return length < 1e-4f ? math::Forward : mixed / length;
}

}  // namespace sf::audio
