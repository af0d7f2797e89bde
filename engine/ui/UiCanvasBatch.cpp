// Laying out, batching and hit-testing a canvas's tree.
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiFont.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiLayoutGroup.h"

namespace sf {

namespace {

template <class T>
T* LiveComponent(const SceneObject& o) {
    for (const auto& c : o.components()) {
        auto* t = dynamic_cast<T*>(c.get());
        if (t && t->isActiveAndEnabled()) return t;
    }
    return nullptr;
}

UiRectF BoundsIn(const Mat4& space, const UiRect& r) {
    Vec2 lo(INFINITY), hi(-INFINITY);
    for (const Vec3& corner : r.WorldCorners()) {
        const Vec2 p = Vec2(space * Vec4(corner, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return UiRectF::FromMinMax(lo, hi);
}

}  // namespace

Mat4 UiCanvas::VertexSpace() const {
    return m_RenderMode == UiRenderMode::WorldSpace ? transform().worldToLocalMatrix() : Mat4(1);
}

void UiCanvas::Refresh() {
    ApplyRootPose();
    m_VertexSpace = VertexSpace();
    m_Walk.clear();
    Walk(transform(), WalkState{}, true);
    bool changed = m_ForceRebuild || m_Walk.size() != m_Records.size();
    for (std::size_t i = 0; !changed && i < m_Walk.size(); ++i) changed = !m_Walk[i].SameAs(m_Records[i]);
    if (changed) Assemble();
    m_ForceRebuild = false;
    m_Records.swap(m_Walk);
    for (Record& r : m_Records) r.graphic = nullptr;  // found by this walk only
}

void UiCanvas::Walk(Transform& t, WalkState state, bool root) {
    SceneObject& o = t.object();
    if (!root) {
        if (!o.activeInHierarchy() || o.GetComponent<UiCanvas>()) return;
        if (UiRect* r = o.GetComponent<UiRect>()) r->Apply(false);
    }
    for (const auto& c : o.components()) {
        auto* g = dynamic_cast<UiCanvasGroup*>(c.get());
        if (!g || !g->isActiveAndEnabled()) continue;
        state.alpha = g->ignoreParentGroups ? g->alpha : state.alpha * g->alpha;
    }
    if (LiveComponent<UiMask>(o)) {
        if (const UiRect* r = o.GetComponent<UiRect>()) {
            const UiRectF bounds = BoundsIn(m_VertexSpace, *r);
            state.clip.rect = state.clip.on ? state.clip.rect.Intersect(bounds) : bounds;
            state.clip.on = true;
        }
    }
    if (UiLayoutGroup* layout = LiveComponent<UiLayoutGroup>(o)) layout->Arrange();
    const float pixelScale = scaleFactor();
    for (const auto& c : o.components()) {
        auto* g = dynamic_cast<UiGraphic*>(c.get());
        if (!g || !g->isActiveAndEnabled()) continue;
        g->mesh(pixelScale);
        Record r;
        r.id = g->id();
        r.graphic = g;
        r.meshVersion = g->meshVersion();
        r.stamp = t.changeStamp();
        r.alpha = state.alpha;
        r.tint = g->tint();
        r.clip = state.clip;
        m_Walk.push_back(r);
    }
    // Index loop: layout may not add children, but a graphic's mesh code could.
    for (std::size_t i = 0; i < t.children().size(); ++i) Walk(*t.children()[i], state, false);
}

void UiCanvas::Assemble() {
    UiDrawList& list = m_DrawList;
    list.vertices.clear();
    list.indices.clear();
    list.commands.clear();
    const UiFontAtlas& atlas = UiFontAtlas::Default();
    for (const Record& r : m_Walk) {
        UiGraphic& g = *r.graphic;
        if (r.alpha <= 0) continue;
        const UiMeshBuilder& mesh = g.builtMesh();
        if (mesh.indexCount() == 0) continue;
        TexturePtr texture = g.texture();
        const bool flat = texture == nullptr;
        if (flat) texture = atlas.texture();

        const Mat4 m = m_VertexSpace * g.transform().localToWorldMatrix();
        const Color multiply = g.tint() * Color{1, 1, 1, r.alpha};
        const bool plain = multiply == Color{1, 1, 1, 1};
        const std::uint32_t base = static_cast<std::uint32_t>(list.vertices.size());
        for (const UiVertex& v : mesh.vertices()) {
            UiVertex out;
            out.position = Vec3(m * Vec4(v.position, 1));
            out.uv = flat ? atlas.whiteUv() : v.uv;
            out.color = plain ? v.color : UiColor32::From(v.color.ToColor() * multiply);
            list.vertices.push_back(out);
        }
        const std::uint32_t firstIndex = static_cast<std::uint32_t>(list.indices.size());
        for (std::uint32_t i : mesh.indices()) list.indices.push_back(base + i);

        UiDrawCommand* last = list.commands.empty() ? nullptr : &list.commands.back();
        if (last && last->texture == texture && last->blend == g.blend() && last->clipped == r.clip.on &&
            (!r.clip.on || last->clipRect == r.clip.rect)) {
            last->indexCount += static_cast<std::uint32_t>(mesh.indexCount());
        } else {
            UiDrawCommand cmd;
            cmd.texture = std::move(texture);
            cmd.firstIndex = firstIndex;
            cmd.indexCount = static_cast<std::uint32_t>(mesh.indexCount());
            cmd.clipped = r.clip.on;
            cmd.clipRect = r.clip.rect;
            cmd.blend = g.blend();
            list.commands.push_back(std::move(cmd));
        }
    }
    ++list.version;
}

SceneObject* UiCanvas::Raycast(Vec2 screenPoint, float* distance) const {
    UiRay ray;
    if (!ScreenPointToRay(screenPoint, ray)) return nullptr;
    SceneObject* hit = nullptr;
    RaycastWalk(transform(), ray, false, true, hit);
    if (hit && distance) {
        // Along the ray to the canvas's plane.
        const Vec3 normal = transform().forward();
        const float facing = glm::dot(ray.direction, normal);
        *distance = std::fabs(facing) > 1e-9f ? glm::dot(transform().position() - ray.origin, normal) / facing : 0;
    }
    return hit;
}

void UiCanvas::RaycastWalk(Transform& t, const UiRay& ray, bool blocked, bool root, SceneObject*& hit) const {
    SceneObject& o = t.object();
    if (!root && (!o.activeInHierarchy() || o.GetComponent<UiCanvas>())) return;
    for (const auto& c : o.components()) {
        auto* g = dynamic_cast<UiCanvasGroup*>(c.get());
        if (!g || !g->isActiveAndEnabled()) continue;
        blocked = g->ignoreParentGroups ? !g->blocksRaycasts : blocked || !g->blocksRaycasts;
    }
    const UiRect* rect = o.GetComponent<UiRect>();
    Vec2 local;
    const bool onPlane = rect && rect->RayToLocal(ray, local);
    if (LiveComponent<UiMask>(o) && !(onPlane && rect->rect().Contains(local))) return;  // all below is clipped
    if (!blocked && onPlane) {
        for (const auto& c : o.components()) {
            auto* g = dynamic_cast<UiGraphic*>(c.get());
            if (g && g->isActiveAndEnabled() && g->raycastTarget && rect->rect().Contains(local)) {
                hit = &o;
                break;
            }
        }
    }
    for (Transform* child : t.children()) RaycastWalk(*child, ray, blocked, false, hit);
}

}  // namespace sf
