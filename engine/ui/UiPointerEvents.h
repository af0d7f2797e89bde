// Pointer events of an object as subscribable events, for wiring in scene code instead of
// writing a handler component.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/UiPointerEvent.h"

namespace sf {

// Lets scene code subscribe to an object's pointer events: each handler passes its event to the
// matching Event and does nothing else. Because it implements all eight interfaces, the object
// takes those events instead of its parents, with or without subscribers; scroll, selection and
// text input pass it by.
class UiPointerEvents : public Component,
                        public IUiPointerEnterHandler,
                        public IUiPointerExitHandler,
                        public IUiPointerDownHandler,
                        public IUiPointerUpHandler,
                        public IUiPointerClickHandler,
                        public IUiBeginDragHandler,
                        public IUiDragHandler,
                        public IUiEndDragHandler {
public:
    Event<const UiPointerEvent&> onPointerEnter, onPointerExit, onPointerDown, onPointerUp, onPointerClick;
    // Even with nothing subscribed here, the object becomes the drag target for presses on or
    // below it, so a scroll view above it gets no drags.
    Event<const UiPointerEvent&> onBeginDrag, onDrag, onEndDrag;

    void OnPointerEnter(const UiPointerEvent& e) override { onPointerEnter.Invoke(e); }
    void OnPointerExit(const UiPointerEvent& e) override { onPointerExit.Invoke(e); }
    void OnPointerDown(const UiPointerEvent& e) override { onPointerDown.Invoke(e); }
    void OnPointerUp(const UiPointerEvent& e) override { onPointerUp.Invoke(e); }
    void OnPointerClick(const UiPointerEvent& e) override { onPointerClick.Invoke(e); }
    void OnBeginDrag(const UiPointerEvent& e) override { onBeginDrag.Invoke(e); }
    void OnDrag(const UiPointerEvent& e) override { onDrag.Invoke(e); }
    void OnEndDrag(const UiPointerEvent& e) override { onEndDrag.Invoke(e); }
};

}  // namespace sf
