// The game's key codes. Letters and digits are their ASCII codes (lower-case letters), so a
// key binding reads as the character; the keys without a character use the numbers the
// game's key bindings were written against (left Control is 306).
#pragma once

#include <optional>
#include <string_view>

namespace sf {

enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Insert = 277,
    Home = 278,
    End = 279,
    PageUp = 280,
    PageDown = 281,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
};

// Every key code above KeyCode::None is below this; state tables are this long.
inline constexpr int kKeyCodeLimit = 309;

// "W", "Space", "LeftControl", "F5", "7", "UpArrow" ... Names are matched ignoring case, and
// a few spellings are accepted for the same key ("Enter" for Return, "Up" for UpArrow, "Ctrl"
// for LeftControl).
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
// The canonical name ("LeftControl"); "None" for a code that names no key.
std::string_view KeyCodeName(KeyCode key);

}  // namespace sf
