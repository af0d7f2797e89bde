/*
 * Moves settings between storage and the screen's widgets in both directions. Enabling the screen
 * runs Refresh, which reads GameSettings and places the sliders, the toggle and the highlighted
 * buttons. Player input comes in through the Set and Select methods, which write GameSettings. The
 * slider setters then read the value back for the text, so the label shows what was stored rather
 * than what was asked for.
 */
#include "content/menu/SettingsScreen.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/ui/UiImage.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiToggle.h"
#include "game/settings/GameSettings.h"

namespace content::menu {
namespace {

using game::GameSettings;

// Moves the slider without notifying, so that showing a value does not come back as a new change.
// Either widget may be unset and is then skipped.
void Show(const SettingsScreen::SliderRow& row, float step, const std::string& text) {
    if (sf::UiSlider* slider = row.slider.get()) slider->SetValueWithoutNotify(step);
    if (sf::UiText* value = row.value.get()) value->SetText(text);
}

// Inverse of the header's step conversions: a volume of 0.85 times 20 gives step 17. Rounding
// removes float error that would leave the slider between stops.
float Steps(float value, float per) { return std::round(value * per); }

}  // namespace

std::string SettingsScreen::PercentText(float share) { return fmt::format("{0}%", static_cast<int>(std::lround(share * 100))); }

std::string SettingsScreen::SensitivityText(float value) { return fmt::format("{0:.1f}x", value); }

void SettingsScreen::OnEnabled() { Refresh(); }

void SettingsScreen::Refresh() {
    if (sf::UiToggle* t = invertPitch.get()) t->SetIsOnWithoutNotify(GameSettings::invertPitch());
    Show(music, Steps(GameSettings::musicVolume(), 20), PercentText(GameSettings::musicVolume()));
    Show(effects, Steps(GameSettings::effectsVolume(), 20), PercentText(GameSettings::effectsVolume()));
    Show(sensitivity, Steps(GameSettings::stickSensitivity(), 10), SensitivityText(GameSettings::stickSensitivity()));
    Show(hudScale, Steps(GameSettings::hudScale(), 20), PercentText(GameSettings::hudScale()));
    Mark(graphicsButtons, static_cast<int>(GameSettings::graphicsPreset()));
    const int cap = GameSettings::frameCap();
    // A cap of 30 marks button 0 and no cap (0) marks button 2; whatever else is stored falls to
    // the middle button.
    Mark(frameCapButtons, cap == 30 ? 0 : cap == 0 ? 2 : 1);
}

void SettingsScreen::SelectGraphics(int index) {
    GameSettings::graphicsPreset(static_cast<game::GraphicsPreset>(index));
    // Marks the preset read back from storage, not the index passed in.
    Mark(graphicsButtons, static_cast<int>(GameSettings::graphicsPreset()));
}

void SettingsScreen::SelectFrameCap(int index) {
    // Other indexes are dropped here, before they could read past kFrameCaps.
    if (index < 0 || index > 2) return;
    GameSettings::frameCap(kFrameCaps[index]);
    Mark(frameCapButtons, index);
}

void SettingsScreen::SetInvertPitch(bool on) { GameSettings::invertPitch(on); }

void SettingsScreen::SetMusic(float step) {
    GameSettings::musicVolume(MusicOrEffectsOf(step));
    Show(music, step, PercentText(GameSettings::musicVolume()));
}

void SettingsScreen::SetEffects(float step) {
    GameSettings::effectsVolume(MusicOrEffectsOf(step));
    Show(effects, step, PercentText(GameSettings::effectsVolume()));
}

void SettingsScreen::SetSensitivity(float step) {
    GameSettings::stickSensitivity(SensitivityOf(step));
    Show(sensitivity, step, SensitivityText(GameSettings::stickSensitivity()));
}

void SettingsScreen::SetHudScale(float step) {
    GameSettings::hudScale(HudScaleOf(step));
    Show(hudScale, step, PercentText(GameSettings::hudScale()));
}

void SettingsScreen::Mark(const std::array<sf::Ref<sf::UiImage>, 3>& buttons, int selected) const {
    for (int i = 0; i < 3; ++i) {
        if (sf::UiImage* image = buttons[static_cast<std::size_t>(i)].get())
            image->SetSprite(i == selected ? selectedSprite : defaultSprite);
    }
}

}  // namespace content::menu
