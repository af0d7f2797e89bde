// The settings screen's own widgets beyond the sound switch and the control mode: the invert
// pitch switch, the volume, sensitivity and HUD scale sliders with their values, and the
// graphics and frame cap choices. Each time the screen is shown they are set from storage;
// each change is stored at once (the game picks it up on its next frame).
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace sf {
class UiImage;
class UiSlider;
class UiText;
class UiToggle;
}  // namespace sf

namespace content::menu {

class SettingsScreen : public sf::Component {
public:
    struct SliderRow {
        sf::Ref<sf::UiSlider> slider;
        sf::Ref<sf::UiText> value;
    };

    sf::Ref<sf::UiToggle> invertPitch;
    SliderRow music, effects, sensitivity, hudScale;
    std::array<sf::Ref<sf::UiImage>, 3> graphicsButtons;  // low, medium, high
    std::array<sf::Ref<sf::UiImage>, 3> frameCapButtons;  // 30, 60, no cap
    sf::SpritePtr selectedSprite;
    sf::SpritePtr defaultSprite;

    // The slider steps: volumes in 5 % steps, sensitivity in tenths, HUD scale in 5 % steps.
    static float MusicOrEffectsOf(float step) { return step / 20.0f; }
    static float SensitivityOf(float step) { return step / 10.0f; }
    static float HudScaleOf(float step) { return step / 20.0f; }
    static std::string PercentText(float share);      // "85%"
    static std::string SensitivityText(float value);  // "1.2x"
    static constexpr int kFrameCaps[3] = {30, 60, 0};

    void SelectGraphics(int index);
    void SelectFrameCap(int index);
    void SetInvertPitch(bool on);
    void SetMusic(float step);
    void SetEffects(float step);
    void SetSensitivity(float step);
    void SetHudScale(float step);

    // Puts every widget where storage says, without storing anything.
    void Refresh();

protected:
    void OnEnabled() override;

private:
    void Mark(const std::array<sf::Ref<sf::UiImage>, 3>& buttons, int selected) const;
};

}  // namespace content::menu
