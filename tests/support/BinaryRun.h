// The game binary run as a player or a script runs it: through the shell, with a preference
// store of its own, returning its exit code, what it printed and the log file it wrote.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "support/TempDir.h"

namespace sf::test {

struct BinaryRun {
    int code = -1;    // the exit code, -1 when it did not exit normally
    std::string out;  // standard output, and standard error with `withErrors`
    std::string log;  // the --log file
    std::string stored;  // the store after the run as `prefs list` prints it (runs given a store)

    // A whole number the run left in its store, or `fallback` when it stored none.
    int StoredInt(const std::string& key, int fallback = 0) const {
        const std::string line = "\n" + key + "\tint\t";
        const std::string text = "\n" + stored;
        const std::size_t at = text.find(line);
        return at == std::string::npos ? fallback : std::atoi(text.c_str() + at + line.size());
    }
};

#ifdef SKYFIRE_BINARY
// Whole numbers stored before the run, as a player's progress (key, value).
using StoredInts = std::vector<std::pair<std::string, int>>;

inline BinaryRun RunSkyfire(const StoredInts& stored, const std::string& arguments, bool withErrors = false) {
    const TempDir dir;
    for (const auto& [key, value] : stored) {
        const std::string set = std::string("'") + SKYFIRE_BINARY + "' prefs --prefs '" + (dir / "prefs").string() +
                                "' set --int '" + key + "' " + std::to_string(value) + " >/dev/null 2>&1";
        if (std::system(set.c_str()) != 0) return BinaryRun{};
    }
    const std::string log = (dir / "run.log").string();
    const std::string command = std::string("'") + SKYFIRE_BINARY + "' --prefs '" + (dir / "prefs").string() +
                                "' --log '" + log + "' " + arguments + (withErrors ? " 2>&1" : " 2>/dev/null");
    BinaryRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.out += buffer;
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(log);
    run.log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!stored.empty()) {
        const std::string list = std::string("'") + SKYFIRE_BINARY + "' prefs --prefs '" + (dir / "prefs").string() + "' list";
        if (FILE* listed = popen(list.c_str(), "r")) {
            while (std::fgets(buffer, sizeof buffer, listed)) run.stored += buffer;
            pclose(listed);
        }
    }
    return run;
}

inline BinaryRun RunSkyfire(const std::string& arguments, bool withErrors = false) {
    return RunSkyfire({}, arguments, withErrors);
}
#endif

}  // namespace sf::test
