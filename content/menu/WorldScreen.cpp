/*
 * Builds the hidden screen on which the player picks the mountain or the desert world. The
 * mountain button is ready at once, while the desert one starts locked: not interactable, dimmed
 * by a cover and marked with a padlock, its mission count hidden. The pieces that differ between
 * locked and open go to the EnvironmentHandler on the screen, and the buttons go back to the
 * caller, as no clicks are wired here.
 */
#include "content/art/SpriteKit.h"
#include "content/menu/MenuScreens.h"
#include "content/menu/Padlock.h"
#include "content/ui/PanelStyle.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/menu/EnvironmentHandler.h"

namespace content::menu {
namespace {

using namespace panel;

const sf::Vec2 kWorldButton{400, 250};
const sf::Color kMountain{0.2f, 0.42f, 0.3f, 1};
const sf::Color kDesert{0.66f, 0.48f, 0.22f, 1};

sf::UiButton* WorldButton(sf::SceneObject& card, const char* name, const char* text, float x, sf::Color color,
                          const SpriteKit& kit) {
    sf::UiButton* button = Button(card, name, text, {x, 20}, color, kit, kWorldButton);
    if (auto* label = button->GetComponentInChildren<sf::UiText>()) {
        label->SetFontSize(46);
        // The world's name high on its button, its details under it.
        label->uiRect()->SetAnchors({0, 0.5f}, {1, 1});
        // Offsets count from the anchors just set, so on a button 250 high the label gets the
        // upper 125, less 20 at the top.
        label->uiRect()->SetOffsetMin({0, 0});
        label->uiRect()->SetOffsetMax({0, -20});
    }
    return button;
}

}  // namespace

WorldScreen BuildWorldScreen(sf::SceneObject& parent, const SpriteKit& kit) {
    WorldScreen out;
    sf::SceneObject* card = Card(parent, "WorldSelectionScreen", {1040, 540}, kit, &out.screen);
    Label(*card, "Title", "CHOOSE YOUR WORLD", 50, {1000, 64}, {0, 210}, kText);

    out.mountain = WorldButton(*card, "MountainWorldButton", "MOUNTAIN", -230, kMountain, kit);
    Label(out.mountain->object(), "MountainLevelsText", "10 MISSIONS", 30, {380, 40}, {0, -60}, kText);

    out.desert = WorldButton(*card, "DesertWorldButton", "DESERT", 230, kDesert, kit);
    out.desert->SetInteractable(false);
    sf::UiText* open = Label(out.desert->object(), "WorldLevel_Txt", "10 MISSIONS", 30, {380, 40}, {0, -60}, kText);
    // Hidden while locked, as the padlock and its text take this part of the button.
    open->object().SetActive(false);
    // While it is locked: the button dimmed under a cover, a padlock and what opens it.
    sf::UiImage* cover = sf::ui::CreateImage(out.desert->object(), "interactable_Img", kWorldButton, {0, 0, 0, 0.6f},
                                             kit.panel);
    cover->SetType(sf::UiImageType::Sliced);
    // The cover is as large as the button and would otherwise take the pointer from it.
    cover->raycastTarget = false;
    sf::SceneObject* lock = sf::ui::CreateElement(out.desert->object(), "worldLock_Img", kWorldButton);
    Padlock(*lock, "Padlock", {0, -20}, 64, kit);
    Label(*lock, "LockText", "WIN MOUNTAIN LEVEL 5", 26, {380, 36}, {0, -88}, kGold);

    out.back = Button(*card, "BackButton", "BACK", {0, -205}, kPlain, kit);

    game::EnvironmentHandler config;
    config.world_selection_Btn = out.desert;
    config.interactable_Img_Obj = &cover->object();
    config.worldLock_Img_Obj = lock;
    config.WorldLevel_Txt_Obj = &open->object();
    // The screen is hidden before the handler is added, and the caller gets it hidden.
    out.screen->SetActive(false);
    out.handler = out.screen->AddComponent<game::EnvironmentHandler>(config);
    return out;
}

}  // namespace content::menu
