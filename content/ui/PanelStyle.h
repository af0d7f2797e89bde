// The look every panel of the game shares: dark cards on a dimmed screen, bold light labels and
// thumb-sized buttons, laid out on a 1280 x 720 canvas that scales with the screen's height.
// The battle's mission panels and every screen of the main menu are built from these pieces.
#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace sf {
class World;
class SceneObject;
class UiCanvas;
class UiText;
class UiButton;
}  // namespace sf

namespace content {
struct SpriteKit;
}

namespace content::panel {

// The canvas height every layout is drawn for; the canvas scales it to the screen's height.
constexpr float kReferenceHeight = 720;

inline const sf::Color kCard{0.06f, 0.09f, 0.13f, 1};
inline const sf::Color kDim{0, 0, 0, 0.55f};
inline const sf::Color kText{0.92f, 0.95f, 1.0f, 1};
inline const sf::Color kGold{1.0f, 0.82f, 0.25f, 1};
inline const sf::Color kWin{0.45f, 1.0f, 0.55f, 1};
inline const sf::Color kLoss{1.0f, 0.35f, 0.3f, 1};
inline const sf::Color kGo{0.16f, 0.55f, 0.28f, 1};
inline const sf::Color kStop{0.55f, 0.18f, 0.16f, 1};
inline const sf::Color kPlain{0.22f, 0.3f, 0.4f, 1};
// A thumb covers about 80 canvas units at this height; the buttons leave room around it.
inline const sf::Vec2 kButton{260, 88};
constexpr float kButtonFont = 34;

// An overlay canvas scaled from the reference height, drawn at `sortingOrder`.
sf::UiCanvas* CreatePanelCanvas(sf::World& world, const char* name, int sortingOrder);
// A child stretched over the whole of its parent.
sf::SceneObject* FullScreen(sf::SceneObject& parent, const char* name);
// A full-screen dimmer that also keeps touches from the controls under it, and a card on it.
// `*panelOut` is the dimmer (the object to show and hide); the card is returned.
sf::SceneObject* Card(sf::SceneObject& parent, const char* name, sf::Vec2 size, const SpriteKit& kit,
                      sf::SceneObject** panelOut);
// A bold centred label of `box` at `at` from the parent's centre.
sf::UiText* Label(sf::SceneObject& parent, const char* name, std::string_view text, float size, sf::Vec2 box,
                  sf::Vec2 at, sf::Color color);
// A filled button with a bold light label, at `at` from the parent's centre.
sf::UiButton* Button(sf::SceneObject& parent, const char* name, std::string_view text, sf::Vec2 at, sf::Color color,
                     const SpriteKit& kit, sf::Vec2 size = kButton);

}  // namespace content::panel
