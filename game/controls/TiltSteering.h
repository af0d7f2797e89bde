// Pitch and roll from the way the player holds the phone. The accelerometer's reading (gravity,
// in the device's axes) is turned into the landscape screen's axes (x to its right edge, y to
// its top edge, z out of it) and compared with a neutral hold the player calibrates: "hold
// the phone as you like it" and press CALIBRATE. Tilting the right edge down rolls right, the
// left edge down rolls left; tilting the top edge toward you pulls the nose up, away from you
// pushes it down. Small tilts inside the dead zone do nothing, so a resting hand flies level;
// past it the control grows to full deflection at `fullDeflectionDegrees`.
//
// The neutral is stored under "tilt_neutral" as three numbers, the unit gravity direction in
// the screen's axes ("0 0.7071 0.7071": held 45 degrees back from upright). Being in the
// screen's axes, it holds for either way round the phone is held in landscape.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace game {

struct TiltSettings {
    float deadZoneDegrees = 3;
    float fullDeflectionDegrees = 25;
};

class TiltSteering {
public:
    static constexpr std::string_view kNeutralKey = "tilt_neutral";

    TiltSettings settings;
    sf::Vec3 neutral = DefaultNeutral();  // unit, screen axes

    // Held 45 degrees back from upright, the way most players hold a phone to play.
    static sf::Vec3 DefaultNeutral();
    // A reading in device axes in the landscape screen's axes: the device's right side is up
    // (its top to the left) unless the landscape is flipped.
    static sf::Vec3 ToScreen(sf::Vec3 device, bool landscapeFlipped);

    // Degrees the reading (screen axes) is tilted from the neutral: x pitch (top edge toward
    // the player positive), y roll (left edge down positive, as a roll input to the left is).
    sf::Vec2 Angles(sf::Vec3 screenReading) const;
    // The dead zone and the full-deflection angle applied to an angle: [-1, 1].
    float Shape(float degrees) const;
    // PitchInput (x) and RollInput (y) for a reading in screen axes; none for a reading too
    // weak to tell which way is down (a phone in free fall, a sensor reading nothing).
    sf::Vec2 Controls(sf::Vec3 screenReading) const;

    // The neutral as stored, or the default with one warning for a text that is not three
    // numbers of a direction.
    static sf::Vec3 StoredNeutral();
    // Stores `screenReading`'s direction as the neutral; false (nothing stored) for a reading
    // that gives none.
    static bool StoreNeutral(sf::Vec3 screenReading);
    static std::string NeutralText(sf::Vec3 neutral);
    static bool ParseNeutral(std::string_view text, sf::Vec3& out);
};

}  // namespace game
