/*
 * Builds the main menu's world in one pass and wires its buttons. The game state, the art and the
 * hangar come first; then one canvas takes the main screen, the screens that open over it and the
 * gold display. Navigation rests on a few shared closures: `open` closes what is up and shows a
 * screen, `back` returns to the main screen, and `backToWorlds` steps from the levels to the
 * worlds; the back key is given the last two. The handlers run long after the builder has
 * returned, so they capture Refs by value and test them before use.
 */
#include "content/menu/MenuScene.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "content/art/ModelTree.h"
#include "content/art/SpriteKit.h"
#include "content/audio/BackgroundMusic.h"
#include "content/audio/SoundLibrary.h"
#include "content/bundles/BundleLoaders.h"
#include "content/menu/MenuBackKey.h"
#include "content/menu/MenuHangar.h"
#include "content/menu/FeedbackPanel.h"
#include "content/menu/MenuLevels.h"
#include "content/menu/MenuPanels.h"
#include "content/menu/MenuScreens.h"
#include "content/menu/UpdatePanel.h"
#include "content/ui/PanelStyle.h"
#include "content/world/SafeAreaPanel.h"
#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiText.h"
#include "game/menu/AddUISound.h"
#include "game/menu/CanvasHandler_3D.h"
#include "game/menu/EnvironmentHandler.h"
#include "game/menu/LevelSelection.h"
#include "game/menu/LoadLevel.h"
#include "game/menu/MainMenuScreenHandler.h"
#include "game/menu/OnlyShowOnePanel.h"
#include "game/menu/mainMenuButtonHandler.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/services/AdsController.h"
#include "game/settings/GameSettings.h"

