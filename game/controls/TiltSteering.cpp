#include "game/controls/TiltSteering.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"

namespace game {
namespace {

// Below this (m/s²) the reading says nothing about which way is down.
constexpr float kWeakestReading = 2.0f;
constexpr float kDegrees = 57.29578f;

float WrappedDegrees(float degrees) {
    while (degrees > 180) degrees -= 360;
    while (degrees < -180) degrees += 360;
    return degrees;
}

}  // namespace

sf::Vec3 TiltSteering::DefaultNeutral() { return sf::Vec3(0, 0.70710678f, 0.70710678f); }

sf::Vec3 TiltSteering::ToScreen(sf::Vec3 device, bool landscapeFlipped) {
    // Right side up: the device's x points to the screen's top, its y to the screen's left.
    if (!landscapeFlipped) return sf::Vec3(-device.y, device.x, device.z);
    return sf::Vec3(device.y, -device.x, device.z);
}

sf::Vec2 TiltSteering::Angles(sf::Vec3 screenReading) const {
    const float length = glm::length(screenReading);
    if (length < kWeakestReading) return sf::Vec2(0);
    const sf::Vec3 g = screenReading / length;
    // Sideways: how far gravity leans toward the right edge, measured as an angle, so that it
    // means the same whether the phone is held upright or flat.
    const float side = std::asin(std::clamp(g.x, -1.0f, 1.0f)) - std::asin(std::clamp(neutral.x, -1.0f, 1.0f));
    // Forward and back: the turn about the screen's right edge, from the neutral.
    const float forward = std::atan2(g.y, g.z) - std::atan2(neutral.y, neutral.z);
    return sf::Vec2(WrappedDegrees(forward * kDegrees), side * kDegrees);
}

float TiltSteering::Shape(float degrees) const {
    const float size = std::fabs(degrees);
    const float zone = std::max(settings.deadZoneDegrees, 0.0f);
    if (size <= zone) return 0;
    const float span = std::max(settings.fullDeflectionDegrees - zone, 0.01f);
    return std::copysign(std::min((size - zone) / span, 1.0f), degrees);
}

sf::Vec2 TiltSteering::Controls(sf::Vec3 screenReading) const {
    const sf::Vec2 a = Angles(screenReading);
    return sf::Vec2(Shape(a.x), Shape(a.y));
}

std::string TiltSteering::NeutralText(sf::Vec3 n) { return fmt::format("{0:.4f} {1:.4f} {2:.4f}", n.x, n.y, n.z); }

bool TiltSteering::ParseNeutral(std::string_view text, sf::Vec3& out) {
    sf::Vec3 v(0);
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 3; ++i) {
        while (at < end && *at == ' ') ++at;
        auto [ptr, ec] = std::from_chars(at, end, v[i]);
        if (ec != std::errc() || !std::isfinite(v[i])) return false;
        at = ptr;
    }
    while (at < end && *at == ' ') ++at;
    const float length = glm::length(v);
    if (at != end || length < 0.5f || length > 1.5f) return false;
    out = v / length;
    return true;
}

sf::Vec3 TiltSteering::StoredNeutral() {
    const sf::PreferenceStore& store = sf::PreferenceStore::Current();
    if (!store.HasKey(kNeutralKey)) return DefaultNeutral();
    const std::string text = store.GetString(kNeutralKey);
    sf::Vec3 n;
    if (ParseNeutral(text, n)) return n;
    static std::string said;  // once for each bad text, not at every battle
    if (said != text) {
        said = text;
        sf::Log::Warning("The stored tilt calibration '{0}' is not a direction: the phone held 45 degrees back "
                         "counts as level until it is calibrated again",
                         text);
    }
    return DefaultNeutral();
}

bool TiltSteering::StoreNeutral(sf::Vec3 screenReading) {
    const float length = glm::length(screenReading);
    if (length < kWeakestReading) return false;
    sf::PreferenceStore::Current().SetString(kNeutralKey, NeutralText(screenReading / length));
    return true;
}

}  // namespace game
