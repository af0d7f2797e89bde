/*
 * Builds the hidden level selection screen: a card with one panel of numbered buttons for each
 * world, and BACK. LevelPanel makes a world's buttons and records the parts of each in the
 * matching list of a LevelSelection config, along with the text that shows progress.
 * BuildLevelScreen completes that config first and then adds the component from it, so the
 * component starts with the whole screen known. The buttons also go out in LevelScreen, where the
 * caller can attach their clicks.
 */
#include <string>

#include "content/art/SpriteKit.h"
#include "content/menu/MenuScreens.h"
#include "content/menu/Padlock.h"
#include "content/ui/PanelStyle.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/menu/LevelSelection.h"

namespace content::menu {
namespace {

using namespace panel;

const sf::Vec2 kLevelButton{170, 150};
// The column formula below subtracts 2, the middle of columns 0 to 4, so a change here needs a
// change there.
constexpr int kPerRow = 5;

// One world's grid of level buttons, all locked as the scene starts them (the level
// selection opens those the progress reaches); `entries` gets each button's parts.
template <class Entry>
sf::SceneObject* LevelPanel(sf::SceneObject& card, const char* name, const char* title, int levels, sf::Color color,
                            const SpriteKit& kit, std::vector<sf::UiButton*>& buttons, std::vector<Entry>& entries,
                            sf::UiText** progress) {
    sf::SceneObject* panel = FullScreen(card, name);
    sf::UiText* heading = Label(*panel, "Title", title, 46, {700, 60}, {-150, 215}, kText);
    heading->SetAlignment(sf::UiHAlign::Left, sf::UiVAlign::Middle);
    Label(*panel, "ProgressCaption", "UNLOCKED", 26, {200, 34}, {400, 232}, kText);
    *progress = Label(*panel, "playedLevelNoTxt", "1/10", 40, {200, 48}, {400, 196}, kGold);
    for (int i = 0; i < levels; ++i) {
        const int row = i / kPerRow, column = i % kPerRow;
        // Level 8 has i = 7, so row 1 and column 2, at (0, -85). Two rows fit: an eleventh level
        // would be centred at y = -255, over BACK at -225.
        const sf::Vec2 at{(static_cast<float>(column) - 2) * 200, 85 - static_cast<float>(row) * 170};
        const std::string number = std::to_string(i + 1);
        sf::UiButton* button = Button(*panel, ("LevelButton" + number).c_str(), "", at, color, kit, kLevelButton);
        button->SetInteractable(false);
        sf::UiText* label = Label(button->object(), "missionText", number, 64, kLevelButton, {0, 0}, kText);
        // A locked level shows its padlock in place of its number and cannot be pressed. Opening
        // one means changing all three.
        label->object().SetActive(false);
        sf::SceneObject* lock = Padlock(button->object(), "lockImage", {0, 0}, 70, kit);
        // Both lists grow together, so index i is level i + 1 in each.
        buttons.push_back(button);
        Entry entry;
        entry.btn = button;
        entry.missionText = &label->object();
        entry.lockImage = lock;
        entries.push_back(entry);
    }
    return panel;
}

}  // namespace

LevelScreen BuildLevelScreen(sf::SceneObject& parent, int mountainLevels, int desertLevels, const SpriteKit& kit) {
    LevelScreen out;
    sf::SceneObject* card = Card(parent, "LevelSelectionScreen", {1120, 560}, kit, &out.screen);
    game::LevelSelection config;
    sf::UiText* mountainProgress = nullptr;
    sf::UiText* desertProgress = nullptr;
    out.mountainPanel = LevelPanel(*card, "MountainLevels", "MOUNTAIN MISSIONS", mountainLevels, {0.2f, 0.42f, 0.3f, 1},
                                   kit, out.mountainButtons, config.missionUIs, &mountainProgress);
    out.desertPanel = LevelPanel(*card, "DesertLevels", "DESERT MISSIONS", desertLevels, {0.66f, 0.48f, 0.22f, 1}, kit,
                                 out.desertButtons, config.missionDesertUIs, &desertProgress);
    // LevelPanel gives both progress texts the same name; this tells the desert's apart.
    desertProgress->object().SetName("desert_playedlevelNoTxt");
    config.playedLevelNoTxt = mountainProgress;
    config.desert_playedlevelNoTxt = desertProgress;
    // The desert's first level is open as soon as the world is.
    if (!config.missionDesertUIs.empty()) {
        const game::missionDesertUI& first = config.missionDesertUIs.front();
        first.btn->SetInteractable(true);
        first.lockImage->SetActive(false);
        first.missionText->SetActive(true);
    }
    out.back = Button(*card, "BackButton", "BACK", {0, -225}, kPlain, kit);
    out.screen->SetActive(false);
    // Added last, when both entry lists and both progress texts are in the config, and with the
    // screen already hidden.
    out.selection = out.screen->AddComponent<game::LevelSelection>(config);
    return out;
}

}  // namespace content::menu
