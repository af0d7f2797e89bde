/*
 * Reads a text timeline into the ordered steps of an InputScript. Load fetches a size-limited
 * regular file and passes its text to Parse, which cuts it into lines, checks that times do not go
 * backwards and gives the words of each line to a LineReader. The reader walks the words with a
 * cursor and builds the line's event, plus any event that has to be played just before it.
 * Problems travel as message strings, where an empty one means success. Parsing goes on after a
 * bad line so that one run reports many, but a single bad line makes the whole script fail.
 */
#include "engine/input/InputScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"

namespace sf {
namespace {

constexpr int kMaxTouchId = 63;
constexpr int kMaxAcceleration = 100;  // m/s², ten times gravity
// Problems past this number are still counted, but their messages are not kept.
constexpr int kMaxReportedErrors = 20;
constexpr const char* kTooLarge = "it is larger than 32 MB, more than hours of recorded flight";

// Splits on runs of white space, which also drops the '\r' of Windows line ends. The words are
// views into `line`, so its characters must outlive them; a blank line gives an empty list.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // After trailing spaces both scans stop at the end of the line with nothing between them,
        // and no empty word is added. LineReader relies on that.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// The whole word has to be a number: "1.5s" is refused because reading stops at the 's'.
// from_chars accepts "inf" and "nan", so finiteness is checked separately.
std::optional<double> ToNumber(std::string_view word) {
    double v = 0;
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || ptr != word.data() + word.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Both limits are inclusive. "1.0" is refused, as reading stops at the dot, and a number too large
// for an int is reported through `ec`.
std::optional<int> ToWhole(std::string_view word, int lo, int hi) {
    int v = 0;
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || ptr != word.data() + word.size() || v < lo || v > hi) return std::nullopt;
    return v;
}

// Reads one line's event after its time; an empty result is a success.
class LineReader {
public:
    // Keeps a reference to the caller's word list, which must outlive the reader. One reader
    // serves one line, as neither the cursor nor the fraction is reset.
    explicit LineReader(const std::vector<std::string_view>& words) : m_Words(words) {}

    // The line's position as written (a line has one at most), before floats round it.
    const std::array<double, 2>& fraction() const { return m_Fraction; }

    // Chooses the method for the event's kind. `out` may already be filled when a message comes
    // back, because leftover words are found last, so the caller must drop it on an error.
    // `before` receives events that have to be played ahead of `out`.
    std::string Read(InputEvent& out, std::vector<InputEvent>& before) {
        const std::string_view kind = Next();
        if (kind == "key") return Key(out);
        if (kind == "touch") return TouchLine(out);
        if (kind == "mouse") return Mouse(out, before);
        if (kind == "pad") return Pad(out);
        if (kind == "text") return Text(out);
        if (kind == "focus") return Focus(out);
        if (kind == "tilt") return Tilt(out);
        if (kind.empty()) return "a time needs an event after it: key, touch, mouse, pad, text, focus or tilt";
        return fmt::format("unknown event '{0}': a line is a time then key, touch, mouse, pad, text, focus or tilt", kind);
    }

private:
    // Past the last word this gives an empty view instead of failing. Real words are never empty,
    // so callers can tell a missing word from a wrong one and word their message to suit.
    std::string_view Next() { return m_At < m_Words.size() ? m_Words[m_At++] : std::string_view(); }
    bool More() const { return m_At < m_Words.size(); }

    // Closes a branch that has taken all the words it knows, so that a typing slip is not silently
    // ignored. "2.00 key up W now" gives "unexpected 'now' after the key name".
    std::string Finish(std::string_view what) {
        if (!More()) return {};
        std::string extra;
        for (std::size_t i = m_At; i < m_Words.size(); ++i) extra += (i > m_At ? " " : "") + std::string(m_Words[i]);
        return fmt::format("unexpected '{0}' after the {1}", extra, what);
    }

