#include "engine/storage/PreferenceStore.h"

#include <sqlite3.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/Log.h"

namespace sf {
namespace fs = std::filesystem;

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK(type IN ('int','float','text')),"
    " value NOT NULL)";

// What went wrong when a store file was opened decides what we do about it: a file whose
// content SQLite rejects, or a database that is not ours, is worthless where it is and gets moved
// aside; a file another game holds locked is worth waiting for; but a location we may not write
// (or a failing disk) must not cost the player the file.
enum class Failure { None, Unreadable, NotWritable, Busy };

struct Opened {
    Failure failure = Failure::None;
    std::string reason;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    std::map<std::string, PrefValue, std::less<>> values;
};

Failure Classify(int code) {
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // e.g. a database of some other program without our columns
        case SQLITE_MISMATCH:
        case SQLITE_CONSTRAINT:
            return Failure::Unreadable;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Failure::Busy;
        default:
            return Failure::NotWritable;
    }
}

std::string ErrorText(sqlite3* db, int code) {
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return message ? message : sqlite3_errstr(code);
}

bool Exec(sqlite3* db, const char* sql, int& code) {
    code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return code == SQLITE_OK;
}

// Reads every row; a row that does not hold what its type says is dropped with a log line
// rather than making the whole file unusable.
int LoadRows(sqlite3* db, const fs::path& file, std::map<std::string, PrefValue, std::less<>>& out) {
    sqlite3_stmt* select = nullptr;
    int code = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &select, nullptr);
    if (code != SQLITE_OK) return code;
    while ((code = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        std::string key = keyText ? keyText : "";
        std::optional<PrefType> type = PrefTypeFromName(typeText ? typeText : "");
        int storage = sqlite3_column_type(select, 2);
        if (type == PrefType::Int && storage == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(select, 2);
            if (v >= INT_MIN && v <= INT_MAX) {
                out[key] = static_cast<int>(v);
            } else {
                out[key] = static_cast<std::int64_t>(v);
            }
            continue;
        } else if (type == PrefType::Float && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            out[key] = static_cast<float>(sqlite3_column_double(select, 2));
            continue;
        } else if (type == PrefType::Text && storage == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            out[key] = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select, 2)));
            continue;
        }
        Log::Error("Preference store {0}: ignoring the value of {1}, which does not match its type",
                   file.string(), key);
    }
    sqlite3_finalize(select);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

// Our store is a prefs table keyed by its key column, or nothing yet (a file just created).
// Anything else belongs to some other program: using it would fail on every save, or add our
// table into that program's file. Empty `problem` when the database is ours; `fresh` tells
// whether it holds no table at all.
int CheckShape(sqlite3* db, std::string& problem, bool* fresh = nullptr) {
    problem.clear();
    if (fresh) *fresh = false;
    sqlite3_stmt* tables = nullptr;
    int code = sqlite3_prepare_v2(
        db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", -1,
        &tables, nullptr);
    if (code != SQLITE_OK) return code;
    std::vector<std::string> names;
    while ((code = sqlite3_step(tables)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(tables, 0));
        names.emplace_back(name ? name : "");
    }
    sqlite3_finalize(tables);
    if (code != SQLITE_DONE) return code;
    if (names.empty()) {
        if (fresh) *fresh = true;
        return SQLITE_OK;
    }
    if (std::find(names.begin(), names.end(), "prefs") == names.end()) {
        problem = "it is another program's database, with no prefs table";
        return SQLITE_OK;
    }

    sqlite3_stmt* columns = nullptr;
    code = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &columns, nullptr);
    if (code != SQLITE_OK) return code;
    std::vector<std::pair<std::string, int>> found;  // name, place in the primary key
    while ((code = sqlite3_step(columns)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns, 1));
        found.emplace_back(name ? name : "", sqlite3_column_int(columns, 5));
    }
    sqlite3_finalize(columns);
    if (code != SQLITE_DONE) return code;
    const std::vector<std::pair<std::string, int>> ours = {{"key", 1}, {"type", 0}, {"value", 0}};
    if (found != ours) problem = "it is another program's database, whose prefs table is not keyed by its key";
    return SQLITE_OK;
}

// SQLite's own look at the pages: "ok", or what is damaged.
int QuickCheck(sqlite3* db, std::string& verdict) {
    sqlite3_stmt* check = nullptr;
    int code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (code != SQLITE_OK) return code;
    code = sqlite3_step(check);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    verdict = (code == SQLITE_ROW && text) ? text : "";
    sqlite3_finalize(check);
    return code == SQLITE_ROW ? SQLITE_OK : code;
}

