/*
 * Compares the settings with what was last applied and acts on the differences, so a frame without
 * a change leaves the mixer and the scene untouched. OnFrameBegin drives it: audio first, then the
 * frame cap, then the preset, where an override stands in for the stored one. ApplyPreset scales
 * from recorded base values, and OnSceneUnloaded drops these together with the applied preset,
 * which makes the next frame apply it again.
 */
#include "game/settings/GameSettingsSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/terrain/TerrainRenderer.h"

namespace game {

void GameSettingsSystem::OnFrameBegin(sf::World& world) {
    ApplyAudio(world);

    const int cap = GameSettings::frameCap();
    // The first frame has nothing to compare with and just records the cap, without calling the
    // listener.
    if (m_FrameCap && *m_FrameCap != cap && frameCapChanged) frameCapChanged(cap);
    m_FrameCap = cap;

    const GraphicsPreset stored = GameSettings::graphicsPreset();
    // m_Stored is empty on the first pass, so an override set before it survives. With Low
    // overriding a stored High, picking Medium changes the stored value and Medium shows.
    if (m_Stored && *m_Stored != stored) m_Override.reset();  // the player's pick wins from now on
    m_Stored = stored;
    const GraphicsPreset preset = m_Override.value_or(stored);
    if (m_Preset != preset) ApplyPreset(world, preset);
}

void GameSettingsSystem::OnSceneUnloaded(sf::World&) {
    // The next scene is tuned afresh from what it was made with.
    m_Preset.reset();
    // The base values go with the preset; the override, the stored preset and the frame cap stay,
    // as they belong to the run.
    m_Terrains.clear();
    m_Cameras.clear();
    m_FogStart.reset();
    m_FogEnd.reset();
}

void GameSettingsSystem::ApplyAudio(sf::World& world) {
    sf::AudioSystem* audio = world.FindSystem<sf::AudioSystem>();
    // Leaving before the values are recorded means they are still sent once an audio system
    // exists.
    if (!audio) return;
    const float music = GameSettings::backgroundSound() ? GameSettings::musicVolume() : 0.0f;
    const float effects = GameSettings::effectsVolume();
    // An empty optional differs from any number, so the first pass sends both volumes.
    if (m_Music != music) audio->SetGroupVolume(sf::MixerGroup::Music, music);
    if (m_Effects != effects) audio->SetGroupVolume(sf::MixerGroup::Effects, effects);
    m_Music = music;
    m_Effects = effects;
}

void GameSettingsSystem::ApplyPreset(sf::World& world, GraphicsPreset preset) {
    const GraphicsPresetValues& values = GameSettings::PresetValues(preset);

    for (sf::TerrainRenderer* terrain : world.FindObjectsOfType<sf::TerrainRenderer>(true)) {
        auto known = std::find_if(m_Terrains.begin(), m_Terrains.end(),
                                  [terrain](const TerrainBase& b) { return b.terrain.get() == terrain; });
        if (known == m_Terrains.end()) {
            // Must be recorded before the scaling below. Going from low to medium then gives 1.5
            // times the original error, not 1.5 times the already scaled 2.5.
            m_Terrains.push_back({terrain, terrain->pixelError, terrain->triangleBudget});
            known = m_Terrains.end() - 1;
        }
        terrain->pixelError = known->pixelError * values.terrainPixelError;
        terrain->triangleBudget = std::max(1, static_cast<int>(std::lround(known->triangleBudget * values.terrainBudget)));
    }

    // Orthographic cameras (the maps) see a fixed box, not a distance, and a camera drawing
    // into a texture frames one thing on purpose.
    for (sf::Camera* camera : world.FindObjectsOfType<sf::Camera>(true)) {
        if (camera->orthographic() || camera->targetTexture) continue;
        auto known = std::find_if(m_Cameras.begin(), m_Cameras.end(),
                                  [camera](const CameraBase& b) { return b.camera.get() == camera; });
        if (known == m_Cameras.end()) {
            m_Cameras.push_back({camera, camera->farClip});
            known = m_Cameras.end() - 1;
        }
        // Keeps the far plane beyond the near one however short the scaled distance gets.
        camera->farClip = std::max(known->farClip * values.viewDistance, camera->nearClip * 2);
    }

    if (sf::Renderer* renderer = world.FindSystem<sf::Renderer>()) {
        sf::RenderSettings& settings = renderer->settings();
        // The fog comes in with the far plane, so the nearer horizon fades instead of ending.
        if (!m_FogStart) m_FogStart = settings.fog.start;
        if (!m_FogEnd) m_FogEnd = settings.fog.end;
        settings.fog.start = *m_FogStart * values.viewDistance;
        settings.fog.end = *m_FogEnd * values.viewDistance;
        // Set outright, not scaled, so there is no base value to keep.
        settings.particleDensity = values.particleDensity;
    }

    m_Preset = preset;
    sf::Log::Info("Graphics preset: {0}", GameSettings::PresetName(preset));
}

}  // namespace game