    // Stores the number twice: rounded to float for the event, and as the double that the step
    // keeps for exact replay.
    std::string Fraction(std::string_view word, float& out, double& exact) {
        if (word.empty()) return "a position needs two screen fractions, x and y";
        auto v = ToNumber(word);
        if (!v || *v < 0 || *v > 1) return fmt::format("screen fraction '{0}' is not a number from 0 to 1", word);
        out = static_cast<float>(*v);
        exact = *v;
        return {};
    }

    // Takes x, then y, moving the cursor over both. After a bad x the y is not looked at, so the
    // message is about the first problem.
    std::string Position(Vec2& out) {
        std::string error = Fraction(Next(), out.x, m_Fraction[0]);
        if (error.empty()) error = Fraction(Next(), out.y, m_Fraction[1]);
        return error;
    }

    // Shared by keys and pad buttons; `what` opens the message. `down` is changed on success only.
    std::string DownOrUp(std::string_view what, bool& down) {
        const std::string_view action = Next();
        if (action == "down" || action == "up") {
            down = action == "down";
            return {};
        }
        if (action.empty()) return fmt::format("{0} needs 'down' or 'up'", what);
        return fmt::format("{0} action is 'down' or 'up', not '{1}'", what, action);
    }

    std::string Key(InputEvent& out) {
        bool down = false;
        if (auto error = DownOrUp("key", down); !error.empty()) return error;
        const std::string_view name = Next();
        if (name.empty()) return "key needs a key name, e.g. '1.50 key down W'";
        auto key = KeyCodeFromName(name);
        if (!key) return fmt::format("unknown key '{0}'", name);
        out = InputEvent::KeyChange(*key, down);
        return Finish("key name");
    }

    std::string TouchLine(InputEvent& out) {
        const std::string_view idWord = Next();
        // The id is checked before the action, so a line with both wrong reports the id.
        auto id = ToWhole(idWord, 0, kMaxTouchId);
        if (!id) return fmt::format("touch id is a whole number from 0 to {0}, not '{1}'", kMaxTouchId, idWord);
        const std::string_view action = Next();
        Vec2 at{0};
        if (action == "down" || action == "move") {
            if (auto error = Position(at); !error.empty()) return error;
            out = action == "down" ? InputEvent::TouchBegin(*id, at) : InputEvent::TouchMoveTo(*id, at);
            return Finish("position");
        }
        if (action == "up") {
            // A bare "up" is complete and carries no position. Once another word follows, it has
            // to be a full position: "3.20 touch 1 up 0.5" fails for its missing y.
            if (!More()) {
                out = InputEvent::TouchEnd(*id);
                return {};
            }
            if (auto error = Position(at); !error.empty()) return error;
            out = InputEvent::TouchEndAt(*id, at);
            return Finish("position");
        }
        if (action == "cancel") {
            out = InputEvent::TouchCancelled(*id);
            return Finish("touch action");
        }
        if (action.empty()) return "touch needs an action: down, move, up or cancel";
        return fmt::format("touch action is down, move, up or cancel, not '{0}'", action);
    }

    // Goes from word to button, the reverse of the free function of the same name, which it hides
    // inside this class. Words are matched in lower case only.
    std::string MouseButtonName(std::string_view word, MouseButton& out) {
        if (word == "left") out = MouseButton::Left;
        else if (word == "right") out = MouseButton::Right;
        else if (word == "middle") out = MouseButton::Middle;
        else if (word.empty()) return "mouse button needs a name: left, right or middle";
        else return fmt::format("mouse button is left, right or middle, not '{0}'", word);
        return {};
    }

