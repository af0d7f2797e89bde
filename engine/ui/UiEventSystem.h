// Turns raw pointers and keys into UI events. The platform (or a test) feeds pointer
// phases as they happen, each pointer by its own id (touch fingers, the mouse), and the
// event system hit-tests the canvases and calls the handlers at once.
//
// Per pointer: the down goes to the nearest down handler under it (the nearest click
// handler takes the pointer when there is none); every later move, drag and the up of that
// pointer go to the same objects, so a finger that slides off a stick keeps steering it.
// A drag starts with the first move when the pressed object takes drags itself, and after
// `dragThreshold` points when an ancestor does (a scroll view over buttons); in that case the
// pressed object gets its up at once and no click.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiPointerEvent.h"

namespace sf {

class UiSystem;

enum class UiPointerPhase { Down, Move, Up, Cancel };

struct UiPointerInput {
    int pointerId = 0;
    UiPointerPhase phase = UiPointerPhase::Move;
    Vec2 position{0};  // screen pixels, lower-left origin, y up
    UiPointerKind kind = UiPointerKind::Touch;
    int button = 0;
};

class UiEventSystem {
public:
    static constexpr int kMousePointerId = -1;

    explicit UiEventSystem(UiSystem& ui) : m_Ui(&ui) {}

    // How far a finger travels before an ancestor's drag takes it, in points: pixels of a
    // 160-dpi screen, scaled by pixelsPerPoint (the UI system sets it from the screen's dpi).
    float dragThreshold = 10;
    float pixelsPerPoint = 1;
    double doubleClickTime = 0.3;   // seconds between the clicks of a double click

    // --- Feeding
    void Feed(const UiPointerInput& input);
    void PointerDown(int id, Vec2 position, UiPointerKind kind = UiPointerKind::Touch, int button = 0) {
        Feed({id, UiPointerPhase::Down, position, kind, button});
    }
    void PointerMove(int id, Vec2 position, UiPointerKind kind = UiPointerKind::Touch) {
        Feed({id, UiPointerPhase::Move, position, kind, 0});
    }
    void PointerUp(int id, Vec2 position, UiPointerKind kind = UiPointerKind::Touch, int button = 0) {
        Feed({id, UiPointerPhase::Up, position, kind, button});
    }
    void PointerCancel(int id) { Feed({id, UiPointerPhase::Cancel, {}, UiPointerKind::Touch, 0}); }
    void Scroll(Vec2 position, Vec2 delta);
    // Typed text (UTF-8) and editing keys go to the selected object.
    void TextInput(std::string_view utf8);
    void Key(UiKey key);

    // --- Selection (keyboard focus)
    SceneObject* selected() const { return m_Selected.get(); }
    void SetSelected(SceneObject* object);
    // Raised with true when the selected object wants typed text (an input field), false when
    // it no longer does: the platform shows or hides its on-screen keyboard.
    Event<bool> onTextInputWanted;

    // --- State
    bool IsPointerDown(int id) const;
    // Whether a pointer is over (or pressed on) some UI element.
    bool IsPointerOverUi(int id) const;
    // Forgets every pointer (scene changes).
    void Reset();

private:
    struct Pointer {
        int id = 0;
        UiPointerKind kind = UiPointerKind::Touch;
        int button = 0;
        bool down = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Vec2 position{0}, pressPosition{0};
        double pressTime = 0;
        int clickCount = 0;
        double lastClickTime = -1;
        Ref<SceneObject> hit, pressTarget, clickTarget, dragTarget, lastClickTarget;
        std::vector<Ref<SceneObject>> entered;  // objects the pointer is inside, deepest first
    };

    Pointer& PointerFor(int id, UiPointerKind kind);
    UiPointerEvent MakeEvent(const Pointer& p, Vec2 delta) const;
    void UpdateHover(Pointer& p, SceneObject* hit, const UiPointerEvent& e);
    void Down(Pointer& p, const UiPointerEvent& e);
    void Drag(Pointer& p, UiPointerEvent& e);
    void Up(Pointer& p, UiPointerEvent& e, bool cancelled);
    double Now() const;

    UiSystem* m_Ui;
    std::vector<Pointer> m_Pointers;
    std::vector<Ref<SceneObject>> m_ChainScratch;
    Ref<SceneObject> m_Selected;
    bool m_WantsText = false;
};

}  // namespace sf
