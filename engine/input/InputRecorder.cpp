/*
 * Turns input events into input script lines and writes them to a stream as they come. Record
 * hands an event to Line, which picks the wording for its kind or returns nothing when the event
 * has no script form; the first case is counted as recorded, the second as skipped. Written lines
 * mark the recorder dirty, and EndFrame then flushes them and checks the stream. The helpers at
 * the top shape numbers, positions and names so that the script reader accepts them and gets the
 * same values back.
 */
#include "engine/input/InputRecorder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"

namespace sf {
namespace {

// The shortest fraction of `size` that the script player, which multiplies the fraction
// as written by the size and rounds to float, turns back into `pixel` exactly.
std::string Fraction(float pixel, int size) {
    // A screen without a size has no fractions; leaving here also avoids a division by zero.
    if (size <= 0) return "0";
    // The reader refuses fractions outside 0 to 1, so a position past an edge is recorded on that
    // edge.
    pixel = std::clamp(pixel, 0.0f, static_cast<float>(size));
    const double exact = static_cast<double>(pixel) / size;
    // Tries more digits until one lands. Pixel 100 of 300: 0.3333 gives 99.99, and only eight
    // digits, 0.33333333, give a product that rounds to the float 100.
    for (int digits = 4; digits < 17; ++digits) {
        const std::string text = fmt::format("{0:.{1}g}", exact, digits);
        double back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        if (back <= 1.0 && static_cast<float>(back * size) == pixel) return text;
    }
    return fmt::format("{0}", exact);
}

// The shortest text that reads back to exactly `value`, as the reader reads a number: to
// double, then to float.
std::string Exact(float value) {
    std::string text = fmt::format("{0}", value);
    double back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    // The short text identifies the float among floats, but going through double rounds twice.
    // Seventeen digits pin down the widened double, and narrowing that loses nothing.
    if (static_cast<float>(back) != value) text = fmt::format("{0:.17g}", static_cast<double>(value));
    return text;
}

std::string Position(const InputEvent& e, const ScreenState& screen) {
    return fmt::format("{0} {1}", Fraction(e.position.x, screen.width), Fraction(e.position.y, screen.height));
}

// Two decimals at least ("1.50"), six at most: the reader takes an event a hundred
// thousandth of a second early rather than a frame late, and frames are longer than that.
std::string Time(double time) {
    // The reader refuses negative times, hence the floor at zero.
    std::string text = fmt::format("{0:.6f}", std::max(time, 0.0));
    // In "1.500000" the dot is at 1, so zeros are cut until four characters are left: "1.50".
    const std::size_t dot = text.find('.');
    while (text.size() > dot + 3 && text.back() == '0') text.pop_back();
    return text;
}

// A pad's name goes to the end of its line; a '#' there would end it early.
std::string PadName(const std::string& name) {
    std::string out;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // A line break in the name would split the script line. Bytes from 0x80 up pass unchanged,
        // so UTF-8 names stay whole.
        out += (c == '#' || u < 0x20 || u == 0x7f) ? ' ' : c;
    }
    return out;
}

}  // namespace

InputRecorder::InputRecorder(std::ostream& out) : m_Out(&out) {}

std::unique_ptr<InputRecorder> InputRecorder::Open(const std::string& path, std::string& error) {
    auto file = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*file) {
        error = fmt::format("cannot write the recording '{0}': {1}", path, std::strerror(errno));
        return nullptr;
    }
    auto recorder = std::make_unique<InputRecorder>(*file);
    // The recorder already points at the stream; moving the unique_ptr leaves the stream at its
    // address, so that pointer stays valid while the recorder owns the file.
    recorder->m_File = std::move(file);
    return recorder;
}

std::string InputRecorder::EscapeText(std::string_view text) {
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // The backslash is escaped too, or a typed "\x41" would read back as "A". "a b" becomes
        // "a\x20b".
        if (c == ' ' || c == '#' || c == '\\' || u < 0x20 || u == 0x7f) out += fmt::format("\\x{0:02x}", u);
        else out += c;
    }
    return out;
}

