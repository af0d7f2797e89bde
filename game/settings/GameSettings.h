// The player's settings as typed values over the preference store: background sound, control
// mode, invert pitch, stick sensitivity, music and effects volume, HUD scale, frame cap and
// graphics preset. Each setter writes at once; each getter reads the store with the
// setting's default, so a change is seen by the next frame of whoever reads it. Values a tool
// stored out of range read as the nearest allowed one.
#pragma once

#include <string_view>
#include <vector>

#include "game/progress/StorageManager.h"

namespace game {

enum class GraphicsPreset { Low = 0, Medium = 1, High = 2 };

// How far a preset takes each piece of the picture from the detail a scene was made with.
struct GraphicsPresetValues {
    float terrainPixelError;   // times the terrain's allowed on-screen height error
    float terrainBudget;       // times the terrain's triangle budget
    float viewDistance;        // times the cameras' far plane and the fog's distances
    float particleDensity;     // share of the particles the effects emit
};

class GameSettings {
public:
    // The keys of the game-state object's two settings as it is configured; the sound key
    // must stay "sound", the presence test of the settings screen spells it out.
    static constexpr std::string_view soundKey = "sound";
    static constexpr std::string_view controlModeKey = "control_mode";
    static constexpr std::string_view invertPitchKey = "invert_pitch";
    static constexpr std::string_view stickSensitivityKey = "stick_sensitivity";
    static constexpr std::string_view musicVolumeKey = "music_volume";
    static constexpr std::string_view effectsVolumeKey = "effects_volume";
    static constexpr std::string_view hudScaleKey = "hud_scale";
    static constexpr std::string_view frameCapKey = "frame_cap";
    static constexpr std::string_view graphicsPresetKey = "graphics_preset";

    static constexpr float kMinSensitivity = 0.5f, kMaxSensitivity = 2.0f;
    static constexpr float kMinHudScale = 0.8f, kMaxHudScale = 1.25f;

    // Background music plays unless the player switched it off: a store that never had the
    // key keeps the scene's music on.
    static bool backgroundSound();
    static void backgroundSound(bool on);
    // 0 = virtual joystick, 1 = touch pad (any other stored value reads as the touch pad).
    static int controlMode();
    static void controlMode(int mode);
    static bool invertPitch();
    static void invertPitch(bool on);
    // Times the stick's deflection the aircraft is given for pitch, roll and yaw.
    static float stickSensitivity();
    static void stickSensitivity(float value);
    // Volumes of the mixer's music and effects groups, 0 to 1.
    static float musicVolume();
    static void musicVolume(float value);
    static float effectsVolume();
    static void effectsVolume(float value);
    // Size of the battle's instruments against the size they were drawn for.
    static float hudScale();
    static void hudScale(float value);
    // Frames a second at most: 30, 60, or 0 for no cap.
    static int frameCap();
    static void frameCap(int fps);
    // Low on phones until the player picks one, high elsewhere.
    static GraphicsPreset graphicsPreset();
    static void graphicsPreset(GraphicsPreset preset);
    static GraphicsPreset DefaultGraphicsPreset();
    static const GraphicsPresetValues& PresetValues(GraphicsPreset preset);
    static std::string_view PresetName(GraphicsPreset preset);  // "low", "medium", "high"

    // What the player's own controls hand the aircraft for a stick or key deflection: scaled
    // by the sensitivity, kept in [-1, 1], pitch turned over when inverted.
    static float PlayerAxis(float deflection);
    static float PlayerPitch(float deflection);

    // Every setting's key with its stored type and the value read while it is absent (the
    // graphics preset's is the desktop one).
    static const std::vector<StorageKey>& Keys();
};

}  // namespace game
