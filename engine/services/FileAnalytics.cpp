/*
 * Records each event as one JSON line, opening and closing the file for every append so that no
 * descriptor is held between events. The dependency check and the event log both go through
 * Append, and both take the mutex first, as Append does not lock for itself. An empty path turns
 * recording off: the check then reports Unavailable and events only reach the debug log.
 */
#include "engine/services/FileAnalytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"

namespace sf {
namespace {

// "2024-05-01T12:34:56.789+02:00"
std::string LocalTimestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // The part of the second that strftime cannot print; 7 ms comes out as "007" through the 03
    // width below.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char date[32];
    char offset[8];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    std::strftime(offset, sizeof offset, "%z", &local);  // "+0200"
    const std::string_view zone(offset);
    // "+0200" is split after three characters into "+02" and "00", because %z gives no colon.
    return fmt::format("{0}.{1:03}{2}:{3}", date, millis, zone.substr(0, 3), zone.substr(3));
}

}  // namespace

FileAnalytics::FileAnalytics(std::filesystem::path file) : m_File(std::move(file)) {}

std::filesystem::path FileAnalytics::BesideStore(const PreferenceStore& store) {
    if (!store.IsPersistent()) return {};
    return store.Directory() / kFileName;
}

void FileAnalytics::CheckAndFixDependencies(std::function<void(AnalyticsStatus)> done) {
    AnalyticsStatus status = AnalyticsStatus::Unavailable;
    if (!m_File.empty()) {
        std::error_code ec;
        // The error code only prevents an exception; if the directory cannot be made, the Append
        // below fails and reports it.
        std::filesystem::create_directories(m_File.parent_path(), ec);
        std::lock_guard lock(m_Mutex);
        // An empty line opens the file, creating it if needed, but writes nothing. The lock ends
        // with this block, so `done` may call LogEvent without deadlocking.
        if (Append("")) status = AnalyticsStatus::Available;
    }
    if (done) done(status);
}

void FileAnalytics::LogEvent(std::string_view name) {
    if (m_File.empty()) {
        Log::Debug("Analytics event {0} not recorded: no analytics file", name);
        return;
    }
    // The ordered variant keeps "name" ahead of "time"; the plain json type would sort its keys.
    nlohmann::ordered_json event;
    event["name"] = std::string(name);
    event["time"] = LocalTimestamp();
    // Names come from the game, but a bad byte must not make the line unreadable.
    std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::lock_guard lock(m_Mutex);
    Append(line);
}

// One write() of the whole line to a file opened for appending, so lines never interleave even
// when a second copy of the game writes to the same file.
bool FileAnalytics::Append(const std::string& line) {
    int fd = open(m_File.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    // A short write counts as a failure too.
    if (ok && !line.empty()) ok = write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    // Saved before close, which may overwrite errno.
    const int error = errno;
    if (fd >= 0) close(fd);
    // Warns once per object, but later events still try to write, so recording resumes if the file
    // becomes writable.
    if (!ok && !m_Warned) {
        m_Warned = true;
        Log::Warning("Analytics: cannot write {0} ({1}); events are not recorded", m_File.string(), std::strerror(error));
    }
    return ok;
}

}  // namespace sf
