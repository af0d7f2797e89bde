// The menu's outside services that a player sees: the version checker with the update panel it
// shows over the whole menu, and the rate button's review request.
#pragma once

namespace sf {
class World;
class SceneObject;
class UiButton;
}  // namespace sf

namespace game {
class AppUpdateApi;
class AppReview;
}  // namespace game

namespace content {
struct SpriteKit;
}

namespace content::menu {

struct UpdatePanel {
    sf::SceneObject* panel = nullptr;  // hidden until the checker shows it
    sf::UiButton* update = nullptr;    // opens the store page
    sf::UiButton* close = nullptr;     // hides the panel and lets time run again
    game::AppUpdateApi* checker = nullptr;
};
// The panel on a canvas of its own over every menu canvas, and the checker, which runs its
// check when the menu starts.
UpdatePanel BuildUpdatePanel(sf::World& world, const SpriteKit& kit);

// The rate button runs the review flow of a requester on its own object.
game::AppReview* WireRateButton(sf::UiButton& button);

}  // namespace content::menu
