/*
 * Turns anchors, pivot, size delta and anchored position into the transform's local x and y, and
 * picks up moves made on the transform directly. Setters fold such a move into the stored anchored
 * position, change their value and end in Apply, which places this element and, when asked, the
 * UiRects below it. Sizes are not cached: rect() climbs through the parent rectangles on each
 * call, while RectIn and PlaceIn use a parent rectangle the caller already has.
 */
#include "engine/ui/UiRect.h"

#include <cmath>

#include "engine/ui/UiCanvas.h"

namespace sf {

// Counts a direct move that is not folded in yet: with x stored as 10, written as 60 and the
// transform now at 65, it returns 15.
Vec2 UiRect::anchoredPosition() const {
    if (!m_HasWritten) return m_AnchoredPosition;
    const Vec3& lp = transform().localPosition();
    return m_AnchoredPosition + (Vec2(lp.x, lp.y) - m_Written);
}

void UiRect::TakeTransformMove() {
    if (!m_HasWritten) return;
    const Vec3& lp = transform().localPosition();
    const Vec2 now{lp.x, lp.y};
    if (now == m_Written) return;
    m_AnchoredPosition += now - m_Written;
    m_Written = now;
}

void UiRect::SetAnchorMin(Vec2 v) { SetAnchors(v, m_AnchorMax); }
void UiRect::SetAnchorMax(Vec2 v) { SetAnchors(m_AnchorMin, v); }

void UiRect::SetAnchors(Vec2 min, Vec2 max) {
    if (min == m_AnchorMin && max == m_AnchorMax) return;
    TakeTransformMove();
    m_AnchorMin = min;
    m_AnchorMax = max;
    Changed(true);
}

void UiRect::SetPivot(Vec2 v) {
    if (v == m_Pivot) return;
    TakeTransformMove();
    m_Pivot = v;
    Changed(true);
}

void UiRect::SetSizeDelta(Vec2 v) {
    if (v == m_SizeDelta) return;
    TakeTransformMove();
    m_SizeDelta = v;
    Changed(true);
}

void UiRect::SetAnchoredPosition(Vec2 v) {
    // Comes before the comparison because a direct move makes the stored value stale: setting that
    // old value would look like no change and leave the element where it was moved.
    TakeTransformMove();
    if (v == m_AnchoredPosition) return;
    m_AnchoredPosition = v;
    Changed(false);
}

// Keeps the upper-right corner still. With pivot 0.5, size delta 100 and position 0, moving the
// offset from -50 to -30 gives size delta 80 and position 10, so offsetMax stays 50.
void UiRect::SetOffsetMin(Vec2 v) {
    TakeTransformMove();
    const Vec2 delta = v - offsetMin();
    m_SizeDelta -= delta;
    m_AnchoredPosition += delta * (Vec2(1) - m_Pivot);
    Changed(true);
}

void UiRect::SetOffsetMax(Vec2 v) {
    TakeTransformMove();
    const Vec2 delta = v - offsetMax();
    m_SizeDelta += delta;
    m_AnchoredPosition += delta * m_Pivot;
    Changed(true);
}

void UiRect::SetSize(Vec2 size) {
    UiRectF parent;
    if (UiRect* p = parentRect()) parent = p->rect();
    // Removes the anchors' span: a width of 300 with anchors 0 and 1 in a parent 400 wide stores
    // -100. The element still stretches if the parent changes later.
    SetSizeDelta(size - (m_AnchorMax - m_AnchorMin) * parent.size());
}

void UiRect::Stretch() {
    // Uses up a pending direct move first; otherwise PlaceIn would add it to the position zeroed
    // below.
    TakeTransformMove();
    m_AnchorMin = Vec2(0);
    m_AnchorMax = Vec2(1);
    m_SizeDelta = Vec2(0);
    m_AnchoredPosition = Vec2(0);
    Changed(true);
}

void UiRect::Changed(bool layoutOfChildren) { Apply(layoutOfChildren); }

void UiRect::OnCreated() {
    if (parentRect()) {
        Apply(false);
        return;
    }
    const Vec3& lp = transform().localPosition();
    // Both start equal, so the transform's present place is not taken for a later move.
    m_AnchoredPosition = m_Written = Vec2(lp.x, lp.y);
    m_HasWritten = true;
}

UiRect* UiRect::parentRect() const {
    const Transform* p = transform().parent();
    return p ? p->object().GetComponent<UiRect>() : nullptr;
}

UiCanvas* UiRect::canvas() const { return GetComponentInParent<UiCanvas>(); }

Vec2 UiRect::ComputeSize(UiRectF* parentOut) const {
    if (const UiCanvas* c = GetComponent<UiCanvas>()) {
        return c->renderMode() == UiRenderMode::ScreenSpaceOverlay ? c->overlaySize() : m_SizeDelta;
    }
    UiRectF parent;
    if (UiRect* p = parentRect()) parent = p->rect();
    if (parentOut) *parentOut = parent;
    return (m_AnchorMax - m_AnchorMin) * parent.size() + m_SizeDelta;
}

UiRectF UiRect::rect() const {
    const Vec2 size = ComputeSize(nullptr);
    return {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

UiRectF UiRect::RectIn(const UiRectF* parent) const {
    const Vec2 size = (m_AnchorMax - m_AnchorMin) * (parent ? parent->size() : Vec2(0)) + m_SizeDelta;
    return {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

void UiRect::PlaceIn(const UiRectF* parent) {
    TakeTransformMove();
    const UiRectF p = parent ? *parent : UiRectF{};
    const Vec2 refMin = p.min() + m_AnchorMin * p.size();
    const Vec2 refMax = p.min() + m_AnchorMax * p.size();
    // In a parent spanning -200 to 200, anchors 0 and 1 with pivot 0.25 give -100, plus the
    // anchored position.
    const Vec2 at = refMin + (refMax - refMin) * m_Pivot + m_AnchoredPosition;
    const Vec3& lp = transform().localPosition();
    if (lp.x != at.x || lp.y != at.y) transform().SetLocalPosition({at.x, at.y, lp.z});
    m_Written = at;
    m_HasWritten = true;
}

void UiRect::Apply(bool children) {
    if (UiCanvas* c = GetComponent<UiCanvas>()) {
        c->ApplyRootPose();
    } else {
        UiRect* p = parentRect();
        const UiRectF parent = p ? p->rect() : UiRectF{};
        PlaceIn(p ? &parent : nullptr);
    }
    if (!children) return;
    // A child without a UiRect ends the walk on its branch, so UiRects deeper under it are not
    // placed here.
    for (Transform* child : transform().children()) {
        if (UiRect* r = child->object().GetComponent<UiRect>()) r->Apply(true);
    }
}

std::array<Vec3, 4> UiRect::WorldCorners() const {
    const UiRectF r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.y + r.height, 0}),
            t.TransformPoint({r.x + r.width, r.y + r.height, 0}), t.TransformPoint({r.x + r.width, r.y, 0})};
}

bool UiRect::RayToLocal(const Ray& ray, Vec2& local) const {
    const Transform& t = transform();
    const Vec3 o = t.InverseTransformPoint(ray.origin);
    const Vec3 d = t.InverseTransformVector(ray.direction);
    // A transform scaled to zero can give infinite or NaN values when inverted; a tiny z means the
    // ray runs along the plane.
    if (!std::isfinite(o.z) || !std::isfinite(d.z) || std::fabs(d.z) < 1e-12f) return false;
    const float along = -o.z / d.z;
    if (along < 0) return false;
    local = Vec2(o.x + d.x * along, o.y + d.y * along);
    return true;
}

bool UiRect::ScreenPointToLocal(Vec2 screenPoint, Vec2& local) const {
    Ray ray;
    if (const UiCanvas* c = canvas()) {
        if (!c->ScreenPointToRay(screenPoint, ray)) return false;
    } else {
        ray = UiCanvas::OverlayRay(screenPoint);
    }
    return RayToLocal(ray, local);
}

bool UiRect::ContainsScreenPoint(Vec2 screenPoint) const {
    Vec2 local;
    return ScreenPointToLocal(screenPoint, local) && rect().Contains(local);
}

}  // namespace sf
