#include "app/PrefsCommand.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <optional>

#include "engine/storage/PreferenceStore.h"
#include "game/progress/StorageManager.h"

namespace sf::app {
namespace {

constexpr const char* kUsage =
    "usage: skyfire prefs [--prefs DIR] list\n"
    "       skyfire prefs [--prefs DIR] get KEY\n"
    "       skyfire prefs [--prefs DIR] set [--int|--float|--text] KEY VALUE\n"
    "       skyfire prefs [--prefs DIR] reset [--yes]\n"
    "VALUE - reads the value from standard input, less one final newline.\n"
    "list shows a backslash, tab, newline or carriage return in a key or value as \\\\, \\t, \\n or \\r.\n";

// More than any value the game keeps; a value from a pipe stops here instead of exhausting memory.
constexpr std::size_t kMaxInputBytes = 16u << 20;

struct Request {
    std::vector<std::string> words;
    std::string dir;
    std::optional<PrefType> type;
    bool yes = false;
    bool help = false;
};

bool Parse(const std::vector<std::string>& args, Request& r, std::string& error) {
    bool onlyWords = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (onlyWords || !a.starts_with("--")) {
            r.words.push_back(a);
            continue;
        }
        auto chooseType = [&](PrefType t) {
            if (r.type && *r.type != t) {
                error = "choose one of --int, --float and --text";
                return false;
            }
            r.type = t;
            return true;
        };
        if (a == "--") {
            onlyWords = true;  // so a text starting with "--" can be set
        } else if (a == "--prefs") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = "--prefs needs a directory";
                return false;
            }
            r.dir = args[++i];
        } else if (a == "--int") {
            if (!chooseType(PrefType::Int)) return false;
        } else if (a == "--float") {
            if (!chooseType(PrefType::Float)) return false;
        } else if (a == "--text") {
            if (!chooseType(PrefType::Text)) return false;
        } else if (a == "--yes") {
            r.yes = true;
        } else if (a == "--help") {
            r.help = true;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    return true;
}

std::optional<std::int64_t> ToInt(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<float> ToFloat(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// What `set` stores. A key of the game's own takes the type the game reads it as, whatever it
// holds now: a value of another type would be read as the key's default, and the player's
// progress silently lost. Any other key keeps the type it has, else takes the one asked for,
// else what the text looks like. `stored` is the store as it is now, or none.
bool ValueFor(const PreferenceStore* stored, const Request& r, const std::string& key, const std::string& text,
              PrefValue& out, std::string& error) {
    std::optional<PrefType> type;
    if (const game::StorageKey* known = game::StorageManager::FindKnownKey(key)) {
        type = TypeOf(known->defaultValue);
        if (r.type && *r.type != *type) {
            error = key + " is read by the game as " + PrefTypeName(*type) + "; it cannot be set as " +
                    PrefTypeName(*r.type) + "; nothing was changed";
            return false;
        }
    } else if (std::optional<PrefValue> value = stored ? stored->Get(key) : std::nullopt) {
        type = TypeOf(*value);
        if (r.type && *r.type != *type) {
            error = key + " holds " + std::string(PrefTypeName(*type)) + " values; it cannot be set as " +
                    PrefTypeName(*r.type);
            return false;
        }
    } else if (r.type) {
        type = r.type;
    } else {
        type = ToInt(text) ? PrefType::Int : ToFloat(text) ? PrefType::Float : PrefType::Text;
    }
    // The game reads its own keys as ints; a key of anyone else's may hold any 64-bit number.
    const bool gameKey = game::StorageManager::FindKnownKey(key) != nullptr;
    switch (*type) {
        case PrefType::Int:
            if (std::optional<std::int64_t> v = ToInt(text)) {
                if (!gameKey || (*v >= INT_MIN && *v <= INT_MAX)) {
                    out = *v;  // the store keeps it as an int when it fits one
                    return true;
                }
            }
            error = key + " holds whole numbers; '" + text + "' is not one" +
                    (gameKey ? " (from -2147483648 to 2147483647)" : " (from -9223372036854775808 to 9223372036854775807)");
            return false;
        case PrefType::Float:
            if (std::optional<float> v = ToFloat(text)) {
                out = *v;
                return true;
            }
            error = key + " holds numbers; '" + text + "' is not one";
            return false;
        case PrefType::Text:
            out = text;
            return true;
    }
    return false;
}

// One entry a line, its fields split by tabs: whatever would break that is written escaped.
std::string Escaped(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\': shown += "\\\\"; break;
            case '\t': shown += "\\t"; break;
            case '\n': shown += "\\n"; break;
            case '\r': shown += "\\r"; break;
            default: shown += c;
        }
    }
    return shown;
}

// The whole of `in`, less one final newline, so that `prefs get KEY | prefs set KEY -` keeps a
// value as it was; false when there is more than a value can be.
bool ReadValue(std::istream& in, std::string& value) {
    value.clear();
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        value.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (value.size() > kMaxInputBytes) return false;
    }
    if (value.ends_with('\n')) value.pop_back();
    return true;
}

int Fail(std::ostream& err, const std::string& message, bool usage = false) {
    err << "skyfire prefs: " << message << "\n";
    if (usage) err << kUsage;
    return 2;
}

