// The player's key-value store: integer, float and text values by key, kept in one SQLite file.
// Every set is committed before it returns, so a crash or a killed process loses nothing that was
// set; reads come from an in-memory copy. Used from the main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sf {

enum class PrefType { Int = 0, Float = 1, Text = 2 };

const char* PrefTypeName(PrefType type);  // "int", "float", "text"
std::optional<PrefType> PrefTypeFromName(std::string_view name);

// One stored value. The game's whole numbers are ints; a whole number an int cannot hold (set
// by a tool, say) is kept as a 64-bit one, never rounded into a float, and is an int to the
// store's type as well. The store keeps that form for values outside int's range only, so a
// key the game reads as an int always holds an int alternative when its value fits.
using PrefValue = std::variant<int, float, std::string, std::int64_t>;

inline PrefType TypeOf(const PrefValue& value) {
    return value.index() == 3 ? PrefType::Int : static_cast<PrefType>(value.index());
}
// The value as the command line and the logs show it (floats in their shortest exact form).
std::string PrefValueText(const PrefValue& value);

struct PrefEntry {
    std::string key;
    PrefValue value;
};

// What a look at a store that must not be changed found in its place.
enum class StoreProblem {
    None,
    NoDirectory,  // nothing is stored yet: the directory is missing
    NoFile,       // nothing is stored yet: the directory holds no store file
    Unreadable,   // the file is there but cannot be read (permissions, not a file, a failing disk)
    Corrupt,      // the file reads, but is not a store of ours or is damaged
};

struct StoreReading;

class PreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite";

    // Opens or creates the store file in `directory` (created when missing). Never fails: a file
    // SQLite cannot read, or a database that is not a store of ours, is moved aside and a fresh
    // one started; a store another game holds locked is waited for; a location that cannot be
    // written gives a store kept in memory only (seeded with what could still be read, including
    // what was committed to a write-ahead log), with a warning.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& directory);
    // A store that keeps nothing beyond this run.
    static std::unique_ptr<PreferenceStore> InMemory();
    // For tools that only look: reads the store in `directory` as it lies and changes nothing
    // there, whatever it finds. No directory or file is made, a bad file stays where it is, and
    // no write-ahead log or shared-memory file is left beside it (SQLite leaves both behind even
    // when it only reads, so a store with a log is read from a private copy). The store given
    // keeps its values in memory only.
    static StoreReading Read(const std::filesystem::path& directory);

    // $XDG_DATA_HOME/skyfire, else ~/.local/share/skyfire.
    static std::filesystem::path DefaultDirectory();

    // The store the game reads and writes. Opens the default directory on first use unless one
    // was set. SetCurrent returns the previous store so a test can put it back.
    static PreferenceStore& Current();
    static std::unique_ptr<PreferenceStore> SetCurrent(std::unique_ptr<PreferenceStore> store);

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    bool HasKey(std::string_view key) const;
    std::optional<PrefValue> Get(std::string_view key) const;
    // Typed reads give `fallback` when the key is absent or holds another type.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    // Each set replaces the key's value and type and is committed before it returns. On a write
    // error the value is still kept for this run, the error is logged and the call returns false.
    bool Set(std::string_view key, const PrefValue& value);
    bool SetInt(std::string_view key, int value) { return Set(key, PrefValue(value)); }
    bool SetFloat(std::string_view key, float value) { return Set(key, PrefValue(value)); }
    bool SetString(std::string_view key, std::string_view value) { return Set(key, PrefValue(std::string(value))); }

    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Every key with its value, ordered by key.
    std::vector<PrefEntry> Entries() const;
    std::size_t Size() const { return m_Cache.size(); }

    // False for a store kept in memory only.
    bool IsPersistent() const { return m_Db != nullptr; }
    // The store file; empty for a store kept in memory.
    const std::filesystem::path& FilePath() const { return m_Path; }
    const std::filesystem::path& Directory() const { return m_Directory; }

private:
    PreferenceStore() = default;

    bool Execute(sqlite3_stmt* statement, const char* action, std::string_view key);

    std::filesystem::path m_Directory;
    std::filesystem::path m_Path;
    sqlite3* m_Db = nullptr;
    sqlite3_stmt* m_Upsert = nullptr;
    sqlite3_stmt* m_Delete = nullptr;
    sqlite3_stmt* m_DeleteAll = nullptr;
    std::map<std::string, PrefValue, std::less<>> m_Cache;
};

struct StoreReading {
    std::unique_ptr<PreferenceStore> store;  // set when `problem` is None
    StoreProblem problem = StoreProblem::None;
    std::filesystem::path file;  // the store file looked at
    std::string reason;          // what is wrong, for a message that names the file
};

}  // namespace sf
