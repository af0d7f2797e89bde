/*
 * Turns a run's options and stored choices into marked text lines, and turns such lines back into
 * options. Describe and End produce the text. Read splits the lines into words and checks each
 * against what a recording may carry, then MergeInto parses those words and fills the gaps in the
 * command line's options. WriteStoredChoices puts the recorded numbers into the current store.
 * Read must come first, since the other two work on the fields it fills.
 */
#include "app/ReplayHeader.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/PreferenceStore.h"
#include "game/progress/Constants.h"
#include "game/progress/StorageManager.h"

namespace sf::app {
namespace {

constexpr std::string_view kTitle = "Skyfire input recording. Replay it with: skyfire --input-script FILE";
// Describe and End write these marks without a comment sign, and Read expects them at a line's
// first character, so the sign is added and stripped elsewhere.
constexpr std::string_view kReplay = "replay:";
constexpr std::string_view kStored = "stored:";
constexpr std::string_view kEnd = "end:";

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

// substr shortens the count for a text smaller than the prefix, so a short line compares unequal
// instead of throwing.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The whole text must be one number in int's range: "12" and "-3" pass, while "", "12x" and "+5"
// give nothing.
std::optional<int> ToInt(std::string_view text) {
    int v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

// Runs through the whole list, so the last of several entries with the same key wins.
std::optional<std::string> Setting(const Options& options, std::string_view key) {
    std::optional<std::string> found;
    for (const auto& [k, v] : options.settings) {
        if (k == key) found = v;
    }
    return found;
}

// The options a recording may set, and whether each takes a value.
bool Allowed(const std::string& option, bool& takesValue) {
    // --set is let through here for any key; Read then narrows it to platform.
    static const std::pair<const char*, bool> kAllowed[] = {
        {"--scene", true}, {"--seed", true},  {"--fixed-dt", true}, {"--size", true},
        {"--world", true}, {"--level", true}, {"--mobile", false},  {"--set", true},
        {"--autopilot", false},
    };
    for (const auto& [name, value] : kAllowed) {
        if (option == name) {
            takesValue = value;
            return true;
        }
    }
    return false;
}

void Differs(const char* what, const std::string& commandLine, const std::string& recorded) {
    if (commandLine == recorded) return;
    Log::Warning("The command line's {0} {1} replaces the recording's {2}: the replay may not follow the recorded run",
                 what, commandLine, recorded);
}

// fmt prints the shortest digits that read back as the same float, so 0.02f becomes "0.02".
// Differs can therefore compare times as text.
std::string Seconds(float s) { return fmt::format("{0}", s); }
std::string Size(int w, int h) { return fmt::format("{0}x{1}", w, h); }

}  // namespace

namespace {

// Read as the game reads them, defaults included: a replay on a store that lacks a key must
// still fly what the recording flew.
struct StoredChoice {
    std::string_view key;
    int (*read)();
};
// One row here feeds Describe, StoredKeys and Read's check alike. The lambdas capture nothing,
// which lets them convert to plain function pointers.
const StoredChoice kStoredChoices[] = {
    {game::Constants::selectmodelNumber, [] { return game::StorageManager::selectmodelNumber(); }},
    {game::Constants::currentLevel, [] { return game::StorageManager::currentLevel(); }},
    {game::Constants::currentLevelDesert, [] { return game::StorageManager::currentLevel_Desert(); }},
};

}  // namespace

const std::vector<std::string>& ReplayHeader::StoredKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> out;
        for (const StoredChoice& c : kStoredChoices) out.emplace_back(c.key);
        return out;
    }();
    return keys;
}

std::string ReplayHeader::Describe(const Options& options, int width, int height) {
    // A battle started by its world is replayed so too: the world and its scene cannot both be given.
    std::string replay = options.worldName.empty() ? fmt::format("--scene {0}", options.scene)
                                                   : fmt::format("--world {0}", options.worldName);
    // The seed is written even when none was given, so a replay does not depend on the default
    // staying the same.
    replay += fmt::format(" --seed {0}", options.seed.value_or(Random::kDefaultSeed));
    if (options.fixedDt) replay += " --fixed-dt " + Seconds(*options.fixedDt);
    replay += " --size " + Size(width, height);
    if (options.mobile) replay += " --mobile";
    if (options.autopilot) replay += " --autopilot";
    if (auto platform = Setting(options, "platform")) replay += " --set platform=" + *platform;
    if (options.level) replay += fmt::format(" --level {0}", *options.level);

    std::string stored;
    for (const StoredChoice& c : kStoredChoices) stored += fmt::format(" {0}={1}", c.key, c.read());
    // Each stored pair brings its own leading space, so none stands between the last mark and its
    // text.
    std::string text = fmt::format("{0}\n{1} {2}\n{3}{4}\n", kTitle, kReplay, replay, kStored, stored);
    // This line starts with none of the marks, so Read passes over it.
    if (!options.fixedDt) text += "Timed by the wall clock: a replay plays the events at their times, not exactly\n";
    return text;
}

std::string ReplayHeader::End(std::uint64_t frames) { return fmt::format("{0} frames {1}", kEnd, frames); }

