/*
 * Turns a value in a range into anchors for a fill and a handle rectangle, and pointer positions
 * back into a value. Each new value ends up in Set, which clamps, rounds, redraws and optionally
 * notifies; a press or drag gets there through SetFromPointer and SetNormalizedValue.
 * OnPointerDown stores the grab offset that the following OnDrag calls reuse, so drags depend on
 * the press that came before them.
 */
#include "engine/ui/UiSlider.h"

#include <cmath>

namespace sf {

void UiSlider::SetDirection(UiSliderDirection d) {
    m_Direction = d;
    UpdateVisuals();
}

void UiSlider::SetRange(float min, float max) {
    m_Min = min;
    m_Max = max;
    Set(m_Value, true);
    // Set returns early when the value is still in range, yet its place on the track has moved: 5
    // in 0..10 sits at 0.5, in 0..20 at 0.25.
    UpdateVisuals();
}

void UiSlider::SetWholeNumbers(bool whole) {
    m_WholeNumbers = whole;
    Set(m_Value, true);
    UpdateVisuals();
}

float UiSlider::normalizedValue() const { return m_Min == m_Max ? 0.0f : math::InverseLerp(m_Min, m_Max, m_Value); }

void UiSlider::SetNormalizedValue(float n) { SetValue(math::LerpUnclamped(m_Min, m_Max, math::Clamp01(n))); }

void UiSlider::Set(float v, bool notify) {
    v = math::Clamp(v, std::min(m_Min, m_Max), std::max(m_Min, m_Max));
    if (m_WholeNumbers) v = std::round(v);
    if (v == m_Value) return;
    m_Value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(m_Value);
}

bool UiSlider::Horizontal() const {
    return m_Direction == UiSliderDirection::LeftToRight || m_Direction == UiSliderDirection::RightToLeft;
}

bool UiSlider::Reversed() const {
    return m_Direction == UiSliderDirection::RightToLeft || m_Direction == UiSliderDirection::TopToBottom;
}

void UiSlider::UpdateVisuals() {
    const int axis = Horizontal() ? 0 : 1;
    const float n = normalizedValue();
    if (UiRect* fill = fillRect.get()) {
        Vec2 lo(0), hi(1);
        // A reversed fill grows from the far end: at n = 0.25 it spans 0.75 to 1.
        if (Reversed()) lo[axis] = 1 - n;
        else hi[axis] = n;
        fill->SetAnchors(lo, hi);
    }
    if (UiRect* handle = handleRect.get()) {
        Vec2 lo(0), hi(1);
        lo[axis] = hi[axis] = Reversed() ? 1 - n : n;
        handle->SetAnchors(lo, hi);
    }
}

void UiSlider::OnEnabled() {
    UiSelectable::OnEnabled();
    UpdateVisuals();
}

UiRect* UiSlider::Track() const {
    if (UiRect* h = handleRect.get(); h && h->parentRect()) return h->parentRect();
    if (UiRect* f = fillRect.get(); f && f->parentRect()) return f->parentRect();
    return GetComponent<UiRect>();
}

void UiSlider::SetFromPointer(Vec2 screenPoint) {
    UiRect* track = Track();
    Vec2 local;
    if (!track || !track->ScreenPointToLocal(screenPoint, local)) return;
    const UiRectF r = track->rect();
    const int axis = Horizontal() ? 0 : 1;
    const float length = r.size()[axis];
    if (length <= 0) return;
    // With a track starting at -100 and 200 long, a point at 50 and no grab offset give (50 + 100)
    // / 200 = 0.75, or 0.25 when reversed.
    float n = (local[axis] - m_GrabOffset - r.min()[axis]) / length;
    if (Reversed()) n = 1 - n;
    SetNormalizedValue(n);
}

void UiSlider::OnPointerDown(const UiPointerEvent& e) {
    UiSelectable::OnPointerDown(e);
    if (e.button != 0 || !IsInteractable()) return;
    // Grabbing the handle keeps it under the finger; pressing the track jumps there.
    m_GrabOffset = 0;
    UiRect* track = Track();
    UiRect* handle = handleRect.get();
    Vec2 local;
    if (track && handle && handle->ContainsScreenPoint(e.position) && track->ScreenPointToLocal(e.position, local)) {
        const int axis = Horizontal() ? 0 : 1;
        // The handle's centre goes through world space into the track's space, because the pointer
        // position it is subtracted from is in that space.
        const Vec3 centre = handle->transform().TransformPoint(Vec3(handle->rect().center(), 0));
        m_GrabOffset = local[axis] - track->transform().InverseTransformPoint(centre)[axis];
    }
    SetFromPointer(e.position);
}

void UiSlider::OnDrag(const UiPointerEvent& e) {
    if (e.button != 0 || !IsInteractable()) return;
    SetFromPointer(e.position);
}

}  // namespace sf
