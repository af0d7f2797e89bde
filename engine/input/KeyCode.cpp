/*
 * Translates between key names, as written in key bindings, and key codes. Both directions use the
 * character codes for letters and digits, an offset from F1 for function keys, and a shared table
 * for the rest. Reading a name ignores case and accepts several spellings, while writing gives one
 * canonical name, so "ctrl" comes back as "LeftControl". "None" is written for an unknown code but
 * is not read back as a key.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>

namespace sf {
namespace {

struct KeyName {
    std::string_view name;
    KeyCode key;
};

// The first entry for a key is its canonical name; later ones are accepted spellings.
constexpr std::array kNamedKeys{
    KeyName{"Backspace", KeyCode::Backspace},   KeyName{"Tab", KeyCode::Tab},
    KeyName{"Return", KeyCode::Return},         KeyName{"Enter", KeyCode::Return},
    KeyName{"Escape", KeyCode::Escape},         KeyName{"Esc", KeyCode::Escape},
    KeyName{"Space", KeyCode::Space},           KeyName{"Delete", KeyCode::Delete},
    KeyName{"UpArrow", KeyCode::UpArrow},       KeyName{"Up", KeyCode::UpArrow},
    KeyName{"DownArrow", KeyCode::DownArrow},   KeyName{"Down", KeyCode::DownArrow},
    KeyName{"RightArrow", KeyCode::RightArrow}, KeyName{"Right", KeyCode::RightArrow},
    KeyName{"LeftArrow", KeyCode::LeftArrow},   KeyName{"Left", KeyCode::LeftArrow},
    KeyName{"Insert", KeyCode::Insert},         KeyName{"Home", KeyCode::Home},
    KeyName{"End", KeyCode::End},               KeyName{"PageUp", KeyCode::PageUp},
    KeyName{"PageDown", KeyCode::PageDown},
    KeyName{"RightShift", KeyCode::RightShift}, KeyName{"LeftShift", KeyCode::LeftShift},
    KeyName{"Shift", KeyCode::LeftShift},
    KeyName{"RightControl", KeyCode::RightControl}, KeyName{"LeftControl", KeyCode::LeftControl},
    KeyName{"Control", KeyCode::LeftControl},   KeyName{"Ctrl", KeyCode::LeftControl},
    KeyName{"RightAlt", KeyCode::RightAlt},     KeyName{"LeftAlt", KeyCode::LeftAlt},
    KeyName{"Alt", KeyCode::LeftAlt},
};

// Compares whole strings, so "F1" does not match "F12".
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter: std::tolower is undefined for negative values other than EOF, which a
        // plain char above 127 can be.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The names are views of string literals, so what KeyCodeName returns stays valid for the whole
// run.
constexpr std::array<std::string_view, 26> kLetters{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                                    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
constexpr std::array<std::string_view, 10> kDigits{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr std::array<std::string_view, 12> kFunctionKeys{"F1", "F2", "F3", "F4", "F5", "F6",
                                                         "F7", "F8", "F9", "F10", "F11", "F12"};

}  // namespace

// Tries the forms in turn and returns nullopt when none fits, as for an empty name or a lone
// punctuation mark.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    if (name.size() == 1) {
        const unsigned char c = static_cast<unsigned char>(name[0]);
        // Letter codes are the lower-case ones, so "W" and "w" both give 119.
        if (std::isalpha(c)) return static_cast<KeyCode>(std::tolower(c));
        if (std::isdigit(c)) return static_cast<KeyCode>(c);
    }
    // "Alpha7" as well as "7"
    if (name.size() == 6 && SameIgnoringCase(name.substr(0, 5), "alpha") &&
        std::isdigit(static_cast<unsigned char>(name[5]))) {
        return static_cast<KeyCode>(name[5]);
    }
    // The position in the list is the distance from F1: "F5" is at index 4, giving 282 + 4 = 286.
    // The F keys must keep consecutive codes for this.
    for (std::size_t i = 0; i < kFunctionKeys.size(); ++i) {
        if (SameIgnoringCase(name, kFunctionKeys[i]))
            return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + static_cast<int>(i));
    }
    for (const KeyName& k : kNamedKeys) {
        if (SameIgnoringCase(name, k.name)) return k.key;
    }
    return std::nullopt;
}

std::string_view KeyCodeName(KeyCode key) {
    const int code = static_cast<int>(key);
    if (code >= 'a' && code <= 'z') return kLetters[static_cast<std::size_t>(code - 'a')];
    if (code >= '0' && code <= '9') return kDigits[static_cast<std::size_t>(code - '0')];
    if (key >= KeyCode::F1 && key <= KeyCode::F12) return kFunctionKeys[static_cast<std::size_t>(code - static_cast<int>(KeyCode::F1))];
    // The first match wins, which is why the canonical name has to stand before its other
    // spellings: 306 finds "LeftControl" ahead of "Control" and "Ctrl".
    for (const KeyName& k : kNamedKeys) {
        if (k.key == key) return k.name;
    }
    return "None";
}

}  // namespace sf