// A script that is no recording returns false without touching `error`, so the caller must pass it
// in empty to tell that from a bad header. After an error `out` may be partly filled.
bool ReplayHeader::Read(const std::vector<std::string>& comments, ReplayHeader& out, std::string& error) {
    out = ReplayHeader{};
    bool isRecording = false;
    for (const std::string& line : comments) {
        if (StartsWith(line, kReplay)) {
            isRecording = true;
            out.options = Words(std::string_view(line).substr(kReplay.size()));
            for (std::size_t i = 0; i < out.options.size(); ++i) {
                const std::string& option = out.options[i];
                bool takesValue = false;
                if (!Allowed(option, takesValue)) {
                    error = fmt::format("the recording's replay line has '{0}', which a recording may not set", option);
                    return false;
                }
                // The value is stepped over so that it is not judged as an option itself. An
                // option that ends the line without its value is left to ParseOptions.
                if (takesValue && i + 1 < out.options.size()) {
                    ++i;
                    if (option == "--set" && !StartsWith(out.options[i], "platform=")) {
                        error = fmt::format("the recording's replay line sets '{0}', which a recording may not set",
                                            out.options[i]);
                        return false;
                    }
                }
            }
        } else if (StartsWith(line, kStored)) {
            for (const std::string& word : Words(std::string_view(line).substr(kStored.size()))) {
                const auto eq = word.find('=');
                // For "current_level=3" the key is the 13 characters before the sign and the value
                // is 3. A word without "=" gets an empty key and no value, and is refused below.
                const std::string key = word.substr(0, eq == std::string::npos ? 0 : eq);
                const auto& keys = StoredKeys();
                const auto value = eq == std::string::npos ? std::nullopt : ToInt(std::string_view(word).substr(eq + 1));
                if (std::find(keys.begin(), keys.end(), key) == keys.end() || !value) {
                    error = fmt::format("the recording's stored line has '{0}': it carries {1}=N only", word,
                                        fmt::join(keys, "=N, "));
                    return false;
                }
                out.stored.emplace_back(key, *value);
            }
        } else if (StartsWith(line, kEnd)) {
            const auto words = Words(std::string_view(line).substr(kEnd.size()));
            // Exactly two words are accepted: " frames 300" gives 300, while a missing count or a
            // third word is an error.
            const auto frames = words.size() == 2 && words[0] == "frames" ? ToInt(words[1]) : std::nullopt;
            if (!frames || *frames < 0) {
                error = fmt::format("the recording's end line is 'end: frames N', not '{0}'", line);
                return false;
            }
            out.frames = *frames;
        }
    }
    // Stored or end lines alone do not make a recording; what they filled in is dropped.
    if (!isRecording) out = ReplayHeader{};
    return isRecording;
}

// The recorded words are parsed into a separate Options, so both sides can be compared and a
// refused value leaves the caller's options unchanged.
bool ReplayHeader::MergeInto(Options& options, std::string& error) const {
    Options recorded;
    if (!ParseOptions(this->options, recorded, error)) {
        error = "the recording's replay line: " + error;
        return false;
    }
    // The run's scene, or the world that picks it: the command line's choice wins whole.
    const bool chosenHere = !options.scene.empty() || !options.worldName.empty();
    const bool recordedChoice = !recorded.scene.empty() || !recorded.worldName.empty();
    // Scene and world are copied as a pair, so a recorded world never joins a scene from the
    // command line.
    if (!chosenHere) {
        options.scene = recorded.scene;
        options.worldName = recorded.worldName;
        if (!options.level) options.level = recorded.level;
    } else if (recordedChoice) {
        auto what = [](const Options& o) {
            return o.scene.empty() ? "--world " + o.worldName : "--scene " + o.scene;
        };
        Differs("choice of", what(options), what(recorded));
        // A level is carried over only when both sides have the same worldName, because it was
        // chosen for the recorded one.
        if (!options.level && options.worldName == recorded.worldName) options.level = recorded.level;
    }

    if (!options.seed) options.seed = recorded.seed;
    else if (recorded.seed) Differs("--seed", std::to_string(*options.seed), std::to_string(*recorded.seed));

    // Without a recorded --fixed-dt the recording ran on the wall clock, so a fixed step from the
    // command line always brings a warning.
    if (!options.fixedDt) options.fixedDt = recorded.fixedDt;
    else if (recorded.fixedDt) Differs("--fixed-dt", Seconds(*options.fixedDt), Seconds(*recorded.fixedDt));
    else Differs("--fixed-dt", Seconds(*options.fixedDt), "wall clock");

    // This must come before the phone mode step: sizeGiven set here keeps a recorded 1280x720 from
    // being replaced by the phone's size.
    if (!options.sizeGiven && recorded.sizeGiven) {
        options.width = recorded.width;
        options.height = recorded.height;
        options.sizeGiven = true;
    } else if (recorded.sizeGiven) {
        Differs("--size", Size(options.width, options.height), Size(recorded.width, recorded.height));
    }

    // A recording of the demo pilot holds no stick events: the pilot must fly again.
    if (recorded.autopilot) options.autopilot = true;
    if (recorded.mobile && !options.mobile) {
        options.mobile = true;
        if (!options.sizeGiven) {
            options.width = kPhoneWidth;
            options.height = kPhoneHeight;
        }
    }

    const auto platform = Setting(options, "platform");
    if (const auto recordedPlatform = Setting(recorded, "platform")) {
        if (!platform) options.settings.emplace_back("platform", *recordedPlatform);
        else Differs("platform setting", *platform, *recordedPlatform);
    }

    // A negative count means the command line set none, while 0 is a choice and stays. Without an
    // end line there is nothing to take over.
    if (options.frames < 0 && frames) options.frames = *frames;
    return true;
}

void ReplayHeader::WriteStoredChoices() const {
    PreferenceStore& store = PreferenceStore::Current();
    // Keys the recording did not list keep their present values, and a key listed twice ends with
    // its last one.
    for (const auto& [key, value] : stored) store.SetInt(key, value);
}

}  // namespace sf::app
