// The scheme the on-screen controls start a battle with, stored as a whole number under the
// game-state object's control key ("control_mode"): 0 (or nothing stored) the virtual
// joystick, 1 the touch pad, 2 tilt steering.
//
// Tilt is a value of that key and not a key of its own because it is one more choice of the
// same kind (exactly one scheme flies the aircraft), and because it is a touch-pad scheme: its
// buttons fire the weapons and its left stick gives thrust and rudder; only the pitch-and-roll
// pad gives way to the phone's tilt. Stored data keeps its meaning: every value that is not 0
// is still a touch-pad scheme to code that knows only "0 joystick, anything else touch pad",
// so an older game reading a 2 shows the touch pad, the nearest thing it has.
#pragma once

namespace game {

enum class ControlSchemeKind { Joystick = 0, TouchPad = 1, Tilt = 2 };

class ControlScheme {
public:
    static constexpr int kTiltValue = 2;

    // From the stored value: 0 joystick, 2 tilt, any other value the touch pad.
    static ControlSchemeKind FromStored(int value);
    static int ToStored(ControlSchemeKind kind) { return static_cast<int>(kind); }

    // Through the game-state object when there is one (its key), else the store's "control_mode".
    static ControlSchemeKind Stored();
    static void Store(ControlSchemeKind kind);
};

}  // namespace game