// `get` and `list` only look: a store that is missing stays missing and a bad one stays where it
// is, for the game (or `set`) to start afresh. Missing means nothing is stored (1); a store that
// is there but cannot be read is an error (2).
int CannotRead(std::ostream& err, const StoreReading& reading, std::string_view gameReads = {}) {
    const std::string file = reading.file.string();
    switch (reading.problem) {
        case StoreProblem::NoDirectory:
        case StoreProblem::NoFile:
            err << "skyfire prefs: no store at " << file << " (" << reading.reason << "); nothing is stored yet";
            if (!gameReads.empty()) err << "; the game reads " << gameReads;
            err << '\n';
            return 1;
        case StoreProblem::Unreadable:
            return Fail(err, "cannot read the store " + file + ": " + reading.reason);
        case StoreProblem::Corrupt:
        case StoreProblem::None:
            break;
    }
    return Fail(err, "the store " + file + " is corrupt: " + reading.reason +
                         "; it is left as it is (the game, or prefs set, moves it aside and starts a fresh store)");
}

// What the game reads for a key of its own while nothing is stored under it; empty for others.
std::string GameReads(const std::string& key) {
    const game::StorageKey* known = game::StorageManager::FindKnownKey(key);
    if (!known) return {};
    const std::string shown = PrefValueText(known->defaultValue);
    return shown.empty() ? "the empty text" : shown;
}

int CannotWrite(std::ostream& err, const PreferenceStore& store) {
    return Fail(err, "cannot save in " + (store.Directory() / PreferenceStore::kFileName).string() +
                         ": the location cannot be written; nothing was changed");
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& args) { return RunPrefsCommand(args, std::cin, std::cout, std::cerr); }

int RunPrefsCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    Request r;
    std::string error;
    if (!Parse(args, r, error)) return Fail(err, error, true);
    if (r.help) {
        out << kUsage;
        return 0;
    }
    if (r.words.empty()) return Fail(err, "say what to do: list, get, set or reset", true);

    const std::string& command = r.words[0];
    const std::size_t operands = r.words.size() - 1;
    auto wrongCount = [&](const char* shape) { return Fail(err, "usage: skyfire prefs " + std::string(shape)); };
    if (command == "list") {
        if (operands != 0) return wrongCount("list");
    } else if (command == "get") {
        if (operands != 1) return wrongCount("get KEY");
    } else if (command == "set") {
        if (operands != 2) return wrongCount("set [--int|--float|--text] KEY VALUE");
    } else if (command == "reset") {
        if (operands != 0) return wrongCount("reset [--yes]");
    } else {
        return Fail(err, "unknown command '" + command + "'", true);
    }
    if (r.type && command != "set") return Fail(err, "--int, --float and --text go with set");
    if (r.yes && command != "reset") return Fail(err, "--yes goes with reset");

    const std::filesystem::path dir = r.dir.empty() ? PreferenceStore::DefaultDirectory() : std::filesystem::path(r.dir);
    // Every command looks first without touching anything; only a change that will be made opens
    // the store for writing, which makes a missing one and moves a bad one aside.
    const StoreReading reading = PreferenceStore::Read(dir);

    if (command == "list") {
        if (!reading.store) return CannotRead(err, reading);
        for (const PrefEntry& e : reading.store->Entries()) {
            out << Escaped(e.key) << '\t' << PrefTypeName(TypeOf(e.value)) << '\t' << Escaped(PrefValueText(e.value))
                << '\n';
        }
        return 0;
    }
    if (command == "get") {
        const std::string& key = r.words[1];
        if (!reading.store) return CannotRead(err, reading, GameReads(key));
        if (std::optional<PrefValue> value = reading.store->Get(key)) {
            out << PrefValueText(*value) << '\n';
            return 0;
        }
        err << "skyfire prefs: nothing is stored under " << key;
        if (const std::string reads = GameReads(key); !reads.empty()) err << "; the game reads " << reads;
        err << '\n';
        return 1;
    }
    if (command == "set") {
        const std::string& key = r.words[1];
        if (key.empty()) return Fail(err, "the key cannot be empty");
        std::string text = r.words[2];
        if (text == "-" && !ReadValue(in, text)) {
            return Fail(err, "the value on standard input is larger than 16 MB; nothing was changed");
        }
        PrefValue value;
        if (!ValueFor(reading.store.get(), r, key, text, value, error)) return Fail(err, error);
        std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(dir);
        if (!store->IsPersistent()) return CannotWrite(err, *store);
        if (!store->Set(key, value)) return Fail(err, "could not save " + key + " (see the log line above)");
        return 0;
    }
    // reset
    std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(dir);
    if (!store->IsPersistent()) return CannotWrite(err, *store);
    const std::size_t count = store->Size();
    if (count == 0) {
        out << "Nothing is stored.\n";
        return 0;
    }
    if (!r.yes) {
        out << "Delete all " << count << " stored values in " << store->FilePath().string() << "? [y/N] " << std::flush;
        std::string answer;
        std::getline(in, answer);
        if (answer != "y" && answer != "Y" && answer != "yes" && answer != "YES" && answer != "Yes") {
            out << "Nothing deleted.\n";
            return 1;
        }
    }
    if (!store->DeleteAll()) return Fail(err, "could not delete the stored values (see the log line above)");
    out << "Deleted " << count << " stored values.\n";
    return 0;
}

}  // namespace sf::app
