/*
 * Ties the actions to their stored names and screen labels through one table. An action's numeric
 * value is its row, so lookups by action index the table directly and lookups by name turn the row
 * found back into an action.
 */
#include "game/controls/ControlAction.h"

#include <cctype>

namespace game {
namespace {

struct ActionText {
    std::string_view name;
    std::string_view label;
};

// Rows must stay in the enum's order; a swapped row would give an action another's name and label.
constexpr std::array<ActionText, kControlActionCount> kTexts{{
    {"thrust", "THRUST"},
    {"brake", "BRAKE"},
    {"rudderleft", "RUDDER LEFT"},
    {"rudderright", "RUDDER RIGHT"},
    {"pitchup", "NOSE UP"},
    {"pitchdown", "NOSE DOWN"},
    {"rollleft", "ROLL LEFT"},
    {"rollright", "ROLL RIGHT"},
    {"gun", "MACHINE GUN"},
    {"missile", "MISSILE"},
    {"target", "NEXT TARGET"},
    {"missiletype", "MISSILE TYPE"},
    {"view", "CAMERA VIEW"},
    {"map", "RADAR / MAP"},
    {"pause", "PAUSE"},
}};

// Only the first text is lowered, so the second must already be in lower case, as the table's
// names are.
bool SameIgnoringCase(std::string_view a, std::string_view lower) {
    if (a.size() != lower.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The cast matters because std::tolower is undefined for negative char values.
        if (std::tolower(static_cast<unsigned char>(a[i])) != lower[i]) return false;
    }
    return true;
}

std::size_t Index(ControlAction action) {
    const auto i = static_cast<std::size_t>(action);
    // Values outside the table, Count among them, fall back to row 0, "thrust", instead of reading
    // past the end.
    return i < kTexts.size() ? i : 0;
}

}  // namespace

std::array<ControlAction, kControlActionCount> AllControlActions() {
    std::array<ControlAction, kControlActionCount> all{};
    for (int i = 0; i < kControlActionCount; ++i) all[static_cast<std::size_t>(i)] = static_cast<ControlAction>(i);
    return all;
}

std::string_view ControlActionName(ControlAction action) { return kTexts[Index(action)].name; }
std::string_view ControlActionLabel(ControlAction action) { return kTexts[Index(action)].label; }

std::optional<ControlAction> ControlActionFromName(std::string_view name) {
    for (std::size_t i = 0; i < kTexts.size(); ++i) {
        if (SameIgnoringCase(name, kTexts[i].name)) return static_cast<ControlAction>(i);
    }
    return std::nullopt;
}

}  // namespace game
