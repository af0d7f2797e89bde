/*
 * Builds the battle's mission screens on one canvas and joins them to the game's mission
 * components. AddMissionFlow makes the managers first, then the panels, which are left hidden, and
 * then the event handlers: the mission's events bring up the briefing, victory or failure panel,
 * while the buttons call the panel, pause and scene code. The MissionFlow value gathers pointers
 * as the builders run, so a later step may rely on what an earlier one stored. Handlers keep
 * pointers to the world's objects rather than to that value, which is a local returned to the
 * caller.
 */
#include "content/missions/MissionFlow.h"

#include "content/art/SpriteKit.h"
#include "content/audio/SoundLibrary.h"
#include "content/missions/BriefingStart.h"
#include "content/ui/PanelStyle.h"
#include "content/world/SafeAreaPanel.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/missions/CheckMissionController.h"
#include "game/missions/GameplaySoundManager.h"
#include "game/missions/Level_Completion_Checker.h"
#include "game/missions/MissionFlowParts.h"
#include "game/missions/MissionManager.h"
#include "game/missions/MissionVictoryManager.h"
#include "game/missions/PauseControl.h"
#include "game/missions/PauseGameManager.h"
#include "game/missions/RewardAdWaitingPanelController.h"
#include "game/missions/UiControlls.h"
#include "game/progress/Constants.h"
#include "game/progress/GameManager.h"
#include "game/services/AdsController.h"
#include "game/services/AdsForGamePlay.h"

