/*
 * Turns raw pointer samples into handler calls on scene objects. Feed finds or makes the pointer's
 * record and passes the sample to Down, Drag or Up. Down raycasts for the object under the pointer
 * and searches upwards from it for the nearest live handler of each kind; the targets it finds
 * stay in the record, so later drags and the release reach them wherever the pointer has gone.
 * Hover is tracked per pointer, while a single selection decides who receives text and keys.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace sf {

namespace {

template <class H>
bool HasLive(const SceneObject& o) {
    for (const auto& c : o.components()) {
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
    }
    return false;
}

// The nearest object from `from` up that has a live H.
template <class H>
SceneObject* FindHandler(SceneObject* from) {
    for (SceneObject* o = from; o; o = o->parent()) {
        if (HasLive<H>(*o)) return o;
    }
    return nullptr;
}

// Calls every live H on `target`. A handler may destroy the object or add components.
template <class H, class F>
void Send(SceneObject* target, F&& call) {
    if (!target) return;
    const Ref<SceneObject> keep(target);
    // Indexing afresh each round, rather than holding an iterator, stays valid when a call makes
    // the component list reallocate.
    for (std::size_t i = 0;; ++i) {
        SceneObject* o = keep.get();
        if (!o || o->isDestroyed() || i >= o->components().size()) return;
        Component* c = o->components()[i].get();
        auto* h = dynamic_cast<H*>(c);
        if (h && c->isActiveAndEnabled()) call(*h);
    }
}

bool Contains(const std::vector<Ref<SceneObject>>& list, const Ref<SceneObject>& r) {
    return std::find(list.begin(), list.end(), r) != list.end();
}

}  // namespace

double UiEventSystem::Now() const { return m_Ui->world().realTime(); }

UiEventSystem::Pointer& UiEventSystem::PointerFor(int id, UiPointerKind kind) {
    for (Pointer& p : m_Pointers) {
        if (p.id == id) return p;
    }
    // The reference points into m_Pointers, so do not count on it after a record is added or
    // erased.
    Pointer& p = m_Pointers.emplace_back();
    p.id = id;
    p.kind = kind;
    return p;
}

UiPointerEvent UiEventSystem::MakeEvent(const Pointer& p, Vec2 delta) const {
    UiPointerEvent e;
    e.pointerId = p.id;
    e.kind = p.kind;
    e.button = p.button;
    e.position = p.position;
    e.delta = delta;
    e.pressPosition = p.pressPosition;
    e.pressTime = p.pressTime;
    e.clickCount = p.clickCount;
    e.dragging = p.dragging;
    e.hitObject = p.hit;
    e.pressObject = p.pressTarget;
    return e;
}

void UiEventSystem::Feed(const UiPointerInput& in) {
    Pointer& p = PointerFor(in.pointerId, in.kind);
    p.kind = in.kind;
    const Vec2 delta = in.phase == UiPointerPhase::Cancel ? Vec2(0) : in.position - p.position;
    if (in.phase != UiPointerPhase::Cancel) p.position = in.position;
    UiPointerEvent e = MakeEvent(p, delta);
    switch (in.phase) {
        case UiPointerPhase::Down:
            if (p.down) {  // a second down without an up: the old press ends first
                Up(p, e, true);
                // Up has cleared the press state and the hit, so the event is built again from the
                // record.
                e = MakeEvent(p, delta);
            }
            // The button is stored only here; later moves and the release report the button of the
            // press, not that of their own sample.
            p.button = in.button;
            e.button = in.button;
            Down(p, e);
            break;
        case UiPointerPhase::Move:
            if (p.kind == UiPointerKind::Mouse || p.down) {
                SceneObject* hit = m_Ui->Raycast(p.position);
                p.hit = hit;
                e.hitObject = p.hit;
                UpdateHover(p, hit, e);
            }
            if (p.down) {
                Drag(p, e);
            } else if (p.kind == UiPointerKind::Touch) {  // a finger we never saw land
                // The id is copied first because erase_if moves elements while it compares, and p
                // refers to one of them.
                const int id = p.id;
                std::erase_if(m_Pointers, [id](const Pointer& q) { return q.id == id; });
            }
            break;
        case UiPointerPhase::Up:
        case UiPointerPhase::Cancel:
            if (p.down) Up(p, e, in.phase == UiPointerPhase::Cancel);
            if (p.kind == UiPointerKind::Touch || in.phase == UiPointerPhase::Cancel) {
                // A null hit gives an empty chain, so whatever is still entered gets its exit call
                // before the record goes.
                UpdateHover(p, nullptr, e);
                const int id = p.id;
                std::erase_if(m_Pointers, [id](const Pointer& q) { return q.id == id; });
            }
            break;
    }
}

void UiEventSystem::UpdateHover(Pointer& p, SceneObject* hit, const UiPointerEvent& e) {
    // An object counts as hovered while the pointer is over it or anything below it. Moving from
    // one button to its neighbour in the same panel exits the first and enters the second; the
    // panel hears nothing.
    m_ChainScratch.clear();
    for (SceneObject* o = hit; o; o = o->parent()) m_ChainScratch.emplace_back(o);
    // Leave what the pointer left, deepest first; enter what it reached, outermost first.
    for (const Ref<SceneObject>& r : p.entered) {
        if (!Contains(m_ChainScratch, r)) Send<IUiPointerExitHandler>(r.get(), [&](auto& h) { h.OnPointerExit(e); });
    }
    for (std::size_t i = m_ChainScratch.size(); i-- > 0;) {
        if (!Contains(p.entered, m_ChainScratch[i]))
            Send<IUiPointerEnterHandler>(m_ChainScratch[i].get(), [&](auto& h) { h.OnPointerEnter(e); });
    }
    p.entered.swap(m_ChainScratch);
}

void UiEventSystem::Down(Pointer& p, const UiPointerEvent& event) {
    UiPointerEvent e = event;
    SceneObject* hit = m_Ui->Raycast(p.position);
    p.hit = hit;
    e.hitObject = p.hit;
    p.down = true;
    p.dragging = false;
    p.eligibleForClick = true;
    p.pressPosition = p.position;
    p.pressTime = Now();
    e.pressPosition = p.pressPosition;
    e.pressTime = p.pressTime;
    UpdateHover(p, hit, e);
    // A press where nothing can be selected finds no handler, and so clears the selection.
    SetSelected(FindHandler<IUiSelectHandler>(hit));

    SceneObject* press = FindHandler<IUiPointerDownHandler>(hit);
    SceneObject* click = FindHandler<IUiPointerClickHandler>(hit);
    p.clickTarget = click;
    // An object that handles only clicks still counts as pressed, though the down call below goes
    // to a down handler alone.
    p.pressTarget = press ? press : click;
    p.dragTarget = FindHandler<IUiDragHandler>(hit);
    e.pressObject = p.pressTarget;
    Send<IUiPointerDownHandler>(press, [&](auto& h) { h.OnPointerDown(e); });
}

void UiEventSystem::Drag(Pointer& p, UiPointerEvent& e) {
    SceneObject* drag = p.dragTarget.get();
    if (!drag) return;
    if (!p.dragging) {
        // A control that is both pressed and dragged starts dragging at the first move. Otherwise
        // the pointer must travel the threshold first: at 10 points and 2 pixels per point, 19
        // pixels is still a press and 20 starts the drag.
        const bool own = p.pressTarget && p.pressTarget.get() == drag;
        if (!own && glm::length(p.position - p.pressPosition) < dragThreshold * pixelsPerPoint) return;
        p.dragging = true;
        e.dragging = true;
        Send<IUiBeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(e); });
        if (!own && p.pressTarget) {  // the drag takes the pointer from the pressed control
            SceneObject* pressed = p.pressTarget.get();
            // With the target and the click eligibility cleared, the later release sends this
            // control neither a second pointer-up nor a click.
            p.pressTarget.reset();
            p.eligibleForClick = false;
            e.pressObject.reset();
            Send<IUiPointerUpHandler>(pressed, [&](auto& h) { h.OnPointerUp(e); });
        }
    }
    // Read again, since the handlers called above may have destroyed the target.
    if (SceneObject* still = p.dragTarget.get()) Send<IUiDragHandler>(still, [&](auto& h) { h.OnDrag(e); });
}

void UiEventSystem::Up(Pointer& p, UiPointerEvent& e, bool cancelled) {
    SceneObject* hit = cancelled ? nullptr : m_Ui->Raycast(p.position);
    p.hit = hit;
    e.hitObject = p.hit;
    // The targets are copied out and the record is cleared before any handler runs, so a handler
    // that asks IsPointerDown already gets false.
    const Ref<SceneObject> pressed = p.pressTarget, click = p.clickTarget, drag = p.dragTarget;
    const bool wasDragging = p.dragging;
    const bool eligible = p.eligibleForClick;
    p.down = false;
    p.dragging = false;
    p.eligibleForClick = false;
    p.pressTarget.reset();
    p.clickTarget.reset();
    p.dragTarget.reset();

    Send<IUiPointerUpHandler>(pressed.get(), [&](auto& h) { h.OnPointerUp(e); });
    // The release must lead up to the same click handler as the press, not hit the same object:
    // pressing a button's label and releasing on its icon still clicks the button.
    if (!cancelled && eligible && click && FindHandler<IUiPointerClickHandler>(hit) == click.get()) {
        const double now = Now();
        // Each click is timed against the one before. With a doubleClickTime of 0.3, clicks on one
        // target at 1.0, 1.2 and 1.4 seconds count 1, 2 and 3; the next at 2.0 counts 1 again.
        p.clickCount = (p.lastClickTarget == click && now - p.lastClickTime <= doubleClickTime) ? p.clickCount + 1 : 1;
        p.lastClickTime = now;
        p.lastClickTarget = click;
        e.clickCount = p.clickCount;
        Send<IUiPointerClickHandler>(click.get(), [&](auto& h) { h.OnPointerClick(e); });
    }
    // A cancelled press ends its drag too. The pointer-up and click calls above still carried
    // dragging as true, so they can tell a drag's release from a plain one.
    if (wasDragging) {
        e.dragging = false;
        Send<IUiEndDragHandler>(drag.get(), [&](auto& h) { h.OnEndDrag(e); });
    }
    if (p.kind == UiPointerKind::Mouse && !cancelled) UpdateHover(p, hit, e);
}

void UiEventSystem::Scroll(Vec2 position, Vec2 delta) {
    SceneObject* hit = m_Ui->Raycast(position);
    UiPointerEvent e;
    e.pointerId = kMousePointerId;
    e.kind = UiPointerKind::Mouse;
    e.position = position;
    e.scrollDelta = delta;
    e.hitObject = hit;
    Send<IUiScrollHandler>(FindHandler<IUiScrollHandler>(hit), [&](auto& h) { h.OnScroll(e); });
}

void UiEventSystem::SetSelected(SceneObject* object) {
    if (m_Selected.get() == object) return;
    SceneObject* old = m_Selected.get();
    m_Selected = object;
    Send<IUiSelectHandler>(old, [](auto& h) { h.OnDeselect(); });
    // OnDeselect may itself have changed the selection; then this object is no longer selected and
    // must not be told that it is.
    if (m_Selected.get() == object) Send<IUiSelectHandler>(object, [](auto& h) { h.OnSelect(); });
    SceneObject* now = m_Selected.get();
    const bool wants = now && HasLive<IUiTextInputHandler>(*now);
    // Raised only when the answer changes, so going from one text field straight to another raises
    // nothing.
    if (wants != m_WantsText) {
        m_WantsText = wants;
        onTextInputWanted.Invoke(wants);
    }
}

void UiEventSystem::TextInput(std::string_view utf8) {
    Send<IUiTextInputHandler>(m_Selected.get(), [&](auto& h) { h.OnTextInput(utf8); });
}

void UiEventSystem::Key(UiKey key) {
    Send<IUiTextInputHandler>(m_Selected.get(), [&](auto& h) { h.OnKey(key); });
}

bool UiEventSystem::IsPointerDown(int id) const {
    for (const Pointer& p : m_Pointers) {
        if (p.id == id) return p.down;
    }
    return false;
}

bool UiEventSystem::IsPointerOverUi(int id) const {
    for (const Pointer& p : m_Pointers) {
        // A held press counts as over the UI even after the pointer has slid off the control.
        if (p.id == id) return p.hit || p.pressTarget;
    }
    return false;
}

// Forgets pointers and selection without sending exit, pointer-up, end-drag or deselect calls;
// only listeners for text input are told.
void UiEventSystem::Reset() {
    m_Pointers.clear();
    m_Selected.reset();
    if (m_WantsText) {
        m_WantsText = false;
        onTextInputWanted.Invoke(false);
    }
}

}  // namespace sf
