#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlDevice.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"

namespace sf {
namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (item && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// Few items, sorted every frame: an insertion sort keeps equal keys in order and, unlike
// std::stable_sort, never allocates.
template <class T, class Less>
void InsertionSort(std::vector<T*>& items, Less less) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        T* item = items[i];
        std::size_t j = i;
        for (; j > 0 && less(item, items[j - 1]); --j) items[j] = items[j - 1];
        items[j] = item;
    }
}

template <class T>
void RemoveFrom(std::vector<T*>& list, T* item) {
    std::erase(list, item);
}

Vec3 Rgb(Color c, float scale = 1.0f) { return {c.r * scale, c.g * scale, c.b * scale}; }

}  // namespace

// Room for a busy battle's draws from the start: a list that grows mid-flight (a view that
// happens to hold a few more chunk seams than any before) would allocate in a warm frame.
constexpr std::size_t kReservedDraws = 1024;

Renderer::Renderer(World& world) : m_World(world) {
    m_List.Reserve(kReservedDraws);
    m_Order.reserve(kReservedDraws);
}

Renderer::~Renderer() = default;

void Renderer::OnSceneUnloaded(World&) { m_Settings = RenderSettings{}; }

void Renderer::SetScreenSize(int width, int height) {
    m_ScreenWidth = std::max(1, width);
    m_ScreenHeight = std::max(1, height);
}

void Renderer::AddCamera(Camera* camera) { AddOnce(m_Cameras, camera); }
void Renderer::RemoveCamera(Camera* camera) { RemoveFrom(m_Cameras, camera); }
void Renderer::AddLight(Light* light) { AddOnce(m_Lights, light); }
void Renderer::RemoveLight(Light* light) { RemoveFrom(m_Lights, light); }
void Renderer::AddSource(RenderSource* source) { AddOnce(m_Sources, source); }
void Renderer::RemoveSource(RenderSource* source) { RemoveFrom(m_Sources, source); }
void Renderer::AddOverlay(OverlaySource* source) { AddOnce(m_Overlays, source); }
void Renderer::RemoveOverlay(OverlaySource* source) { RemoveFrom(m_Overlays, source); }

