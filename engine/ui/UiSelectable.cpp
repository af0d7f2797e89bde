/*
 * Tracks which pointers are over or pressing a control, derives one state from that and fades the
 * target graphic's tint to the state's colour. Handlers only update the two id lists and call
 * Refresh, which picks the target and starts a fade; UpdateTint advances it each frame. Enabling
 * and disabling skip the fade and set the colour at once.
 */
#include "engine/ui/UiSelectable.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/UiCanvasGroup.h"

namespace sf {

void UiSelectable::SetInteractable(bool interactable) {
    if (interactable == m_Interactable) return;
    m_Interactable = interactable;
    Refresh(false);
}

bool UiSelectable::IsInteractable() const { return m_Interactable && UiCanvasGroup::InteractableAt(object()); }

// The same pointer must be both pressing and hovering: sliding off a held control drops the
// pressed look, and sliding back restores it.
bool UiSelectable::isPressed() const {
    return std::any_of(m_Pressing.begin(), m_Pressing.end(), [this](int id) {
        return std::find(m_Hovering.begin(), m_Hovering.end(), id) != m_Hovering.end();
    });
}

// The order of the tests is the priority, so a disabled control shows as disabled even under a
// pressing pointer.
UiSelectableState UiSelectable::state() const {
    if (!IsInteractable()) return UiSelectableState::Disabled;
    if (isPressed()) return UiSelectableState::Pressed;
    if (isHovered()) return UiSelectableState::Highlighted;
    return UiSelectableState::Normal;
}

Color UiSelectable::TargetTint(UiSelectableState s) const {
    Color c = colors.normal;
    switch (s) {
        case UiSelectableState::Normal: c = colors.normal; break;
        case UiSelectableState::Highlighted: c = colors.highlighted; break;
        case UiSelectableState::Pressed: c = colors.pressed; break;
        case UiSelectableState::Disabled: c = colors.disabled; break;
    }
    const float m = colors.colorMultiplier;
    return {std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m), std::min(1.0f, c.a * m)};
}

void UiSelectable::Refresh(bool instant) {
    const UiSelectableState s = state();
    const Color target = TargetTint(s);
    if (instant || colors.fadeDuration <= 0) {
        m_State = s;
        m_From = m_To = m_Current = target;
        m_Fade = 1;
    } else if (s != m_State || !(target == m_To)) {
        m_State = s;
        // Starts from the colour on screen, so a change in the middle of a fade does not jump.
        // Comparing targets as well catches edits to the colours while the state stays the same.
        m_From = m_Current;
        m_To = target;
        m_Fade = 0;
    }
    if (UiGraphic* g = targetGraphic.get()) g->SetTint(m_Current);
}

void UiSelectable::UpdateTint() {
    // Checked every frame because a canvas group above can change usability without any call
    // reaching this control.
    Refresh(false);
    if (m_Fade >= 1) return;
    const float dt = world().unscaledFrameTime();
    // With a duration of 0.1, a frame of 0.016 seconds advances the fade by 0.16.
    m_Fade = colors.fadeDuration > 0 ? std::min(1.0f, m_Fade + dt / colors.fadeDuration) : 1.0f;
    m_Current = Color::Lerp(m_From, m_To, m_Fade);
    if (UiGraphic* g = targetGraphic.get()) g->SetTint(m_Current);
}

void UiSelectable::OnCreated() {
    EnsureUiRect(object());
    if (!targetGraphic) targetGraphic = GetComponent<UiGraphic>();
}

void UiSelectable::OnEnabled() { Refresh(true); }

void UiSelectable::OnDisabled() {
    // Ids left in these lists would make the control look hovered or pressed when it is enabled
    // again.
    m_Hovering.clear();
    m_Pressing.clear();
    Refresh(true);
}

void UiSelectable::OnUpdate() { UpdateTint(); }

void UiSelectable::OnPointerEnter(const UiPointerEvent& e) {
    if (std::find(m_Hovering.begin(), m_Hovering.end(), e.pointerId) == m_Hovering.end()) m_Hovering.push_back(e.pointerId);
    Refresh(false);
}

void UiSelectable::OnPointerExit(const UiPointerEvent& e) {
    std::erase(m_Hovering, e.pointerId);
    Refresh(false);
}

void UiSelectable::OnPointerDown(const UiPointerEvent& e) {
    if (e.button != 0) return;
    if (std::find(m_Pressing.begin(), m_Pressing.end(), e.pointerId) == m_Pressing.end()) m_Pressing.push_back(e.pointerId);
    Refresh(false);
}

void UiSelectable::OnPointerUp(const UiPointerEvent& e) {
    std::erase(m_Pressing, e.pointerId);
    Refresh(false);
}

}  // namespace sf
