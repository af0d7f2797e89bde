// The feedback panel of the main menu: a comment the player types, a rating to pick, SUBMIT
// (to the web form and the document store, whichever are set up) and CLOSE, with a line that
// says how the submission went.
#pragma once

namespace sf {
class SceneObject;
}

namespace content::menu {

struct MenuContext;

// Built hidden; returns the object to show.
sf::SceneObject* BuildFeedbackPanel(const MenuContext& context);

}  // namespace content::menu
