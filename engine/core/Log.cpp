/*
 * Sends each line to up to three kinds of sink under one mutex: standard error if the level passes
 * the threshold, the file if one is open, and the registered captures. The shared state is built
 * on first use, and a capture is on its list from construction to destruction.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace sf {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel consoleLevel = LogLevel::Info;
    std::FILE* file = nullptr;
    std::vector<LogCapture*> captures;
};

LogState& State() {
    // Built on the first call, so logging also works from the initialisers of other globals.
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (level >= s.consoleLevel) {
        // A string_view need not end in a null, so its length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
    }
    if (s.file) {
        std::fprintf(s.file, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
        // Flushing per line keeps the file current if the process crashes next.
        std::fflush(s.file);
    }
    for (LogCapture* capture : s.captures) capture->m_Lines.push_back({level, std::string(text)});
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = level;
}

bool Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The old file is closed first, so a failed open leaves no file and later lines skip this
    // sink.
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

LogCapture::LogCapture() {
    std::lock_guard lock(State().mutex);
    State().captures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(State().mutex);
    auto& list = State().captures;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
    return static_cast<int>(std::count_if(m_Lines.begin(), m_Lines.end(),
        [&](const LogLine& l) { return l.level == level && l.text == text; }));
}

int LogCapture::CountAtLeast(LogLevel level) const {
    // Relies on the enum's rising values: Warning counts warnings and errors but not info.
    return static_cast<int>(std::count_if(m_Lines.begin(), m_Lines.end(),
        [&](const LogLine& l) { return l.level >= level; }));
}

}  // namespace sf