std::optional<std::string> InputRecorder::Line(double time, const InputEvent& e, const ScreenState& screen) {
    using Kind = InputEvent::Kind;
    const std::string at = Time(time);
    switch (e.kind) {
        case Kind::Key: {
            const auto key = static_cast<KeyCode>(e.code);
            const std::string_view name = KeyCodeName(key);
            // A script holds just the name, so the name must lead back to this very key.
            if (KeyCodeFromName(name) != key) return std::nullopt;
            return fmt::format("{0} key {1} {2}", at, e.down ? "down" : "up", name);
        }
        case Kind::MouseButton:
            if (e.code < 0 || e.code >= static_cast<int>(MouseButton::Count)) return std::nullopt;
            return fmt::format("{0} mouse {1} {2}", at, e.down ? "down" : "up", MouseButtonName(static_cast<MouseButton>(e.code)));
        case Kind::MouseMove: return fmt::format("{0} mouse move {1}", at, Position(e, screen));
        case Kind::TouchDown: return fmt::format("{0} touch {1} down {2}", at, e.code, Position(e, screen));
        case Kind::TouchMove: return fmt::format("{0} touch {1} move {2}", at, e.code, Position(e, screen));
        case Kind::TouchUp:
            if (!e.hasPosition) return fmt::format("{0} touch {1} up", at, e.code);
            return fmt::format("{0} touch {1} up {2}", at, e.code, Position(e, screen));
        case Kind::TouchCancel: return fmt::format("{0} touch {1} cancel", at, e.code);
        case Kind::PadConnected: {
            // Without a name no separator is written, and the reader then names the pad itself,
            // e.g. "Scripted pad 1".
            const std::string name = PadName(e.name);
            return fmt::format("{0} pad {1} connect{2}{3}", at, e.pad, name.empty() ? "" : " ", name);
        }
        case Kind::PadDisconnected: return fmt::format("{0} pad {1} disconnect", at, e.pad);
        case Kind::PadButton:
            if (e.code < 0 || e.code >= static_cast<int>(PadButton::Count)) return std::nullopt;
            return fmt::format("{0} pad {1} button {2} {3}", at, e.pad, e.down ? "down" : "up",
                               PadButtonName(static_cast<PadButton>(e.code)));
        case Kind::PadAxis:
            // The code is checked before the casts below, and the value is held to the axis's own
            // range because the reader refuses numbers outside it.
            if (e.code < 0 || e.code >= static_cast<int>(PadAxis::Count)) return std::nullopt;
            return fmt::format("{0} pad {1} axis {2} {3}", at, e.pad, PadAxisName(static_cast<PadAxis>(e.code)),
                               Exact(std::clamp(e.value, PadAxisMin(static_cast<PadAxis>(e.code)), 1.0f)));
        case Kind::Text:
            // The reader wants at least one character after "text".
            if (e.name.empty()) return std::nullopt;
            return fmt::format("{0} text {1}", at, EscapeText(e.name));
        case Kind::Focus: return fmt::format("{0} focus {1}", at, e.down ? "gained" : "lost");
        case Kind::Accelerometer:
            return fmt::format("{0} tilt {1} {2} {3}", at, Exact(e.acceleration.x), Exact(e.acceleration.y),
                               Exact(e.acceleration.z));
    }
    return std::nullopt;
}

void InputRecorder::Comment(std::string_view text) {
    // One closing newline ends the last line rather than starting another, so "a\n" gives "# a"
    // without a bare "#" after it.
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    std::size_t at = 0;
    // With <=, an empty text still writes one "#" line, and an inner blank line is kept as "#".
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        *m_Out << (line.empty() ? "#" : "# ") << line << '\n';
        at = end + 1;
    }
    m_Dirty = true;
    EndFrame();
}

void InputRecorder::Record(double time, const InputEvent& event, const ScreenState& screen) {
    auto line = Line(time, event, screen);
    if (!line) {
        ++m_Skipped;
        return;
    }
    *m_Out << *line << '\n';
    ++m_Recorded;
    m_Dirty = true;
}

void InputRecorder::EndFrame() {
    // Frames without new lines cost no flush.
    if (!m_Dirty) return;
    m_Dirty = false;
    m_Out->flush();
    Check();
}

void InputRecorder::Check() {
    // Once set, m_Failed stays set, so the log gets one message however many frames follow.
    if (m_Failed || *m_Out) return;
    m_Failed = true;
    Log::Error("The input recording could not be written on: it ends early");
}

}  // namespace sf
