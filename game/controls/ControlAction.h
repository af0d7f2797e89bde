// The player's actions in the flight and the fight that a key and a gamepad button trigger:
// the four axes in both directions, the weapons and views, and the pause.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace game {

enum class ControlAction : int {
    Thrust, Brake,
    RudderLeft, RudderRight,
    PitchUp, PitchDown,
    RollLeft, RollRight,
    MachineGun, Missile, NextTarget, MissileType,
    View, Map, Pause,
    Count
};

inline constexpr int kControlActionCount = static_cast<int>(ControlAction::Count);

// Every action, in the order the controls screen lists them.
std::array<ControlAction, kControlActionCount> AllControlActions();
// The name the stored bindings use ("thrust", "rollleft", "gun"), matched ignoring case.
std::string_view ControlActionName(ControlAction action);
std::optional<ControlAction> ControlActionFromName(std::string_view name);
// What the controls screen calls it ("THRUST", "ROLL LEFT", "MACHINE GUN").
std::string_view ControlActionLabel(ControlAction action);

}  // namespace game
