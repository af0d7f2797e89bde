// One running camera shake: smooth noise scaled by a magnitude and a fade level. A sustained
// shake holds its strength until faded out; a one-off fades out once fully faded in.
#pragma once

#include "engine/core/Math.h"

namespace game {

class CameraShakeInstance {
public:
    enum class CameraShakeState { FadingIn = 0, FadingOut = 1, Sustained = 2, Inactive = 3 };

    float Magnitude = 0;
    float Roughness = 0;
    sf::Vec3 PositionInfluence{0};
    sf::Vec3 RotationInfluence{0};
    bool DeleteOnInactive = true;
    float roughMod = 1;
    float magnMod = 1;

    float fadeInDuration = 0;
    float fadeOutDuration = 0;
    bool sustain = false;
    float currentFadeTime = 0;  // 0..1
    float tick = 0;             // where in the noise the shake is

    // Back to a blank shake, ready to be set up again.
    void Reset();
    // Advances one frame and returns the current offset.
    sf::Vec3 UpdateShake();
    // Lets a sustained shake fade out over `seconds`.
    void StartFadeOut(float seconds);
    // Lets a fading-out shake come back over `seconds`.
    void StartFadeIn(float seconds);
    CameraShakeState CurrentState() const;

    // One-off shakes turn their sustain off once fully faded in.
    bool fadeOutWhenFadedIn = false;

private:
    static float Noise(float t);
};

}  // namespace game
