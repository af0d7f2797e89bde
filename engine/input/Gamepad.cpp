/*
 * Turns gamepad button and axis names into enum values and back, and gives the low end of each
 * axis's range. Two tables hold the names in enum order, so a name's position is its enum value in
 * both directions. A name that is not found gives an empty optional, and a value outside the table
 * gives "none".
 */
#include "engine/input/Gamepad.h"

#include <cctype>

namespace sf {
namespace {

// Must keep the order of PadButton: "back" sits at index 4, the value of PadButton::Back.
constexpr std::array<std::string_view, static_cast<int>(PadButton::Count)> kButtonNames{
    "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick",
    "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright"};
constexpr std::array<std::string_view, static_cast<int>(PadAxis::Count)> kAxisNames{
    "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The cast matters: std::tolower is undefined for negative values, which a plain char can
        // hold.
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;  // b is lower case
    }
    return true;
}

template <class E, std::size_t N>
std::optional<E> FindName(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (SameIgnoringCase(name, names[i])) return static_cast<E>(i);
    }
    return std::nullopt;
}

}  // namespace

std::optional<PadButton> PadButtonFromName(std::string_view name) { return FindName<PadButton>(kButtonNames, name); }
std::optional<PadAxis> PadAxisFromName(std::string_view name) { return FindName<PadAxis>(kAxisNames, name); }

std::string_view PadButtonName(PadButton button) {
    const auto i = static_cast<std::size_t>(button);
    // Count lands here too, and a negative value wraps to a huge index, so neither reads past the
    // table.
    return i < kButtonNames.size() ? kButtonNames[i] : "none";
}

std::string_view PadAxisName(PadAxis axis) {
    const auto i = static_cast<std::size_t>(axis);
    return i < kAxisNames.size() ? kAxisNames[i] : "none";
}

float PadAxisMin(PadAxis axis) {
    return axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger ? 0.0f : -1.0f;
}

}  // namespace sf