void Close(Opened& o) {
    sqlite3_finalize(o.upsert);
    sqlite3_finalize(o.remove);
    sqlite3_finalize(o.removeAll);
    o.upsert = o.remove = o.removeAll = nullptr;
    if (o.db) sqlite3_close(o.db);
    o.db = nullptr;
}

Opened Fail(Opened& o, Failure failure, std::string reason) {
    Close(o);
    Opened failed;
    failed.failure = failure;
    failed.reason = std::move(reason);
    return failed;
}

Opened OpenWritable(const fs::path& file) {
    Opened o;
    std::error_code ec;
    if (fs::exists(file, ec) && !fs::is_regular_file(file, ec)) {
        return Fail(o, Failure::Unreadable, "not a regular file");
    }
    int code = sqlite3_open_v2(file.c_str(), &o.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) return Fail(o, Classify(code), ErrorText(o.db, code));
    sqlite3_extended_result_codes(o.db, 1);
    // SQLite quietly opens a file it may not write in read-only mode.
    if (sqlite3_db_readonly(o.db, "main") == 1) return Fail(o, Failure::NotWritable, "read-only file");
    sqlite3_busy_timeout(o.db, 2000);
    // Looked at before anything is written, so another program's file is left as it was.
    std::string problem;
    code = CheckShape(o.db, problem);
    if (code != SQLITE_OK) return Fail(o, Classify(code), ErrorText(o.db, code));
    if (!problem.empty()) return Fail(o, Failure::Unreadable, problem);
    // WAL with full sync: one fsync per committed set, and a set that returned survives even a
    // power cut. Where WAL is unavailable SQLite keeps its rollback journal, which is as safe.
    if (!Exec(o.db, "PRAGMA journal_mode=WAL", code) || !Exec(o.db, "PRAGMA synchronous=FULL", code) ||
        !Exec(o.db, kSchema, code)) {
        return Fail(o, Classify(code), ErrorText(o.db, code));
    }
    std::string verdict;
    code = QuickCheck(o.db, verdict);
    if (code != SQLITE_OK) return Fail(o, Classify(code), ErrorText(o.db, code));
    if (verdict != "ok") return Fail(o, Failure::Unreadable, "integrity check: " + verdict);
    // Every statement a set or a delete will run is prepared here, so a store that could not
    // save is found now, not at the first save.
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {"INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
         &o.upsert},
        {"DELETE FROM prefs WHERE key = ?1", &o.remove},
        {"DELETE FROM prefs", &o.removeAll},
    };
    for (const auto& [sql, statement] : statements) {
        code = sqlite3_prepare_v2(o.db, sql, -1, statement, nullptr);
        if (code != SQLITE_OK) return Fail(o, Classify(code), ErrorText(o.db, code));
    }
    code = LoadRows(o.db, file, o.values);
    if (code != SQLITE_OK) return Fail(o, Classify(code), ErrorText(o.db, code));
    return o;
}

// Two games started at the same moment on a fresh store both set it up, and SQLite answers one
// of them "database is locked" at once, without waiting, where waiting could deadlock the pair.
// Starting that one over from a closed connection ends it; a few seconds cover any real start.
Opened OpenWaiting(const fs::path& file) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
    for (unsigned attempt = 1;; ++attempt) {
        Opened o = OpenWritable(file);
        if (o.failure != Failure::Busy || Clock::now() >= deadline) return o;
        // Staggered by process, so two starts that collided do not collide again.
        const unsigned pause = 2 + (attempt * 7 + static_cast<unsigned>(getpid())) % 23;
        std::this_thread::sleep_for(std::chrono::milliseconds(pause));
    }
}

bool LoadFrom(const std::string& uri, int flags, const fs::path& file,
              std::map<std::string, PrefValue, std::less<>>& values) {
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(uri.c_str(), &db, flags, nullptr);
    if (code == SQLITE_OK) code = LoadRows(db, file, values);
    sqlite3_close(db);
    if (code != SQLITE_OK) values.clear();
    return code == SQLITE_OK;
}