Camera* Renderer::mainCamera() const {
    for (Camera* c : m_Cameras) {
        if (c->object().CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

void Renderer::AddDebugLine(const Vec3& from, const Vec3& to, Color color, float duration, bool depthTest) {
    m_DebugLines.push_back({from, to, color, m_World.realTime() + std::max(0.0f, duration), depthTest});
}

bool Renderer::canDraw() const { return gl::CurrentContext() != 0; }

void Renderer::OnFrameEnd(World&) {
    Render();
    // Lines live for their duration; one without lives for the frame just drawn.
    const double now = m_World.realTime();
    std::erase_if(m_DebugLines, [now](const DebugLine& l) { return l.until <= now; });
}

void Renderer::Render() {
    if (!canDraw()) return;
    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        if (w > 0 && h > 0) SetScreenSize(w, h);
    }
    if (!m_Device) m_Device = std::make_unique<GlDevice>();
    if (!m_Device->Begin(m_ScreenWidth, m_ScreenHeight)) return;
    m_Stats = {};

    for (RenderSource* s : m_Sources) s->PrepareFrame();
    for (OverlaySource* s : m_Overlays) s->PrepareFrame();

    // Whatever no camera covers is black.
    m_Device->BindTarget(nullptr);
    m_Device->SetViewport({0, 0, m_ScreenWidth, m_ScreenHeight});
    m_Device->Clear(true, {0, 0, 0, 1}, true);

    m_Sorted = m_Cameras;
    InsertionSort(m_Sorted, [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    static std::uint64_t stamp = 0;
    for (Camera* camera : m_Sorted) {
        RenderCamera(*camera, ++stamp);
        ++m_Stats.cameras;
    }
    DrawOverlay();
    m_Stats.drawCalls = m_Device->drawCalls;
    m_Stats.triangles = m_Device->triangles;
    m_Device->End();
}

void Renderer::RenderCamera(Camera& camera, std::uint64_t frameStamp) {
    GlDevice& device = *m_Device;
    RenderTexture* target = camera.targetTexture.get();
    const PixelRect rect = camera.pixelRect();

    // Effects on the camera's object, in component order.
    static std::vector<ImageEffect*> effects;
    effects.clear();
    for (const auto& c : camera.object().components()) {
        auto* e = dynamic_cast<ImageEffect*>(c.get());
        if (e && e->isActiveAndEnabled() && e->ChangesPicture()) effects.push_back(e);
    }

    // A camera drawing into a texture draws into a temporary one of its own when it has
    // effects. One drawing onto the screen draws there as without them and its rectangle is
    // copied out afterwards: the screen's own depth buffer serves, and a full-screen depth
    // buffer more (four bytes a pixel) is never made.
    RenderTexture* drawTarget = target;
    PixelRect drawRect = rect;
    if (!effects.empty() && target) {
        drawTarget = device.GetTemporaryWithDepth(rect.width, rect.height);
        drawRect = {0, 0, rect.width, rect.height};
        // The effect sees what earlier cameras left under this one.
        if (camera.clearFlags == CameraClear::DepthOnly || camera.clearFlags == CameraClear::Nothing) {
            device.Blit(*target, *drawTarget);
        }
    }

    RenderView view;
    view.camera = &camera;
    view.view = camera.worldToCameraMatrix();
    view.projection = camera.projectionMatrix();
    view.viewProjection = view.projection * view.view;
    view.frustum = Frustum::FromMatrix(view.viewProjection);
    view.position = camera.transform().position();
    view.forward = camera.transform().forward();
    view.cullingMask = camera.cullingMask;
    view.pixelWidth = rect.width;
    view.pixelHeight = rect.height;
    view.orthographic = camera.orthographic();

    device.BindTarget(drawTarget);
    device.SetViewport(drawRect);
    const bool sky = camera.clearFlags == CameraClear::Sky && m_Settings.sky.enabled;
    switch (camera.clearFlags) {
    case CameraClear::Sky:
    case CameraClear::SolidColor: device.Clear(true, camera.backgroundColor, true); break;
    case CameraClear::DepthOnly: device.Clear(false, {}, true); break;
    case CameraClear::Nothing: break;
    }

    // Render textures keep the picture's top row first, so what goes into one is drawn
    // upside down; sampling it then needs no flip anywhere.
    Mat4 projection = view.projection;
    if (drawTarget) projection = glm::scale(Mat4(1.0f), Vec3(1, -1, 1)) * projection;

    FrameUniforms u;
    u.viewProjection = projection * view.view;
    u.view = view.view;
    u.cameraPosition = view.position;
    if (Light* light = sun()) {
        u.lightDirection = -math::Normalized(light->direction());
        u.lightColor = Rgb(light->color, light->intensity);
    }
    u.ambient = Rgb(m_Settings.ambientColor);
    const FogSettings& fog = m_Settings.fog;
    u.fogColor = {fog.color.r, fog.color.g, fog.color.b, fog.color.a};
    const float mode = !fog.enabled ? 0.0f : fog.mode == FogMode::Linear ? 1.0f : fog.mode == FogMode::Exponential ? 2.0f : 3.0f;
    u.fogParams = {fog.start, fog.end, fog.density, mode};
    u.time = static_cast<float>(m_World.gameTime());
    u.stamp = frameStamp;
    device.SetFrameUniforms(u);

    m_List.Clear();
    for (RenderSource* s : m_Sources) {
        if (view.Sees(s->renderLayer())) s->CollectDraws(view, m_List);
    }
    BuildDebugLines();
    DrawQueue(view);
    if (sky) {
        float floor = -2.0f;
        if (!view.orthographic) {
            for (RenderSource* s : m_Sources) {
                if (view.Sees(s->renderLayer())) floor = std::max(floor, s->GroundBelow(view));
            }
        }
        device.DrawSky(m_Settings.sky, glm::inverse(u.viewProjection), view.position, floor);
    }
    // Transparent draws come after the sky so that they blend over it.
    for (std::uint32_t i : m_Order) {
        const DrawCommand& c = m_List.commands()[i];
        if (c.material->transparent()) device.Draw(c);
    }

    if (!effects.empty()) {
        RenderTexture* source = drawTarget;
        if (!target) {
            source = device.GetTemporary(rect.width, rect.height);
            device.CopyScreenRect(rect, *source);
        }
        for (std::size_t i = 0; i < effects.size(); ++i) {
            // The last effect on the screen draws straight into the camera's rectangle.
            const bool last = i + 1 == effects.size();
            RenderTexture* destination = last && !target ? device.ScreenStandIn(rect) : device.GetTemporary(rect.width, rect.height);
            effects[i]->RenderImage(device, *source, *destination);
            device.ReleaseTemporary(source);
            source = destination;
        }
        if (target) {
            device.BlitTo(*source, target, rect, nullptr, 0);
            device.ReleaseTemporary(source);
        }
    }
}

// Sorts the collected draws and draws the opaque ones (front to back, grouped by shader);
// m_Order keeps the transparent ones' order (back to front) for after the sky.
void Renderer::DrawQueue(const RenderView& view) {
    auto& commands = m_List.commands();
    // A static mesh is placed by its bounds' centre: chunks of one terrain (or any meshes
    // built in world space) share one matrix, and only their centres sort them near to far.
    for (auto& c : commands) {
        const Vec3 centre = c.mesh && !c.instances ? Vec3(c.model * Vec4(c.mesh->bounds().center, 1.0f)) : Vec3(c.model[3]);
        c.depth = glm::dot(centre - view.position, view.forward);
    }
    m_Order.resize(commands.size());
    for (std::uint32_t i = 0; i < m_Order.size(); ++i) m_Order[i] = i;
    std::sort(m_Order.begin(), m_Order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const DrawCommand& x = commands[a];
        const DrawCommand& y = commands[b];
        const int qx = x.material->renderQueue(), qy = y.material->renderQueue();
        const bool tx = qx >= kTransparentQueue, ty = qy >= kTransparentQueue;
        if (tx != ty) return !tx;
        if (qx != qy) return qx < qy;
        if (tx) {
            if (x.depth != y.depth) return x.depth > y.depth;
            return x.order < y.order;
        }
        if (x.material->shader() != y.material->shader()) return x.material->shader() < y.material->shader();
        if (x.material != y.material) return x.material < y.material;
        return x.depth < y.depth;
    });
    for (std::uint32_t i : m_Order) {
        const DrawCommand& c = commands[i];
        if (!c.material->transparent()) m_Device->Draw(c);
    }
}

void Renderer::BuildDebugLines() {
    if (m_DebugLines.empty()) return;
    DynamicMesh* lines = m_DebugMesh;
    MaterialPtr* materials = m_DebugMaterial;
    for (int d = 0; d < 2; ++d) {
        if (!materials[d]) {
            materials[d] = Material::Create("VertexColor", "debug lines");
            materials[d]->state.cull = CullMode::Off;
            materials[d]->state.depthTest = d == 1;
            materials[d]->state.depthWrite = false;
            materials[d]->state.queue = 4000;
        }
        lines[d].Clear();
    }
    for (const DebugLine& l : m_DebugLines) {
        DynamicMesh& m = lines[l.depthTest ? 1 : 0];
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        m.vertices.push_back({l.from, {0, 0}, l.color});
        m.vertices.push_back({l.to, {0, 0}, l.color});
        m.indices.push_back(base);
        m.indices.push_back(base + 1);
    }
    for (int d = 0; d < 2; ++d) m_List.AddLines(lines[d], *materials[d]);
}

void Renderer::DrawOverlay() {
    if (m_Overlays.empty()) return;
    GlDevice& device = *m_Device;
    m_SortedOverlays = m_Overlays;
    InsertionSort(m_SortedOverlays,
                  [](const OverlaySource* a, const OverlaySource* b) { return a->overlayOrder() < b->overlayOrder(); });
    RenderView view;
    view.projection = glm::ortho(0.0f, static_cast<float>(m_ScreenWidth), 0.0f, static_cast<float>(m_ScreenHeight), -1.0f, 1.0f);
    view.viewProjection = view.projection;
    view.frustum = Frustum::FromMatrix(view.viewProjection);
    view.pixelWidth = m_ScreenWidth;
    view.pixelHeight = m_ScreenHeight;
    view.orthographic = true;
    device.BindTarget(nullptr);
    device.SetViewport({0, 0, m_ScreenWidth, m_ScreenHeight});
    FrameUniforms u;
    u.viewProjection = view.viewProjection;
    static std::uint64_t overlayStamp = 1ull << 62;
    u.stamp = ++overlayStamp;
    device.SetFrameUniforms(u);
    m_List.Clear();
    for (OverlaySource* s : m_SortedOverlays) s->CollectOverlay(view, m_List);
    for (const DrawCommand& c : m_List.commands()) device.Draw(c, true);
}

void Renderer::Finish() {
    if (canDraw()) glFinish();
}

Image Renderer::CaptureScreen() {
    if (!canDraw() || !m_Device) return {};
    return m_Device->ReadScreen();
}

Image Renderer::ReadPixels(const RenderTexture& texture) {
    if (!canDraw()) return {};
    if (!m_Device) m_Device = std::make_unique<GlDevice>();
    if (!m_Device->Begin(m_ScreenWidth, m_ScreenHeight)) return {};
    return m_Device->ReadTexture(texture);
}

}  // namespace sf
