/*
 * Runs the screen where the player rebinds actions and sets up tilt steering. m_Waiting holds the
 * index of the action being bound, or -1: Choose() sets it, and OnUpdate() then looks every frame
 * for a key or button going down, which TakeBinding() saves. Changes go to ControlBindings or
 * ControlScheme first and Refresh() then redraws from what they hold, so the screen keeps no copy
 * of the table. The tilt part asks for the accelerometer while the screen is enabled and moves the
 * dot through the same TiltSteering maths as the flight controls.
 */
#include "game/controls/ControlsScreen.h"

#include <fmt/format.h>

#include <cctype>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/controls/ControlBindings.h"
#include "game/controls/ControlScheme.h"

namespace game {
namespace {

constexpr const char* kHint = "PRESS AN ACTION, THEN ITS NEW KEY OR PAD BUTTON";

std::string Upper(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// Short forms for the keys whose names are long for a cell; the rest show the engine's key name in
// capitals.
std::string ControlsScreen::KeyText(int code) {
    using sf::KeyCode;
    switch (static_cast<KeyCode>(code)) {
        case KeyCode::None: return "-";
        case KeyCode::LeftControl: return "L CTRL";
        case KeyCode::RightControl: return "R CTRL";
        case KeyCode::LeftShift: return "L SHIFT";
        case KeyCode::RightShift: return "R SHIFT";
        case KeyCode::LeftAlt: return "L ALT";
        case KeyCode::RightAlt: return "R ALT";
        case KeyCode::Escape: return "ESC";
        case KeyCode::Backspace: return "BKSP";
        case KeyCode::Return: return "ENTER";
        case KeyCode::UpArrow: return "UP";
        case KeyCode::DownArrow: return "DOWN";
        case KeyCode::LeftArrow: return "LEFT";
        case KeyCode::RightArrow: return "RIGHT";
        case KeyCode::PageUp: return "PG UP";
        case KeyCode::PageDown: return "PG DN";
        default: return Upper(sf::KeyCodeName(static_cast<KeyCode>(code)));
    }
}

std::string ControlsScreen::PadText(int code) {
    using sf::PadButton;
    switch (static_cast<PadButton>(code)) {
        case PadButton::LeftShoulder: return "LB";
        case PadButton::RightShoulder: return "RB";
        case PadButton::LeftStick: return "LS";
        case PadButton::RightStick: return "RS";
        case PadButton::DpadUp: return "D-UP";
        case PadButton::DpadDown: return "D-DOWN";
        case PadButton::DpadLeft: return "D-LEFT";
        case PadButton::DpadRight: return "D-RIGHT";
        // Count is kNoPadButton, an action without a button.
        case PadButton::Count: return "-";
        default: return Upper(sf::PadButtonName(static_cast<PadButton>(code)));
    }
}

// May be null, so callers check it; looked up afresh on each use rather than kept.
sf::InputSystem* ControlsScreen::Input() const { return world().FindSystem<sf::InputSystem>(); }

void ControlsScreen::OnEnabled() {
    m_Steering.neutral = TiltSteering::StoredNeutral();
    // m_WantsSensor records that the request was made, so that it is made once and withdrawn once.
    // With no input system yet, OnUpdate() tries again.
    if (sf::InputSystem* input = Input(); input && !m_WantsSensor) {
        input->WantAccelerometer(true);
        m_WantsSensor = true;
    }
    Refresh();
}

void ControlsScreen::OnDisabled() {
    // Drops a pending wait, or the first key pressed after the screen comes back would be bound.
    m_Waiting = -1;
    if (sf::InputSystem* input = Input(); input && m_WantsSensor) input->WantAccelerometer(false);
    m_WantsSensor = false;
}

void ControlsScreen::Choose(ControlAction action) {
    const int index = static_cast<int>(action);
    if (index < 0 || index >= kControlActionCount) return;
    // With action 3 waiting, choosing 3 again gives -1, while choosing 5 moves the wait to 5 and
    // leaves 3 as it was.
    m_Waiting = m_Waiting == index ? -1 : index;
    Refresh();
}

void ControlsScreen::ResetBindings() {
    m_Waiting = -1;
    ControlBindings::ResetToDefaults();
    Refresh();
    // Has to follow Refresh(), which writes the message line itself and would replace this one.
    Say("EVERY ACTION IS BACK ON ITS DEFAULT KEY AND BUTTON", false);
}

void ControlsScreen::ToggleTilt() {
    // Tilt gives way to the touch pad, whose buttons it flies with.
    const bool on = ControlScheme::Stored() == ControlSchemeKind::Tilt;
    // Switching tilt off lands on the touch pad even if the joystick was stored before tilt was
    // switched on.
    ControlScheme::Store(on ? ControlSchemeKind::TouchPad : ControlSchemeKind::Tilt);
    Refresh();
}

void ControlsScreen::Calibrate() {
    const sf::InputSystem* input = Input();
    if (!input || !input->hasAccelerometer()) {
        Say("NO TILT SENSOR ON THIS DEVICE", true);
        return;
    }
    const sf::Vec3 reading = TiltSteering::ToScreen(input->acceleration(), input->screen().landscapeFlipped);
    // StoreNeutral() refuses a reading too weak to show which way is down (under 2 m/s²) and
    // stores nothing, so the earlier calibration stays in force.
    if (!TiltSteering::StoreNeutral(reading)) {
        Say("HOLD THE PHONE STILL, THEN CALIBRATE AGAIN", true);
        return;
    }
    // Read back from the store, so the dot is measured from the same rounded direction that a
    // battle will load.
    m_Steering.neutral = TiltSteering::StoredNeutral();
    Say("CALIBRATED: THE PHONE AS YOU HOLD IT NOW FLIES LEVEL", false);
}

void ControlsScreen::Say(const std::string& line, bool warning) {
    if (sf::UiText* m = message.get()) {
        m->SetText(line);
        m->SetColor(warning ? conflict : text);
    }
}

// Cells show an action's own key and button, even one that a later binding has taken, so both
// sides of a conflict stay visible. The message line goes to the pending wait first, then to a
// conflict, then to the hint.
void ControlsScreen::Refresh() {
    const ControlBindings& b = ControlBindings::Active();
    for (ControlAction action : AllControlActions()) {
        const Cell& cell = cells[static_cast<std::size_t>(action)];
        const bool waitingHere = m_Waiting == static_cast<int>(action);
        if (sf::UiImage* bg = cell.background.get()) bg->SetColor(waitingHere ? waitingCell : normalCell);
        if (sf::UiText* label = cell.label.get()) label->SetText(ControlActionLabel(action));
        if (sf::UiText* key = cell.key.get()) {
            key->SetText(waitingHere ? "PRESS..." : KeyText(static_cast<int>(b.key(action))));
            key->SetColor(!waitingHere && b.KeyInConflict(action) ? conflict : binding);
        }
        if (sf::UiText* pad = cell.pad.get()) {
            pad->SetText(waitingHere ? "" : PadText(static_cast<int>(b.pad(action))));
            pad->SetColor(!waitingHere && b.PadInConflict(action) ? conflict : binding);
        }
    }
    if (sf::UiText* label = tiltSwitchLabel.get())
        label->SetText(ControlScheme::Stored() == ControlSchemeKind::Tilt ? "TILT: ON" : "TILT: OFF");

    const auto conflicts = b.Conflicts();
    if (m_Waiting >= 0) {
        Say(fmt::format("{0}: PRESS A KEY OR PAD BUTTON", ControlActionLabel(static_cast<ControlAction>(m_Waiting))), false);
    } else if (!conflicts.empty()) {
        // Only the first conflict is spelled out, winner first and the other actions after it,
        // joined by commas. With three conflicts the line ends in "(+2 MORE)".
        const auto& c = conflicts.front();
        std::string others;
        for (ControlAction a : c.actions) {
            if (a == c.winner) continue;
            others += (others.empty() ? "" : ", ") + std::string(ControlActionLabel(a));
        }
        const std::string on = c.pad ? PadText(c.code) : KeyText(c.code);
        std::string line = fmt::format("{0} IS ON {1} AND {2}: {1} USES IT", on, ControlActionLabel(c.winner), others);
        if (conflicts.size() > 1) line += fmt::format(" (+{0} MORE)", conflicts.size() - 1);
        Say(line, true);
    } else {
        Say(kHint, false);
    }
}

// Call only while m_Waiting is an action's index, since it is cast without a check. Keys are
// scanned before pads, so when several go down in one frame the lowest key code wins, and one
// binding is made.
void ControlsScreen::TakeBinding() {
    const sf::InputSystem* input = Input();
    if (!input) return;
    const auto action = static_cast<ControlAction>(m_Waiting);
    for (int code = 1; code < sf::kKeyCodeLimit; ++code) {
        if (!input->GetKeyDown(static_cast<sf::KeyCode>(code))) continue;
        // Works on a copy because Active() is read-only; Save() stores it and makes it the live
        // table. The wait must end before Refresh(), or the cell would still say "PRESS...".
        ControlBindings b = ControlBindings::Active();
        b.SetKey(action, static_cast<sf::KeyCode>(code));
        ControlBindings::Save(b);
        m_Waiting = -1;
        Refresh();
        return;
    }
    for (int pad = 0; pad < sf::kMaxGamepads; ++pad) {
        for (int button = 0; button < static_cast<int>(sf::PadButton::Count); ++button) {
            if (!input->GetPadButtonDown(pad, static_cast<sf::PadButton>(button))) continue;
            ControlBindings b = ControlBindings::Active();
            b.SetPad(action, static_cast<sf::PadButton>(button));
            ControlBindings::Save(b);
            m_Waiting = -1;
            Refresh();
            return;
        }
    }
}

void ControlsScreen::ShowTilt() {
    const sf::InputSystem* input = Input();
    sf::Vec2 controls(0);
    const bool reading = input && input->hasAccelerometer();
    // Without a sensor the controls stay at zero and the dot rests in the centre. With a range of
    // 30, controls of (0.5, -0.5) put it at (15, 15); the roll sign is turned round here and in
    // the readout.
    if (reading) controls = m_Steering.Controls(TiltSteering::ToScreen(input->acceleration(), input->screen().landscapeFlipped));
    // Roll to the right shows right of the centre, nose up above it.
    if (sf::UiRect* dot = tiltDot.get()) dot->SetAnchoredPosition({-controls.y * tiltDotRange, controls.x * tiltDotRange});
    if (sf::UiText* readout = tiltReadout.get()) {
        std::string line = "NO TILT SENSOR";
        // Comparing with exact zero works because the steering returns plain 0 for any angle
        // inside its dead zone.
        if (reading && controls == sf::Vec2(0)) line = "LEVEL";
        else if (reading) line = fmt::format("PITCH {0:+.0f} ROLL {1:+.0f}", controls.x * 100, -controls.y * 100);
        // This runs every frame, so the text is set only when it differs.
        if (readout->text() != line) readout->SetText(line);
    }
}

void ControlsScreen::OnUpdate() {
    // Makes the request that OnEnabled() could not make if the input system came up after the
    // screen.
    if (!m_WantsSensor) {
        if (sf::InputSystem* input = Input()) {
            input->WantAccelerometer(true);
            m_WantsSensor = true;
        }
    }
    if (m_Waiting >= 0) TakeBinding();
    ShowTilt();
}

}  // namespace game
