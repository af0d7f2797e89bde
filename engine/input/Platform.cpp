/*
 * Answers which kind of device the game should behave as. The current world's InputSystem holds
 * the value, which starts as the compiled-in platform and can be forced; with no world or no such
 * system, the compiled-in one is the answer.
 */
#include "engine/input/Platform.h"

#include <cctype>
#include <string>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace sf {

PlatformKind Platform::Native() {
#if defined(__ANDROID__)
    return PlatformKind::Android;
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
    return PlatformKind::IPhone;
#else
    return PlatformKind::Desktop;
#endif
}

PlatformKind Platform::Kind() {
    World* world = World::Current();
    const InputSystem* input = world ? world->FindSystem<InputSystem>() : nullptr;
    return input ? input->platform() : Native();
}

// Without a current world there is nowhere to keep the choice, so the call does nothing.
void Platform::Force(PlatformKind kind) {
    if (World* world = World::Current()) world->System<InputSystem>().SetPlatform(kind);
}

std::optional<PlatformKind> Platform::FromName(std::string_view name) {
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "desktop") return PlatformKind::Desktop;
    if (lower == "android") return PlatformKind::Android;
    if (lower == "iphone" || lower == "ios") return PlatformKind::IPhone;
    return std::nullopt;
}

std::string_view Platform::Name(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::Desktop: return "desktop";
        case PlatformKind::Android: return "android";
        case PlatformKind::IPhone: return "iphone";
    }
    // Reached only by a value that is none of the enumerators.
    return "desktop";
}

}  // namespace sf
