// Desktop analytics: each event becomes one JSON line, {"name":…,"time":…} with the local time
// in ISO 8601 and its UTC offset, appended to a file the player or a test can read.
#pragma once

#include <filesystem>
#include <mutex>
#include <string_view>

#include "engine/services/Analytics.h"

namespace sf {

class PreferenceStore;

class FileAnalytics final : public Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // An empty path records nothing.
    explicit FileAnalytics(std::filesystem::path file);

    // The file beside the store's file; empty for a store kept in memory.
    static std::filesystem::path BesideStore(const PreferenceStore& store);

    // Creates the file's directory; Available when the file can be appended to. Calls `done`
    // before returning, as there is nothing to wait for.
    void CheckAndFixDependencies(std::function<void(AnalyticsStatus)> done) override;
    void LogEvent(std::string_view name) override;

    const std::filesystem::path& File() const { return m_File; }

private:
    bool Append(const std::string& line);

    std::filesystem::path m_File;
    std::mutex m_Mutex;
    bool m_Warned = false;
};

}  // namespace sf
