/*
 * Moves a content rectangle inside a viewport by drag, wheel, code or leftover speed. All of these
 * go through MoveContent, which tries the position, measures the result against the viewport and
 * corrects it, so the limits live in one place. A drag records where the content and pointer
 * started and keeps measuring speed; once it ends, OnLateUpdate spends that speed frame by frame
 * until it is small or an edge stops it.
 */
#include "engine/ui/UiScrollView.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/UiRect.h"

namespace sf {

namespace {

// The content's rectangle in the viewport's space (content is a child of the viewport).
UiRectF ContentBounds(const UiRect& content) {
    UiRectF r = content.rect();
    const Vec3& p = content.transform().localPosition();
    r.x += p.x;
    r.y += p.y;
    return r;
}

}  // namespace

UiRect* UiScrollView::View() const {
    if (UiRect* v = viewport.get()) return v;
    return GetComponent<UiRect>();
}

glm::bvec2 UiScrollView::MoveContent(Vec2 position) {
    UiRect* c = content.get();
    UiRect* v = View();
    glm::bvec2 free{true, true};
    if (!c || !v) return free;
    // A locked axis keeps its present position, but the bounds check below still applies to it and
    // may shift it.
    if (!horizontal) position.x = c->anchoredPosition().x;
    if (!vertical) position.y = c->anchoredPosition().y;
    const Vec2 before = c->anchoredPosition();
    c->SetAnchoredPosition(position);
    const UiRectF view = v->rect();
    const UiRectF bounds = ContentBounds(*c);
    Vec2 fix{0};
    for (int axis = 0; axis < 2; ++axis) {
        const float lo = bounds.min()[axis], hi = bounds.max()[axis];
        const float vlo = view.min()[axis], vhi = view.max()[axis];
        // A viewport from -100 to 100 and taller content whose bottom rose to -80 leave a gap of
        // 20, so the fix is -20. Larger content cannot have gaps at both ends, so one correction
        // per axis is enough.
        if (hi - lo <= vhi - vlo) fix[axis] = axis == 0 ? vlo - lo : vhi - hi;  // smaller: top-left
        else if (lo > vlo) fix[axis] = vlo - lo;
        else if (hi < vhi) fix[axis] = vhi - hi;
        free[axis] = fix[axis] == 0;
    }
    if (fix != Vec2(0)) c->SetAnchoredPosition(position + fix);
    // Compared after the correction, so pushing against an edge without moving raises no event.
    if (c->anchoredPosition() != before) onValueChanged.Invoke(normalizedPosition());
    return free;
}

Vec2 UiScrollView::normalizedPosition() const {
    const UiRect* c = content.get();
    const UiRect* v = View();
    if (!c || !v) return Vec2(0);
    const UiRectF view = v->rect(), bounds = ContentBounds(*c);
    Vec2 n;
    for (int axis = 0; axis < 2; ++axis) {
        const float room = bounds.size()[axis] - view.size()[axis];
        // Without room to scroll it reports left and top, which is where MoveContent puts smaller
        // content.
        n[axis] = room > 0 ? math::Clamp01((view.min()[axis] - bounds.min()[axis]) / room) : (axis == 0 ? 0.0f : 1.0f);
    }
    return n;
}

void UiScrollView::SetNormalizedPosition(Vec2 n) {
    UiRect* c = content.get();
    UiRect* v = View();
    if (!c || !v) return;
    const UiRectF view = v->rect(), bounds = ContentBounds(*c);
    Vec2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float room = bounds.size()[axis] - view.size()[axis];
        if (room <= 0) continue;
        // The inverse of normalizedPosition: with 300 of room and a viewport starting at -100, 0.5
        // wants the content to start at -250.
        const float wantedMin = view.min()[axis] - math::Clamp01(n[axis]) * room;
        position[axis] += wantedMin - bounds.min()[axis];
    }
    m_Velocity = Vec2(0);
    MoveContent(position);
}

void UiScrollView::OnBeginDrag(const UiPointerEvent& e) {
    UiRect* v = View();
    // From where the finger landed, so that the content stays under it.
    if (!content || !v || !v->ScreenPointToLocal(e.pressPosition, m_PointerStart)) return;
    m_Dragging = true;
    m_ContentStart = content->anchoredPosition();
    m_Velocity = Vec2(0);
    m_LastPosition = m_ContentStart;
    m_LastDragTime = world().realTime();
}

void UiScrollView::OnDrag(const UiPointerEvent& e) {
    UiRect* v = View();
    Vec2 local;
    if (!m_Dragging || !content || !v || !v->ScreenPointToLocal(e.position, local)) return;
    // Measured from the start of the drag, not from the last event, so distance lost against an
    // edge does not add up to a lasting offset from the pointer.
    MoveContent(m_ContentStart + (local - m_PointerStart));
    // Speed from the last two drag events, eased so one jittery event does not fling it.
    const double now = world().realTime();
    const float dt = static_cast<float>(now - m_LastDragTime);
    const Vec2 position = content->anchoredPosition();
    // Each event closes half the gap to the newest speed: from rest, two samples of 400 give 200,
    // then 300. Events with no time between them are skipped to avoid dividing by zero.
    if (dt > 0) m_Velocity += ((position - m_LastPosition) / dt - m_Velocity) * 0.5f;
    m_LastPosition = position;
    m_LastDragTime = now;
}

void UiScrollView::OnEndDrag(const UiPointerEvent&) { m_Dragging = false; }

void UiScrollView::OnScroll(const UiPointerEvent& e) {
    if (!content) return;
    Vec2 step = e.scrollDelta * scrollSensitivity;
    if (!horizontal) step.x = 0;
    if (!vertical) step.y = 0;
    // Wheel up shows what is above: the content goes down.
    m_Velocity = Vec2(0);
    MoveContent(content->anchoredPosition() + Vec2(-step.x, -step.y));
}

void UiScrollView::OnLateUpdate() {
    if (m_Dragging || !inertia || !content || glm::length(m_Velocity) < 1.0f) return;
    const float dt = world().unscaledFrameTime();
    const glm::bvec2 free = MoveContent(content->anchoredPosition() + m_Velocity * dt);
    // The power makes the slowdown independent of frame rate: at 0.135, a speed of 1000 falls to
    // 135 after one second.
    m_Velocity *= std::pow(decelerationRate, dt);
    for (int axis = 0; axis < 2; ++axis) {
        if (!free[axis]) m_Velocity[axis] = 0;
    }
}

}  // namespace sf
