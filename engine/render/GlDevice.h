// The renderer's GL side: uploads, render state, framebuffers, draws, blits and read-backs.
// Internal to engine/render; game code goes through Renderer and the components.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace sf {

struct SkySettings;

struct FrameUniforms {
    Mat4 viewProjection{1};
    Mat4 view{1};
    Vec3 cameraPosition{0};
    Vec3 lightDirection{0, 1, 0};  // towards the light
    Vec3 lightColor{0};
    Vec3 ambient{0};
    Vec4 fogColor{0};
    Vec4 fogParams{0};
    float time = 0;
    std::uint64_t stamp = 0;  // changes whenever the values do
};

class GlDevice : public ImageEffectContext {
public:
    GlDevice();
    ~GlDevice() override;

    // True when a context is current; remakes the device's own objects after a change.
    // First waits until the frame before last has been drawn: the rasteriser always has a
    // whole frame to draw while the game and the driver prepare the next, and no more
    // frames queue up than that (an offscreen swap never waits for the rasteriser, so
    // queued frames would pile up without end).
    bool Begin(int screenWidth, int screenHeight);
    void End();

    // A render texture (made on first use), or the screen when none.
    void BindTarget(const RenderTexture* target);
    // In the pixels of the bound target, origin bottom-left as cameras count them.
    void SetViewport(const PixelRect& rect);
    void Clear(bool colour, Color c, bool depth);

    void SetFrameUniforms(const FrameUniforms& uniforms) { m_Frame = uniforms; }
    void Draw(const DrawCommand& command, bool forceNoDepth = false);
    // `floor`: rays whose direction's y is below it are known to meet opaque ground, so the
    // sky is not drawn there (-2: draw it everywhere).
    void DrawSky(const SkySettings& sky, const Mat4& inverseViewProjection, const Vec3& eye, float floor = -2.0f);
    // Copies a rectangle of the bound screen into all of `destination`.
    void CopyScreenRect(const PixelRect& rect, RenderTexture& destination);
    // Draws a picture into a rectangle of a target (none: the screen).
    void BlitTo(const RenderTexture& source, const RenderTexture* destination, const PixelRect& rect,
                const Material* material, int pass);

    Image ReadScreen();
    Image ReadTexture(const RenderTexture& texture);

    // What the last effect of a camera on the screen draws into: a picture of the rectangle's
    // size that is the screen's rectangle itself, so that no full-screen texture more is made
    // and copied. Only a destination: it cannot be read back.
    RenderTexture* ScreenStandIn(const PixelRect& rect);

    RenderTexture* GetTemporary(int width, int height, TextureFilter filter = TextureFilter::Linear) override;
    RenderTexture* GetTemporaryWithDepth(int width, int height);
    void ReleaseTemporary(RenderTexture* texture) override;
    void Blit(const RenderTexture& source, RenderTexture& destination, const Material* material = nullptr,
              int pass = 0) override;

    int drawCalls = 0;
    std::uint64_t triangles = 0;

private:
    struct State {
        int blend = -1, cull = -1, depthTest = -1, depthWrite = -1, frontFace = -1;
    };
    struct Temporary {
        std::unique_ptr<RenderTexture> texture;
        TextureFilter filter;
        bool depth;
        bool inUse;
        int idleFrames;
    };

    void Reset();
    void ApplyState(const RenderState& s, bool forceNoDepth);
    void BindProgram(const Shader::Program& program, const Material* material, const Texture* mainTexture);
    void BindTexture(int unit, Texture* texture);
    void SetModel(const DrawCommand& command);
    bool PrepareMesh(const Mesh& mesh);
    bool PrepareDynamic(const DynamicMesh& mesh);
    void EnsureTarget(const RenderTexture& target);
    RenderTexture* Acquire(int width, int height, TextureFilter filter, bool depth);

    std::uint32_t m_Context = 0;
    int m_ScreenWidth = 0, m_ScreenHeight = 0;
    const RenderTexture* m_Target = nullptr;
    bool m_Flipped = false;  // render textures keep their top row first
    State m_State;
    FrameUniforms m_Frame;
    std::uint32_t m_LastProgram = 0;
    const Material* m_LastMaterial = nullptr;
    std::uint64_t m_LastMaterialVersion = 0;
    std::unordered_map<std::uint32_t, std::uint64_t> m_ProgramFrameStamp;
    std::uint32_t m_EmptyVao = 0;
    std::uint32_t m_InstanceBuffer = 0;
    std::size_t m_InstanceBytes = 0;
    TexturePtr m_White;
    MaterialPtr m_Copy;
    ShaderPtr m_Sky;
    std::vector<Temporary> m_Temporaries;
    std::unique_ptr<RenderTexture> m_ScreenStandIn;
    PixelRect m_StandInRect{};
    static constexpr int kFramesInFlight = 2;
    void* m_FrameFences[kFramesInFlight] = {};  // GLsync of the last frames, oldest first
};

}  // namespace sf
