/*
 * Resolves service settings from three layers: overrides first, then values read from a file, then
 * the defaults of a fixed table. That table also decides which keys exist, so the file loader
 * rejects keys outside it and Get answers them with an empty string. GetNumber and OffWhenUnset
 * build on Get. One mutex guards the changeable layers and is not recursive, so a method must not
 * call Get while holding it.
 */
#include "engine/services/ServiceSettings.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <set>

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"

namespace sf {
namespace {

// Defaults a player can run with: every address is unset, so nothing leaves the machine
// until an address is given.
const std::vector<ServiceSettingInfo> kKnown = {
    {"ads.probeUrl", "", "address the connection test requests before an advertisement; unset: no connection"},
    {"ads.fill", "1", "1: the desktop advertising provider has an advertisement to show; 0: none"},
    {"ads.failToOpen", "0", "1: showing an advertisement fails with an error (to see the failure flow)"},
    {"ads.loadSeconds", "0.5", "seconds an advertisement takes to load"},
    {"ads.watchSeconds", "10", "seconds a rewarded advertisement plays before it can pay"},
    {"ads.bannerUnit", "", "banner unit identifier; unset: the game-state object's"},
    {"ads.interstitialUnit", "", "interstitial unit identifier; unset: the game-state object's"},
    {"ads.rewardedUnit", "", "rewarded unit identifier; unset: the game-state object's"},
    {"version.url", "", "the version service's get-version endpoint (ends in app_versions/get_version); unset: no version check"},
    {"version.appCode", "Tal001", "application code sent to the version service"},
    {"version.securityKey", "", "security key sent to the version service (the store package identifier)", true},
    {"version.type", "1", "type number sent to the version service"},
    {"version.timeoutSeconds", "10", "seconds the version check waits for the service's answer"},
    {"store.appLink", "", "the game's store page, opened by the update panel and the rate button; unset: nothing opens"},
    {"feedback.formUrl", "", "the feedback web form's response endpoint; unset: the form sender is off"},
    {"feedback.storeUrl", "", "the document store (CouchDB document API) feedback is written to; unset: off"},
    {"feedback.storeCredentials", "", "user:password for the document store", true},
    {"bundle.url", "", "download address of the asset bundle; unset: no download"},
    {"bundle.maxBytes", "67108864", "largest asset bundle accepted, in bytes"},
    {"bundle.timeoutSeconds", "120", "seconds an asset-bundle download may take in all"},
    {"http.caFile", "", "a CA certificate file TLS peers are verified against in place of the system's bundle; unset: the system's"},
};

// Guards the three containers below. The table above is constant and is read without it.
std::mutex g_Mutex;
std::map<std::string, std::string, std::less<>> g_FromFile;
std::map<std::string, std::string, std::less<>> g_Overrides;
std::set<std::string, std::less<>> g_ReportedOff;

// The pointer leads into the constant table, so it stays valid without a lock; null means the key
// is unknown.
const ServiceSettingInfo* Find(std::string_view key) {
    auto it = std::find_if(kKnown.begin(), kKnown.end(), [key](const ServiceSettingInfo& i) { return i.key == key; });
    return it == kKnown.end() ? nullptr : &*it;
}

// Carriage returns are stripped too, so files with Windows line endings load alike. For "\t 10 \r"
// the first kept index is 2 and the last 3, which gives "10".
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

}  // namespace

const std::vector<ServiceSettingInfo>& ServiceSettings::Known() { return kKnown; }

bool ServiceSettings::IsKnown(std::string_view key) { return Find(key) != nullptr; }

// A layer wins by having the key, even with an empty value: overriding an address with "" switches
// its service off although the file sets one.
std::string ServiceSettings::Get(std::string_view key) {
    const ServiceSettingInfo* info = Find(key);
    if (!info) return {};
    std::lock_guard lock(g_Mutex);
    if (auto it = g_Overrides.find(key); it != g_Overrides.end()) return it->second;
    if (auto it = g_FromFile.find(key); it != g_FromFile.end()) return it->second;
    return std::string(info->fallback);
}

double ServiceSettings::GetNumber(std::string_view key, double fallback) {
    const std::string text = Get(key);
    if (text.empty()) return fallback;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole text must be a number: "2.5" gives 2.5, while "2.5s" stops at the "s" and gives
    // the fallback.
    return end && *end == '\0' ? value : fallback;
}

// An unknown key is stored without complaint, but Get never returns it.
void ServiceSettings::Override(std::string_view key, std::string value) {
    std::lock_guard lock(g_Mutex);
    g_Overrides[std::string(key)] = std::move(value);
}

// Adds to what earlier loads stored, and on a repeated key the last line wins. Bad lines are
// reported in `error`, which is appended to and not cleared, while the good lines around them
// still take effect.
bool ServiceSettings::LoadFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    // A file that cannot be opened counts as having no settings, not as an error.
    if (!in) return true;
    std::string line;
    int number = 0;
    bool clean = true;
    while (std::getline(in, line)) {
        // Counted before blank lines and comments are skipped, so messages give the position an
        // editor shows.
        ++number;
        const std::string text = Trim(line);
        if (text.empty() || text[0] == '#') continue;
        // Only the first '=' separates, so a value may contain more: "store.appLink = page?id=5"
        // keeps "page?id=5".
        const auto eq = text.find('=');
        const std::string key = eq == std::string::npos ? text : Trim(text.substr(0, eq));
        if (eq == std::string::npos || !IsKnown(key)) {
            error += file.string() + ":" + std::to_string(number) +
                     (eq == std::string::npos ? ": not a 'key = value' line\n" : ": unknown setting '" + key + "'\n");
            clean = false;
            continue;
        }
        std::lock_guard lock(g_Mutex);
        g_FromFile[key] = Trim(text.substr(eq + 1));
    }
    return clean;
}

std::filesystem::path ServiceSettings::FileBesideStore() {
    const std::filesystem::path& dir = PreferenceStore::Current().Directory();
    return dir.empty() ? std::filesystem::path() : dir / "services.conf";
}

// Clearing the reported keys as well lets each disabled service be logged again.
void ServiceSettings::Reset() {
    std::lock_guard lock(g_Mutex);
    g_FromFile.clear();
    g_Overrides.clear();
    g_ReportedOff.clear();
}

bool ServiceSettings::OffWhenUnset(std::string_view key, std::string_view service) {
    // Get takes the mutex itself, so this has to come before the lock below.
    if (!Get(key).empty()) return false;
    bool first = false;
    {
        std::lock_guard lock(g_Mutex);
        // The insertion succeeds only the first time for a key, which limits the message to one
        // per setting until Reset, even with several threads asking. Logging waits until the lock
        // is released.
        first = g_ReportedOff.emplace(key).second;
    }
    if (first) Log::Info("{0} is off: the setting '{1}' is not set", service, key);
    return true;
}

}  // namespace sf
