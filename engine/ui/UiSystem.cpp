/*
 * Keeps the list of enabled canvases, feeds each frame's input to the event system, and answers
 * which object lies under a screen point. OnFrameBegin first updates the screen size and then
 * sends touches, mouse, typed text and editing keys, in that order; OnFrameEnd sorts and refreshes
 * the canvases. The registered references are the lasting record, while the overlay and
 * world-space lists hold raw pointers that SortCanvases rebuilds from them on each refresh and
 * raycast.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiEventSystem.h"

namespace sf {

UiSystem::UiSystem(World& world) : m_World(&world), m_Events(std::make_unique<UiEventSystem>(*this)) {}
UiSystem::~UiSystem() = default;

void UiSystem::Register(UiCanvas& canvas) {
    Ref<UiCanvas> ref(&canvas);
    // A canvas registered twice keeps its first place, which matters because the place decides
    // between equal sorting orders.
    if (std::find(m_Canvases.begin(), m_Canvases.end(), ref) == m_Canvases.end()) m_Canvases.push_back(ref);
}

void UiSystem::Unregister(UiCanvas& canvas) { std::erase(m_Canvases, Ref<UiCanvas>(&canvas)); }

void UiSystem::SetScreenSize(Vec2 size) {
    // Keeps both sides at 1 or more, so a screen reported as 0 by 0 never becomes a zero-sized
    // layout.
    size = glm::max(size, Vec2(1));
    if (size == m_ScreenSize) return;
    m_ScreenSize = size;
    for (const Ref<UiCanvas>& c : m_Canvases) {
        if (UiCanvas* canvas = c.get()) {
            if (UiRect* r = canvas->GetComponent<UiRect>()) r->Apply(true);
        }
    }
}

void UiSystem::SortCanvases() {
    // Dead references must go first: the loop below uses each canvas without a null test.
    std::erase_if(m_Canvases, [](const Ref<UiCanvas>& c) { return !c; });
    m_Overlay.clear();
    m_WorldSpace.clear();
    for (const Ref<UiCanvas>& c : m_Canvases) {
        UiCanvas* canvas = c.get();
        (canvas->renderMode() == UiRenderMode::ScreenSpaceOverlay ? m_Overlay : m_WorldSpace).push_back(canvas);
    }
    // Insertion sort: stable (ties keep the order canvases were enabled in), and unlike
    // std::stable_sort it needs no scratch buffer, so an unchanged frame allocates nothing.
    for (std::vector<UiCanvas*>* list : {&m_Overlay, &m_WorldSpace}) {
        auto& v = *list;
        for (std::size_t i = 1; i < v.size(); ++i) {
            for (std::size_t j = i; j > 0 && v[j - 1]->sortingOrder() > v[j]->sortingOrder(); --j) std::swap(v[j - 1], v[j]);
        }
    }
}

void UiSystem::RefreshCanvases() {
    SortCanvases();
    for (UiCanvas* c : m_Overlay) c->Refresh();
    for (UiCanvas* c : m_WorldSpace) c->Refresh();
}

void UiSystem::OnFrameBegin(World& world) {
    InputSystem* input = world.FindSystem<InputSystem>();
    if (!input) {
        // No input (render tests): the screen is what the renderer last drew into.
        if (const Renderer* r = world.FindSystem<Renderer>(); r && r->canDraw())
            SetScreenSize({static_cast<float>(r->screenWidth()), static_cast<float>(r->screenHeight())});
        return;
    }
    const ScreenState& screen = input->screen();
    SetScreenSize({static_cast<float>(screen.width), static_cast<float>(screen.height)});

    UiEventSystem& ev = *m_Events;
    // 160 dpi counts as one pixel per point, so 320 dpi gives 2; lower densities stay at 1.
    ev.pixelsPerPoint = std::max(1.0f, screen.dpi / 160.0f);
    for (const TouchPoint& t : input->touches()) {
        switch (t.phase) {
            case TouchPointPhase::Began:
                ev.PointerDown(t.id, t.startPosition);
                // A finger can land and move within one frame. The press is sent where it landed
                // and the movement follows, so the press hits the object first touched.
                if (t.position != t.startPosition) ev.PointerMove(t.id, t.position);
                break;
            case TouchPointPhase::Moved: ev.PointerMove(t.id, t.position); break;
            case TouchPointPhase::Stationary: break;
            case TouchPointPhase::Ended:
                // The last movement goes out before the release, so that a drag reaches its end
                // position.
                if (t.deltaPosition != Vec2(0)) ev.PointerMove(t.id, t.position);
                ev.PointerUp(t.id, t.position);
                break;
            case TouchPointPhase::Cancelled: ev.PointerCancel(t.id); break;
        }
    }

    // A mouse that acts as a touch has already been handled in the loop above and would otherwise
    // be delivered twice.
    if (!input->mouseActsAsTouch()) {
        const int mouse = UiEventSystem::kMousePointerId;
        const Vec2 at = input->mousePosition();
        // The move comes before the button events, so a press is handled with the pointer already
        // at its new position.
        if (at != m_LastMouse) ev.PointerMove(mouse, at, UiPointerKind::Mouse);
        if (input->GetMouseButtonDown(MouseButton::Left)) ev.PointerDown(mouse, at, UiPointerKind::Mouse);
        if (input->GetMouseButtonUp(MouseButton::Left)) ev.PointerUp(mouse, at, UiPointerKind::Mouse);
        m_LastMouse = at;
    }

    if (!input->typedText().empty()) ev.TextInput(input->typedText());
    static constexpr std::pair<KeyCode, UiKey> kEditingKeys[] = {
        {KeyCode::Backspace, UiKey::Backspace}, {KeyCode::Delete, UiKey::Delete},
        {KeyCode::LeftArrow, UiKey::Left},      {KeyCode::RightArrow, UiKey::Right},
        {KeyCode::Home, UiKey::Home},           {KeyCode::End, UiKey::End},
        {KeyCode::Return, UiKey::Enter},        {KeyCode::Escape, UiKey::Escape},
        {KeyCode::Tab, UiKey::Tab},
    };
    // Tested after the pointer events and the typed text, so a selection changed by this frame's
    // press already decides whether the keys are sent.
    if (ev.selected()) {
        for (auto [code, key] : kEditingKeys) {
            if (input->GetKeyDown(code)) ev.Key(key);
        }
    }
}

void UiSystem::OnFrameEnd(World&) { RefreshCanvases(); }

void UiSystem::OnSceneUnloaded(World&) {
    // Only references whose canvas is gone are dropped; canvases that outlive the scene stay
    // registered.
    std::erase_if(m_Canvases, [](const Ref<UiCanvas>& c) { return !c; });
    m_Events->Reset();
}

SceneObject* UiSystem::Raycast(Vec2 screenPoint) {
    // Sorting again picks up canvases added, removed or reordered since the last refresh, and
    // replaces raw pointers that may have gone stale.
    SortCanvases();
    // Walks backwards because the last canvas in drawing order is on top.
    for (auto it = m_Overlay.rbegin(); it != m_Overlay.rend(); ++it) {
        if (SceneObject* hit = (*it)->Raycast(screenPoint)) return hit;
    }
    SceneObject* best = nullptr;
    int bestOrder = 0;
    float bestDistance = 0;
    for (UiCanvas* c : m_WorldSpace) {
        float distance = 0;
        SceneObject* hit = c->Raycast(screenPoint, &distance);
        if (!hit) continue;
        // Sorting order outranks distance: order 1 at distance 9 beats order 0 at distance 2.
        // Distance decides only within one order, and an exact tie keeps the earlier canvas.
        if (!best || c->sortingOrder() > bestOrder || (c->sortingOrder() == bestOrder && distance < bestDistance)) {
            best = hit;
            bestOrder = c->sortingOrder();
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace sf
