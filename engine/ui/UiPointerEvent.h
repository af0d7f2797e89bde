// Pointer events and the interfaces of the components that receive them. A component takes an
// event by implementing the interface; the event system finds the nearest object, from the
// one under the pointer up through its parents, that has a live component implementing it
// and calls every such component on that object.
//
// A control that took a pointer's down keeps that pointer: its up (and, if it takes drags,
// every drag and the drag end) reaches it wherever the pointer goes. A click comes when the
// pointer goes up over the control that took the down.
#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Math.h"

namespace sf {

class SceneObject;

enum class UiPointerKind { Mouse, Touch };

struct UiPointerEvent {
    int pointerId = 0;
    UiPointerKind kind = UiPointerKind::Touch;
    int button = 0;            // mouse: 0 left, 1 right, 2 middle; touches: 0
    Vec2 position{0};          // screen pixels, lower-left origin, y up
    Vec2 delta{0};             // since this pointer's last event
    Vec2 pressPosition{0};
    double pressTime = 0;      // real seconds
    int clickCount = 0;        // 2 for a double click
    bool dragging = false;
    Vec2 scrollDelta{0};       // wheel steps, for scroll events
    Ref<SceneObject> hitObject;     // under the pointer now
    Ref<SceneObject> pressObject;   // took the down
};

class IUiPointerEnterHandler {
public:
    virtual ~IUiPointerEnterHandler() = default;
    virtual void OnPointerEnter(const UiPointerEvent& e) = 0;
};
class IUiPointerExitHandler {
public:
    virtual ~IUiPointerExitHandler() = default;
    virtual void OnPointerExit(const UiPointerEvent& e) = 0;
};
class IUiPointerDownHandler {
public:
    virtual ~IUiPointerDownHandler() = default;
    virtual void OnPointerDown(const UiPointerEvent& e) = 0;
};
class IUiPointerUpHandler {
public:
    virtual ~IUiPointerUpHandler() = default;
    virtual void OnPointerUp(const UiPointerEvent& e) = 0;
};
class IUiPointerClickHandler {
public:
    virtual ~IUiPointerClickHandler() = default;
    virtual void OnPointerClick(const UiPointerEvent& e) = 0;
};
class IUiBeginDragHandler {
public:
    virtual ~IUiBeginDragHandler() = default;
    virtual void OnBeginDrag(const UiPointerEvent& e) = 0;
};
// Makes its object the drag target of pointers pressed on it or below it.
class IUiDragHandler {
public:
    virtual ~IUiDragHandler() = default;
    virtual void OnDrag(const UiPointerEvent& e) = 0;
};
class IUiEndDragHandler {
public:
    virtual ~IUiEndDragHandler() = default;
    virtual void OnEndDrag(const UiPointerEvent& e) = 0;
};
class IUiScrollHandler {
public:
    virtual ~IUiScrollHandler() = default;
    virtual void OnScroll(const UiPointerEvent& e) = 0;
};
// The selected object (the last one pressed that takes selection) gets keyboard input.
class IUiSelectHandler {
public:
    virtual ~IUiSelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};

enum class UiKey { Backspace, Delete, Left, Right, Home, End, Enter, Escape, Tab };

class IUiTextInputHandler {
public:
    virtual ~IUiTextInputHandler() = default;
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnKey(UiKey key) = 0;
};

}  // namespace sf
