// Gamepads as the game sees them: up to four slots, each with the buttons and axes of a
// standard game controller. Stick axes run from -1 to 1 with right and up positive; the
// triggers run from 0 (released) to 1 (fully pulled).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sf {

inline constexpr int kMaxGamepads = 4;

enum class PadButton : int {
    A, B, X, Y,
    Back, Guide, Start,
    LeftStick, RightStick,
    LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Count
};

enum class PadAxis : int { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// Names as scripts write them: "a", "start", "leftshoulder", "dpup"; "leftx", "righttrigger".
// Matched ignoring case.
std::optional<PadButton> PadButtonFromName(std::string_view name);
std::optional<PadAxis> PadAxisFromName(std::string_view name);
std::string_view PadButtonName(PadButton button);
std::string_view PadAxisName(PadAxis axis);
// The range an axis takes: [-1, 1] for sticks, [0, 1] for triggers.
float PadAxisMin(PadAxis axis);

struct GamepadState {
    bool connected = false;
    std::string name;
    std::array<std::uint8_t, static_cast<int>(PadButton::Count)> buttons{};  // InputSystem's held/down/up bits
    std::array<float, static_cast<int>(PadAxis::Count)> axes{};
};

}  // namespace sf
