// A timeline of input events, read from text, that the InputSystem plays through the same
// path real devices use. One event a line, at a time in unscaled seconds from the start:
//
//   1.50 key down W                  2.00 key up W            (keys by name: Space, LeftControl...)
//   3.00 touch 1 down 0.80 0.35      3.10 touch 1 move 0.82 0.30
//   3.20 touch 1 up                  3.30 touch 2 cancel
//   4.00 mouse down left 0.5 0.5     4.10 mouse move 0.6 0.5   4.20 mouse up left
//   5.00 pad 0 connect Arcade Stick  5.10 pad 0 button down a  5.50 pad 0 axis leftx 0.75
//   6.00 pad 0 disconnect            7.00 text Top gun       (typed characters, up to a '#')
//   8.00 focus lost                  9.00 focus gained       (the window or app goes to the back, and returns)
//   10.00 tilt 0.1 -0.2 9.7          (an accelerometer reading, m/s² along the device's x y z)
//
// Positions are screen fractions in the screen convention (0 0 bottom-left, 1 1 top-right).
// A recording (InputRecorder) is a script too, with how its run was set up in its comments.
// A pad that is used before it is connected gets connected first. Blank lines and '#'
// comments are allowed; times must not go backwards. In text, \xHH stands for the byte HH
// (recordings write spaces, '#' and control characters so).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"

namespace sf {

class InputScript {
public:
    struct Step {
        double time = 0;
        int line = 0;
        InputEvent event;  // positions in screen fractions
        // The position as written: a float fraction times the screen's size cannot land on
        // every pixel, this times it can, so a recorded touch replays on its very pixel.
        std::array<double, 2> fraction{};
    };

    // On failure `error` names every line that cannot be read, one per line of text, as
    // "input script line 3: unknown key 'Foo'", and `out` is left as it was.
    static bool Parse(std::string_view text, InputScript& out, std::string& error);
    // Reads a regular file of at most kMaxFileBytes: a folder, a device or anything larger is
    // refused with a message, so a wrong path cannot hang the start or exhaust memory.
    static bool Load(const std::string& path, InputScript& out, std::string& error);
    static constexpr std::size_t kMaxFileBytes = 32u << 20;  // hours of recorded flight

    const std::vector<Step>& steps() const { return m_Steps; }
    bool empty() const { return m_Steps.empty(); }
    double duration() const { return m_Steps.empty() ? 0.0 : m_Steps.back().time; }
    // The lines that are only a comment, without the '#' and outer spaces, in file order: a
    // recording's header says there how to replay it.
    const std::vector<std::string>& comments() const { return m_Comments; }

private:
    std::vector<Step> m_Steps;
    std::vector<std::string> m_Comments;
};

}  // namespace sf
