/*
 * Maps each action to a key and a pad button, resolves two actions claiming the same input, and
 * converts the changes to and from stored text. Each change takes a rising order number, and the
 * latest claim on an input wins; the losing action keeps its slot but reports no input as active.
 * The game's own table lives in one shared state: Active loads it when needed, Save replaces it
 * and writes it to the preference store, and both raise a version number by which users can notice
 * a change.
 */
#include "game/controls/ControlBindings.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"

namespace game {
namespace {

using sf::KeyCode;
using sf::PadButton;

struct Default {
    KeyCode key;
    PadButton pad;
};

// In ControlAction's order.
constexpr std::array<Default, kControlActionCount> kDefaults{{
    {KeyCode::W, PadButton::RightShoulder},
    {KeyCode::S, PadButton::LeftShoulder},
    {KeyCode::A, PadButton::X},
    {KeyCode::D, PadButton::B},
    {KeyCode::I, PadButton::DpadUp},
    {KeyCode::K, PadButton::DpadDown},
    {KeyCode::J, PadButton::DpadLeft},
    {KeyCode::L, PadButton::DpadRight},
    {KeyCode::LeftControl, PadButton::A},
    {KeyCode::Space, PadButton::Y},
    {KeyCode::E, PadButton::RightStick},
    {KeyCode::Q, PadButton::LeftStick},
    {KeyCode::V, PadButton::Back},
    {KeyCode::R, PadButton::Guide},
    {KeyCode::Escape, PadButton::Start},
}};

struct State {
    ControlBindings table = ControlBindings::Defaults();
    bool loaded = false;
    const sf::PreferenceStore* store = nullptr;  // compared, never followed: which store the table came from
    int version = 0;
    std::string lastComplaint;  // the stored text last said to be bad: said once
};

// Built on the first call, so it does not depend on the order in which globals in different source
// files are initialised.
State& Game() {
    static State state;
    return state;
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
        const std::size_t start = i;
        while (i < text.size() && !(text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
        // The words are views into the given text, which must outlive them.
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

}  // namespace

ControlBindings ControlBindings::Defaults() {
    ControlBindings b;
    // Fills in the codes without drawing order numbers as SetKey and SetPad do; ToText relies on
    // this to leave out untouched slots.
    for (std::size_t i = 0; i < kDefaults.size(); ++i) {
        b.m_Keys[i].key = kDefaults[i].key;
        b.m_Pads[i].pad = kDefaults[i].pad;
    }
    return b;
}

void ControlBindings::SetKey(ControlAction action, KeyCode key) {
    if (action >= ControlAction::Count) return;
    // The new number is higher than those given before, so this action takes the key from others
    // that hold it. Putting the gun on Space, the missile's default, makes ActiveKey return None
    // for the missile, though its slot still says Space.
    m_Keys[Index(action)] = {key, ++m_LastOrder};
}

void ControlBindings::SetPad(ControlAction action, PadButton button) {
    if (action >= ControlAction::Count) return;
    // Keys and pad buttons share one counter, so the numbers rank changes across both devices.
    // kNoPadButton is accepted here and leaves the action without a button.
    m_Pads[Index(action)] = {button, ++m_LastOrder};
}

ControlBindings ControlBindings::FromText(std::string_view text, std::vector<std::string>* bad) {
    // Starting from the defaults means the text has to name only what differs. Entries are applied
    // from left to right, so when two claim the same input the later one wins.
    ControlBindings b = Defaults();
    for (std::string_view entry : Words(text)) {
        const std::size_t dot = entry.find('.');
        const std::size_t equals = entry.find('=');
        std::optional<ControlAction> action;
        // The dot must come before the equals sign, or the device length computed below would
        // underflow. In "gun.pad=none" they stand at 3 and 7, so the device is the 3 characters
        // from 4, "pad", and the value starts at 8.
        if (dot != std::string_view::npos && equals != std::string_view::npos && dot < equals)
            action = ControlActionFromName(entry.substr(0, dot));
        bool read = false;
        if (action) {
            const std::string_view device = entry.substr(dot + 1, equals - dot - 1);
            const std::string_view value = entry.substr(equals + 1);
            if (device == "key") {
                const auto key = sf::KeyCodeFromName(value);
                // A key cannot be unbound through the text: None counts as unreadable, whereas a
                // pad button may be "none".
                if (key && *key != KeyCode::None) {
                    b.SetKey(*action, *key);
                    read = true;
                }
            } else if (device == "pad") {
                if (value == "none") {
                    b.SetPad(*action, kNoPadButton);
                    read = true;
                } else if (const auto button = sf::PadButtonFromName(value)) {
                    b.SetPad(*action, *button);
                    read = true;
                }
            }
        }
        // An unreadable entry is reported if the caller wants a list, and skipped either way; the
        // other entries still apply.
        if (!read && bad) bad->emplace_back(entry);
    }
    return b;
}

std::string ControlBindings::ToText() const {
    struct Entry {
        int order;
        std::string text;
    };
    std::vector<Entry> entries;
    for (ControlAction action : AllControlActions()) {
        const std::size_t i = Index(action);
        const std::string name(ControlActionName(action));
        if (m_Keys[i].order > 0)
            entries.push_back({m_Keys[i].order, name + ".key=" + std::string(sf::KeyCodeName(m_Keys[i].key))});
        if (m_Pads[i].order > 0) {
            const std::string button = m_Pads[i].pad == kNoPadButton ? "none" : std::string(sf::PadButtonName(m_Pads[i].pad));
            entries.push_back({m_Pads[i].order, name + ".pad=" + button});
        }
    }
    // Written in the order the changes were made, because FromText numbers entries as it reads
    // them. The numbers themselves may differ after a reload, but their ranking, and so each
    // winner, stays the same.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    std::string text;
    for (const Entry& e : entries) text += (text.empty() ? "" : " ") + e.text;
    return text;
}

KeyCode ControlBindings::ActiveKey(ControlAction action) const {
    if (action >= ControlAction::Count) return KeyCode::None;
    const KeySlot& mine = m_Keys[Index(action)];
    // Only a strictly higher order takes the key away. With equal orders, as between two untouched
    // defaults, both actions would keep it.
    for (const KeySlot& other : m_Keys) {
        if (&other != &mine && other.key == mine.key && other.order > mine.order) return KeyCode::None;
    }
    return mine.key;
}

PadButton ControlBindings::ActivePad(ControlAction action) const {
    if (action >= ControlAction::Count) return kNoPadButton;
    const PadSlot& mine = m_Pads[Index(action)];
    // Having no button is not an input to compete for, so it is answered before the comparison.
    if (mine.pad == kNoPadButton) return kNoPadButton;
    for (const PadSlot& other : m_Pads) {
        if (&other != &mine && other.pad == mine.pad && other.order > mine.order) return kNoPadButton;
    }
    return mine.pad;
}

// Looks at the slots as assigned, not at who wins, so winner and loser both count as shared. Empty
// slots are not shared with each other.
bool ControlBindings::Shared(bool pad, ControlAction action) const {
    if (action >= ControlAction::Count) return false;
    const std::size_t i = Index(action);
    for (std::size_t j = 0; j < m_Keys.size(); ++j) {
        if (j == i) continue;
        if (pad ? (m_Pads[i].pad != kNoPadButton && m_Pads[j].pad == m_Pads[i].pad)
                : (m_Keys[i].key != KeyCode::None && m_Keys[j].key == m_Keys[i].key))
            return true;
    }
    return false;
}

// Makes one entry for each input held by several actions, keys first and then pad buttons. If gun
// and missile are both on Space and the gun was set last, the result is one conflict listing both,
// with the gun as winner.
std::vector<ControlBindings::Conflict> ControlBindings::Conflicts() const {
    std::vector<Conflict> out;
    for (bool padSide : {false, true}) {
        // Marks actions already listed in a conflict, so that reaching the second of a pair does
        // not report it again. It starts afresh for each device, as an action can clash on both.
        std::array<bool, kControlActionCount> seen{};
        for (ControlAction action : AllControlActions()) {
            const std::size_t i = Index(action);
            if (seen[i] || !Shared(padSide, action)) continue;
            Conflict c;
            c.pad = padSide;
            c.code = padSide ? static_cast<int>(m_Pads[i].pad) : static_cast<int>(m_Keys[i].key);
            int latest = -1;
            for (ControlAction other : AllControlActions()) {
                const std::size_t j = Index(other);
                const int code = padSide ? static_cast<int>(m_Pads[j].pad) : static_cast<int>(m_Keys[j].key);
                if (code != c.code) continue;
                seen[j] = true;
                c.actions.push_back(other);
                const int order = padSide ? m_Pads[j].order : m_Keys[j].order;
                // Starting from -1 lets slots with order 0 qualify. On equal orders the action
                // later in the list is named the winner.
                if (order >= latest) {
                    latest = order;
                    c.winner = other;
                }
            }
            out.push_back(std::move(c));
        }
    }
    return out;
}

// ---------------------------------------------------------------- the game's table

void ControlBindings::Load() {
    State& s = Game();
    sf::PreferenceStore& store = sf::PreferenceStore::Current();
    const std::string text = store.GetString(kStorageKey);
    std::vector<std::string> bad;
    s.table = FromText(text, &bad);
    s.loaded = true;
    s.store = &store;
    ++s.version;
    if (bad.empty()) return;
    // The same bad text is complained about once in a row, however often it is loaded; a different
    // bad text is reported again.
    if (s.lastComplaint == text) return;
    s.lastComplaint = text;
    std::string list;
    for (const std::string& b : bad) list += (list.empty() ? "'" : ", '") + b + "'";
    sf::Log::Warning("The stored control bindings '{0}' have entries that cannot be read ({1}): those actions keep "
                     "their default keys",
                     kStorageKey, list);
}

const ControlBindings& ControlBindings::Active() {
    State& s = Game();
    // Another store (a test's, a new profile) brings its own bindings.
    if (!s.loaded || s.store != &sf::PreferenceStore::Current()) Load();
    return s.table;
}

int ControlBindings::version() {
    // Runs first so that a switch to another store is loaded and counted before the number is
    // read.
    Active();
    return Game().version;
}

void ControlBindings::Save(const ControlBindings& bindings) {
    State& s = Game();
    sf::PreferenceStore& store = sf::PreferenceStore::Current();
    const std::string text = bindings.ToText();
    // An empty text means nothing was changed from the defaults, so the stored entry is removed
    // rather than kept empty.
    if (text.empty()) store.DeleteKey(kStorageKey);
    else store.SetString(kStorageKey, text);
    // The table is taken over directly and marked as belonging to this store, so the next Active
    // call does not read it back.
    s.table = bindings;
    s.loaded = true;
    s.store = &store;
    ++s.version;
}

// The defaults produce an empty text, so this also deletes the stored entry.
void ControlBindings::ResetToDefaults() { Save(Defaults()); }

}  // namespace game
