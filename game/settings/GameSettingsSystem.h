// Puts the player's settings into effect while the game runs: the mixer's music and effects
// volumes (music silent while the background sound is off), the frame cap (through the
// app's listener), and the graphics preset on each scene as it starts and whenever the player
// picks another (terrain detail, the cameras' far plane with the fog, particle density).
// It reads the store at the start of every frame, so a change in the settings screen is heard
// and seen on the next frame. Scenes are tuned for the high preset; the others scale from it.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "game/settings/GameSettings.h"

namespace sf {
class Camera;
class TerrainRenderer;
}  // namespace sf

namespace game {

class GameSettingsSystem : public sf::WorldSystem {
public:
    explicit GameSettingsSystem(sf::World&) {}

    // Before input and everything else, so the first frame of a scene already has its preset.
    int Order() const override { return -100; }
    void OnFrameBegin(sf::World& world) override;
    void OnSceneUnloaded(sf::World& world) override;

    // Called with 30, 60 or 0 when the stored frame cap changes during the run (the app set
    // the window's cap it starts with itself).
    std::function<void(int fps)> frameCapChanged;

    // A preset for this run instead of the stored one (the app's `--set graphics`), until the
    // player picks one in the settings.
    void OverridePreset(GraphicsPreset preset) { m_Override = preset; }

    // The preset the loaded scene shows, once it has been applied.
    std::optional<GraphicsPreset> appliedPreset() const { return m_Preset; }

private:
    struct TerrainBase {
        sf::Ref<sf::TerrainRenderer> terrain;
        float pixelError;
        int triangleBudget;
    };
    struct CameraBase {
        sf::Ref<sf::Camera> camera;
        float farClip;
    };

    void ApplyAudio(sf::World& world);
    void ApplyPreset(sf::World& world, GraphicsPreset preset);

    std::optional<float> m_Music, m_Effects;
    std::optional<int> m_FrameCap;
    std::optional<GraphicsPreset> m_Preset;
    std::optional<GraphicsPreset> m_Override;
    std::optional<GraphicsPreset> m_Stored;  // what the store said when last looked at
    // What the scene was made with, kept from the first time the preset met each piece.
    std::vector<TerrainBase> m_Terrains;
    std::vector<CameraBase> m_Cameras;
    std::optional<float> m_FogStart, m_FogEnd;
};

}  // namespace game
