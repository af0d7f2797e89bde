// The keys and gamepad buttons the player flies and fights with: one key and one pad button
// for every action, and how they are kept in the preference store.
//
// Stored under "control_bindings" as one line of text holding only what the player changed,
// in the order it was changed:
//
//   gun.key=F pause.pad=back thrust.key=UpArrow missile.pad=none
//
// An entry is `action.key=KEY` (key names as input scripts write them: W, Space, LeftControl,
// F5) or `action.pad=BUTTON` (a, b, x, y, back, guide, start, leftstick, rightstick,
// leftshoulder, rightshoulder, dpup, dpdown, dpleft, dpright, or none); entries are separated
// by spaces. Actions are thrust, brake, rudderleft, rudderright, pitchup, pitchdown, rollleft,
// rollright, gun, missile, target, missiletype, view, map, pause. An action without an entry
// keeps its default. When two actions share a key or a button, the one bound later (further
// right; the defaults come before every entry) gets it in the game, and the controls screen
// shows both in red. An entry that cannot be read is said once on the log and left out: its
// action keeps its default, every other entry still counts.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"
#include "game/controls/ControlAction.h"

namespace game {

inline constexpr sf::PadButton kNoPadButton = sf::PadButton::Count;

class ControlBindings {
public:
    static constexpr std::string_view kStorageKey = "control_bindings";

    // The keys of the README's table (W/S thrust and brake, A/D rudder, I/K pitch, J/L roll,
    // left Control gun, Space missile, E target, Q missile type, V view, R map, Escape pause)
    // and a pad button for each.
    static ControlBindings Defaults();
    // The defaults with the text's entries applied in turn; the entries it cannot read are
    // left out and listed in `bad` as written.
    static ControlBindings FromText(std::string_view text, std::vector<std::string>* bad = nullptr);
    // Every binding made since the defaults, oldest first, in the stored form.
    std::string ToText() const;

    sf::KeyCode key(ControlAction action) const { return m_Keys[Index(action)].key; }
    sf::PadButton pad(ControlAction action) const { return m_Pads[Index(action)].pad; }
    // Binds `action` to the key or button, as the latest binding of all.
    void SetKey(ControlAction action, sf::KeyCode key);
    void SetPad(ControlAction action, sf::PadButton button);

    // What the game listens to for `action`: its own key or button, or none (KeyCode::None,
    // kNoPadButton) when an action bound later shares it.
    sf::KeyCode ActiveKey(ControlAction action) const;
    sf::PadButton ActivePad(ControlAction action) const;

    // Two or more actions on one key or one button.
    struct Conflict {
        bool pad = false;  // a pad button, else a key
        int code = 0;      // the KeyCode or PadButton
        std::vector<ControlAction> actions;  // in the order of the list
        ControlAction winner = ControlAction::Thrust;  // the one bound last: the game uses it for this
    };
    std::vector<Conflict> Conflicts() const;
    bool KeyInConflict(ControlAction action) const { return Shared(false, action); }
    bool PadInConflict(ControlAction action) const { return Shared(true, action); }

    // The table the game plays with. Read from the store on first use and at each Load();
    // Save() and ResetToDefaults() store it and change it at once, so a battle follows a
    // rebinding from the next frame. version() changes with every change of the table.
    static const ControlBindings& Active();
    static int version();
    static void Load();
    static void Save(const ControlBindings& bindings);
    static void ResetToDefaults();

private:
    struct KeySlot {
        sf::KeyCode key = sf::KeyCode::None;
        int order = 0;  // 0: the default; higher: bound later
    };
    struct PadSlot {
        sf::PadButton pad = kNoPadButton;
        int order = 0;
    };

    static std::size_t Index(ControlAction action) { return static_cast<std::size_t>(action); }
    bool Shared(bool pad, ControlAction action) const;

    std::array<KeySlot, kControlActionCount> m_Keys{};
    std::array<PadSlot, kControlActionCount> m_Pads{};
    int m_LastOrder = 0;
};

}  // namespace game
