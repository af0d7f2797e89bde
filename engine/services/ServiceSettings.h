// The addresses, identifiers and switches of the outside services. Each key has a default;
// the file "services.conf" beside the preference store (lines of `key = value`, # comments)
// overrides it, and `--set key=value` overrides both for one run. An empty value means unset:
// a service whose address is unset is off, and says so once in the log. Values marked secret
// (keys, credentials) are never logged.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sf {

struct ServiceSettingInfo {
    std::string_view key;
    std::string_view fallback;  // the default; empty = unset
    std::string_view meaning;   // one line, for the README and `--help`
    bool secret = false;
};

class ServiceSettings {
public:
    static const std::vector<ServiceSettingInfo>& Known();
    static bool IsKnown(std::string_view key);

    // The value in force; empty when unset. An unknown key reads as unset.
    static std::string Get(std::string_view key);
    static double GetNumber(std::string_view key, double fallback);
    // --set: wins over the file and the default for the rest of the run.
    static void Override(std::string_view key, std::string value);
    // Reads `key = value` lines; unknown keys and malformed lines are reported in `error` (one
    // line each) and skipped. A missing file is no error.
    static bool LoadFile(const std::filesystem::path& file, std::string& error);
    // The file beside the current preference store (none for a store kept in memory).
    static std::filesystem::path FileBesideStore();
    // Back to the defaults, and every "is off" line may be logged again (tests).
    static void Reset();

    // True when `key` is unset; the first time for each key it logs
    // "<service> is off: the setting '<key>' is not set".
    static bool OffWhenUnset(std::string_view key, std::string_view service);
};

}  // namespace sf
