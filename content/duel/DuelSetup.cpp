/*
 * Turns the duel's three text settings into a DuelSetup, and a DuelSetup back into a printable
 * line. A reader parses into locals and touches the caller's setup after the whole value has
 * passed; it returns an empty string on success, else a sentence giving the accepted form.
 * DuelSettings wraps these readers as checks on a throwaway setup, and DuelSetupFromSettings runs
 * the same ones on the world's values, so the check and the real read follow one set of rules.
 */
#include "content/duel/DuelSetup.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace content::duel {
namespace {

// std::from_chars skips no leading spaces, and ptr != end refuses leftovers, so "3" passes and
// "3x" or " 3" fails. Empty text and numbers too big for int come back as an error code. `out`
// keeps its old value on failure.
bool ReadCount(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < 1 || value > kMaxSideFighters) return false;
    out = value;
    return true;
}

// Compares with the names DifficultyName prints, so reading and printing share one spelling; the
// match is case-sensitive.
bool ReadDifficulty(std::string_view text, game::AIDifficultyMode& out) {
    for (auto mode : {game::AIDifficultyMode::Easy, game::AIDifficultyMode::Medium, game::AIDifficultyMode::Hard}) {
        if (text == DifficultyName(mode)) {
            out = mode;
            return true;
        }
    }
    return false;
}

}  // namespace

const char* DifficultyName(game::AIDifficultyMode mode) {
    switch (mode) {
        case game::AIDifficultyMode::Easy: return "easy";
        case game::AIDifficultyMode::Medium: return "medium";
        case game::AIDifficultyMode::Hard: return "hard";
    }
    return "easy";
}

std::string DuelSetup::Describe() const {
    return fmt::format("{0}v{1} {2} vs {3}{4}", allies, enemies, DifficultyName(allyDifficulty),
                       DifficultyName(enemyDifficulty), player ? ", the player among the allies" : "");
}

std::string ReadDuelMatch(const std::string& text, DuelSetup& setup) {
    const std::string form = fmt::format(
        "it is NvM:ALLY:ENEMY, N and M fighters from 1 to {0}, each difficulty easy, medium or hard "
        "(e.g. 1v1:hard:easy)",
        kMaxSideFighters);
    const auto v = text.find('v');
    const auto colon = text.find(':');
    const auto second = colon == std::string::npos ? std::string::npos : text.find(':', colon + 1);
    // In "1v2:hard:easy" v is 1, colon 3 and second 8, which cuts out "1", "2", "hard" and "easy".
    // The v > colon test matters: without it colon - v - 1 could wrap round to a huge unsigned
    // length.
    if (v == std::string::npos || colon == std::string::npos || second == std::string::npos || v > colon) return form;
    // Parsed into a copy, so a value that fails halfway leaves `setup` as it was.
    DuelSetup read = setup;
    const std::string_view all(text);
    if (!ReadCount(all.substr(0, v), read.allies) || !ReadCount(all.substr(v + 1, colon - v - 1), read.enemies) ||
        !ReadDifficulty(all.substr(colon + 1, second - colon - 1), read.allyDifficulty) ||
        !ReadDifficulty(all.substr(second + 1), read.enemyDifficulty)) {
        return form;
    }
    setup = read;
    return {};
}

std::string ReadDuelPlayer(const std::string& text, DuelSetup& setup) {
    if (text != "0" && text != "1") return "it is 1 (the player flies among the allies) or 0";
    setup.player = text == "1";
    return {};
}

std::string ReadDuelTime(const std::string& text, DuelSetup& setup) {
    const char* end = text.data() + text.size();
    float seconds = 0;
    auto [ptr, ec] = std::from_chars(text.data(), end, seconds);
    // Written as a negated range so that "nan", which from_chars accepts, is refused too: each
    // comparison with NaN is false.
    if (ec != std::errc() || ptr != end || !(seconds >= 1 && seconds <= 86400)) {
        return "it is the seconds of game time before the duel is called a draw, from 1 to 86400";
    }
    setup.timeLimit = seconds;
    return {};
}

std::vector<sf::World::SceneSetting> DuelSettings() {
    auto check = [](std::string (*read)(const std::string&, DuelSetup&)) {
        return [read](const std::string& value) {
            DuelSetup scratch;
            return read(value, scratch);
        };
    };
    return {{"duel", check(ReadDuelMatch)}, {"duelPlayer", check(ReadDuelPlayer)}, {"duelTime", check(ReadDuelTime)}};
}

DuelSetup DuelSetupFromSettings(const sf::World& world) {
    DuelSetup setup;
    const std::pair<const char*, std::string (*)(const std::string&, DuelSetup&)> readers[] = {
        {"duel", ReadDuelMatch}, {"duelPlayer", ReadDuelPlayer}, {"duelTime", ReadDuelTime}};
    for (const auto& [key, read] : readers) {
        const auto value = world.Setting(key);
        if (!value) continue;
        // A bad value is logged and the loop goes on, so the other settings still apply.
        if (const std::string problem = read(*value, setup); !problem.empty()) {
            sf::Log::Warning("The setting {0}={1} is ignored: {2}", key, *value, problem);
        }
    }
    return setup;
}

}  // namespace content::duel