namespace content::menu {
namespace {

// The sprites the screens were built with, kept as long as the scene: a screen may hand
// them to what it makes later.
class MenuArt : public sf::Component {
public:
    SpriteKit kit = SpriteKit::Build();
};

void MakeGameState(sf::World& world) {
    // The first menu of the run makes it; it is kept from then on (a battle started from the
    // command line made its own, which the menu keeps too).
    if (!game::PlayerPrefsManager::instance) {
        world.CreateObject("PlayerPrefsManager")->AddComponent<game::PlayerPrefsManager>();
    }
}

void OnClick(sf::UiButton* button, std::function<void()> call) { button->onClick.Subscribe(std::move(call)); }

// PLAY: the worlds over the main screen, then a world's levels, then the battle. Returns
// what the level screen's BACK does (back to the worlds).
std::function<void()> WireBattleChoice(const MainScreen& main, const WorldScreen& worlds, const LevelScreen& levels,
                                       sf::Ref<game::CanvasHandler_3D> menuRef, const std::function<void()>& back) {
    OnClick(main.play, [menuRef] {
        if (!menuRef) return;
        menuRef->ClickSelectBtn();
        if (menuRef->allMenuScreen) menuRef->allMenuScreen->SetActive(false);
    });
    OnClick(worlds.back, back);
    sf::Ref<game::LevelSelection> selection(levels.selection);
    // Both world buttons share this: 0 is the mountain world, 1 the desert. The value picks which
    // of the two level panels shows, so any other number would hide both. The world is set and the
    // panels are switched before the level screen appears.
    auto chooseWorld = [selection, worldsRef = sf::Ref<sf::SceneObject>(worlds.screen),
                        levelsRef = sf::Ref<sf::SceneObject>(levels.screen),
                        mountainRef = sf::Ref<sf::SceneObject>(levels.mountainPanel),
                        desertRef = sf::Ref<sf::SceneObject>(levels.desertPanel)](int worldVal) {
        if (selection) selection->SetCurrentWorldValue(worldVal);
        if (mountainRef) mountainRef->SetActive(worldVal == 0);
        if (desertRef) desertRef->SetActive(worldVal == 1);
        if (worldsRef) worldsRef->SetActive(false);
        if (levelsRef) levelsRef->SetActive(true);
    };
    OnClick(worlds.mountain, [chooseWorld] { chooseWorld(0); });
    OnClick(worlds.desert, [chooseWorld] { chooseWorld(1); });
    std::function<void()> backToWorlds = [worldsRef = sf::Ref<sf::SceneObject>(worlds.screen),
                                          levelsRef = sf::Ref<sf::SceneObject>(levels.screen)] {
        if (levelsRef) levelsRef->SetActive(false);
        if (worldsRef) worldsRef->SetActive(true);
    };
    OnClick(levels.back, backToWorlds);
    // The handlers capture i by value, as the loop variable is gone when a click comes. The index
    // is zero-based and goes on as it is: the first mountain button passes 0, which is the record
    // of the first level in the table.
    for (std::size_t i = 0; i < levels.mountainButtons.size(); ++i) {
        OnClick(levels.mountainButtons[i], [menuRef, selection, i] {
            if (selection) selection->StopBannerAd();
            if (menuRef) menuRef->SelectMissionNumber(static_cast<int>(i));
        });
    }
    for (std::size_t i = 0; i < levels.desertButtons.size(); ++i) {
        OnClick(levels.desertButtons[i], [menuRef, selection, i] {
            if (selection) selection->StopBannerAd();
            if (menuRef) menuRef->SelectDesertMissionNumber(static_cast<int>(i));
        });
    }
    // Returned so that the back key can run the very step the on-screen BACK does.
    return backToWorlds;
}

// Every button's hover and press clicks, from one interface source.
void AddButtonSounds(sf::World& world) {
    sf::SceneObject* sounds = world.CreateObject("UISounds");
    auto* source = sounds->AddComponent<sf::AudioSource>();
    source->playOnEnable = false;
    source->mixerGroup = sf::MixerGroup::Interface;
    auto* installer = sounds->AddComponent<game::AddUISound>();
    installer->ass = source;
    installer->onhover = SoundLibrary::Get(Sound::UiClick);
    installer->onpress = SoundLibrary::Get(Sound::UiClick);
}

}  // namespace

// The order matters: the mission records set the number of level buttons, the hangar supplies the
// stand and camera the panels need, and the screens must exist before the closer and the back key
// are given them.
void BuildMenuScene(sf::World& world) {
    MakeGameState(world);
    // Kept from here on: the interstitial the menu loads is the one shown after a battle.
    game::AdsController::MakeIn(world);
    bundles::AddTerrainDownload(world, false);
    const SpriteKit& kit = world.CreateObject("MenuArt")->AddComponent<MenuArt>()->kit;
    const MenuHangar hangar = BuildMenuHangar(world);

    sf::UiCanvas* canvas = panel::CreatePanelCanvas(world, "MenuCanvas", 10);
    sf::SceneObject* safeArea = panel::FullScreen(canvas->object(), "SafeArea");
    safeArea->AddComponent<SafeAreaPanel>();

    // The controller reads the gold and the ad flag when it starts, once everything is wired.
    auto* menu = canvas->object().AddComponent<game::CanvasHandler_3D>();
    // Filled before the level screen is built, which takes its button counts from these two lists;
    // button i then has a record i.
    menu->mission_ = MountainMissionRecords();
    menu->missionDesert_ = DesertMissionRecords();

    const MainScreen main = BuildMainScreen(*safeArea, kit);
    menu->allMenuScreen = main.screen;
    menu->removeAdObj = &main.removeAds->object();
    auto* mainButtons = main.screen->AddComponent<game::mainMenuButtonHandler>();
    for (sf::UiButton* button : {main.play, main.aircraft, main.weapons, main.wheel, main.settings, main.removeAds})
        mainButtons->menuBtnsArr.emplace_back(button);

    auto* screenHandler = canvas->object().AddComponent<game::MainMenuScreenHandler>();
    screenHandler->firstScreenAnim = hangar.cameraAnimation;
    screenHandler->modificationScrnClip = kToAircraftState;
    screenHandler->backFromModificationScreenClip = kFromAircraftState;

    // Every screen over the main one: one of them at a time, and back always to the main.
    auto* closer = canvas->object().AddComponent<game::OnlyShowOnePanel>();
    sf::Ref<game::CanvasHandler_3D> menuRef(menu);
    sf::Ref<game::OnlyShowOnePanel> closerRef(closer);
    sf::Ref<game::MainMenuScreenHandler> viewRef(screenHandler);
    // Shared on the heap because `back` and the aircraft button's handler both need the same flag,
    // and `back` is copied into several places. A plain bool captured by value would give each
    // copy its own.
    auto aircraftOpen = std::make_shared<bool>(false);
    // Closes the open screen, brings the main one back, and returns the camera only if the
    // aircraft screen had moved it. Leaving the wheel, for example, finds the flag false and plays
    // no camera move; clearing the flag keeps a second call from playing it again.
    std::function<void()> back = [menuRef, closerRef, viewRef, aircraftOpen] {
        if (closerRef) closerRef->OnClick();
        if (menuRef) menuRef->BackToMenuScreen();
        if (*aircraftOpen && viewRef) viewRef->BackFromModificationScnr();
        *aircraftOpen = false;
    };

    // Made after the main screen and before the gold display, which puts the opened screens
    // between the two.
    sf::SceneObject* screens = panel::FullScreen(*safeArea, "Screens");
    // The hangar's theme, unless the player switched the background sound off.
    sf::AudioSource* music =
        BackgroundMusic::Create(world, "MenuMusic", Sound::HangarTheme, true, game::GameSettings::backgroundSound());
    // The context is a local of this function, but what it refers to lives in the world: the kit,
    // for one, sits in the MenuArt component. A panel may copy the context for later use; it must
    // not keep a reference to the context itself.
    const MenuContext context{world, *screens, kit, *menu, *hangar.stand, back, &music->object()};
    sf::SceneObject* weaponShop = BuildWeaponShopPanel(context);
    sf::SceneObject* aircraft = BuildAircraftPanel(context);
    sf::SceneObject* wheel = BuildWheelPanel(context);
    sf::SceneObject* settings = BuildSettingsPanel(context);
    sf::SceneObject* controls = BuildControlsPanel(context);
    menu->controlScreen = settings;
    menu->aircraftSelectionScreen = aircraft;

    const WorldScreen worlds = BuildWorldScreen(*screens, kit);
    const LevelScreen levels =
        BuildLevelScreen(*screens, static_cast<int>(menu->mission_.size()), static_cast<int>(menu->missionDesert_.size()), kit);
    // The controller's names are one step off from the screens': its levelScreen is the world
    // choice, and its missionScreen is the level choice.
    menu->levelScreen = worlds.screen;
    menu->missionScreen = levels.screen;
    sf::SceneObject* notice = BuildNotice(*screens, "RemoveAdsNotice",
                                          "An ad-free game comes with the store's purchase,\nwhich this build does not sell.",
                                          kit);
    // Over every screen: the shops spend it, the wheel and the advertisements pay it.
    menu->gold_Val_Txt = BuildGoldDisplay(*safeArea, kit);
    // A new screen has to be added to this list, since `open` and `back` rely on the closer to
    // hide whatever was showing.
    for (sf::SceneObject* screen : {weaponShop, aircraft, wheel, settings, controls, worlds.screen, levels.screen, notice})
        closer->gos.emplace_back(screen);
    sf::SceneObject* feedback = BuildFeedbackPanel(context);
    closer->gos.emplace_back(feedback);

    // The hangar's screens hide the main one under them.
    auto open = [menuRef, closerRef](sf::SceneObject* screen) {
        // `open` is a factory: it returns the click handler for one screen. The closer runs first
        // because the chosen screen is in its list too; showing it before that would let the
        // closer hide it again.
        return [menuRef, closerRef, screen = sf::Ref<sf::SceneObject>(screen)] {
            if (closerRef) closerRef->OnClick();
            if (menuRef && menuRef->allMenuScreen) menuRef->allMenuScreen->SetActive(false);
            if (screen) screen->SetActive(true);
        };
    };
    OnClick(main.weapons, open(weaponShop));
    OnClick(main.wheel, open(wheel));
    OnClick(main.feedback, open(feedback));
    // Settings opens through the controller, which got this screen as its controlScreen above.
    OnClick(main.settings, [menuRef] { if (menuRef) menuRef->ClickOnSetting(); });
    // Inside the handler `open` is the finished handler for the aircraft screen, hiding the
    // factory of the same name. The flag is set here so that `back` knows the camera has to
    // return.
    OnClick(main.aircraft, [open = open(aircraft), viewRef, aircraftOpen] {
        open();
        if (viewRef) viewRef->ModificationAnimCall();
        *aircraftOpen = true;
    });
    // The settings screen opens the controls from a button of that name.
    if (sf::Transform* controlsButton = FindPart(*settings, "ControlsButton")) {
        if (auto* button = controlsButton->object().GetComponent<sf::UiButton>()) OnClick(button, open(controls));
    }
    sf::Ref<game::mainMenuButtonHandler> mainButtonsRef(mainButtons);
    // The notice opens without hiding the main screen, so the main buttons are disabled under it.
    OnClick(main.removeAds, [notice = sf::Ref<sf::SceneObject>(notice), mainButtonsRef] {
        if (notice) notice->SetActive(true);
        if (mainButtonsRef) mainButtonsRef->ButtonInteractableHandler(false);
    });
    if (sf::Transform* okButton = FindPart(*notice, "OkButton")) {
        // Runs besides the closing that the notice's OK button already does, and enables the main
        // buttons again.
        OnClick(okButton->object().GetComponent<sf::UiButton>(), [mainButtonsRef] {
            if (mainButtonsRef) mainButtonsRef->ButtonInteractableHandler(true);
        });
    }

    const std::function<void()> backToWorlds = WireBattleChoice(main, worlds, levels, menuRef, back);
    auto* backKey = canvas->object().AddComponent<MenuBackKey>();
    backKey->mainScreen = main.screen;
    // Here levelScreen is the level choice itself, unlike the controller's field of the same name,
    // which holds the world choice. The back key needs it to tell when to step to the worlds and
    // not to the main screen.
    backKey->levelScreen = levels.screen;
    backKey->backToWorlds = backToWorlds;
    backKey->back = back;

    canvas->object().AddComponent<game::LoadLevel>();
    AddButtonSounds(world);
    const UpdatePanel update = BuildUpdatePanel(world, kit);
    // The update panel is built on the world and is not in the closer's list, so the back key gets
    // the panel and its way to close separately.
    backKey->overlay = update.panel;
    backKey->overlayClose = update.close;
    WireRateButton(*main.rate);
}

}  // namespace content::menu
