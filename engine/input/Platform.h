// The kind of device the game runs on. Native by default; tests force it, and so does the
// "platform" setting (--set platform=android) or a phone-shaped run (--mobile).
#pragma once

#include <optional>
#include <string_view>

namespace sf {

enum class PlatformKind { Desktop, Android, IPhone };

class Platform {
public:
    static PlatformKind Kind();
    static bool IsMobile() { return Kind() != PlatformKind::Desktop; }
    // For the current world, until forced again.
    static void Force(PlatformKind kind);
    // What this build was compiled for.
    static PlatformKind Native();

    // "desktop", "android", "iphone" (ignoring case; "ios" too).
    static std::optional<PlatformKind> FromName(std::string_view name);
    static std::string_view Name(PlatformKind kind);
};

}  // namespace sf
