// What a recording (--record) says about its run, in its comment lines, so that the file
// alone replays it:
//
//   # Skyfire input recording. Replay it with: skyfire --input-script FILE
//   # replay: --scene flighttest --seed 12345 --fixed-dt 0.02 --size 1280x720
//   # stored: select_model_Number=2 current_level=1 current_level_Desert=1
//   ... the events ...
//   # end: frames 300
//
// A recording comes from someone else's machine, so it sets only what shapes the run: the
// scene, seed, frame time, screen size, phone mode, platform, world and level, and the stored
// choices of aircraft and levels. Never files, settings or progress such as gold.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Options.h"

namespace sf::app {

struct ReplayHeader {
    std::vector<std::string> options;                       // the "replay:" line's words
    std::vector<std::pair<std::string, int>> stored;        // the "stored:" line's keys
    std::optional<int> frames;                              // the "end:" line's, once it ran to the end

    // The storage keys a recording carries and a replay writes back.
    static const std::vector<std::string>& StoredKeys();

    // The header lines for a run with `options` (as the run was configured, after any
    // replayed header) on a screen of `width` x `height`, with the stored choices read now.
    static std::string Describe(const Options& options, int width, int height);
    static std::string End(std::uint64_t frames);

    // From a script's comment lines: false when the script is not a recording (`out` empty);
    // false with `error` set when its header is bad or asks for more than a recording may.
    static bool Read(const std::vector<std::string>& comments, ReplayHeader& out, std::string& error);

    // Fills into `options` what the command line left open; where the command line sets
    // something else than the recording ran with, it wins, with a warning that the replay may
    // not follow the recording. False with `error` for a value ParseOptions refuses.
    bool MergeInto(Options& options, std::string& error) const;
    // Into the current preference store, before the scene is built.
    void WriteStoredChoices() const;
};

}  // namespace sf::app
