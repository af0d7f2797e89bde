// The base of the controls: can it be used now, is a pointer over it or pressing it, and
// the colour tint of its picture for each of those states.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiPointerEvent.h"

namespace sf {

struct UiColorBlock {
    Color normal{1, 1, 1, 1};
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // real seconds, so menus still fade while the game is paused
};

enum class UiSelectableState { Normal, Highlighted, Pressed, Disabled };

class UiSelectable : public Component,
                     public IUiPointerEnterHandler,
                     public IUiPointerExitHandler,
                     public IUiPointerDownHandler,
                     public IUiPointerUpHandler,
                     public IUiSelectHandler {
public:
    // The picture that takes the tint; the graphic on the same object when none is set.
    Ref<UiGraphic> targetGraphic;
    UiColorBlock colors;

    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable);
    // Its own flag and every canvas group above it allow use.
    bool IsInteractable() const;

    UiSelectableState state() const;
    bool isPressed() const;
    bool isHovered() const { return !m_Hovering.empty(); }

    void OnPointerEnter(const UiPointerEvent& e) override;
    void OnPointerExit(const UiPointerEvent& e) override;
    void OnPointerDown(const UiPointerEvent& e) override;
    void OnPointerUp(const UiPointerEvent& e) override;
    void OnSelect() override {}
    void OnDeselect() override {}

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;
    // Call from overrides of OnUpdate.
    void UpdateTint();

private:
    void Refresh(bool instant);
    Color TargetTint(UiSelectableState s) const;

    bool m_Interactable = true;
    std::vector<int> m_Hovering, m_Pressing;  // pointer ids
    UiSelectableState m_State = UiSelectableState::Normal;
    Color m_From, m_To, m_Current;
    float m_Fade = 1;  // 0..1 of the way from m_From to m_To
};

}  // namespace sf
