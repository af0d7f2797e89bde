/*
 * Turns posted input events into per-frame state. Events from SDL, scripts and callers gather in
 * one queue; OnFrameBegin clears the previous frame's edges, adds sensor and script events, hands
 * new entries to the recorder, then applies the queue in order. Apply returns false for an event
 * whose control already changed this frame, and that event goes back into the queue for the next
 * one. The getters read the resulting bit sets and touch list, so their answers hold steady
 * between two frame starts, apart from changes handlers see while input is being applied.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/SdlInput.h"

namespace sf {
namespace {

// Controls that take one press or release a frame, packed as kind, pad and code.
enum ControlKind : std::uint32_t { kKeyControl = 1, kMouseControl = 2, kTouchControl = 3, kPadControl = 4 };

// Kind goes in the top byte, pad in the next and code in the low 16 bits, so pad 1, code 3 gives
// 0x04010003. Codes must fit 16 bits and pads 8 bits for two controls to stay distinct.
std::uint32_t Control(ControlKind kind, int code, int pad = 0) {
    return (kind << 24) | (static_cast<std::uint32_t>(pad & 0xff) << 16) | static_cast<std::uint32_t>(code & 0xffff);
}

bool Contains(const std::vector<std::uint32_t>& list, std::uint32_t control) {
    return std::find(list.begin(), list.end(), control) != list.end();
}

// Lets pad() hand out a reference for a slot out of range; it lives as long as the program.
const GamepadState kNoPad{};

}  // namespace

// Platform::Kind() answers from this system's own value, so the starting value has to come from
// Native().
InputSystem::InputSystem(World& world) : m_World(world), m_Platform(Platform::Native()) {}

// Defined here because the header only forward-declares InputRecorder and SdlInputBackend, and
// unique_ptr needs the complete types to delete them.
InputSystem::~InputSystem() = default;

void InputSystem::Post(InputEvent event) { m_Queue.push_back(std::move(event)); }

void InputSystem::HandleSdlEvent(const SDL_Event& event) {
    if (!m_Sdl) m_Sdl = std::make_unique<SdlInputBackend>(*this);
    m_Sdl->Handle(event);
}

// Keeps a count of users and talks to the backend only when it passes between zero and one: calls
// of true, true, false, false open the sensor at the first and close it at the last. Surplus calls
// with false leave the count at zero.
void InputSystem::WantAccelerometer(bool want) {
    const bool before = m_AccelerometerUsers > 0;
    m_AccelerometerUsers = std::max(0, m_AccelerometerUsers + (want ? 1 : -1));
    const bool now = m_AccelerometerUsers > 0;
    if (before == now) return;
    // Without a window no backend is made just for the sensor, but the count still changes.
    if (!m_Sdl && now && SdlInputBackend::WindowUp()) m_Sdl = std::make_unique<SdlInputBackend>(*this);
    if (m_Sdl) m_Sdl->UseAccelerometer(now);
}

// The new recorder replaces the old one, which is destroyed here. Times written later are relative
// to the world's real time at this call.
void InputSystem::Record(std::unique_ptr<InputRecorder> recorder) {
    m_Recorder = std::move(recorder);
    m_RecordStart = m_World.realTime();
    m_QueueRecorded = 0;  // what waits in the queue now is taken in the next frame: record it
}

void InputSystem::PlayScript(InputScript script) {
    m_Script = std::move(script);
    m_ScriptNext = 0;
    m_ScriptStart = m_World.realTime();
}

// ---------------------------------------------------------------- reading

std::uint8_t InputSystem::Bits(KeyCode key) const {
    const int code = static_cast<int>(key);
    // Code 0 is KeyCode::None and reads as not pressed, like a code outside the table.
    return code > 0 && code < kKeyCodeLimit ? m_Keys[static_cast<std::size_t>(code)] : 0;
}

std::uint8_t InputSystem::MouseBits(MouseButton b) const {
    const auto i = static_cast<std::size_t>(b);
    return i < m_MouseButtons.size() ? m_MouseButtons[i] : 0;
}

std::uint8_t InputSystem::PadBits(int slot, PadButton b) const {
    const auto i = static_cast<std::size_t>(b);
    // m_Pads[0] only supplies the button count, which is the same for each slot.
    if (slot < 0 || slot >= kMaxGamepads || i >= m_Pads[0].buttons.size()) return 0;
    return m_Pads[static_cast<std::size_t>(slot)].buttons[i];
}

const TouchPoint* InputSystem::FindTouch(int id) const {
    for (const TouchPoint& t : m_Touches) {
        if (t.id == id) return &t;
    }
    return nullptr;
}

const GamepadState& InputSystem::pad(int slot) const {
    return slot >= 0 && slot < kMaxGamepads ? m_Pads[static_cast<std::size_t>(slot)] : kNoPad;
}

float InputSystem::GetPadAxis(int slot, PadAxis axis) const {
    const auto i = static_cast<std::size_t>(axis);
    const GamepadState& p = pad(slot);
    return i < p.axes.size() ? p.axes[i] : 0.0f;
}

// ---------------------------------------------------------------- the frame

void InputSystem::OnFrameBegin(World& world) {
    // Last frame's edges are over; lifted fingers leave.
    for (auto& k : m_Keys) k &= kHeld;
    // Keeping just kHeld turns a fresh press (kHeld and kDown, 3) into a plain hold (1) and a
    // release (kUp, 4) into 0.
    for (auto& b : m_MouseButtons) b &= kHeld;
    for (auto& p : m_Pads) {
        for (auto& b : p.buttons) b &= kHeld;
    }
    m_AnyKeyDown = false;
    m_TypedText.clear();
    m_MouseDelta = Vec2(0);
    // A lifted touch stays in the list for the frame it ended in, so game code can see its last
    // phase; it goes here, one frame later.
    std::erase_if(m_Touches, [](const TouchPoint& t) { return t.phase == TouchPointPhase::Ended || t.phase == TouchPointPhase::Cancelled; });
    for (TouchPoint& t : m_Touches) {
        t.phase = TouchPointPhase::Stationary;
        t.deltaPosition = Vec2(0);
    }

    // Sensor and script events are posted before the recorder runs and before the queue is taken,
    // so they are both recorded and applied in this same frame.
    if (m_Sdl) m_Sdl->PostSensorReadings();
    FeedScript(world.realTime());
    if (m_Recorder) {
        // Deferred events were written in the frame that first took them: a replay posts
        // them in that frame and defers them the same way.
        const double at = world.realTime() - m_RecordStart;
        // The first m_QueueRecorded entries were left over from the last frame and are already
        // written; starting at 0 would record them twice.
        for (std::size_t i = m_QueueRecorded; i < m_Queue.size(); ++i) m_Recorder->Record(at, m_Queue[i], m_Screen);
        m_Recorder->EndFrame();
    }

    m_Edged.clear();
    m_Blocked.clear();
    m_Applying.clear();
    // Applying from a separate list keeps the loop valid when a handler calls Post, which would
    // otherwise grow the vector being walked. The swap also leaves both buffers' capacity for
    // reuse.
    m_Applying.swap(m_Queue);
    for (InputEvent& e : m_Applying) {
        if (!Apply(e)) m_Queue.push_back(std::move(e));
    }
    // Events posted while applying (by connection handlers) stay behind the deferred ones.
    m_QueueRecorded = m_Queue.size();
}

// Posts each step that has come due, in script order, and stops at the first one that lies ahead.
// Steps therefore need ascending times: one placed behind a later step waits for it. After a long
// frame several steps land in the queue together.
void InputSystem::FeedScript(double now) {
    // Frame times are sums of floats; a step due at 1.50 must not slip a frame for 1e-8 s.
    constexpr double kSlack = 1e-5;
    const auto& steps = m_Script.steps();
    while (m_ScriptNext < steps.size() && steps[m_ScriptNext].time <= now - m_ScriptStart + kSlack) {
        const InputScript::Step& step = steps[m_ScriptNext++];
        InputEvent e = step.event;
        // Script positions are fractions of the screen, scaled to its size at the moment of
        // posting: 0.5 on a 1280 pixel width becomes 640.
        if (e.hasPosition) {
            e.position = Vec2(static_cast<float>(step.fraction[0] * m_Screen.width),
                              static_cast<float>(step.fraction[1] * m_Screen.height));
        }
        const bool padEvent = e.kind == InputEvent::Kind::PadButton || e.kind == InputEvent::Kind::PadAxis;
        // Apply ignores buttons and axes of a pad that is not connected, so a connect event is put
        // in front of the first one. The search through the queue stops two steps for the same pad
        // in one frame from connecting it twice.
        if (padEvent && !m_Pads[static_cast<std::size_t>(e.pad)].connected) {
            bool connecting = std::any_of(m_Queue.begin(), m_Queue.end(), [&](const InputEvent& q) {
                return q.kind == InputEvent::Kind::PadConnected && q.pad == e.pad;
            });
            if (!connecting) Post(InputEvent::PadConnect(e.pad, "Scripted pad " + std::to_string(e.pad)));
        }
        Post(std::move(e));
    }
}

bool InputSystem::Blocked(std::uint32_t control) const { return Contains(m_Blocked, control); }
bool InputSystem::EdgedThisFrame(std::uint32_t control) const { return Contains(m_Edged, control); }

// Allows a control one change a frame. For a tap within one frame, the press sets bits to 3 and
// marks the control as edged; the release then blocks it and returns false. Next frame the bits
// start at 1 and the waiting release makes them 4.
bool InputSystem::ApplyEdge(std::uint8_t& bits, bool down, std::uint32_t control) {
    // Once one event of a control waits, its later ones must wait too, or they would overtake it.
    if (Blocked(control)) return false;
    const bool held = bits & kHeld;
    if (held == down) return true;  // a repeat of the state it is in: nothing changes
    if (EdgedThisFrame(control)) {
        m_Blocked.push_back(control);
        return false;
    }
    m_Edged.push_back(control);
    bits = down ? (kHeld | kDown) : kUp;
    return true;
}

// Events with a code or pad out of range return true, which drops them; false would send them
// round the queue again each frame.
bool InputSystem::Apply(const InputEvent& e) {
    using Kind = InputEvent::Kind;
    switch (e.kind) {
        case Kind::Key: {
            if (e.code <= 0 || e.code >= kKeyCodeLimit) return true;
            std::uint8_t& bits = m_Keys[static_cast<std::size_t>(e.code)];
            const bool wasHeld = bits & kHeld;
            if (!ApplyEdge(bits, e.down, Control(kKeyControl, e.code))) return false;
            const bool held = bits & kHeld;
            // ApplyEdge also returns true for a repeated state, so the held count moves only on a
            // real flip. Otherwise a second press of a held key would leave anyKey() true after
            // its release.
            if (held != wasHeld) {
                m_HeldKeys += held ? 1 : -1;
                m_AnyKeyDown = m_AnyKeyDown || held;
            }
            return true;
        }
        case Kind::MouseButton: {
            if (e.code < 0 || e.code >= static_cast<int>(MouseButton::Count)) return true;
            std::uint8_t& bits = m_MouseButtons[static_cast<std::size_t>(e.code)];
            const bool wasHeld = bits & kHeld;
            if (!ApplyEdge(bits, e.down, Control(kMouseControl, e.code))) return false;
            const bool held = bits & kHeld;
            if (m_MouseActsAsTouch && e.code == static_cast<int>(MouseButton::Left) && held != wasHeld) {
                // The touch starts or ends at m_MousePosition, so a move to the place of the click
                // has to be applied before the button event.
                InputEvent touch = held ? InputEvent::TouchBegin(0, m_MousePosition) : InputEvent::TouchEndAt(0, m_MousePosition);
                ApplyTouch(touch, Control(kTouchControl, 0));
            }
            return true;
        }
        case Kind::MouseMove: {
            // Moves within one frame add up, so the delta covers the whole path since the last
            // frame's position.
            m_MouseDelta += e.position - m_MousePosition;
            m_MousePosition = e.position;
            if (m_MouseActsAsTouch && (MouseBits(MouseButton::Left) & kHeld))
                ApplyTouch(InputEvent::TouchMoveTo(0, e.position), Control(kTouchControl, 0));
            return true;
        }
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp:
        case Kind::TouchCancel: return ApplyTouch(e, Control(kTouchControl, e.code));
        case Kind::PadConnected:
        case Kind::PadDisconnected:
            if (e.pad >= 0 && e.pad < kMaxGamepads) ApplyPadConnection(e);
            return true;
        case Kind::PadButton: {
            if (e.pad < 0 || e.pad >= kMaxGamepads || e.code < 0 || e.code >= static_cast<int>(PadButton::Count)) return true;
            GamepadState& p = m_Pads[static_cast<std::size_t>(e.pad)];
            if (!p.connected) return true;
            return ApplyEdge(p.buttons[static_cast<std::size_t>(e.code)], e.down, Control(kPadControl, e.code, e.pad));
        }
        case Kind::PadAxis: {
            if (e.pad < 0 || e.pad >= kMaxGamepads || e.code < 0 || e.code >= static_cast<int>(PadAxis::Count)) return true;
            GamepadState& p = m_Pads[static_cast<std::size_t>(e.pad)];
            if (!p.connected) return true;
            p.axes[static_cast<std::size_t>(e.code)] = math::Clamp(e.value, PadAxisMin(static_cast<PadAxis>(e.code)), 1.0f);
            return true;
        }
        case Kind::Text: m_TypedText += e.name; return true;
        case Kind::Accelerometer:
            m_HasAccelerometer = true;
            m_Acceleration = e.acceleration;
            return true;
        case Kind::Focus:
            // Several events can report the same loss, such as a minimise and a focus loss;
            // handlers hear of it once.
            if (m_HasFocus != e.down) {
                m_HasFocus = e.down;
                focusChanged.Invoke(m_HasFocus);
            }
            return true;
    }
    return true;
}

// Applies one touch event under the same rule as ApplyEdge, with the phase in m_Touches taking the
// place of the bits. An id occurs at most once in the list, since a landing is refused while an
// entry with that id is still there.
bool InputSystem::ApplyTouch(const InputEvent& e, std::uint32_t control) {
    using Kind = InputEvent::Kind;
    if (Blocked(control)) return false;
    auto it = std::find_if(m_Touches.begin(), m_Touches.end(), [&](const TouchPoint& t) { return t.id == e.code; });
    const bool down = it != m_Touches.end() && it->phase != TouchPointPhase::Ended && it->phase != TouchPointPhase::Cancelled;

    if (e.kind == Kind::TouchDown) {
        if (down) return true;  // already down: a second landing of the same finger means nothing
        if (it != m_Touches.end()) {  // lifted this frame: lands again next frame
            m_Blocked.push_back(control);
            return false;
        }
        TouchPoint t;
        t.id = e.code;
        t.position = t.startPosition = e.position;
        t.phase = TouchPointPhase::Began;
        m_Touches.push_back(t);
        m_Edged.push_back(control);
        return true;
    }
    if (!down) return true;  // moving or lifting a finger that is not down
    TouchPoint& t = *it;
    if (e.kind == Kind::TouchMove) {
        // A finger that landed this frame keeps Began, so the landing is not hidden by a move; its
        // position follows but its delta stays zero. A move to the same spot leaves the phase as
        // it was.
        if (t.phase != TouchPointPhase::Began && e.position != t.position) {
            t.phase = TouchPointPhase::Moved;
            t.deltaPosition += e.position - t.position;
        }
        t.position = e.position;
        return true;
    }
    if (EdgedThisFrame(control)) {  // landed this frame: lifts next frame
        m_Blocked.push_back(control);
        return false;
    }
    // A lift or cancel without a position ends the touch where it last was.
    if (e.hasPosition) {
        t.deltaPosition += e.position - t.position;
        t.position = e.position;
    }
    t.phase = e.kind == Kind::TouchCancel ? TouchPointPhase::Cancelled : TouchPointPhase::Ended;
    m_Edged.push_back(control);
    return true;
}

// Expects a pad number already checked by Apply. In both directions the state is complete before
// handlers are invoked, so a handler that reads the pad sees its new condition.
void InputSystem::ApplyPadConnection(const InputEvent& e) {
    GamepadState& p = m_Pads[static_cast<std::size_t>(e.pad)];
    if (e.kind == InputEvent::Kind::PadConnected) {
        // A second connect only renames the pad: held buttons survive and no handler runs.
        if (p.connected) {
            p.name = e.name;
            return;
        }
        p = GamepadState{};
        p.connected = true;
        p.name = e.name;
        Log::Info("Gamepad {0} connected: {1}", e.pad, p.name);
        padConnected.Invoke(e.pad);
        return;
    }
    if (!p.connected) return;
    // Whatever was held is released, so nothing stays pressed on a pad that is gone.
    for (auto& b : p.buttons) b = (b & kHeld) ? kUp : 0;
    p.axes.fill(0.0f);
    p.connected = false;
    Log::Info("Gamepad {0} disconnected: {1}", e.pad, p.name);
    padDisconnected.Invoke(e.pad);
}

}  // namespace sf
