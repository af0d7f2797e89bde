/*
 * Produces a shake offset from three noise tracks, scaled by strength and by the fade level
 * currentFadeTime. Together, sustain and that level form the state: UpdateShake moves the level up
 * while sustain is set and down otherwise, and CurrentState derives its answer from the same two
 * values.
 */
#include "game/fighter/CameraShakeInstance.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Time.h"

namespace game {

void CameraShakeInstance::Reset() {
    *this = CameraShakeInstance();
}

void CameraShakeInstance::StartFadeOut(float seconds) {
    // With no time to fade, the level drops to 0 and the shake is Inactive at once.
    if (seconds <= 0) currentFadeTime = 0;
    fadeOutDuration = seconds;
    fadeInDuration = 0;
    sustain = false;
}

void CameraShakeInstance::StartFadeIn(float seconds) {
    if (seconds <= 0) currentFadeTime = 1;
    fadeInDuration = seconds;
    fadeOutDuration = 0;
    sustain = true;
}

// Smooth value noise in [-1, 1]: hashed values at whole numbers, eased in between.
float CameraShakeInstance::Noise(float t) {
    auto hash = [](std::int64_t n) {
        std::uint64_t x = static_cast<std::uint64_t>(n) * 0x9E3779B97F4A7C15ull;
        x ^= x >> 31;
        x *= 0xBF58476D1CE4E5B9ull;
        x ^= x >> 29;
        // Maps the low 24 bits onto the range: 0 gives -1 and 0xFFFFFF gives 1.
        return static_cast<float>(x & 0xFFFFFF) / static_cast<float>(0xFFFFFF) * 2.0f - 1.0f;
    };
    // Floor rather than truncation keeps u in 0..1 for negative t as well: -0.25 gives f = -1 and
    // u = 0.75. At t = 2.25, u is 0.25 and ease is 0.15625, so the result lies about 16% of the
    // way from hash(2) to hash(3).
    const float f = std::floor(t);
    const float u = t - f;
    const float ease = u * u * (3.0f - 2.0f * u);
    const auto i = static_cast<std::int64_t>(f);
    return hash(i) + (hash(i + 1) - hash(i)) * ease;
}

sf::Vec3 CameraShakeInstance::UpdateShake() {
    const float dt = sf::Time::FrameTime();
    // Three decorrelated noise tracks, one per axis.
    sf::Vec3 amount(Noise(tick), Noise(tick + 37.1f), Noise(tick + 71.3f));
    // Uses the level from before this call's fade step, so a fade-in starting at 0 first returns a
    // zero offset.
    amount *= Magnitude * magnMod * currentFadeTime;
    tick += dt * Roughness * roughMod;

    if (sustain) {
        if (currentFadeTime < 1) {
            currentFadeTime = fadeInDuration > 0 ? std::min(1.0f, currentFadeTime + dt / fadeInDuration) : 1.0f;
        }
        if (currentFadeTime >= 1 && fadeOutWhenFadedIn) sustain = false;
    } else if (currentFadeTime > 0) {
        currentFadeTime = fadeOutDuration > 0 ? std::max(0.0f, currentFadeTime - dt / fadeOutDuration) : 0.0f;
    }
    return amount;
}

CameraShakeInstance::CameraShakeState CameraShakeInstance::CurrentState() const {
    if (sustain && currentFadeTime < 1) return CameraShakeState::FadingIn;
    if (sustain) return CameraShakeState::Sustained;
    if (currentFadeTime > 0) return CameraShakeState::FadingOut;
    return CameraShakeState::Inactive;
}

}  // namespace game