    // "mouse down left 0.5 0.5" moves the mouse first, then presses.
    std::string Mouse(InputEvent& out, std::vector<InputEvent>& before) {
        const std::string_view action = Next();
        Vec2 at{0};
        if (action == "move") {
            if (auto error = Position(at); !error.empty()) return error;
            out = InputEvent::MouseMoveTo(at);
            return Finish("position");
        }
        if (action == "down" || action == "up") {
            MouseButton button = MouseButton::Left;
            if (auto error = MouseButtonName(Next(), button); !error.empty()) return error;
            out = InputEvent::MouseButtonChange(button, action == "down");
            // The position is optional; without one no mouse move is added.
            if (!More()) return {};
            if (auto error = Position(at); !error.empty()) return error;
            // The move goes to `before`, so it becomes a step of its own ahead of the button
            // change, with the same time and line number.
            before.push_back(InputEvent::MouseMoveTo(at));
            return Finish("position");
        }
        if (action.empty()) return "mouse needs an action: down, up or move";
        return fmt::format("mouse action is down, up or move, not '{0}'", action);
    }

    std::string Pad(InputEvent& out) {
        const std::string_view slotWord = Next();
        auto slot = ToWhole(slotWord, 0, kMaxGamepads - 1);
        if (!slot) return fmt::format("pad number is from 0 to {0}, not '{1}'", kMaxGamepads - 1, slotWord);
        const std::string_view what = Next();
        if (what == "connect") {
            // The name takes all the remaining words, so nothing can be left over and Finish is
            // not needed. Runs of spaces in it shrink to one.
            std::string name;
            while (More()) name += (name.empty() ? "" : " ") + std::string(Next());
            out = InputEvent::PadConnect(*slot, name.empty() ? fmt::format("Scripted pad {0}", *slot) : name);
            return {};
        }
        if (what == "disconnect") {
            out = InputEvent::PadDisconnect(*slot);
            return Finish("pad action");
        }
        if (what == "button") {
            bool down = false;
            if (auto error = DownOrUp("pad button", down); !error.empty()) return error;
            const std::string_view name = Next();
            if (name.empty()) return "pad button needs a button name, e.g. 'a' or 'start'";
            auto button = PadButtonFromName(name);
            if (!button) return fmt::format("unknown pad button '{0}'", name);
            out = InputEvent::PadButtonChange(*slot, *button, down);
            return Finish("button name");
        }
        if (what == "axis") {
            const std::string_view name = Next();
            if (name.empty()) return "pad axis needs an axis name, e.g. 'leftx', and a value";
            auto axis = PadAxisFromName(name);
            if (!axis) return fmt::format("unknown pad axis '{0}'", name);
            const std::string_view valueWord = Next();
            auto value = ToNumber(valueWord);
            // The lower limit depends on the axis, so the name has to be resolved before the value
            // can be judged. The value is compared as a double, before it is narrowed.
            const float lo = PadAxisMin(*axis);
            if (!value || *value < lo || *value > 1)
                return fmt::format("axis {0} takes a number from {1} to 1, not '{2}'", name, lo, valueWord);
            out = InputEvent::PadAxisChange(*slot, *axis, static_cast<float>(*value));
            return Finish("axis value");
        }
        if (what.empty()) return "pad needs an action: connect, disconnect, button or axis";
        return fmt::format("pad action is connect, disconnect, button or axis, not '{0}'", what);
    }

    // Words are joined by single spaces; \xHH is the byte HH, for the spaces, '#' and
    // control characters a recording types.
    std::string Text(InputEvent& out) {
        // Splitting has already dropped the original spacing, so "a   b" types "a b".
        std::string text;
        while (More()) text += (text.empty() ? "" : " ") + std::string(Next());
        if (text.empty()) return "text needs the characters to type";
        // Escapes are decoded after the words are joined, so spaces written as \x20 survive:
        // "a\x20\x20b" types two spaces.
        out = InputEvent::TextTyped(Unescape(text));
        return {};
    }

    std::string Focus(InputEvent& out) {
        const std::string_view change = Next();
        // A missing word ends up here too and shows as empty quotes in the message.
        if (change != "lost" && change != "gained") return fmt::format("focus is 'lost' or 'gained', not '{0}'", change);
        out = InputEvent::FocusChange(change == "gained");
        return Finish("focus change");
    }

