#include "engine/ui/UiCanvas.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiSystem.h"

namespace sf {

namespace {
// Far enough in front of any overlay element that its ray crosses them all.
constexpr float kOverlayRayStart = -10000.0f;
}  // namespace

void UiCanvas::SetRenderMode(UiRenderMode mode) {
    if (mode == m_RenderMode) return;
    const bool live = isActiveAndEnabled();
    if (live) Register(false);
    m_RenderMode = mode;
    if (live) Register(true);
    m_ForceRebuild = true;
    EnsureUiRect(object()).Apply(true);
}

void UiCanvas::SetScaleMode(UiScaleMode mode) {
    m_ScaleMode = mode;
    EnsureUiRect(object()).Apply(true);
}

void UiCanvas::SetReferenceResolution(Vec2 r) {
    m_ReferenceResolution = glm::max(r, Vec2(1));
    EnsureUiRect(object()).Apply(true);
}

void UiCanvas::SetMatchWidthOrHeight(float match) {
    m_Match = math::Clamp01(match);
    EnsureUiRect(object()).Apply(true);
}

void UiCanvas::SetConstantScale(float scale) {
    m_ConstantScale = scale > 0 ? scale : m_ConstantScale;
    EnsureUiRect(object()).Apply(true);
}

Vec2 UiCanvas::screenSize() const {
    const UiSystem* ui = world().FindSystem<UiSystem>();
    return ui ? ui->screenSize() : Vec2(1280, 720);
}

float UiCanvas::scaleFactor() const {
    if (m_RenderMode == UiRenderMode::WorldSpace) return 1.0f;
    if (m_ScaleMode == UiScaleMode::ConstantPixelSize) return m_ConstantScale;
    // Blend in log space, so that matching half-way between a screen twice as wide and one
    // twice as tall gives the same scale.
    const Vec2 screen = screenSize();
    const float byWidth = std::log2(screen.x / m_ReferenceResolution.x);
    const float byHeight = std::log2(screen.y / m_ReferenceResolution.y);
    return std::exp2(math::LerpUnclamped(byWidth, byHeight, m_Match));
}

Ray UiCanvas::OverlayRay(Vec2 p) { return {{p.x, p.y, kOverlayRayStart}, {0, 0, 1}}; }

bool UiCanvas::ScreenPointToRay(Vec2 p, Ray& ray) const {
    if (m_RenderMode == UiRenderMode::ScreenSpaceOverlay) {
        ray = OverlayRay(p);
        return true;
    }
    if (screenPointToRay) return screenPointToRay(p, ray);
    if (const Camera* camera = worldCamera.get()) {
        ray = camera->ScreenPointToRay(p);
        return true;
    }
    return false;
}

Mat4 UiCanvas::localToWorld() const {
    return m_RenderMode == UiRenderMode::WorldSpace ? transform().localToWorldMatrix() : Mat4(1);
}

void UiCanvas::ApplyRootPose() {
    if (m_RenderMode != UiRenderMode::ScreenSpaceOverlay) return;
    // World space is screen pixels: the canvas sits where its pivot falls on the screen,
    // scaled by its factor, unturned.
    const UiRect* r = GetComponent<UiRect>();
    const Vec2 pivot = r ? r->pivot() : Vec2(0.5f);
    const Vec2 at = pivot * screenSize();
    const float s = scaleFactor();
    // Written only when off, so that an unchanged screen leaves every element's pose alone.
    Transform& t = transform();
    const auto off = [](const Vec3& a, const Vec3& b) { return glm::any(glm::greaterThan(glm::abs(a - b), Vec3(1e-4f))); };
    if (off(t.position(), Vec3(at, 0))) t.SetPosition(Vec3(at, 0));
    if (math::Angle(t.rotation(), math::Identity) > 1e-3f) t.SetRotation(math::Identity);
    const Vec3 scale{s, s, 1};
    if (off(t.lossyScale(), scale)) {
        const Transform* p = t.parent();
        t.SetLocalScale(p ? scale / p->lossyScale() : scale);
    }
}

void UiCanvas::OnCreated() { EnsureUiRect(object()); }

void UiCanvas::Register(bool on) {
    Renderer* renderer = on ? &world().System<Renderer>() : world().FindSystem<Renderer>();
    if (!renderer) return;
    if (m_RenderMode == UiRenderMode::ScreenSpaceOverlay) {
        if (on) renderer->AddOverlay(this);
        else renderer->RemoveOverlay(this);
    } else {
        if (on) renderer->AddSource(this);
        else renderer->RemoveSource(this);
    }
}

void UiCanvas::PrepareFrame() { m_Meshes.Update(m_DrawList, m_RenderMode == UiRenderMode::WorldSpace); }

void UiCanvas::CollectOverlay(const RenderView&, DrawList& out) { m_Meshes.Collect(out, Mat4(1)); }

void UiCanvas::CollectDraws(const RenderView&, DrawList& out) { m_Meshes.Collect(out, localToWorld()); }

void UiCanvas::OnEnabled() {
    world().System<UiSystem>().Register(*this);
    Register(true);
    m_ForceRebuild = true;
    EnsureUiRect(object()).Apply(true);
}

void UiCanvas::OnStarted() {
    // Everything the scene built under the canvas is there now, shown or not: panels that
    // open in the middle of a battle (a failure card, a lead marker) get their storage here,
    // and the walk's lists room for all of them.
    const std::size_t graphics = PrepareGraphics(object(), scaleFactor());
    m_Walk.reserve(graphics);
    m_Records.reserve(graphics);
}

void UiCanvas::OnDisabled() {
    if (UiSystem* ui = world().FindSystem<UiSystem>()) ui->Unregister(*this);
    Register(false);
}

}  // namespace sf
