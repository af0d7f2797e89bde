/*
 * Draws a padlock from three images under one parent, sized in tenths of the height so that it
 * scales as a whole. None of the images takes touches, so the lock doesn't block what lies under
 * it.
 */
#include "content/menu/Padlock.h"

#include "content/art/SpriteKit.h"
#include "content/ui/PanelStyle.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace content::menu {

sf::SceneObject* Padlock(sf::SceneObject& parent, const char* name, sf::Vec2 at, float height, const SpriteKit& kit) {
    sf::SceneObject* lock = sf::ui::CreateElement(parent, name, {height, height}, at);
    const float unit = height / 10;
    sf::UiImage* shackle = sf::ui::CreateImage(*lock, "Shackle", {unit * 5.5f, unit * 6}, panel::kGold, kit.frame);
    shackle->SetType(sf::UiImageType::Sliced);
    // At height 100 the shackle spans -10 to 50 and the body -45.5 to 9.5, so they overlap and no
    // gap shows between them.
    shackle->uiRect()->SetAnchoredPosition({0, unit * 2});
    shackle->raycastTarget = false;
    sf::UiImage* body = sf::ui::CreateImage(*lock, "Body", {unit * 8, unit * 5.5f}, panel::kGold, kit.white);
    body->uiRect()->SetAnchoredPosition({0, -unit * 1.8f});
    body->raycastTarget = false;
    sf::UiImage* keyhole = sf::ui::CreateImage(*lock, "Keyhole", {unit * 1.2f, unit * 2.2f}, panel::kCard, kit.white);
    keyhole->uiRect()->SetAnchoredPosition({0, -unit * 1.8f});
    keyhole->raycastTarget = false;
    return lock;
}

}  // namespace content::menu