    // Three accelerations in m/s², along the device's x, y and z. A reading beyond a few
    // times gravity is no hand holding a phone: it is a typing error.
    std::string Tilt(InputEvent& out) {
        float v[3] = {0, 0, 0};
        // The three words fill x, y and z in turn. A reading of exactly 100 or -100 still passes;
        // the sign is ignored for the limit.
        for (float& axis : v) {
            const std::string_view word = Next();
            if (word.empty()) return "tilt needs three accelerations in m/s², x y z, e.g. '2.00 tilt 0.1 -0.2 9.7'";
            auto value = ToNumber(word);
            if (!value || std::fabs(*value) > kMaxAcceleration)
                return fmt::format("tilt acceleration '{0}' is not a number from -{1} to {1} m/s²", word, kMaxAcceleration);
            axis = static_cast<float>(*value);
        }
        out = InputEvent::AccelerometerReading(Vec3(v[0], v[1], v[2]));
        return Finish("three accelerations");
    }

    // Replaces each well-formed \xHH by its byte and copies everything else as it is, including a
    // backslash that starts no complete escape. An unfinished escape is therefore typed literally
    // and is not an error.
    static std::string Unescape(const std::string& text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            unsigned value = 0;
            // An escape needs four characters, the last of them at i + 3, so a closing "\x4" stays
            // text.
            if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
                auto [ptr, ec] = std::from_chars(text.data() + i + 2, text.data() + i + 4, value, 16);
                // Both digits must have been used: in "\x4g" reading stops after the 4, and the
                // characters are copied unchanged.
                if (ec == std::errc() && ptr == text.data() + i + 4) {
                    out += static_cast<char>(value);
                    // Together with the loop's own step this passes all four characters of the
                    // escape.
                    i += 3;
                    continue;
                }
            }
            out += text[i];
        }
        return out;
    }

    const std::vector<std::string_view>& m_Words;
    std::size_t m_At = 1;  // after the time
    // Stays zero on a line without a position.
    std::array<double, 2> m_Fraction{};
};

}  // namespace

bool InputScript::Parse(std::string_view text, InputScript& out, std::string& error) {
    // Filled on the side and moved to `out` at the very end, which is what leaves `out` untouched
    // on failure.
    InputScript script;
    std::vector<std::string> errors;
    int errorCount = 0;
    // Counts each problem but keeps the text of the first ones only, so a wrong file cannot
    // produce an endless message.
    auto fail = [&](int line, const std::string& problem) {
        if (++errorCount <= kMaxReportedErrors) errors.push_back(fmt::format("input script line {0}: {1}", line, problem));
    };

    double lastTime = 0;
    // The previous time as it was written, so that the message quotes the script and not a
    // reformatted number.
    std::string lastTimeText = "0";
    int lineNumber = 0;
    std::size_t at = 0;
    // With <=, a last line without a newline is read like the others. A text that ends in a
    // newline gives one more, empty line, which is skipped below.
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        std::string_view comment;
        // The first '#' ends the line wherever it stands, even inside typed text or a pad name;
        // typed text has to write it as \x23.
        const std::size_t hash = line.find('#');
        if (hash != std::string_view::npos) {
            comment = line.substr(hash + 1);
            line = line.substr(0, hash);
        }
        const auto words = Words(line);
        if (words.empty()) {
            // Only a line that is nothing but a comment is kept; a comment behind an event is
            // dropped.
            if (hash != std::string_view::npos) script.m_Comments.emplace_back(Trimmed(comment));
            continue;
        }

        auto time = ToNumber(words[0]);
        if (!time || *time < 0) {
            fail(lineNumber, fmt::format("a line starts with its time in seconds, not '{0}'", words[0]));
            continue;
        }
        // Equal times are accepted, and such events keep their order in the file.
        if (*time < lastTime) {
            fail(lineNumber, fmt::format("time {0} comes before the previous event's time {1}: events go in time order",
                                         words[0], lastTimeText));
            continue;
        }
        // Moves on before the event is read, so a line with a good time and a bad event still
        // counts for the order. A line refused for its time does not: after 5, the times 3 and 4
        // are both reported against 5.
        lastTime = *time;
        lastTimeText = std::string(words[0]);

        InputEvent event;
        std::vector<InputEvent> before;
        LineReader reader(words);
        if (std::string problem = reader.Read(event, before); !problem.empty()) {
            fail(lineNumber, problem);
            continue;
        }
        // Only events that report a position get the line's exact fraction; the others keep zeros.
        auto fraction = [&](const InputEvent& e) { return e.hasPosition ? reader.fraction() : std::array<double, 2>{}; };
        // Steps that lead up to the event go in first. Steps are kept in playing order, and
        // duration() relies on the last one having the latest time.
        for (InputEvent& e : before) script.m_Steps.push_back({*time, lineNumber, e, fraction(e)});
        script.m_Steps.push_back({*time, lineNumber, event, fraction(event)});
    }

    // All kept messages are joined with newlines. With 25 bad lines the first 20 are listed,
    // followed by "... and 5 more bad lines".
    if (errorCount > 0) {
        if (errorCount > kMaxReportedErrors)
            errors.push_back(fmt::format("... and {0} more bad lines", errorCount - kMaxReportedErrors));
        // The caller's string may hold older text, and the separator below depends on starting
        // from empty.
        error.clear();
        for (const std::string& e : errors) error += (error.empty() ? "" : "\n") + e;
        return false;
    }
    out = std::move(script);
    return true;
}

