/*
 * Checks that the SQLite-backed preference store keeps typed values, recovers from files it cannot
 * use, and falls back to memory when it cannot write. A typical test opens a store in a temporary
 * directory, closes it by letting its pointer go, changes the files from outside with WriteFile or
 * RunSql, then opens it again and compares values, files and log lines. Open may repair, move
 * files and warn, while Read must leave the directory exactly as it was. Closing before touching
 * the file matters, since a live connection would still hold it.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "support/TempDir.h"

namespace sf {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Binary mode, so database files compare byte for byte. A file that cannot be opened reads as
// empty.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<fs::path> MovedAside(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // A bad file's write-ahead log may be moved along with it. Leaving out names ending in
        // -wal keeps the count at one for each bad store.
        if (name.starts_with("prefs.sqlite.corrupt-") && !name.ends_with("-wal")) found.push_back(entry.path());
    }
    return found;
}

// Returns void because the ASSERT macros need it. A failure here ends only this helper, and the
// calling test goes on.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(PreferenceStore, KeepsEachValueWithItsTypeAcrossReopening) {
    TempDir dir;
    {
        auto store = PreferenceStore::Open(dir.Path());
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->FilePath(), dir / "prefs.sqlite");
        EXPECT_TRUE(store->SetInt("gold", 10000));
        EXPECT_TRUE(store->SetInt("min", INT_MIN));
        EXPECT_TRUE(store->SetInt("max", INT_MAX));
        EXPECT_TRUE(store->SetFloat("speed", 0.1f));
        EXPECT_TRUE(store->SetString("empty", ""));
        // Quotes, braces, question marks, a line break and a two-byte UTF-8 letter must all come
        // back unchanged.
        EXPECT_TRUE(store->SetString("list", "{\"a\":\"it's\"}?{\"b\":1}?\nzweite Zeile \xC3\xA4"));
        EXPECT_TRUE(store->SetString("retyped", "was text"));
        // A second set replaces the type as well as the value: the key held text and now holds a
        // float.
        EXPECT_TRUE(store->SetFloat("retyped", -2.5f));
        EXPECT_TRUE(store->SetInt("gold", 9000));
        // 3000000001 is above INT_MAX, which is 2147483647, so it has to stay a 64-bit value.
        EXPECT_TRUE(store->Set("wide", std::int64_t{3000000001}));
        EXPECT_TRUE(store->Set("widest", std::numeric_limits<std::int64_t>::min()));
        EXPECT_TRUE(store->Set("narrow", std::int64_t{-12}));  // fits an int, so it is one
        EXPECT_EQ(store->Get("narrow"), PrefValue(-12));
    }
    auto store = PreferenceStore::Open(dir.Path());
    EXPECT_EQ(store->GetInt("gold"), 9000);
    EXPECT_EQ(store->GetInt("min"), INT_MIN);
    EXPECT_EQ(store->GetInt("max"), INT_MAX);
    // Exact equality on purpose: the stored form must give back the very same float, not one
    // rounded through text.
    EXPECT_EQ(store->GetFloat("speed"), 0.1f);
    EXPECT_TRUE(store->HasKey("empty"));
    // An empty text is a value in its own right, so the fallback must not replace it.
    EXPECT_EQ(store->GetString("empty", "fallback"), "");
    EXPECT_EQ(store->GetString("list"), "{\"a\":\"it's\"}?{\"b\":1}?\nzweite Zeile \xC3\xA4");
    EXPECT_EQ(store->GetFloat("retyped"), -2.5f);
    EXPECT_EQ(store->Get("wide"), PrefValue(std::int64_t{3000000001}));
    EXPECT_EQ(store->Get("widest"), PrefValue(std::numeric_limits<std::int64_t>::min()));
    EXPECT_EQ(store->Get("narrow"), PrefValue(-12));
    EXPECT_EQ(PrefValueText(*store->Get("wide")), "3000000001");
    EXPECT_EQ(store->GetInt("wide", 7), 7);  // the game's int reads do not take what they cannot hold

    // A typed read of a key holding another type, or of no key, gives the fallback.
    EXPECT_EQ(store->GetInt("speed", 7), 7);
    EXPECT_EQ(store->GetString("gold", "none"), "none");
    EXPECT_EQ(store->GetFloat("missing", 1.5f), 1.5f);
    EXPECT_FALSE(store->HasKey("missing"));

    std::vector<std::pair<std::string, PrefType>> listed;
    // The list is expected in key order, whatever order the keys were set in. Wide and narrow
    // whole numbers both count as PrefType::Int.
    for (const PrefEntry& e : store->Entries()) listed.emplace_back(e.key, TypeOf(e.value));
    const std::vector<std::pair<std::string, PrefType>> expected = {
        {"empty", PrefType::Text},     {"gold", PrefType::Int},  {"list", PrefType::Text},
        {"max", PrefType::Int},        {"min", PrefType::Int},   {"narrow", PrefType::Int},
        {"retyped", PrefType::Float},  {"speed", PrefType::Float}, {"wide", PrefType::Int},
        {"widest", PrefType::Int}};
    EXPECT_EQ(listed, expected);
}

TEST(PreferenceStore, DeletionsAreKeptToo) {
    TempDir dir;
    {
        auto store = PreferenceStore::Open(dir.Path());
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        EXPECT_TRUE(store->DeleteKey("a"));
        // Deleting a key that was never set counts as success.
        EXPECT_TRUE(store->DeleteKey("never set"));
    }
    {
        auto store = PreferenceStore::Open(dir.Path());
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_EQ(store->GetInt("b"), 2);
        EXPECT_TRUE(store->DeleteAll());
        EXPECT_EQ(store->Size(), 0u);
    }
    // A third opening shows that DeleteAll reached the file and did not just empty the copy in
    // memory.
    EXPECT_EQ(PreferenceStore::Open(dir.Path())->Size(), 0u);
}

TEST(PreferenceStore, KeysAndTextsAreDataNotSql) {
    TempDir dir;
    // Pasted into a statement, this key would close the quoted text and drop the table. It has to
    // work as an ordinary key.
    const std::string key = "x'); DROP TABLE prefs; --";
    {
        auto store = PreferenceStore::Open(dir.Path());
        store->SetString(key, "'; DELETE FROM prefs; --");
        store->SetInt("other", 3);
        // Pasted into a DELETE, this would match every row, so the survival of "other" below shows
        // that it was compared as plain text.
        store->DeleteKey("' OR 1=1 --");
    }
    auto store = PreferenceStore::Open(dir.Path());
    EXPECT_EQ(store->GetString(key), "'; DELETE FROM prefs; --");
    EXPECT_EQ(store->GetInt("other"), 3);
}

// Each case leaves something at the store's path that SQLite cannot use as our store.
struct BadFileCase {
    const char* name;
    std::function<void(const fs::path& file)> make;
    bool keepsBytes;  // the moved file must hold exactly what was there
    // Corrupt unless a case says otherwise. Only the directory case does, since there is no file
    // content to judge.
    StoreProblem looked = StoreProblem::Corrupt;  // what a look that may change nothing reports
};

// Every file and its bytes under `dir`, so a look can be shown to have changed nothing.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    // A missing directory gives an empty map, so callers can compare without checking first.
    if (!fs::exists(dir)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string name = fs::relative(entry.path(), dir).string();
        // A directory gets a fixed marker, so one that appears or vanishes changes the map even
        // though it has no bytes of its own.
        files[name] = entry.is_regular_file() ? ReadFile(entry.path()) : "(directory)";
    }
    return files;
}

// The game moves a bad file aside and starts afresh, but a look first leaves it where it is.
TEST(PreferenceStore, FileThatCannotBeReadIsMovedAsideAndAFreshStoreStarts) {
    // The cases run from bytes that are no database, through a damaged store, to sound databases
    // with the wrong tables, and end with a directory in the file's place. Only those whose bytes
    // must survive the move exactly set the flag.
    const BadFileCase cases[] = {
        {"text that is not a database", [](const fs::path& f) { WriteFile(f, "gold=10000\nthis is not sqlite\n"); }, true},
        {"empty header then garbage", [](const fs::path& f) { WriteFile(f, std::string("SQLite format 3\0", 16) + std::string(4080, '\xff')); }, true},
        {"damaged pages of a real store",
         [](const fs::path& f) {
             {
                 // The inner scope closes the store before its file is read and overwritten, so
                 // the connection cannot write over the damage.
                 auto store = PreferenceStore::Open(f.parent_path());
                 // 200 values of 100 characters are over 20000 bytes, enough to reach past the
                 // 12288 bytes damaged below.
                 for (int i = 0; i < 200; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
             }
             std::string bytes = ReadFile(f);
             // Bytes 0 to 99 are SQLite's file header and stay intact, so the file still looks
             // like a database. Offsets 100 to 12287 are overwritten.
             for (std::size_t i = 100; i < bytes.size() && i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
             WriteFile(f, bytes);
         },
         false},
        {"another program's database",
         [](const fs::path& f) { RunSql(f, "CREATE TABLE prefs(name TEXT, score INTEGER); INSERT INTO prefs VALUES('x', 1);"); },
         true},
        // Our columns, but nothing keeps a key to one row: every save used to fail.
        {"a prefs table whose key is not unique",
         [](const fs::path& f) {
             RunSql(f, "CREATE TABLE prefs(key TEXT, type TEXT, value); INSERT INTO prefs VALUES('total_Amount', 'int', 5);");
         },
         true},
        // Our table used to be added into such a file.
        {"another program's tables and no prefs table",
         [](const fs::path& f) { RunSql(f, "CREATE TABLE scores(name TEXT, score INTEGER); INSERT INTO scores VALUES('x', 1);"); },
         true},
        {"a directory", [](const fs::path& f) { fs::create_directory(f); }, false, StoreProblem::Unreadable},
    };
    for (const BadFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir / "prefs.sqlite";
        c.make(file);
        // A directory has no bytes to compare, so it gets an empty string, and its case does not
        // ask for the comparison.
        const std::string before = fs::is_regular_file(file) ? ReadFile(file) : "";

        const auto untouched = Snapshot(dir.Path());
        // The look has to come before Open, which moves the bad file away and would leave nothing
        // to diagnose.
        StoreReading looked = PreferenceStore::Read(dir.Path());
        EXPECT_EQ(looked.store, nullptr);
        EXPECT_EQ(looked.problem, c.looked) << looked.reason;
        EXPECT_FALSE(looked.reason.empty());
        EXPECT_EQ(looked.file, file);
        EXPECT_EQ(Snapshot(dir.Path()), untouched);

        // Starts after the look, so the single warning counted below belongs to Open alone.
        LogCapture log;
        auto store = PreferenceStore::Open(dir.Path());
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->Size(), 0u);

        std::vector<fs::path> aside = MovedAside(dir.Path());
        ASSERT_EQ(aside.size(), 1u);
        if (c.keepsBytes) {
            EXPECT_EQ(ReadFile(aside[0]), before);
        }
        ASSERT_EQ(log.CountAtLeast(LogLevel::Warning), 1);
        const LogLine& line = log.Lines().back();
        EXPECT_EQ(line.level, LogLevel::Error);
        // The space after the path matters: the moved file's name begins with the same path, so
        // without it the new name alone would satisfy the search.
        EXPECT_NE(line.text.find(file.string() + " "), std::string::npos) << line.text;
        EXPECT_NE(line.text.find(aside[0].string()), std::string::npos) << line.text;

        store->SetInt("gold", 42);
        store.reset();
        EXPECT_EQ(PreferenceStore::Open(dir.Path())->GetInt("gold"), 42);
        // Still one file: the fresh store is accepted on the next opening and not moved aside in
        // its turn.
        EXPECT_EQ(MovedAside(dir.Path()).size(), 1u);
    }
}

// Our own table beside tables of a later version is still our store.
TEST(PreferenceStore, OurTableBesideOthersIsStillOurs) {
    TempDir dir;
    // The store is a temporary that closes at the end of this statement, so RunSql finds the file
    // free.
    PreferenceStore::Open(dir.Path())->SetInt("gold", 500);
    RunSql(dir / "prefs.sqlite", "CREATE TABLE history(at TEXT)");
    LogCapture log;
    auto store = PreferenceStore::Open(dir.Path());
    EXPECT_EQ(store->GetInt("gold"), 500);
    EXPECT_TRUE(store->SetInt("gold", 600));
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 0);
    EXPECT_TRUE(MovedAside(dir.Path()).empty());
}

TEST(PreferenceStore, SecondBadFileInTheSameSecondGetsItsOwnName) {
    TempDir dir;
    // Both rounds normally fall within the same second, so a name made from the time alone would
    // clash and the second move could overwrite the first file.
    for (int i = 0; i < 2; ++i) {
        WriteFile(dir / "prefs.sqlite", "not a database " + std::to_string(i));
        LogCapture log;
        PreferenceStore::Open(dir.Path());
    }
    std::vector<fs::path> aside = MovedAside(dir.Path());
    ASSERT_EQ(aside.size(), 2u);
    // Directory order is unspecified, so the test asks only that the two contents differ. That
    // holds only if both bad files were kept.
    EXPECT_NE(ReadFile(aside[0]), ReadFile(aside[1]));
}

TEST(PreferenceStore, RowThatDoesNotMatchItsTypeIsSkippedAndTheRestKept) {
    TempDir dir;
    PreferenceStore::Open(dir.Path())->SetInt("gold", 500);
    // The row claims to be an int but holds the text "three". It is slipped in from outside, in a
    // table that is otherwise sound.
    RunSql(dir / "prefs.sqlite", "INSERT INTO prefs VALUES('level', 'int', 'three')");

    LogCapture log;
    auto store = PreferenceStore::Open(dir.Path());
    EXPECT_EQ(store->GetInt("gold"), 500);
    EXPECT_FALSE(store->HasKey("level"));
    // One warning for the row, and no file moved aside: a bad row costs itself, not the whole
    // store.
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 1);
    EXPECT_TRUE(MovedAside(dir.Path()).empty());
}

TEST(PreferenceStore, LocationThatCannotBeWrittenKeepsValuesInMemoryWithAWarning) {
    TempDir dir;
    WriteFile(dir / "plain-file", "x");
    LogCapture log;
    // The parent is a plain file, so the folder cannot be made, not even by root.
    auto store = PreferenceStore::Open(dir / "plain-file" / "skyfire");
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(store->FilePath().empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].text.find("progress will not be kept"), std::string::npos) << log.Lines()[0].text;

    // A set succeeds here although nothing reaches the disk, so callers can go on as usual with a
    // store in memory.
    EXPECT_TRUE(store->SetInt("gold", 7));
    EXPECT_EQ(store->GetInt("gold"), 7);
    EXPECT_EQ(ReadFile(dir / "plain-file"), "x");
}

TEST(PreferenceStore, StoreThatCannotBeOpenedForWritingStillShowsWhatItHolds) {
    TempDir dir;
    PreferenceStore::Open(dir.Path())->SetInt("gold", 1234);
    // SQLite cannot make its write-ahead log here, as root cannot either: the file can only be read.
    fs::create_directory(dir / "prefs.sqlite-wal");
    const std::string before = ReadFile(dir / "prefs.sqlite");

    LogCapture log;
    auto store = PreferenceStore::Open(dir.Path());
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("gold"), 1234);
    ASSERT_EQ(log.CountAtLeast(LogLevel::Warning), 1);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].text.find((dir / "prefs.sqlite").string()), std::string::npos) << log.Lines()[0].text;

    // Changes only the copy in memory; the byte comparison at the end shows that the file never
    // saw it.
    store->SetInt("gold", 1);
    store.reset();
    // A file that cannot be written is not a bad file, so it must stay in its place.
    EXPECT_TRUE(MovedAside(dir.Path()).empty());
    EXPECT_EQ(ReadFile(dir / "prefs.sqlite"), before);
}

// Opens the store in `dir` as a user who may not write there, and says what it found: ourselves
// once the folder is read-only, or, for root, whom permissions do not stop, the nobody user.
std::string OpenAsReader(const fs::path& dir) {
    // Group and others keep read and search rights, so the nobody user can still enter the folder
    // and read the store.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // What the child finds has to travel back as text, because a gtest check that fails in a
    // forked child does not reach the parent's result.
    int report[2];
    if (pipe(report) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        constexpr uid_t kNobody = 65534;
        // The group is given up first, since a process that is no longer root may not change it.
        // If either call fails the child exits without a report, and the caller's comparison with
        // the expected text fails.
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(1);
        LogCapture log;
        auto store = PreferenceStore::Open(dir);
        const std::string seen = fmt::format("persistent={0} gold={1} warnings={2}", store->IsPersistent(),
                                             store->GetInt("gold"), log.CountAtLeast(LogLevel::Warning));
        (void)!write(report[1], seen.data(), seen.size());
        // Leaves without running destructors or exit handlers, so the child does not tear down its
        // copies of the parent's objects.
        _exit(0);
    }
    // The parent must close its own writing end, or the read loop below would wait for ever
    // instead of seeing the end of the pipe.
    close(report[1]);
    std::string seen;
    char buffer[256];
    for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) seen.append(buffer, static_cast<std::size_t>(n));
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Gives the owner write access again, so the folder can be changed and cleaned up afterwards.
    fs::permissions(dir, fs::perms::owner_all);
    return seen;
}

// A read-only folder holding a store whose last commits are still in its write-ahead log, with
// no shared-memory file beside it: the values shown are the committed ones.
TEST(PreferenceStore, ReadOnlyStoreShowsWhatItsWriteAheadLogCommitted) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    PreferenceStore::Open(dir.Path())->SetInt("gold", 100);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // As a game that was killed leaves it: the commit is in the log, not yet in the file.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET value = 200 WHERE key = 'gold'", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // Confirms the setup: had closing folded the log into the file, the test would pass without
    // ever reading a log.
    ASSERT_TRUE(fs::is_regular_file(file.string() + "-wal"));
    fs::remove(file.string() + "-shm");
    const std::string before = ReadFile(file);

    // The main file still holds 100 and the log holds 200, so gold=200 can only come from the log.
    // The one warning is for the store not being writable.
    EXPECT_EQ(OpenAsReader(dir.Path()), "persistent=false gold=200 warnings=1");
    EXPECT_EQ(ReadFile(file), before);
    // The shared-memory file was removed above, and the reader must not have put it back.
    EXPECT_FALSE(fs::exists(file.string() + "-shm"));
    EXPECT_TRUE(MovedAside(dir.Path()).empty());
}

// A look at a store makes nothing: no directory, no file, and none of the -wal and -shm files
// SQLite leaves beside a store it has read, even one that a killed game left with its last
// commits in the log.
TEST(PreferenceStore, ReadShowsWhatIsStoredAndLeavesNothingBehind) {
    enum class Left { Closed, KilledWithLog };
    for (Left left : {Left::Closed, Left::KilledWithLog}) {
        SCOPED_TRACE(left == Left::Closed ? "closed" : "killed with its log");
        TempDir dir;
        const fs::path file = dir / "prefs.sqlite";
        PreferenceStore::Open(dir.Path())->SetInt("gold", 100);
        // The second round repeats the state of a killed game: the update to 200 stays in the log,
        // and the shared-memory file is taken away.
        if (left == Left::KilledWithLog) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET value = 200 WHERE key = 'gold'", nullptr, nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close(db);
            fs::remove(file.string() + "-shm");
            ASSERT_TRUE(fs::is_regular_file(file.string() + "-wal"));
        }
        const auto before = Snapshot(dir.Path());

        LogCapture log;
        StoreReading looked = PreferenceStore::Read(dir.Path());
        ASSERT_NE(looked.store, nullptr) << looked.reason;
        EXPECT_EQ(looked.problem, StoreProblem::None);
        EXPECT_EQ(looked.store->GetInt("gold"), left == Left::Closed ? 100 : 200);
        // A store that comes from a look does not call itself persistent, even though the file
        // under it is sound.
        EXPECT_FALSE(looked.store->IsPersistent());
        EXPECT_EQ(Snapshot(dir.Path()), before);
        EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 0);
    }

    TempDir dir;
    const struct {
        fs::path directory;
        StoreProblem problem;
    } missing[] = {
        {dir / "not-yet", StoreProblem::NoDirectory},
        {dir.Path(), StoreProblem::NoFile},
    };
    // Both cases name the file that would be used, so a caller can say where it looked even when
    // nothing is there.
    for (const auto& m : missing) {
        StoreReading looked = PreferenceStore::Read(m.directory);
        EXPECT_EQ(looked.store, nullptr);
        EXPECT_EQ(looked.problem, m.problem) << m.directory;
        EXPECT_EQ(looked.file, m.directory / "prefs.sqlite");
    }
    // Still empty, so looking into "not-yet" did not create it, and looking for a missing file did
    // not make one.
    EXPECT_TRUE(Snapshot(dir.Path()).empty());
}

TEST(PreferenceStore, DefaultDirectoryFollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/me", "/home/me", "/data/me/skyfire"},
        {"", "/home/me", "/home/me/.local/share/skyfire"},
        {nullptr, "/home/me", "/home/me/.local/share/skyfire"},
        {"relative/dir", "/home/me", "/home/me/.local/share/skyfire"},  // only absolute paths count
    };
    // Copies the text, because a later setenv or unsetenv may invalidate the pointer from getenv.
    // An unset variable becomes nullopt, which keeps it apart from one that is set but empty.
    auto save = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto put = [](const char* name, const std::optional<std::string>& v) {
        if (v) {
            setenv(name, v->c_str(), 1);
        } else {
            unsetenv(name);
        }
    };
    // The environment belongs to the whole process, so both variables are saved here and put back
    // after the loop.
    const auto oldXdg = save("XDG_DATA_HOME");
    const auto oldHome = save("HOME");
    for (const Case& c : cases) {
        put("XDG_DATA_HOME", c.xdg ? std::optional<std::string>(c.xdg) : std::nullopt);
        put("HOME", std::string(c.home));
        // EXPECT rather than ASSERT, so a failed case does not leave the test before the variables
        // are put back.
        EXPECT_EQ(PreferenceStore::DefaultDirectory(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    }
    put("XDG_DATA_HOME", oldXdg);
    put("HOME", oldHome);
}

TEST(PreferenceStore, CurrentIsTheStoreLastSet) {
    auto mine = PreferenceStore::InMemory();
    // Taken before the move, because mine is empty once SetCurrent owns the store.
    PreferenceStore* raw = mine.get();
    auto previous = PreferenceStore::SetCurrent(std::move(mine));
    EXPECT_EQ(&PreferenceStore::Current(), raw);
    PreferenceStore::Current().SetInt("x", 1);
    EXPECT_EQ(raw->GetInt("x"), 1);
    // SetCurrent hands back the store it replaces. This one call puts the earlier store back and
    // returns ours, which back keeps alive for the comparison.
    auto back = PreferenceStore::SetCurrent(std::move(previous));
    EXPECT_EQ(back.get(), raw);
}

}  // namespace
}  // namespace sf
