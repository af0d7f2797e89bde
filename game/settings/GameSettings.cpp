/*
 * Turns the raw values of the preference store into typed settings with fixed limits, and back. A
 * getter hands its key and default to Int or Float, which go through Number to the current store;
 * a setter writes straight to that store, so no setting is kept here and a read follows the last
 * write. PlayerAxis and PlayerPitch build on those getters to shape the control input.
 */
#include "game/settings/GameSettings.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/input/Platform.h"
#include "engine/storage/PreferenceStore.h"
#include "game/progress/PlayerPrefsManager.h"

namespace game {
namespace {

sf::PreferenceStore& Store() { return sf::PreferenceStore::Current(); }

// Reads go through the cache without copying a text, so instruments and input sources may
// read a setting every frame without touching the heap.
std::optional<double> Number(std::string_view key) {
    // Numbers of the three stored types widen to double, so 1 and 1.0f read alike. An absent key
    // and a value of some other type both give nullopt, which the callers turn into their default.
    std::optional<sf::PrefValue> value = Store().Get(key);
    if (!value) return std::nullopt;
    if (const int* i = std::get_if<int>(&*value)) return *i;
    if (const float* f = std::get_if<float>(&*value)) return *f;
    if (const std::int64_t* l = std::get_if<std::int64_t>(&*value)) return static_cast<double>(*l);
    return std::nullopt;
}

// The cast drops the fraction: a stored 30.9 reads as 30.
int Int(std::string_view key, int fallback) {
    const std::optional<double> v = Number(key);
    return v ? static_cast<int>(*v) : fallback;
}

// With limits 0.5 and 2.0 a stored 3.0 reads as 2.0. The fallback goes through the same clamp.
float Float(std::string_view key, float fallback, float low, float high) {
    const std::optional<double> v = Number(key);
    return std::clamp(v ? static_cast<float>(*v) : fallback, low, high);
}

// The game-state object holds the two keys the menus and the battle share; without one (a
// test, a tool) they are the keys it is configured with.
std::string_view ControlKey() {
    // Looked up on each call, since the object may come or go. The view does not own its text, so
    // use it at once and do not keep it.
    const PlayerPrefsManager* prefs = PlayerPrefsManager::instance.get();
    return prefs ? std::string_view(prefs->setting_name) : GameSettings::controlModeKey;
}

// Indexed by the number of the GraphicsPreset, so the rows must stay in the enum's order.
constexpr GraphicsPresetValues kPresets[] = {
    {2.5f, 0.5f, 0.65f, 0.5f},    // low: coarser terrain, a nearer horizon, half the particles
    {1.5f, 0.75f, 0.85f, 0.75f},  // medium
    {1.0f, 1.0f, 1.0f, 1.0f},     // high: as the scenes were made
};

}  // namespace

bool GameSettings::backgroundSound() {
    // Absent means on, but a key that is present and does not come to 1, text included, means off;
    // one fallback in Int could not tell the two apart.
    if (!Store().HasKey(soundKey)) return true;
    return Int(soundKey, 0) == 1;
}
void GameSettings::backgroundSound(bool on) { Store().SetInt(soundKey, on ? 1 : 0); }

int GameSettings::controlMode() { return Int(ControlKey(), 0) != 0 ? 1 : 0; }
void GameSettings::controlMode(int mode) { Store().SetInt(ControlKey(), mode); }

bool GameSettings::invertPitch() { return Int(invertPitchKey, 0) != 0; }
void GameSettings::invertPitch(bool on) { Store().SetInt(invertPitchKey, on ? 1 : 0); }

float GameSettings::stickSensitivity() { return Float(stickSensitivityKey, 1.0f, kMinSensitivity, kMaxSensitivity); }
void GameSettings::stickSensitivity(float value) {
    Store().SetFloat(stickSensitivityKey, std::clamp(value, kMinSensitivity, kMaxSensitivity));
}

float GameSettings::musicVolume() { return Float(musicVolumeKey, 1.0f, 0.0f, 1.0f); }
void GameSettings::musicVolume(float value) { Store().SetFloat(musicVolumeKey, std::clamp(value, 0.0f, 1.0f)); }

float GameSettings::effectsVolume() { return Float(effectsVolumeKey, 1.0f, 0.0f, 1.0f); }
void GameSettings::effectsVolume(float value) { Store().SetFloat(effectsVolumeKey, std::clamp(value, 0.0f, 1.0f)); }

float GameSettings::hudScale() { return Float(hudScaleKey, 1.0f, kMinHudScale, kMaxHudScale); }
void GameSettings::hudScale(float value) { Store().SetFloat(hudScaleKey, std::clamp(value, kMinHudScale, kMaxHudScale)); }

int GameSettings::frameCap() {
    const int fps = Int(frameCapKey, 60);
    // 0 is a real choice and has to pass the test; a stored 45 reads as 60.
    return fps == 30 || fps == 0 ? fps : 60;
}
void GameSettings::frameCap(int fps) { Store().SetInt(frameCapKey, fps == 30 || fps == 0 ? fps : 60); }

GraphicsPreset GameSettings::DefaultGraphicsPreset() {
    // A phone's GPU is the slow one; a player can still ask for more.
    return sf::Platform::IsMobile() ? GraphicsPreset::Low : GraphicsPreset::High;
}

GraphicsPreset GameSettings::graphicsPreset() {
    const std::optional<double> v = Number(graphicsPresetKey);
    if (!v) return DefaultGraphicsPreset();
    // A stored 7 reads as High and -1 as Low, so the cast yields a named preset.
    return static_cast<GraphicsPreset>(std::clamp(static_cast<int>(*v), 0, 2));
}
void GameSettings::graphicsPreset(GraphicsPreset preset) { Store().SetInt(graphicsPresetKey, static_cast<int>(preset)); }

const GraphicsPresetValues& GameSettings::PresetValues(GraphicsPreset preset) {
    return kPresets[std::clamp(static_cast<int>(preset), 0, 2)];
}

std::string_view GameSettings::PresetName(GraphicsPreset preset) {
    switch (preset) {
        case GraphicsPreset::Low: return "low";
        case GraphicsPreset::Medium: return "medium";
        case GraphicsPreset::High: return "high";
    }
    return "high";
}

// At sensitivity 2 a deflection of 0.6 gives 1.2, held to 1; at 0.5 a full deflection gives just
// 0.5.
float GameSettings::PlayerAxis(float deflection) { return std::clamp(deflection * stickSensitivity(), -1.0f, 1.0f); }

float GameSettings::PlayerPitch(float deflection) {
    // The sign turns after the clamp, which is harmless because the range is symmetric.
    const float pitch = PlayerAxis(deflection);
    return invertPitch() ? -pitch : pitch;
}

const std::vector<StorageKey>& GameSettings::Keys() {
    // The type of each default counts: 1.0f stands for a key written with SetFloat, a plain 0 or
    // 60 for one written with SetInt.
    static const std::vector<StorageKey> keys = {
        {controlModeKey, 0},
        {invertPitchKey, 0},
        {stickSensitivityKey, 1.0f},
        {musicVolumeKey, 1.0f},
        {effectsVolumeKey, 1.0f},
        {hudScaleKey, 1.0f},
        {frameCapKey, 60},
        {graphicsPresetKey, static_cast<int>(GraphicsPreset::High)},
    };
    return keys;
}

}  // namespace game