// A store file and its write-ahead log copied into a folder of our own, gone with this object.
// A log can be read only with its shared-memory file, which SQLite makes beside the log and
// then leaves there; beside the copy, that harms nothing.
class PrivateCopy {
public:
    explicit PrivateCopy(const fs::path& file) {
        std::string folder = (fs::temp_directory_path() / "skyfire-prefs-XXXXXX").string();
        if (!mkdtemp(folder.data())) return;
        m_Folder = folder;
        std::error_code ec;
        const fs::path copy = m_Folder / PreferenceStore::kFileName;
        const fs::path copiedLog = copy.string() + "-wal";
        if (!fs::copy_file(file, copy, ec) || !fs::copy_file(file.string() + "-wal", copiedLog, ec)) return;
        // The copies keep the originals' modes, and SQLite must be able to write them to replay the log.
        for (const fs::path& f : {copy, copiedLog}) {
            fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
        }
        m_File = copy;
    }
    ~PrivateCopy() {
        std::error_code ec;
        if (!m_Folder.empty()) fs::remove_all(m_Folder, ec);
    }
    PrivateCopy(const PrivateCopy&) = delete;
    PrivateCopy& operator=(const PrivateCopy&) = delete;

    // Empty when the copy could not be made.
    const fs::path& File() const { return m_File; }

private:
    fs::path m_Folder;
    fs::path m_File;
};

bool LoadFromCopy(const fs::path& file, std::map<std::string, PrefValue, std::less<>>& values) {
    const PrivateCopy copy(file);
    return !copy.File().empty() && LoadFrom(copy.File().string(), SQLITE_OPEN_READWRITE, file, values);
}

// The file as a URI SQLite opens read-only; `immutable` reads the main file alone, without
// locks and without its log.
std::string ReadOnlyUri(const fs::path& file, bool immutable) {
    std::string path;
    for (char c : file.string()) {  // the characters a URI path cannot hold as they are
        if (c == '%') path += "%25";
        else if (c == '?') path += "%3f";
        else if (c == '#') path += "%23";
        else path += c;
    }
    return "file:" + path + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
}

// What can still be read from a file in a place we may not write, so the run shows the
// player's progress even though it cannot keep changes.
std::map<std::string, PrefValue, std::less<>> ReadWhatWeCan(const fs::path& file) {
    std::map<std::string, PrefValue, std::less<>> values;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return values;
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    if (LoadFrom(ReadOnlyUri(file, false), flags, file, values)) return values;
    const bool logged = fs::is_regular_file(file.string() + "-wal", ec);
    if (logged && LoadFromCopy(file, values)) return values;
    // The immutable form reads the main file alone: whatever the log holds is missing from it.
    if (LoadFrom(ReadOnlyUri(file, true), flags, file, values) && logged) {
        Log::Warning("Preference store {0}: its latest changes could not be read; the values shown may be older "
                     "than the last ones saved", file.string());
    }
    return values;
}

struct Look {
    StoreProblem problem = StoreProblem::None;
    std::string reason;
    std::map<std::string, PrefValue, std::less<>> values;
};

// Every value of a store file, read without writing anything beside it, with the same checks
// the game makes before it uses a file.
Look ReadUntouched(const fs::path& file) {
    Look look;
    sqlite3* db = nullptr;
    auto fail = [&](StoreProblem problem, std::string reason) {
        sqlite3_close(db);
        look.problem = problem;
        look.reason = std::move(reason);
        look.values.clear();
        return std::move(look);
    };
    // What SQLite rejects as content is what the game would move aside.
    auto failWith = [&](int code) {
        return fail(Classify(code) == Failure::Unreadable ? StoreProblem::Corrupt : StoreProblem::Unreadable,
                    ErrorText(db, code));
    };
    // SQLite opens nothing before the first read, so permissions are asked about here.
    if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
        std::fclose(f);
    } else {
        return fail(StoreProblem::Unreadable, std::strerror(errno));
    }

    std::error_code ec;
    std::optional<PrivateCopy> copy;
    if (fs::is_regular_file(file.string() + "-wal", ec)) {
        copy.emplace(file);
        if (copy->File().empty()) {
            Log::Warning("Preference store {0}: its latest changes could not be read; the values shown may be older "
                         "than the last ones saved", file.string());
        }
    }
    int code = copy && !copy->File().empty()
                   ? sqlite3_open_v2(copy->File().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr)
                   : sqlite3_open_v2(ReadOnlyUri(file, true).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                     nullptr);
    if (code != SQLITE_OK) return failWith(code);
    sqlite3_extended_result_codes(db, 1);

    std::string problem;
    bool fresh = false;
    if ((code = CheckShape(db, problem, &fresh)) != SQLITE_OK) return failWith(code);
    if (!problem.empty()) return fail(StoreProblem::Corrupt, problem);
    if (fresh) return fail(StoreProblem::None, "");  // a file just made, with nothing in it yet
    std::string verdict;
    if ((code = QuickCheck(db, verdict)) != SQLITE_OK) return failWith(code);
    if (verdict != "ok") return fail(StoreProblem::Corrupt, "integrity check: " + verdict);
    if ((code = LoadRows(db, file, look.values)) != SQLITE_OK) return failWith(code);
    sqlite3_close(db);
    return look;
}

