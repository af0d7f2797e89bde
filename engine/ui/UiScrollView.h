// A content rectangle larger than its viewport, dragged (or wheeled) within it. The content
// never leaves a gap at the viewport's edges; content smaller than the viewport stays at its
// top-left. After a drag it coasts and slows down.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/UiPointerEvent.h"

namespace sf {

class UiRect;

class UiScrollView : public Component,
                     public IUiBeginDragHandler,
                     public IUiDragHandler,
                     public IUiEndDragHandler,
                     public IUiScrollHandler {
public:
    Ref<UiRect> content;
    Ref<UiRect> viewport;  // its own rectangle when none
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // of the speed left after one second
    float scrollSensitivity = 30;     // UI units per wheel step
    Event<Vec2> onValueChanged;

    // 0 at the left and bottom, 1 at the right and top.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 n);
    Vec2 velocity() const { return m_Velocity; }

    void OnBeginDrag(const UiPointerEvent& e) override;
    void OnDrag(const UiPointerEvent& e) override;
    void OnEndDrag(const UiPointerEvent& e) override;
    void OnScroll(const UiPointerEvent& e) override;

protected:
    void OnLateUpdate() override;

private:
    UiRect* View() const;
    // Moves the content to `position` (its anchored position) within bounds; false per axis
    // where it had to stop.
    glm::bvec2 MoveContent(Vec2 position);

    bool m_Dragging = false;
    Vec2 m_PointerStart{0}, m_ContentStart{0};
    Vec2 m_Velocity{0};
    Vec2 m_LastPosition{0};
    double m_LastDragTime = 0;
};

}  // namespace sf
