#include "app/Options.h"

#include <charconv>
#include <cstdlib>

namespace sf::app {
namespace {

bool ToInt(const std::string& text, long long lo, long long hi, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= lo && out <= hi;
}

bool ToFloat(const std::string& text, float lo, float hi, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return end == text.c_str() + text.size() && out >= lo && out <= hi;
}

}  // namespace

const char* Usage() {
    return "usage: skyfire [options]\n"
           "       skyfire prefs list | get KEY | set KEY VALUE [--int|--float|--text] | reset [--yes]"
           " [--prefs DIR]\n"
           "options:\n"
           "  --scene NAME          start in this scene\n"
           "  --level N             battle level to start (1-10)\n"
           "  --world mountain|desert\n"
           "  --mobile              touch controls, phone-shaped window (1280x600), safe area\n"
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
        else if (a == "--gles") out.gles = true;
        else if (a == "--frames") {
            long long n;
            if (!value(v)) return false;
            if (!ToInt(v, 0, 1LL << 40, n)) return error = "--frames takes a whole number of frames, not '" + v + "'", false;
            out.frames = static_cast<int>(n);
        } else if (a == "--fixed-dt") {
            float s;
            if (!value(v)) return false;
            if (!ToFloat(v, 1e-5f, 1.0f, s)) return error = "--fixed-dt takes seconds between 0.00001 and 1, not '" + v + "'", false;
            out.fixedDt = s;
        } else if (a == "--seed") {
            long long n;
            if (!value(v)) return false;
            if (!ToInt(v, 0, 0xffffffffLL, n)) return error = "--seed takes a whole number from 0 to 4294967295, not '" + v + "'", false;
            out.seed = static_cast<std::uint32_t>(n);
        } else if (a == "--level") {
            long long n;
            if (!value(v)) return false;
            if (!ToInt(v, 1, 100, n)) return error = "--level takes a level number, not '" + v + "'", false;
            out.level = static_cast<int>(n);
        } else if (a == "--world") {
            if (!value(v)) return false;
            if (v != "mountain" && v != "desert") return error = "--world is mountain or desert, not '" + v + "'", false;
            out.worldName = v;
        } else if (a == "--size") {
            if (!value(v)) return false;
            auto x = v.find('x');
            long long w, h;
            if (x == std::string::npos || !ToInt(v.substr(0, x), 64, 16384, w) || !ToInt(v.substr(x + 1), 64, 16384, h))
                return error = "--size takes WIDTHxHEIGHT, e.g. 1280x720, not '" + v + "'", false;
            out.width = static_cast<int>(w);
            out.height = static_cast<int>(h);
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
            if (eq == std::string::npos || eq == 0) return error = "--set takes KEY=VALUE, not '" + v + "'", false;
            out.settings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    if (out.mobile && !out.sizeGiven) {
        out.width = kPhoneWidth;
        out.height = kPhoneHeight;
    }
    return true;
}

}  // namespace sf::app
