// How anything gets drawn: the extension point for every system that puts geometry on
// screen (meshes, terrain, particles, trails, world-space and screen-space UI).
//
//   World-space geometry. A component implements RenderSource and registers itself with
//   the Renderer while enabled (Renderer::AddSource in OnEnabled, RemoveSource in
//   OnDisabled). Each drawn frame the renderer calls PrepareFrame() once (rebuild dynamic
//   vertex data here), then, for every camera whose culling mask holds renderLayer(),
//   CollectDraws(view, list): add a static Mesh + Material + matrix (optionally many
//   instance matrices), or a DynamicMesh your component filled this frame. The material's
//   render state picks opaque, alpha or additive drawing; transparent draws are sorted
//   back to front, then by `order`. A world-space UI canvas is such a source on its
//   object's layer.
//
//   Screen-space overlay. A component implements OverlaySource and registers with
//   Renderer::AddOverlay. After every camera has drawn, the renderer calls
//   CollectOverlay(view, list) in rising overlayOrder(); the view is in pixels of the
//   screen (origin bottom-left, y up, z ignored), draws keep their order, no depth.
//
// Everything handed to a list (meshes, materials, matrices) must stay alive until the
// frame's drawing ends (the end of World::Step); the usual owner is the component itself.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Frustum.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace sf {

class Camera;

struct RenderView {
    const Camera* camera = nullptr;  // none in the overlay pass
    Mat4 view{1};
    Mat4 projection{1};
    Mat4 viewProjection{1};
    Vec3 position{0};
    Vec3 forward{0, 0, 1};
    Frustum frustum;
    std::uint32_t cullingMask = 0xffffffffu;
    int pixelWidth = 0;
    int pixelHeight = 0;
    bool orthographic = false;

    bool Sees(int layer) const { return (cullingMask >> (layer & 31)) & 1u; }
};

struct DrawCommand {
    const Mesh* mesh = nullptr;          // static geometry ...
    SubMesh range;
    const DynamicMesh* dynamic = nullptr;  // ... or geometry rebuilt this frame
    bool lines = false;                  // dynamic indices are pairs of line ends
    const Material* material = nullptr;
    Mat4 model{1};
    const Mat4* instances = nullptr;     // instanced: one model matrix each
    std::uint32_t instanceCount = 0;
    int order = 0;                       // among equal-queue transparent draws, lower first
    float depth = 0;                     // set by the renderer: distance along the view
};

class DrawList {
public:
    void Add(const Mesh& mesh, const Material& material, const Mat4& model, int subMesh = 0);
    // Any range of the mesh's indices (whole triangles), for owners that pick parts per view.
    void Add(const Mesh& mesh, const Material& material, const Mat4& model, SubMesh range);
    void AddInstanced(const Mesh& mesh, const Material& material, const Mat4* matrices, std::uint32_t count,
                      int subMesh = 0);
    void AddDynamic(const DynamicMesh& mesh, const Material& material, const Mat4& model = Mat4(1.0f), int order = 0);
    void AddLines(const DynamicMesh& mesh, const Material& material, const Mat4& model = Mat4(1.0f));

    const std::vector<DrawCommand>& commands() const { return m_Commands; }
    std::vector<DrawCommand>& commands() { return m_Commands; }
    void Clear() { m_Commands.clear(); }
    void Reserve(std::size_t commands) { m_Commands.reserve(commands); }

private:
    std::vector<DrawCommand> m_Commands;
};

class RenderSource {
public:
    virtual ~RenderSource() = default;
    virtual int renderLayer() const = 0;
    virtual void PrepareFrame() {}
    virtual void CollectDraws(const RenderView& view, DrawList& out) = 0;
    // After CollectDraws: a y (of a unit direction) such that every ray from the view's
    // eye pointing lower meets this source's opaque geometry within the far plane, or -2
    // when there is none. The sky is not drawn below the highest of these.
    virtual float GroundBelow(const RenderView&) const { return -2.0f; }
};

class OverlaySource {
public:
    virtual ~OverlaySource() = default;
    virtual int overlayOrder() const { return 0; }
    virtual void PrepareFrame() {}
    virtual void CollectOverlay(const RenderView& view, DrawList& out) = 0;
};

}  // namespace sf
