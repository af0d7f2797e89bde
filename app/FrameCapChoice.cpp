/*
 * Reduces a frame rate, stored as a number or given as text, to one of three caps, and keeps the
 * reason beside it for the log.
 */
#include "app/FrameCapChoice.h"

#include <optional>

namespace sf::app {

FrameCap FrameCapChoice::FromFps(int fps) {
    // Other positive rates become 60, so 45 and 144 both do; zero and negatives mean no cap.
    if (fps == 30) return FrameCap::Fps30;
    if (fps <= 0) return FrameCap::Unlimited;
    return FrameCap::Fps60;
}

FrameCapChoice FrameCapChoice::For(const Options& options, int storedFps) {
    std::optional<std::string> given;  // the last one given wins, as for every other setting
    for (const auto& [key, value] : options.settings) {
        if (key == "frameCap") given = value;
    }
    if (given) {
        // The text is compared exactly: whatever is not listed here, "144" for instance, gives 60.
        const FrameCap cap = *given == "30" ? FrameCap::Fps30
                             : *given == "0" || *given == "unlimited" ? FrameCap::Unlimited
                                                                      : FrameCap::Fps60;
        return {cap, "--set frameCap"};
    }
    if (options.offscreen) return {FrameCap::Unlimited, "offscreen run"};
    return {FromFps(storedFps), "stored setting"};
}

std::string FrameCapChoice::Describe(FrameCap cap) {
    const int fps = static_cast<int>(cap);
    return fps > 0 ? std::to_string(fps) + " fps" : "none";
}

}  // namespace sf::app