bool InputScript::Load(const std::string& path, InputScript& out, std::string& error) {
    // Returns false so that each check below can report and leave in one statement. Messages from
    // Parse do not pass through here and do not name the path.
    auto fail = [&](std::string_view why) {
        error = fmt::format("cannot read the input script '{0}': {1}", path, why);
        return false;
    };
    // Non-blocking, so a named pipe with no writer is refused below instead of hanging the start.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail(std::strerror(errno));
    // Closes the descriptor on every way out from here on, early returns included.
    struct Closer {
        int fd;
        ~Closer() { close(fd); }
    } closer{fd};
    struct stat info {};
    // Asks about the opened descriptor and not the path, so the answer concerns the very file that
    // is read below, even if the path is replaced meanwhile.
    if (fstat(fd, &info) != 0) return fail(std::strerror(errno));
    if (S_ISDIR(info.st_mode)) return fail("it is a folder, not a file");
    if (!S_ISREG(info.st_mode)) return fail("it is not a regular file");
    if (info.st_size > static_cast<off_t>(kMaxFileBytes)) return fail(kTooLarge);

    // The size is read again as the bytes come, so a file that grows meanwhile cannot get past it.
    std::string text;
    // The extra byte leaves room for the read that reports the end of the file, so a file that
    // keeps its size never makes the buffer grow. It also gives an empty file a buffer that is not
    // empty.
    text.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t used = 0;
    for (;;) {
        // A full buffer means the file has more bytes than it first stated. The buffer doubles up
        // to one byte over the limit; when even that byte is filled, the file is too large.
        if (used == text.size()) {
            if (text.size() > kMaxFileBytes) return fail(kTooLarge);
            text.resize(std::min(text.size() * 2, kMaxFileBytes + 1));
        }
        const ssize_t n = read(fd, text.data() + used, text.size() - used);
        // A signal interrupted the read before any byte came; trying again loses nothing.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(std::strerror(errno));
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    // Cuts off the unused, zero-filled end, which would otherwise be parsed as part of the script.
    text.resize(used);
    // The views made while parsing point into `text`, but the steps and comments own their
    // strings, so the script outlives this buffer.
    return Parse(text, out, error);
}

}  // namespace sf
