#include "engine/fx/TrailRibbon.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace sf {

void TrailRibbon::Reserve() {
    const auto n = static_cast<std::size_t>(std::max(maxPoints, 2));
    if (m_Points.size() != n) {
        m_Points.assign(n, Point{});
        m_First = 0;
        m_Count = 0;
    }
}

void TrailRibbon::OnCreated() { Reserve(); }

void TrailRibbon::OnEnabled() {
    world().System<Renderer>().AddSource(this);
    // Whatever a pooled trail drew in its last use must not join its new one.
    Clear();
}

void TrailRibbon::OnDisabled() { world().System<Renderer>().RemoveSource(this); }

Material& TrailRibbon::OwnMaterial() {
    material = material ? material->Clone() : Material::Create("Particles/Additive");
    return *material;
}

int TrailRibbon::renderLayer() const { return object().layer(); }

void TrailRibbon::PrepareFrame() {
    m_Meshes.Rewind();
    const Vec3 head = transform().position();
    Vec3 lo = head, hi = head;
    for (int i = 0; i < m_Count; ++i) {
        lo = glm::min(lo, GetPoint(i).position);
        hi = glm::max(hi, GetPoint(i).position);
    }
    m_Bounds = {(lo + hi) * 0.5f, (hi - lo) * 0.5f + Vec3(widthMultiplier)};
}

void TrailRibbon::CollectDraws(const RenderView& view, DrawList& out) {
    if (m_Count == 0 || !material || !view.frustum.Intersects(m_Bounds)) return;
    const std::size_t room = m_Points.size() + 1;
    DynamicMesh& mesh = m_Meshes.Next(room * 2, room * 6);
    BuildGeometry(FxView::From(view), mesh, m_Bounds.center);
    if (!mesh.indices.empty()) out.AddDynamic(mesh, *material, math::TRS(m_Bounds.center, math::Identity, Vec3(1)));
}

void TrailRibbon::Clear() {
    Reserve();
    m_First = 0;
    m_Count = 0;
    m_HasLastLaid = false;
}

void TrailRibbon::Push(const Vec3& p) {
    const int cap = static_cast<int>(m_Points.size());
    if (m_Count == cap) {
        m_First = (m_First + 1) % cap;
        --m_Count;
    }
    m_Points[(m_First + m_Count) % cap] = {p, m_Clock};
    ++m_Count;
    m_LastLaid = p;
    m_HasLastLaid = true;
}

void TrailRibbon::OnLateUpdate() {
    Reserve();
    // The clock restarts whenever the trail is empty (pooled trails after every use); a float
    // clock keeps millisecond precision for hours of one unbroken trail.
    if (m_Count == 0) m_Clock = 0;
    m_Clock += world().frameTime();
    const int cap = static_cast<int>(m_Points.size());
    while (m_Count > 0 && m_Clock - m_Points[m_First].birth >= time) {
        m_First = (m_First + 1) % cap;
        --m_Count;
    }
    if (!emitting) return;
    const Vec3 here = transform().position();
    // Measured from the last point laid, even once it has expired: a trail that stands still
    // lays nothing new and fades away.
    if (!m_HasLastLaid || math::Distance(m_LastLaid, here) >= minVertexDistance) Push(here);
}

void TrailRibbon::BuildGeometry(const FxView& view, DynamicMesh& out, const Vec3& origin) const {
    // The head follows the transform between laid points so the ribbon never lags behind.
    const Vec3 head = transform().position();
    const bool withHead = emitting && (m_Count == 0 || math::Distance(GetPoint(m_Count - 1).position, head) > 1e-4f);
    const int n = m_Count + (withHead ? 1 : 0);
    if (n < 2) return;
    auto positionOf = [&](int i) { return i < m_Count ? GetPoint(i).position : head; };
    auto ageOf = [&](int i) { return i < m_Count ? GetAge(i) : 0.0f; };

    const float life = time > 0 ? time : 1.0f;
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    for (int i = 0; i < n; ++i) {
        const Vec3 p = positionOf(i);
        const Vec3 along = positionOf(std::min(i + 1, n - 1)) - positionOf(std::max(i - 1, 0));
        const Vec3 toCamera = view.position - p;
        Vec3 side = glm::cross(along, toCamera);
        if (glm::length(side) < 1e-6f) side = glm::cross(along, -view.forward);  // looking down the line
        const float t = math::Clamp01(ageOf(i) / life);
        side = math::Normalized(side) * (widthMultiplier * widthOverLife.Evaluate(t) * 0.5f);
        // u runs from the newest end (0) to the oldest (1).
        const float u = 1.0f - static_cast<float>(i) / static_cast<float>(n - 1);
        const Color c = colorOverLife.Evaluate(t);
        out.vertices.push_back({p - side - origin, {u, 1}, c});
        out.vertices.push_back({p + side - origin, {u, 0}, c});
    }
    for (int i = 0; i + 1 < n; ++i) {
        const std::uint32_t a0 = base + static_cast<std::uint32_t>(i * 2), a1 = a0 + 1, b0 = a0 + 2, b1 = a0 + 3;
        for (std::uint32_t k : {a0, b1, b0, a0, a1, b1}) out.indices.push_back(k);
    }
    out.MarkChanged();
}

}  // namespace sf
