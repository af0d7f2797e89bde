/*
 * Exercises the prefs command at two levels: in process, with string streams for input and output,
 * and through the built game binary in a shell. Each test has its own temporary directory, named
 * with --prefs, and what was stored is mostly read back by opening a PreferenceStore on it. The
 * exit codes follow one scheme throughout: 0 for done, 1 for nothing stored or a reset that was
 * declined, 2 for a request refused or a store that can't be used. Snapshot backs the tests that
 * promise an untouched store by comparing files byte for byte.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <sstream>

#include "app/PrefsCommand.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "support/TempDir.h"

namespace sf::app {
namespace {

namespace fs = std::filesystem;

struct Result {
    // Remains -1 when the binary could not be started or did not exit normally, which matches none
    // of the codes the command uses.
    int code = -1;
    std::string out;
    std::string err;
};

// Runs the command in process on the words that would follow "prefs" on the command line. The
// input string is the whole of standard input, so the default "" is an immediate end of input.
Result Prefs(std::vector<std::string> args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    LogCapture quiet;  // the store's own log lines are checked elsewhere
    Result r;
    r.code = RunPrefsCommand(args, in, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// Runs the built game binary the way a player would, through the shell.
Result RunBinary(const std::string& arguments, const test::TempDir& scratch) {
    // A pipe from popen carries one stream, so standard output comes through it and standard error
    // takes the way over this file. The file lands in scratch, and each call overwrites the one
    // before.
    const fs::path errFile = scratch / "stderr.txt";
    // The binary and the error file are quoted, but arguments goes to the shell as it is: callers
    // quote their own paths and may add a redirection such as <'file'.
    const std::string command = std::string("'") + SKYFIRE_BINARY + "' " + arguments + " 2>'" + errFile.string() + "'";
    Result r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) r.out += buffer;
    // Waits for the process to end, so the error file is complete before it is read below.
    const int status = pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream errIn(errFile);
    r.err.assign(std::istreambuf_iterator<char>(errIn), std::istreambuf_iterator<char>());
    return r;
}

TEST(PrefsCommand, GameBinarySetsAndGetsAValueEvenOverACorruptStore) {
    test::TempDir dir;
    const std::string prefs = "--prefs '" + dir.Path().string() + "'";
    Result set = RunBinary("prefs set total_Amount 12345 " + prefs, dir);
    EXPECT_EQ(set.code, 0) << set.err;
    Result get = RunBinary("prefs " + prefs + " get total_Amount", dir);
    EXPECT_EQ(get.code, 0) << get.err;
    EXPECT_EQ(get.out, "12345\n");

    // Overwrites the store just made with bytes that are no database. The next set has to move
    // that file aside, begin a new store and still succeed.
    std::ofstream(dir / "prefs.sqlite", std::ios::trunc) << "this is not a database";
    set = RunBinary("prefs set total_Amount 777 " + prefs, dir);
    EXPECT_EQ(set.code, 0) << set.err;
    // The name is checked up to "corrupt-"; what follows it is left open.
    EXPECT_NE(set.err.find("moved it to " + (dir / "prefs.sqlite.corrupt-").string()), std::string::npos) << set.err;
    get = RunBinary("prefs get total_Amount " + prefs, dir);
    EXPECT_EQ(get.out, "777\n");
    // An empty standard error shows that the get found a sound store, with no second repair to
    // report.
    EXPECT_EQ(get.err, "");
}

TEST(PrefsCommand, ListShowsEveryKeyWithTypeAndValue) {
    test::TempDir dir;
    const std::string d = dir.Path().string();
    // The three calls put --prefs last, first and between the command and the key, and each must
    // find the same store.
    ASSERT_EQ(Prefs({"set", "total_Amount", "500", "--prefs", d}).code, 0);
    ASSERT_EQ(Prefs({"--prefs", d, "set", "speed", "0.25"}).code, 0);
    ASSERT_EQ(Prefs({"set", "--prefs", d, "currentLevelDesc", "Level 2: the pass"}).code, 0);
    Result list = Prefs({"list", "--prefs", d});
    EXPECT_EQ(list.code, 0);
    // Entries come sorted by key and not in the order they were set: total_Amount went in first
    // and is listed last.
    EXPECT_EQ(list.out, "currentLevelDesc\ttext\tLevel 2: the pass\nspeed\tfloat\t0.25\ntotal_Amount\tint\t500\n");
}

TEST(PrefsCommand, SetChoosesTheTypeStoredThenAskedThenKnownThenLookedLike) {
    struct Case {
        std::vector<std::string> args;
        const char* key;
        // Built from an int, a float or a string, so the same word 3 has a different expected
        // value under --float and under --text.
        PrefValue expected;
    };
    // An unknown key goes by the look of its value: 42 is an int, -1.5 a float, other words text.
    // An option overrides the look, and so does a key the game knows: 12 stays text under
    // currentLevelDesc. The word "--" ends the options, which lets a value begin with dashes.
    const Case cases[] = {
        {{"set", "new_int", "42"}, "new_int", 42},
        {{"set", "new_float", "-1.5"}, "new_float", -1.5f},
        {{"set", "new_text", "hello world"}, "new_text", std::string("hello world")},
        {{"set", "--float", "asked_float", "3"}, "asked_float", 3.0f},
        {{"set", "--text", "asked_text", "3"}, "asked_text", std::string("3")},
        {{"set", "currentLevelDesc", "12"}, "currentLevelDesc", std::string("12")},  // the game reads it as text
        {{"set", "reward_ad_counter", "+2"}, "reward_ad_counter", 2},
        {{"set", "control_mode", "1"}, "control_mode", 1},
        {{"set", "--int", "sound", "1"}, "sound", 1},
        {{"set", "--", "dashes", "--not-an-option"}, "dashes", std::string("--not-an-option")},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        std::vector<std::string> args = c.args;
        // The store goes in front of the command because words added at the end would, in the row
        // with "--", no longer be read as options.
        args.insert(args.begin(), {"--prefs", dir.Path().string()});
        Result r = Prefs(args);
        EXPECT_EQ(r.code, 0) << c.key << ": " << r.err;
        EXPECT_EQ(PreferenceStore::Open(dir.Path())->Get(c.key), c.expected) << c.key;
    }

    test::TempDir dir;
    // The key is not one of the game's and 2 looks like an int, so only the float already stored
    // can make the result 2.0f.
    PreferenceStore::Open(dir.Path())->SetFloat("stored_float", 1.0f);
    EXPECT_EQ(Prefs({"set", "stored_float", "2", "--prefs", dir.Path().string()}).code, 0);
    EXPECT_EQ(PreferenceStore::Open(dir.Path())->Get("stored_float"), PrefValue(2.0f));

    // A key of the game's that holds another type (put there by an older tool) gets the game's back.
    PreferenceStore::Open(dir.Path())->SetString("total_Amount", "lots");
    EXPECT_EQ(Prefs({"set", "total_Amount", "500", "--prefs", dir.Path().string()}).code, 0);
    // Here the stored type loses: the game knows this key as an int, so the text in the store
    // doesn't turn 500 into text.
    EXPECT_EQ(PreferenceStore::Open(dir.Path())->Get("total_Amount"), PrefValue(500));
}

// What goes in through `set` comes out of `get` as it was, and `list` keeps one entry a line.
TEST(PrefsCommand, ValuesRoundTripThroughSetGetAndList) {
    struct Case {
        std::vector<std::string> set;  // after "set"
        std::string input;             // standard input, for a value of "-"
        const char* key;
        PrefValue stored;
        // One newline is added after the value, even when the value already ends in one.
        std::string got;     // what `get` prints
        // Tab, newline, carriage return and backslash are written as escapes, in keys as well as
        // values, so that a value can't break the line or shift a column.
        std::string listed;  // the entry's line in `list`
    };
    const std::string large(300000, 'x');  // longer than one command-line word may be
    // The number rows reach past 32 bits and to both ends of the 64-bit range; "low" also shows
    // that a word starting with a minus sign can be a value. A value of "-" is read from standard
    // input, where exactly one final newline is dropped: "line one\nline two\n\n" is stored with
    // one newline at its end, and "no newline" is stored unchanged.
    const Case cases[] = {
        {{"big", "3000000001"}, "", "big", std::int64_t{3000000001}, "3000000001\n", "big\tint\t3000000001\n"},
        {{"--int", "huge", "9223372036854775807"}, "", "huge", std::numeric_limits<std::int64_t>::max(),
         "9223372036854775807\n", "huge\tint\t9223372036854775807\n"},
        {{"low", "-9223372036854775808"}, "", "low", std::numeric_limits<std::int64_t>::min(),
         "-9223372036854775808\n", "low\tint\t-9223372036854775808\n"},
        {{"--text", "tab\tkey", "two\nlines\\and a\ttab\r"}, "", "tab\tkey", std::string("two\nlines\\and a\ttab\r"),
         "two\nlines\\and a\ttab\r\n", "tab\\tkey\ttext\ttwo\\nlines\\\\and a\\ttab\\r\n"},
        {{"--text", "piped", "-"}, "line one\nline two\n\n", "piped", std::string("line one\nline two\n"),
         "line one\nline two\n\n", "piped\ttext\tline one\\nline two\\n\n"},
        {{"--text", "bare", "-"}, "no newline", "bare", std::string("no newline"), "no newline\n",
         "bare\ttext\tno newline\n"},
        {{"total_Amount", "-"}, "12345\n", "total_Amount", 12345, "12345\n", "total_Amount\tint\t12345\n"},
        {{"long", "-"}, large, "long", large, large + "\n", "long\ttext\t" + large + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        test::TempDir dir;
        std::vector<std::string> args = {"--prefs", dir.Path().string(), "set"};
        args.insert(args.end(), c.set.begin(), c.set.end());
        Result set = Prefs(args, c.input);
        ASSERT_EQ(set.code, 0) << set.err;
        EXPECT_EQ(PreferenceStore::Open(dir.Path())->Get(c.key), c.stored);
        Result get = Prefs({"--prefs", dir.Path().string(), "get", c.key});
        EXPECT_EQ(get.code, 0) << get.err;
        EXPECT_EQ(get.out, c.got);
        EXPECT_EQ(Prefs({"--prefs", dir.Path().string(), "list"}).out, c.listed);
        // What get printed, given back through standard input, stores the same value.
        ASSERT_EQ(Prefs({"--prefs", dir.Path().string(), "set", c.key, "-"}, get.out).code, 0);
        // The newline that get adds is the one that set drops, so the two cancel out. The repeated
        // set names no type: text and int keys keep theirs because of what is already stored. In
        // the row with the tab key the value ends in a carriage return, which must survive when
        // the newline after it goes.
        EXPECT_EQ(PreferenceStore::Open(dir.Path())->Get(c.key), c.stored);
    }
}

TEST(PrefsCommand, TheGameBinaryTakesAValueLongerThanACommandLineFromStandardInput) {
    test::TempDir dir;
    std::string value;
    // Numbered entries make each stretch of the text different, so a block that was lost, repeated
    // or swapped would show. The loop stops at the first entry that brings the size to a million
    // bytes or more.
    for (int i = 0; value.size() < 1000000; ++i) value += "{\"entry\":" + std::to_string(i) + "}?";
    std::ofstream(dir / "value.txt", std::ios::binary) << value;
    const std::string prefs = "--prefs '" + dir.Path().string() + "'";
    // The value reaches the game through the shell's redirection, so its length never counts
    // towards the command line.
    Result set = RunBinary("prefs " + prefs + " set --text storeGunsubDetail - <'" + (dir / "value.txt").string() + "'", dir);
    EXPECT_EQ(set.code, 0) << set.err;
    Result get = RunBinary("prefs " + prefs + " get storeGunsubDetail", dir);
    EXPECT_EQ(get.code, 0) << get.err;
    EXPECT_EQ(get.out.size(), value.size() + 1);
    // Compared inside EXPECT_TRUE so that a mismatch doesn't print two texts of a million
    // characters; the size check above gives the first hint.
    EXPECT_TRUE(get.out == value + "\n");
}

TEST(PrefsCommand, BadRequestsSayWhatIsWrongChangeNothingAndExitWith2) {
    test::TempDir dir;
    const std::string d = dir.Path().string();
    // One known value goes in first, so the end of the test can tell that no refused request
    // added, changed or removed anything.
    PreferenceStore::Open(dir.Path())->SetInt("total_Amount", 100);
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The limits depend on the key: 99999999999 is refused for total_Amount, though a key unknown
    // to the game may hold a 64-bit number. For such a key 9223372036854775808 is refused, being
    // one past the largest. Type options belong to set and --yes to reset, so each is refused with
    // another command.
    const Case cases[] = {
        {{}, "say what to do"},
        {{"fly"}, "unknown command 'fly'"},
        {{"get"}, "usage: skyfire prefs get KEY"},
        {{"set", "total_Amount"}, "usage: skyfire prefs set"},
        {{"list", "extra"}, "usage: skyfire prefs list"},
        {{"set", "total_Amount", "lots"}, "total_Amount holds whole numbers; 'lots' is not one"},
        {{"set", "total_Amount", "99999999999"}, "'99999999999' is not one"},
        {{"set", "--int", "new", "9223372036854775808"}, "'9223372036854775808' is not one"},
        {{"set", "--float", "new", "nan"}, "'nan' is not one"},
        {{"set", "--int", "--text", "new", "1"}, "choose one of --int, --float and --text"},
        {{"set", "", "1"}, "the key cannot be empty"},
        {{"get", "x", "--int"}, "--int, --float and --text go with set"},
        {{"list", "--yes"}, "--yes goes with reset"},
        {{"list", "--verbose"}, "unknown option '--verbose'"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // With the empty first row this leaves --prefs and the directory alone, which is how a
        // call without a command is tested.
        args.insert(args.begin(), {"--prefs", d});
        Result r = Prefs(args);
        EXPECT_EQ(r.code, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // Kept out of the table because the loop supplies a complete --prefs, and this case needs one
    // without its directory.
    EXPECT_EQ(Prefs({"list", "--prefs"}).code, 2);
    // 16u << 20 is 16777216 bytes, the limit itself, and one more digit takes the input over it.
    Result tooLarge = Prefs({"--prefs", d, "set", "total_Amount", "-"}, std::string((16u << 20) + 1, '7'));
    EXPECT_EQ(tooLarge.code, 2);
    EXPECT_NE(tooLarge.err.find("the value on standard input is larger than 16 MB; nothing was changed"),
              std::string::npos)
        << tooLarge.err;
    // Opened after the refusals, so it reads what they left behind on disk.
    auto store = PreferenceStore::Open(dir.Path());
    EXPECT_EQ(store->Size(), 1u);
    EXPECT_EQ(store->GetInt("total_Amount"), 100);
}

TEST(PrefsCommand, GetOfAnAbsentKeyTellsWhatTheGameReads) {
    test::TempDir dir;
    // Another key is stored so that the store exists; otherwise the answer would be about a
    // missing store and not about a missing key.
    PreferenceStore::Open(dir.Path())->SetInt("other", 1);
    Result r = Prefs({"get", "total_Amount", "--prefs", dir.Path().string()});
    EXPECT_EQ(r.code, 1);
    // The default is told on standard error and standard output stays empty, so a script that
    // reads the output can't take 10000 for a stored value.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "skyfire prefs: nothing is stored under total_Amount; the game reads 10000\n");
    // The game has no default for this key, so the message ends after the key's name.
    EXPECT_EQ(Prefs({"get", "whatever", "--prefs", dir.Path().string()}).err,
              "skyfire prefs: nothing is stored under whatever\n");
}

TEST(PrefsCommand, ResetAsksFirstUnlessTold) {
    test::TempDir dir;
    const std::string d = dir.Path().string();
    // Opens the store in a scope of its own, so this handle is gone before the command opens the
    // store itself.
    auto fill = [&] {
        auto store = PreferenceStore::Open(dir.Path());
        store->SetInt("a", 1);
        store->SetInt("b", 2);
    };
    fill();
    // Anything but a yes declines. The empty string is an input that ends without an answer, as
    // when nobody is there to type.
    for (const char* answer : {"", "n\n", "no\n", "later\n"}) {
        Result r = Prefs({"reset", "--prefs", d}, answer);
        EXPECT_EQ(r.code, 1) << answer;
        EXPECT_NE(r.out.find("Delete all 2 stored values in " + (dir / "prefs.sqlite").string() + "? [y/N]"), std::string::npos);
        // Two values must be left after each answer, so the next round asks about the same count.
        EXPECT_EQ(PreferenceStore::Open(dir.Path())->Size(), 2u);
    }
    EXPECT_EQ(Prefs({"reset", "--prefs", d}, "y\n").code, 0);
    EXPECT_EQ(PreferenceStore::Open(dir.Path())->Size(), 0u);

    fill();
    // The empty input would decline if the question were asked. The output is compared whole,
    // which shows that --yes skips the question.
    Result r = Prefs({"--yes", "reset", "--prefs", d}, "");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "Deleted 2 stored values.\n");
    EXPECT_EQ(PreferenceStore::Open(dir.Path())->Size(), 0u);
}

TEST(PrefsCommand, StoreThatCannotBeWrittenRefusesChanges) {
    test::TempDir dir;
    // A plain file stands where a parent directory is needed, so the store's directory can't be
    // created, whatever rights the user running the test has.
    std::ofstream(dir / "file") << "x";
    const std::string d = (dir / "file" / "skyfire").string();
    Result set = Prefs({"set", "total_Amount", "5", "--prefs", d});
    EXPECT_EQ(set.code, 2);
    EXPECT_NE(set.err.find("cannot be written; nothing was changed"), std::string::npos) << set.err;
    EXPECT_EQ(Prefs({"reset", "--yes", "--prefs", d}).code, 2);
    // Reading from there counts as having no store, code 1, while the two changes above are
    // refused with 2.
    EXPECT_EQ(Prefs({"list", "--prefs", d}).code, 1) << "no store there";
}

// Every file and its bytes under `dir` (nothing for a missing one).
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    // The directory iterator throws on a path that doesn't exist, so a missing directory returns
    // early with an empty map.
    if (!fs::exists(dir)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        // Keys are relative paths, and a directory gets a marker for its content, so a new empty
        // folder or an extra file beside the store makes two snapshots differ.
        files[fs::relative(entry.path(), dir).string()] =
            entry.is_regular_file() ? std::string(std::istreambuf_iterator<char>(in), {}) : "(directory)";
    }
    return files;
}

// get and list look without touching: a missing store is not made, a bad one is not moved aside
// (the game does that), and what they found is said with the file's path.
TEST(PrefsCommand, GetAndListOnAMissingOrBadStoreChangeNothingAndSayWhatIsWrong) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& store)> make;  // the store's directory
        // 1 when there is no store yet, 2 when something is there that can't be read as one.
        int code;
        const char* message;  // what is wrong
    };
    const Case cases[] = {
        {"missing directory", [](const fs::path&) {}, 1, "store does not exist); nothing is stored yet"},
        {"missing file", [](const fs::path& d) { fs::create_directory(d); }, 1,
         "prefs.sqlite (no such file); nothing is stored yet"},
        {"corrupt file",
         [](const fs::path& d) {
             fs::create_directory(d);
             std::ofstream(d / "prefs.sqlite") << "this is not a database";
         },
         2, "prefs.sqlite is corrupt: file is not a database; it is left as it is"},
        {"a directory in its place", [](const fs::path& d) { fs::create_directories(d / "prefs.sqlite"); }, 2,
         "cannot read the store"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        // The store is a subdirectory because RunBinary writes its error file into dir; a snapshot
        // of dir itself would change with each run.
        const fs::path store = dir / "store";
        c.make(store);
        const auto before = Snapshot(store);
        // Needed beside the snapshot, which is empty both for a missing directory and for an empty
        // one; a store directory created by mistake would slip through.
        const bool existed = fs::exists(store);
        const std::string prefs = "--prefs '" + store.string() + "'";
        // Both commands run on the same store, one after the other, and each is measured against
        // the state before the first.
        for (const std::string& command : {std::string("list"), std::string("get total_Amount")}) {
            SCOPED_TRACE(command);
            Result r = RunBinary("prefs " + prefs + " " + command, dir);
            EXPECT_EQ(r.code, c.code);
            EXPECT_EQ(r.out, "");
            EXPECT_NE(r.err.find((store / "prefs.sqlite").string()), std::string::npos) << r.err;
            EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
            const bool toldDefault = r.err.find("; the game reads 10000\n") != std::string::npos;
            // The default is told by get alone, and only when nothing is stored. With code 2 a
            // value may be there unread, so naming a default would mislead.
            EXPECT_EQ(toldDefault, command != "list" && c.code == 1) << r.err;
            EXPECT_EQ(fs::exists(store), existed);
            EXPECT_EQ(Snapshot(store), before);
        }
    }
    test::TempDir dir;
    Result r = Prefs({"get", "control_mode", "--prefs", (dir / "none").string()});
    // The whole message is compared here: the path of the file, the reason in brackets, and the
    // default of this key, 0.
    EXPECT_EQ(r.err, "skyfire prefs: no store at " + (dir / "none" / "prefs.sqlite").string() + " (the directory " +
                         (dir / "none").string() + " does not exist); nothing is stored yet; the game reads 0\n");
}

// A key the game reads as an int, a text or (by a player's choice) a float keeps that type: a
// value of another one would read as the default and the progress behind it would be gone.
TEST(PrefsCommand, SetRefusesATypeOtherThanTheKeysAndWritesNothing) {
    struct Case {
        std::vector<std::string> set;  // after "set"
        const char* message;
    };
    // For the game's own keys the type is known without a stored value: sound, currentLevelDesc
    // and store_GunSubdetails are refused though the store below doesn't hold them. zoom is
    // different: its type comes from the float stored under it, hence the other wording, "holds
    // float values".
    const Case cases[] = {
        {{"--text", "total_Amount", "5"}, "total_Amount is read by the game as int; it cannot be set as text"},
        {{"--float", "reward_ad_counter", "2"}, "reward_ad_counter is read by the game as int; it cannot be set as float"},
        {{"total_Amount", "2.5"}, "total_Amount holds whole numbers; '2.5' is not one"},
        {{"--int", "currentLevelDesc", "3"}, "currentLevelDesc is read by the game as text; it cannot be set as int"},
        {{"--float", "store_GunSubdetails", "1"}, "store_GunSubdetails is read by the game as text; it cannot be set as float"},
        {{"--text", "control_mode", "pad"}, "control_mode is read by the game as int; it cannot be set as text"},
        {{"control_mode", "pad"}, "control_mode holds whole numbers; 'pad' is not one"},
        {{"--text", "sound", "on"}, "sound is read by the game as int; it cannot be set as text"},
        {{"--text", "zoom", "near"}, "zoom holds float values; it cannot be set as text"},
        {{"zoom", "near"}, "zoom holds numbers; 'near' is not one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        test::TempDir dir;
        {
            // The inner scope lets go of the store before the snapshot, so the files are compared
            // in the state a closed store leaves.
            auto store = PreferenceStore::Open(dir.Path());
            store->SetInt("total_Amount", 900);
            store->SetInt("control_mode", 1);
            store->SetFloat("zoom", 1.5f);
        }
        const auto before = Snapshot(dir.Path());
        std::vector<std::string> args = {"--prefs", dir.Path().string(), "set"};
        args.insert(args.end(), c.set.begin(), c.set.end());
        Result r = Prefs(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(Snapshot(dir.Path()), before);

        // Refused before the store is opened for writing: a bad store is not even moved aside.
        if (c.set[c.set.size() - 2] != "zoom") {
            test::TempDir bad;
            std::ofstream(bad / "prefs.sqlite") << "this is not a database";
            const auto badBefore = Snapshot(bad.Path());
            // args[1] is the directory after --prefs, so the same request is repeated against the
            // corrupt store.
            args[1] = bad.Path().string();
            EXPECT_EQ(Prefs(args).code, 2);
            // A store opened for writing would have been moved to a new name, as in the first
            // test, and the snapshot would show it.
            EXPECT_EQ(Snapshot(bad.Path()), badBefore);
        }
    }
}


}  // namespace
}  // namespace sf::app
