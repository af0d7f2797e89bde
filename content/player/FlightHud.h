// The flight HUD's widgets: speed and altitude read-outs at the sides, the flight-path marker,
// and for the cockpit view a pitch ladder and a heading tape, in the classic HUD green.
#pragma once

#include "engine/core/World.h"
#include "engine/ui/UiTypes.h"

namespace game {
class FighterHUDSystem;
}

namespace sf {
class UiText;
}

namespace content {

inline const sf::Color kHudGreen{0.45f, 1.0f, 0.55f, 0.95f};
// The HUD is laid out at 1280x720 and scales with the screen's height. The speed read-out
// hangs from the left middle of the screen: its centre's offset from there and its size.
inline const sf::Vec2 kSpeedTextOffset{150, 10};
inline const sf::Vec2 kSpeedTextSize{180, 44};
inline constexpr float kHudReferenceHeight = 720;

// A HUD text that pointers pass through: anchored at `anchor`, centred `at` from it in a `box`.
sf::UiText* HudText(sf::SceneObject& parent, const char* name, const char* text, float size, const sf::Color& color,
                    sf::Vec2 anchor, sf::Vec2 at, sf::Vec2 box, sf::UiHAlign align = sf::UiHAlign::Center);

// Builds the HUD on its own canvas and hands its widgets to `hud`.
void BuildFlightHud(sf::World& world, game::FighterHUDSystem& hud);

}  // namespace content