std::string LocalStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

// Moves the file and its journal companions aside under one free name. The WAL keeps the
// suffix SQLite looks for, so the pair can still be opened for recovery.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
    std::error_code ec;
    const std::string base = file.string() + ".corrupt-" + LocalStamp();
    fs::path aside = base;
    for (int n = 2; fs::exists(aside, ec) || fs::exists(aside.string() + "-wal", ec); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    fs::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    const fs::path wal = file.string() + "-wal";
    if (fs::exists(wal, ec)) fs::rename(wal, aside.string() + "-wal", ec);
    for (const char* suffix : {"-wal", "-shm", "-journal"}) fs::remove(file.string() + suffix, ec);
    return aside;
}

std::unique_ptr<PreferenceStore>& CurrentSlot() {
    static std::unique_ptr<PreferenceStore> current;
    return current;
}

}  // namespace

const char* PrefTypeName(PrefType type) {
    switch (type) {
        case PrefType::Int: return "int";
        case PrefType::Float: return "float";
        case PrefType::Text: return "text";
    }
    return "?";
}

std::optional<PrefType> PrefTypeFromName(std::string_view name) {
    for (PrefType t : {PrefType::Int, PrefType::Float, PrefType::Text}) {
        if (name == PrefTypeName(t)) return t;
    }
    return std::nullopt;
}

std::string PrefValueText(const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (const std::int64_t* wide = std::get_if<std::int64_t>(&value)) return std::to_string(*wide);
    if (const float* f = std::get_if<float>(&value)) {
        char buffer[32];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, *f);
        return std::string(buffer, result.ptr);
    }
    return std::get<std::string>(value);
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
    return std::unique_ptr<PreferenceStore>(new PreferenceStore());
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const fs::path& directory) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    store->m_Directory = directory;
    const fs::path file = directory / kFileName;

    auto keepInMemory = [&](const std::string& reason) {
        Log::Warning("Preference store {0} cannot be written ({1}); progress will not be kept after this run",
                     file.string(), reason);
        store->m_Cache = ReadWhatWeCan(file);
        return std::move(store);
    };

    std::error_code ec;
    fs::create_directories(directory, ec);
    if (ec || !fs::is_directory(directory, ec)) {
        return keepInMemory(ec ? ec.message() : "not a directory");
    }

    Opened opened = OpenWaiting(file);
    if (opened.failure == Failure::Unreadable) {
        std::string moveError;
        std::optional<fs::path> aside = MoveAside(file, moveError);
        if (!aside) return keepInMemory(opened.reason + "; moving it aside failed: " + moveError);
        Log::Error("Preference store {0} could not be read ({1}); moved it to {2} and started a fresh store",
                   file.string(), opened.reason, aside->string());
        opened = OpenWaiting(file);
    }
    if (opened.failure != Failure::None) return keepInMemory(opened.reason);

    store->m_Db = opened.db;
    store->m_Path = file;
    store->m_Cache = std::move(opened.values);
    store->m_Upsert = opened.upsert;
    store->m_Delete = opened.remove;
    store->m_DeleteAll = opened.removeAll;
    return store;
}

StoreReading PreferenceStore::Read(const fs::path& directory) {
    StoreReading reading;
    reading.file = directory / kFileName;
    auto fail = [&](StoreProblem problem, std::string reason) {
        reading.problem = problem;
        reading.reason = std::move(reason);
        return std::move(reading);
    };
    std::error_code ec;
    const fs::file_status folder = fs::status(directory, ec);
    if (folder.type() == fs::file_type::not_found) {
        return fail(StoreProblem::NoDirectory, "the directory " + directory.string() + " does not exist");
    }
    if (ec) return fail(StoreProblem::Unreadable, directory.string() + ": " + ec.message());
    if (!fs::is_directory(folder)) return fail(StoreProblem::Unreadable, directory.string() + " is not a directory");
    const fs::file_status file = fs::status(reading.file, ec);
    if (file.type() == fs::file_type::not_found) {
        return fail(StoreProblem::NoFile, "no such file");
    }
    if (ec) return fail(StoreProblem::Unreadable, ec.message());
    if (!fs::is_regular_file(file)) return fail(StoreProblem::Unreadable, "it is not a regular file");

    Look look = ReadUntouched(reading.file);
    if (look.problem != StoreProblem::None) return fail(look.problem, std::move(look.reason));
    reading.store.reset(new PreferenceStore());
    reading.store->m_Directory = directory;
    reading.store->m_Cache = std::move(look.values);
    return reading;
}