namespace content {
namespace {

using sf::Vec2;
using namespace panel;

void Hide(sf::SceneObject* object) { object->SetActive(false); }

// Looked up at the moment of use and null when the scene has no manager, so callers need a
// fallback or a check.
game::GameManager* Manager(sf::World& world) { return world.FindObjectOfType<game::GameManager>(true); }

// Leaves for the menu through the game manager, or by loading the scene directly when there is
// none. The time scale goes back to 1 first, so a battle that was held still does not pass its
// stopped clock on to the next scene.
void GoToMenu(sf::World& world) {
    sf::Time::SetTimeScale(1);
    if (game::GameManager* manager = Manager(world)) manager->MainMenuScene();
    else world.LoadScene(game::Constants::main_menu);
}

// Resets the clock first, as GoToMenu does; without a manager the active scene is loaded again by
// its name.
void Restart(sf::World& world) {
    sf::Time::SetTimeScale(1);
    if (game::GameManager* manager = Manager(world)) manager->RestartGame();
    else world.LoadScene(world.activeSceneName());
}

// Needs out.mission, which takes the backdrop, the text and the typing sound here. The strip shows
// as soon as the panel does, but the black backdrop is switched off on its own and stays off until
// something else turns it on.
void BuildBriefing(sf::SceneObject& root, MissionFlow& out, const SpriteKit& kit) {
    out.briefingPanel = FullScreen(root, "BriefingPanel");
    sf::UiImage* backdrop = sf::ui::CreateImage(*out.briefingPanel, "BG", {100, 100}, {0, 0, 0, 1});
    backdrop->uiRect()->Stretch();
    backdrop->object().SetActive(false);
    sf::UiImage* strip = sf::ui::CreateImage(*out.briefingPanel, "BriefingStrip", {1100, 150}, {0, 0, 0, 0.6f}, kit.panel);
    strip->SetType(sf::UiImageType::Sliced);
    strip->raycastTarget = false;
    strip->uiRect()->SetAnchors({0.5f, 0}, {0.5f, 0});
    strip->uiRect()->SetAnchoredPosition({0, 150});
    out.briefingText = Label(strip->object(), "typeText", "", 34, {1040, 130}, {0, 0}, kText);
    out.mission->BG = backdrop;
    out.mission->typeText = out.briefingText;
    out.mission->typeAudio = SoundLibrary::Get(Sound::UiClick);
    out.mission->audioPitch = 1.6f;
    out.briefingPanel->SetActive(false);
}

// Needs out.panels, since the bonus button asks it for the rewarded advertisement. The coin text
// and the bonus button are handed to the victory manager, which sits on the panel itself.
void BuildVictory(sf::SceneObject& root, MissionFlow& out, const SpriteKit& kit, sf::World& world) {
    sf::SceneObject* card = Card(root, "VictoryPanel", {760, 470}, kit, &out.victoryPanel);
    Label(*card, "Title", "MISSION COMPLETE", 56, {720, 70}, {0, 165}, kWin);
    Label(*card, "RewardLabel", "REWARD", 28, {400, 36}, {0, 95}, kText);
    sf::UiText* coins = Label(*card, "rwrdCoin_Txt", "1,000", 64, {400, 76}, {0, 40}, kGold);
    out.bonusButton = Button(*card, "victoryRwrdBtn", "WATCH AD: +1,000", {0, -65}, kGo, kit, {420, 88});
    sf::UiButton* again = Button(*card, "RestartButton", "PLAY AGAIN", {-150, -170}, kPlain, kit);
    sf::UiButton* menu = Button(*card, "MenuButton", "MENU", {150, -170}, kPlain, kit);
    auto* jingle = out.victoryPanel->AddComponent<sf::AudioSource>();
    jingle->clip = SoundLibrary::Get(Sound::VictoryJingle);
    jingle->mixerGroup = sf::MixerGroup::Music;
    out.victoryPanel->SetActive(false);

    game::MissionVictoryManager config;
    config.victoryRwrdBtn = &out.bonusButton->object();
    config.rwrdCoin_Txt = coins;
    out.victory = out.victoryPanel->AddComponent<game::MissionVictoryManager>(config);

    // A copy of the pointer for the handler; capturing out would leave it with a reference to a
    // local of AddMissionFlow. The world is held by reference and must outlast these buttons.
    game::UiControlls* panels = out.panels;
    out.bonusButton->onClick.Subscribe([panels] { panels->RequestRewardedAd(); });
    again->onClick.Subscribe([&world] { Restart(world); });
    menu->onClick.Subscribe([&world] { GoToMenu(world); });
}

// Offers only a restart or the menu; the chance to continue is the separate panel from
// BuildContinue, which the failure handler closes before this one appears.
void BuildFailure(sf::SceneObject& root, MissionFlow& out, const SpriteKit& kit, sf::World& world) {
    sf::SceneObject* card = Card(root, "FailurePanel", {760, 360}, kit, &out.failurePanel);
    Label(*card, "Title", "MISSION FAILED", 56, {720, 70}, {0, 105}, kLoss);
    Label(*card, "Hint", "Fly it again, or pick another mission.", 28, {700, 40}, {0, 30}, kText);
    sf::UiButton* again = Button(*card, "RestartButton", "RESTART", {-150, -95}, kPlain, kit);
    sf::UiButton* menu = Button(*card, "MenuButton", "MENU", {150, -95}, kPlain, kit);
    auto* jingle = out.failurePanel->AddComponent<sf::AudioSource>();
    jingle->clip = SoundLibrary::Get(Sound::FailureJingle);
    jingle->mixerGroup = sf::MixerGroup::Music;
    out.failurePanel->SetActive(false);
    again->onClick.Subscribe([&world] { Restart(world); });
    menu->onClick.Subscribe([&world] { GoToMenu(world); });
}

// The continue offer and the advertisement's panels over it.
void BuildContinue(sf::SceneObject& root, MissionFlow& out, const SpriteKit& kit) {
    // The panels made below are stored in this component as they are built, so it must exist
    // already.
    game::UiControlls& panels = *out.panels;
    sf::SceneObject* offer = nullptr;
    sf::SceneObject* card = Card(root, "ResumePanel", {760, 380}, kit, &offer);
    Label(*card, "Title", "CONTINUE?", 56, {720, 70}, {0, 115}, kGold);
    Label(*card, "Offer", "Watch an advertisement to fly on where you fell.", 28, {700, 70}, {0, 35}, kText);
    out.continueButton = Button(*card, "ContinueButton", "CONTINUE", {-150, -100}, kGo, kit);
    out.declineButton = Button(*card, "DeclineButton", "NO THANKS", {150, -100}, kStop, kit);
    offer->SetActive(false);
    panels.ResumePanel = offer;

    sf::SceneObject* waiting = nullptr;
    sf::SceneObject* waitCard = Card(root, "WaitingPanel", {560, 360}, kit, &waiting);
    sf::UiText* checking = Label(*waitCard, "waitDefaultTxt", "Checking connection...", 32, {520, 60}, {0, 60}, kText);
    sf::SceneObject* counting = sf::ui::CreateElement(*waitCard, "waitPanelObjs", {560, 360});
    Label(*counting, "Heading", "Advertisement in", 30, {520, 40}, {0, 125}, kText);
    sf::UiText* counter = Label(*counting, "counterTxt", "5", 96, {300, 110}, {0, 30}, kGold);
    // Cancel belongs to the countdown group, so it cannot be pressed while only the connection
    // text shows.
    sf::UiButton* cancel = Button(*counting, "CancelButton", "CANCEL", {0, -110}, kStop, kit);
    counting->SetActive(false);
    waiting->SetActive(false);
    panels.waitingPanelController = waiting;
    panels.waitDefaultTxt = &checking->object();
    panels.waitPanelObjs = counting;

    game::RewardAdWaitingPanelController waitConfig;
    waitConfig.counterTxt = counter;
    out.waiting = waiting->AddComponent<game::RewardAdWaitingPanelController>(waitConfig);

    // Makes a hidden panel with one message, whose OK button closes it, and stores it in the given
    // slot. This lambda may capture by reference because it is used only inside the function; the
    // click handler outlives it and so copies the panel pointer.
    auto notice = [&](const char* name, const char* text, sf::Ref<sf::SceneObject>& slot) {
        sf::SceneObject* panel = nullptr;
        sf::SceneObject* noticeCard = Card(root, name, {620, 300}, kit, &panel);
        Label(*noticeCard, "Message", text, 32, {580, 100}, {0, 50}, kText);
        sf::UiButton* ok = Button(*noticeCard, "OkButton", "OK", {0, -85}, kPlain, kit);
        ok->onClick.Subscribe([panel] { panel->SetActive(false); });
        panel->SetActive(false);
        slot = panel;
    };
    notice("NoAdsPanel", "No advertisement is available right now.", panels.noAdsAvailableObj);
    notice("ConnectionPanel", "No internet connection.", panels.internetConnectionPanel);

    game::UiControlls* p = &panels;
    game::RewardAdWaitingPanelController* w = out.waiting;
    out.continueButton->onClick.Subscribe([p] { p->RequestRewardedAd(); });
    // The offer is closed before the status is checked, so the check runs with the offer already
    // down.
    out.declineButton->onClick.Subscribe([p] {
        p->ResumePanelController(false);
        p->CheckGameStatus();
    });
    cancel->onClick.Subscribe([p, w] {
        w->StopADCounter();
        p->WaitPanelController(false);
    });
}

// The button goes into the safe area and the card onto the canvas root. The clicks that pause and
// resume are wired later, in AddMissionFlow, as they need the pause control made there.
void BuildPause(sf::SceneObject& root, sf::SceneObject& safeArea, MissionFlow& out, const SpriteKit& kit) {
    out.pauseButton = Button(safeArea, "PauseButton", "II", {-70, -70}, {0, 0, 0, 0.45f}, kit, {96, 96});
    // Anchored to the upper right corner, so the position of -70, -70 is measured inwards from it,
    // whatever the screen's size.
    out.pauseButton->GetComponent<sf::UiRect>()->SetAnchors({1, 1}, {1, 1});
    out.pauseButton->object().SetActive(false);  // shown once the flight begins

    sf::SceneObject* card = Card(root, "PausePanel", {520, 500}, kit, &out.pausePanel);
    Label(*card, "Title", "PAUSED", 56, {480, 70}, {0, 175}, kText);
    out.resumeButton = Button(*card, "ResumeButton", "RESUME", {0, 60}, kGo, kit, {320, 88});
    sf::UiButton* restart = Button(*card, "RestartButton", "RESTART", {0, -50}, kPlain, kit, {320, 88});
    sf::UiButton* menu = Button(*card, "MenuButton", "MENU", {0, -160}, kPlain, kit, {320, 88});
    out.pausePanel->SetActive(false);
    // Added while the panel is down: it stops the battle each time the panel comes up.
    out.pause = out.pausePanel->AddComponent<game::PauseGameManager>();

    // Restart and menu go through the pause manager rather than the free functions above, so
    // leaving a paused battle is handled by the component that stopped it.
    game::PauseGameManager* pause = out.pause;
    restart->onClick.Subscribe([pause] { pause->RestartGameControl(); });
    menu->onClick.Subscribe([pause] { pause->MoveTOMenuControl(); });
}

void BuildInstructions(sf::SceneObject& root, MissionFlow& out, const SpriteKit& kit, sf::World& world) {
    sf::SceneObject* frame = nullptr;
    sf::SceneObject* card = Card(root, "InstructionPanel", {960, 540}, kit, &frame);
    Label(*card, "Title", "HOW TO FLY", 50, {900, 64}, {0, 205}, kGold);
    // Pages lie on top of one another in the same place and start hidden, so one is to be shown at
    // a time. The first goes to UiControlls, the other three to the returned value.
    auto page = [&](const char* name, const char* text) {
        sf::UiText* body = Label(*card, name, text, 30, {880, 300}, {0, 20}, kText);
        body->SetLineSpacing(1.25f);
        body->object().SetActive(false);
        return &body->object();
    };
    sf::SceneObject* first = page("FirstPage",
                                  "Keys: W / S throttle and brake, A / D rudder, I / K pitch, J / L roll.\n"
                                  "Left Ctrl fires the gun, Space a missile, E picks the next target,\n"
                                  "Q changes the missile, V the view, R the radar or map.\n"
                                  "On a phone: the left stick flies, the right buttons fire.");
    out.gunInstructionPage = page("GunPage", "Your gun is armed. Hold the fire button to shoot;\nlet it cool before it overheats.");
    out.missileInstructionPage =
        page("MissilePage", "Missiles are armed. Keep a target in the circle until it locks,\nthen fire.");
    out.specialInstructionPage =
        page("SpecialPage", "Special missiles lock several targets at once.\nSwitch to them with the missile button.");
    out.closeInstructionsButton = Button(*card, "CloseButton", "GOT IT", {0, -195}, kGo, kit);
    frame->SetActive(false);
    out.panels->instructionPanelObj = frame;
    out.panels->InstructionFirstPanelObj = first;
    // The first-run instructions hold the battle still until they are closed.
    out.closeInstructionsButton->onClick.Subscribe([frame, &world] {
        frame->SetActive(false);
        // Hiding the frame alone would leave the clock stopped.
        game::mission_flow::SetTimeScale(world, 1);
    });
}

}  // namespace

// Adds the whole flow to a world and returns the pointers to it. The mission and panel managers
// must precede the builders, which write into them, and the pause set-up must follow, as it reads
// the panels they stored.
MissionFlow AddMissionFlow(sf::World& world, const MissionFlowSpec& spec) {
    MissionFlow out;
    const SpriteKit kit = SpriteKit::Build();

    sf::SceneObject* managers = world.CreateObject("MissionFlow");
    out.mission = world.CreateObject("MissionManager", managers)->AddComponent<game::MissionManager>();
    out.mission->sentenceArray = spec.briefing;
    out.panels = world.CreateObject("UiControlls", managers)->AddComponent<game::UiControlls>();
    // A sound manager already in the scene is used again, so that there are not two.
    out.sound = world.FindObjectOfType<game::GameplaySoundManager>(true);
    if (!out.sound) out.sound = world.CreateObject("GameplaySoundManager", managers)->AddComponent<game::GameplaySoundManager>();
    // The menu made the controller; a battle started on its own makes it here.
    out.ads = game::AdsController::MakeIn(world);
    out.battleAds = world.CreateObject("AdsForGamePlay", managers)->AddComponent<game::AdsForGamePlay>();

    sf::UiCanvas* canvas = CreatePanelCanvas(world, "MissionCanvas", 20);  // over every HUD and the touch controls
    out.canvas = canvas;
    sf::SceneObject& root = canvas->object();
    sf::SceneObject* safeArea = FullScreen(root, "SafeArea");
    safeArea->AddComponent<SafeAreaPanel>();

    BuildBriefing(root, out, kit);
    BuildVictory(root, out, kit, world);
    BuildFailure(root, out, kit, world);
    BuildContinue(root, out, kit);
    BuildPause(root, *safeArea, out, kit);
    BuildInstructions(root, out, kit, world);

    game::MissionManager* mission = out.mission;
    sf::SceneObject* briefing = out.briefingPanel;
    sf::SceneObject* pauseButton = &out.pauseButton->object();
    sf::SceneObject* victory = out.victoryPanel;
    sf::SceneObject* failure = out.failurePanel;
    game::MissionVictoryManager* victoryManager = out.victory;
    game::UiControlls* panels = out.panels;
    mission->missionBeforeStartEvent.Subscribe([briefing] { briefing->SetActive(true); });
    // The pause button appears only now, so it cannot be pressed during the briefing.
    mission->missionStartEvent.Subscribe([briefing, pauseButton] {
        Hide(briefing);
        pauseButton->SetActive(true);
    });
    // Copied because spec belongs to the caller and may be gone when the win is reported.
    auto unlock = spec.unlockNextLevel;
    sf::World* battle = &world;
    mission->missionSuccessEvent.Subscribe([=] {
        // The panel and its gold come once, however many objectives report the win.
        if (victoryManager->victoryPaid()) return;
        Hide(briefing);  // an objective met while the briefing still runs ends it
        Hide(pauseButton);
        victory->SetActive(true);
        // The panel is shown before the payment, so its victory manager is active when PayVictory
        // runs.
        victoryManager->PayVictory();
        if (unlock) unlock();
        if (game::GameManager* manager = Manager(*battle)) manager->ShowInterstitialAd(true);
    });
    mission->missionFailureEvent.Subscribe([=] {
        if (victory->activeSelf()) return;  // a win already stands
        Hide(briefing);
        Hide(pauseButton);
        // The offer to continue may still be up and must not stay beside the failure panel.
        panels->ResumePanelController(false);
        failure->SetActive(true);
        if (game::GameManager* manager = Manager(*battle)) manager->ShowInterstitialAd(false);
    });

    // A spec with no enemies to count gets no checker. With 8, the checker's total is 8 and its
    // end event reports the success to the mission.
    if (spec.totalEnemy > 0) {
        out.kills = world.CreateObject("Level_Completion_Checker", managers)->AddComponent<game::Level_Completion_Checker>();
        out.kills->totalEnemy = spec.totalEnemy;
        out.kills->allSpawnerRoundIsEndEvent.Subscribe(mission, &game::MissionManager::MissileSuccess);
    }
    // The spawner is switched off before the gate takes it, so it stays idle until something turns
    // it on again.
    if (spec.aircraftSpawner) {
        spec.aircraftSpawner->SetActive(false);
        out.gate = world.CreateObject("CheckMissionController", managers)->AddComponent<game::CheckMissionController>();
        out.gate->AircraftSpawner = spec.aircraftSpawner;
    }
    // The buttons, the pause key and a focus loss all pause and resume the same way.
    game::PauseControl pauseConfig;
    pauseConfig.pausePanel = out.pausePanel;
    pauseConfig.pauseButton = pauseButton;
    // The last three are filled in by BuildContinue and BuildInstructions, so this list cannot be
    // made before they have run.
    pauseConfig.blockingPanels = {victory, failure, panels->ResumePanel, panels->waitingPanelController,
                                  panels->instructionPanelObj};
    out.pauseControl = managers->AddComponent<game::PauseControl>(pauseConfig);
    game::PauseControl* pauseControl = out.pauseControl;
    out.pauseButton->onClick.Subscribe([pauseControl] { pauseControl->Pause(); });
    out.resumeButton->onClick.Subscribe([pauseControl] { pauseControl->Resume(); });

    // Comes last, when the event handlers are in place to hear the briefing begin. Without the
    // flag, the caller has to start the briefing.
    if (spec.briefingOnStart) managers->AddComponent<BriefingStart>();
    return out;
}

}  // namespace content
