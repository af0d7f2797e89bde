// The game's log: plain lines at debug, info, warning and error level, to standard error
// and optionally to a file. Tests capture the lines and assert on their exact text.
#pragma once

#include <fmt/format.h>

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace sf {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

const char* LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view text);

    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // Formatted into a buffer on the stack: a line of a few hundred characters takes nothing
    // from the heap, so a battle frame may log a kill without allocating.
    template <class... Args>
    static void Debug(fmt::format_string<Args...> f, Args&&... args) { Format(LogLevel::Debug, f, std::forward<Args>(args)...); }
    template <class... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) { Format(LogLevel::Info, f, std::forward<Args>(args)...); }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) { Format(LogLevel::Warning, f, std::forward<Args>(args)...); }
    template <class... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) { Format(LogLevel::Error, f, std::forward<Args>(args)...); }

    // Lines below this level are not echoed to standard error (the file and captures get all).
    static void SetConsoleLevel(LogLevel level);
    // Also append every line to this file; an empty path closes it. False if it cannot be opened.
    static bool SetFile(const std::string& path);

private:
    template <class... Args>
    static void Format(LogLevel level, fmt::format_string<Args...> f, Args&&... args) {
        fmt::memory_buffer line;
        fmt::format_to(std::back_inserter(line), f, std::forward<Args>(args)...);
        Write(level, std::string_view(line.data(), line.size()));
    }
};

// Collects every line written while it lives (nested captures all see the lines).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return m_Lines; }
    // How many lines at this level have exactly this text.
    int Count(LogLevel level, std::string_view text) const;
    bool Has(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }
    // How many lines at this level or above.
    int CountAtLeast(LogLevel level) const;
    void Clear() { m_Lines.clear(); }

private:
    friend class Log;
    std::vector<LogLine> m_Lines;
};

}  // namespace sf