fs::path PreferenceStore::DefaultDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "skyfire";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : nullptr;
    }
    if (home && *home) return fs::path(home) / ".local" / "share" / "skyfire";
    return fs::current_path() / "skyfire";
}

PreferenceStore& PreferenceStore::Current() {
    std::unique_ptr<PreferenceStore>& current = CurrentSlot();
    if (!current) current = Open(DefaultDirectory());
    return *current;
}

std::unique_ptr<PreferenceStore> PreferenceStore::SetCurrent(std::unique_ptr<PreferenceStore> store) {
    std::unique_ptr<PreferenceStore> previous = std::move(CurrentSlot());
    CurrentSlot() = std::move(store);
    return previous;
}

PreferenceStore::~PreferenceStore() {
    sqlite3_finalize(m_Upsert);
    sqlite3_finalize(m_Delete);
    sqlite3_finalize(m_DeleteAll);
    if (m_Db) sqlite3_close(m_Db);
}

bool PreferenceStore::HasKey(std::string_view key) const { return m_Cache.find(key) != m_Cache.end(); }

std::optional<PrefValue> PreferenceStore::Get(std::string_view key) const {
    auto it = m_Cache.find(key);
    if (it == m_Cache.end()) return std::nullopt;
    return it->second;
}

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    auto it = m_Cache.find(key);
    const int* value = it == m_Cache.end() ? nullptr : std::get_if<int>(&it->second);
    return value ? *value : fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    auto it = m_Cache.find(key);
    const float* value = it == m_Cache.end() ? nullptr : std::get_if<float>(&it->second);
    return value ? *value : fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = m_Cache.find(key);
    const std::string* value = it == m_Cache.end() ? nullptr : std::get_if<std::string>(&it->second);
    return value ? *value : std::string(fallback);
}

bool PreferenceStore::Execute(sqlite3_stmt* statement, const char* action, std::string_view key) {
    int code = statement ? sqlite3_step(statement) : SQLITE_MISUSE;
    if (statement) {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    if (code == SQLITE_DONE) return true;
    Log::Error("Preference store {0}: could not {1}{2}: {3}", m_Path.string(), action, key, ErrorText(m_Db, code));
    return false;
}

bool PreferenceStore::Set(std::string_view key, const PrefValue& given) {
    PrefValue value = given;
    if (const std::int64_t* wide = std::get_if<std::int64_t>(&given); wide && *wide >= INT_MIN && *wide <= INT_MAX) {
        value = static_cast<int>(*wide);  // as it reads back after a restart
    }
    auto it = m_Cache.find(key);
    if (it == m_Cache.end()) {
        m_Cache.emplace(std::string(key), value);
    } else {
        it->second = value;
    }
    if (!m_Db) return true;

    sqlite3_bind_text(m_Upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(m_Upsert, 2, PrefTypeName(TypeOf(value)), -1, SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int64(m_Upsert, 3, *i);
    } else if (const std::int64_t* wide = std::get_if<std::int64_t>(&value)) {
        sqlite3_bind_int64(m_Upsert, 3, *wide);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(m_Upsert, 3, static_cast<double>(*f));
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(m_Upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    return Execute(m_Upsert, "save ", key);
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    auto it = m_Cache.find(key);
    if (it != m_Cache.end()) m_Cache.erase(it);
    if (!m_Db) return true;
    sqlite3_bind_text(m_Delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return Execute(m_Delete, "delete ", key);
}

bool PreferenceStore::DeleteAll() {
    m_Cache.clear();
    if (!m_Db) return true;
    return Execute(m_DeleteAll, "delete all values", "");
}

std::vector<PrefEntry> PreferenceStore::Entries() const {
    std::vector<PrefEntry> entries;
    entries.reserve(m_Cache.size());
    for (const auto& [key, value] : m_Cache) entries.push_back({key, value});
    return entries;
}

}  // namespace sf
