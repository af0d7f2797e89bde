// Draws the world at the end of every frame: each enabled camera in rising depth (into the
// screen or its render texture, through its image effects), then the screen-space overlay,
// then presents nothing itself (the window swaps). Keeps the scene-wide settings: ambient
// light, fog and sky. Without a GL context (headless) it keeps its lists and draws nothing.
//
// Components register themselves while enabled: cameras, lights and every RenderSource /
// OverlaySource (see DrawList.h for how to add geometry of your own).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"

namespace sf {

class Camera;
class Light;
class GlDevice;

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct FogSettings {
    bool enabled = false;
    FogMode mode = FogMode::Linear;
    Color color{0.62f, 0.72f, 0.82f, 1.0f};
    float start = 500.0f;     // linear: metres where fog begins
    float end = 5000.0f;      // linear: metres where it hides everything
    float density = 0.0005f;  // exponential modes
};

// A gradient over the sky dome: top overhead, horizon at eye level, ground below.
struct SkySettings {
    bool enabled = true;
    Color top{0.23f, 0.42f, 0.72f, 1.0f};
    Color horizon{0.66f, 0.76f, 0.86f, 1.0f};
    Color ground{0.36f, 0.38f, 0.40f, 1.0f};
    float exponent = 0.6f;  // how quickly the top colour takes over above the horizon
};

struct RenderSettings {
    Color ambientColor{0.32f, 0.34f, 0.40f, 1.0f};
    FogSettings fog;
    SkySettings sky;
    // Share of the particles every effect emits (rates and bursts), for slower devices.
    float particleDensity = 1.0f;
};

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    std::uint64_t triangles = 0;
};

class Renderer : public WorldSystem {
public:
    explicit Renderer(World& world);
    ~Renderer() override;

    int Order() const override { return 1000; }
    void OnFrameEnd(World& world) override;
    void OnSceneUnloaded(World& world) override;

    // Settings of the loaded scene; back to defaults when a scene unloads.
    RenderSettings& settings() { return m_Settings; }
    const RenderSettings& settings() const { return m_Settings; }

    // The screen's size in pixels: a window's drawable size once one is current, else this.
    void SetScreenSize(int width, int height);
    int screenWidth() const { return m_ScreenWidth; }
    int screenHeight() const { return m_ScreenHeight; }

    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    void AddLight(Light* light);
    void RemoveLight(Light* light);
    void AddSource(RenderSource* source);
    void RemoveSource(RenderSource* source);
    void AddOverlay(OverlaySource* source);
    void RemoveOverlay(OverlaySource* source);
    Camera* mainCamera() const;
    const std::vector<Camera*>& cameras() const { return m_Cameras; }
    // The light the lit shaders use: the first enabled one.
    Light* sun() const { return m_Lights.empty() ? nullptr : m_Lights.front(); }

    void AddDebugLine(const Vec3& from, const Vec3& to, Color color, float duration, bool depthTest);
    std::size_t debugLineCount() const { return m_DebugLines.size(); }

    // Whether a GL context is current, so that frames are drawn.
    bool canDraw() const;
    // Draws a frame now (OnFrameEnd does this every frame).
    void Render();
    // The screen as last drawn (before the window swaps), rows from the top.
    Image CaptureScreen();
    Image ReadPixels(const RenderTexture& texture);

    const RenderStats& stats() const { return m_Stats; }
    // Waits until the GPU has finished every draw so far (for measuring).
    void Finish();

private:
    struct DebugLine {
        Vec3 from, to;
        Color color;
        double until;
        bool depthTest;
    };
    void RenderCamera(Camera& camera, std::uint64_t frameStamp);
    void DrawQueue(const RenderView& view);
    void DrawOverlay();
    void BuildDebugLines();

    World& m_World;
    RenderSettings m_Settings;
    int m_ScreenWidth = 1280;
    int m_ScreenHeight = 720;
    std::vector<Camera*> m_Cameras;
    std::vector<Camera*> m_Sorted;
    std::vector<Light*> m_Lights;
    std::vector<RenderSource*> m_Sources;
    std::vector<OverlaySource*> m_Overlays;
    std::vector<OverlaySource*> m_SortedOverlays;
    std::vector<DebugLine> m_DebugLines;
    DynamicMesh m_DebugMesh[2];       // without and with depth test
    MaterialPtr m_DebugMaterial[2];
    sf::DrawList m_List;
    std::vector<std::uint32_t> m_Order;
    RenderStats m_Stats;
    std::unique_ptr<GlDevice> m_Device;
};

}  // namespace sf
