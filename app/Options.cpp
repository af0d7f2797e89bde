/*
 * Turns the command line into an Options value in one pass from left to right, then settles what
 * depends on several options together. Numbers go through ToInt and ToFloat, which check form and
 * range and write their result only on success. The first bad option or value stops the parse with
 * a message, and fields filled before it keep their new values, so the caller must not use the
 * options after a failure. Names of scenes and keys of settings are taken as text here and checked
 * later, in Main.
 */
#include "app/Options.h"

#include <fmt/format.h>

#include <charconv>
#include <climits>
#include <cstdint>
#include <type_traits>

#include "content/BattleWorlds.h"

namespace sf::app {
namespace {

// The most levels a world has; each world's own count is checked once the world is known.
constexpr int MaxLevelCount() {
    // Runs at compile time over the table of worlds, so a world with more levels widens the
    // --level check and its message by itself.
    int most = 0;
    for (const content::BattleWorld& w : content::kBattleWorlds) most = w.levelCount > most ? w.levelCount : most;
    return most;
}
constexpr int kLevelCount = MaxLevelCount();

// Every numeric option goes through these: the text must be a number of the option's type, whole
// and nothing else, and inside the range that makes sense for it. Parsing straight into the
// target type means a value the type cannot hold is refused, never wrapped.
template <class T>
bool ToInt(const std::string& text, std::type_identity_t<T> lo, std::type_identity_t<T> hi, T& out) {
    // The bounds take no part in deducing T, which comes from `out` alone; otherwise a call such
    // as ToInt(v, 0, UINT32_MAX, n) would mix int and unsigned and not compile.
    const char* end = text.data() + text.size();
    T value{};
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so "12x" parses as 12 and is
    // refused because ptr is short of the end. Empty text, a leading space and a leading plus fail
    // as well.
    if (ec != std::errc() || ptr != end || value < lo || value > hi) return false;
    out = value;
    return true;
}

// Works as ToInt does, for floats: "0.016" and "1e-3" both parse, while "inf" parses but lies
// above any finite `hi`. `out` is untouched on failure.
bool ToFloat(const std::string& text, float lo, float hi, float& out) {
    const char* end = text.data() + text.size();
    float value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // NaN fails both comparisons, so it is refused with every other value outside the range.
    if (ec != std::errc() || ptr != end || !(value >= lo && value <= hi)) return false;
    out = value;
    return true;
}

}  // namespace

const char* Usage() {
    return "usage: skyfire [options]\n"
           "       skyfire prefs list | get KEY | set KEY VALUE [--int|--float|--text] | reset [--yes]"
           " [--prefs DIR]\n"
           "options:\n"
           "  --scene NAME          start in this scene\n"
           "  --world W             start world W's battle (mountain or desert), at its stored level\n"
           "  --level N             start battle level N (1-10) of --world, or of the current world\n"
           "  --mobile              touch controls, phone-shaped window (1280x600), safe area\n"
           "  --autopilot           the demo pilot flies the player's aircraft and fights\n"
           "  --headless            no window, no sound\n"
           "  --offscreen           render without a display (screenshots in CI)\n"
           "  --gles                use OpenGL ES 3.0 as a phone does\n"
           "  --frames N            run N frames, then exit\n"
           "  --fixed-dt S          advance every frame by S seconds\n"
           "  --seed N              seed of the random source\n"
           "  --screenshot PATH     write a PNG of the last frame\n"
           "  --size WxH            window size (default 1280x720; 1280x600 with --mobile)\n"
           "  --prefs DIR           where progress is stored\n"
           "  --set KEY=VALUE       a setting\n"
           "  --log PATH            also write the log to PATH\n"
           "  --input-script FILE   timed input events, e.g. \"1.50 key down W\"; a recording replays\n"
           "  --record FILE         write every input event of the run to FILE, as an input script\n"
           "  --digest              print a digest of the game's state at the end of the run\n";
}

bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves `i` past it, so the loop does
        // not read it as an option. It is taken as it stands, even when it starts with dashes. `a`
        // still refers to the option itself, which the messages rely on.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") out.headless = true;
        else if (a == "--offscreen") out.offscreen = true;
        else if (a == "--mobile") out.mobile = true;
        else if (a == "--autopilot") out.autopilot = true;
        else if (a == "--gles") out.gles = true;
        else if (a == "--frames") {
            if (!value(v)) return false;
            // Zero is allowed and runs no frame at all. The default of -1, which runs until
            // closed, cannot be typed, since negative numbers are refused.
            if (!ToInt(v, 0, INT_MAX, out.frames)) {
                return error = "--frames takes a whole number of frames from 0 to 2147483647, not '" + v + "'", false;
            }
        } else if (a == "--fixed-dt") {
            float s;
            if (!value(v)) return false;
            // The lower bound keeps zero and negative times out, so game time moves forward with
            // each frame.
            if (!ToFloat(v, 1e-5f, 1.0f, s)) return error = "--fixed-dt takes seconds between 0.00001 and 1, not '" + v + "'", false;
            out.fixedDt = s;
        } else if (a == "--seed") {
            std::uint32_t n;
            if (!value(v)) return false;
            // For an unsigned type from_chars accepts no minus sign, so "-1" is refused instead of
            // becoming 4294967295.
            if (!ToInt(v, 0, UINT32_MAX, n)) return error = "--seed takes a whole number from 0 to 4294967295, not '" + v + "'", false;
            out.seed = n;
        } else if (a == "--level") {
            int n;
            if (!value(v)) return false;
            // This is the widest range of any world; ResolveBattleChoice narrows it to the chosen
            // world's own count.
            if (!ToInt(v, 1, kLevelCount, n))
                return error = fmt::format("--level takes a level number from 1 to {0}, not '{1}'", kLevelCount, v), false;
            out.level = n;
        } else if (a == "--world") {
            if (!value(v)) return false;
            if (!content::FindBattleWorld(v)) return error = "--world is mountain or desert, not '" + v + "'", false;
            out.worldName = v;
        } else if (a == "--size") {
            if (!value(v)) return false;
            auto x = v.find('x');
            int w, h;
            // The split is at the first x: "1280x720" gives "1280" and "720", while "1280x720x2"
            // leaves "720x2", which ToInt refuses. The npos test must come first, because x + 1
            // would wrap to 0 without an x.
            if (x == std::string::npos || !ToInt(v.substr(0, x), 64, 16384, w) || !ToInt(v.substr(x + 1), 64, 16384, h))
                return error = "--size takes WIDTHxHEIGHT, e.g. 1280x720, not '" + v + "'", false;
            // Both numbers are valid by now, so a bad height cannot leave a new width behind. The
            // flag keeps the phone size below from replacing this one.
            out.width = w;
            out.height = h;
            out.sizeGiven = true;
        } else if (a == "--scene") {
            if (!value(out.scene)) return false;
        } else if (a == "--log") {
            if (!value(out.logPath)) return false;
        } else if (a == "--input-script") {
            if (!value(out.inputScript)) return false;
        } else if (a == "--record") {
            if (!value(out.recordPath)) return false;
        } else if (a == "--digest") {
            out.digest = true;
        } else if (a == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (a == "--prefs") {
            if (!value(out.prefsDir)) return false;
        } else if (a == "--set") {
            if (!value(v)) return false;
            auto eq = v.find('=');
            // The first equals sign splits the text, so "a=b=c" is key "a" with value "b=c". An
            // empty key is refused, but "a=" passes with an empty value.
            if (eq == std::string::npos || eq == 0) return error = "--set takes KEY=VALUE, not '" + v + "'", false;
            // Repeated keys are all kept, in the order given; the code that reads a setting
            // decides which one counts.
            out.settings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    // A world is started in its own battle scene: another scene beside it is a contradiction.
    if (!out.worldName.empty() && !out.scene.empty()) {
        return error = "--world starts its battle scene: give --world or --scene, not both", false;
    }
    // Done after the loop so that --mobile and --size may come in either order.
    if (out.mobile && !out.sizeGiven) {
        out.width = kPhoneWidth;
        out.height = kPhoneHeight;
    }
    return true;
}

}  // namespace sf::app
