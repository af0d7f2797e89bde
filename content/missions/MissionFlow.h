// Adds a battle's mission flow to a scene: the mission manager with its briefing, the kill
// counter, the start gate, the advertisements (the rewarded continue, the battle's banner, the
// end-of-mission interstitial) and the panels the player sees (briefing,
// victory, failure, the continue offer with its waiting, no-advertisement and no-connection
// panels, pause, and the instruction pages), all wired together. A battle scene calls it once
// and connects what is its own (the level's completion events, the unlock).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace sf {
class UiCanvas;
class UiText;
class UiButton;
}  // namespace sf

namespace game {
class MissionManager;
class UiControlls;
class Level_Completion_Checker;
class CheckMissionController;
class MissionVictoryManager;
class RewardAdWaitingPanelController;
class AdsController;
class AdsForGamePlay;
class GameplaySoundManager;
class PauseGameManager;
class PauseControl;
}  // namespace game

namespace content {

struct MissionFlowSpec {
    std::vector<std::string> briefing;     // typed before the flight; none starts it at once
    bool briefingOnStart = true;
    int totalEnemy = 0;                    // kills that win the level; 0: no kill counter
    sf::SceneObject* aircraftSpawner = nullptr;  // switched on by the start gate; none: no gate
    std::function<void()> unlockNextLevel;       // the level creator's unlock, run on a win
};

struct MissionFlow {
    game::MissionManager* mission = nullptr;
    game::UiControlls* panels = nullptr;
    game::Level_Completion_Checker* kills = nullptr;  // none without a kill total
    game::CheckMissionController* gate = nullptr;     // none without an aircraft spawner
    game::MissionVictoryManager* victory = nullptr;
    game::RewardAdWaitingPanelController* waiting = nullptr;
    game::AdsController* ads = nullptr;         // kept across scene loads
    game::AdsForGamePlay* battleAds = nullptr;  // the battle's banner and interstitial
    game::GameplaySoundManager* sound = nullptr;
    game::PauseGameManager* pause = nullptr;
    game::PauseControl* pauseControl = nullptr;  // the pause key, focus loss and the pause buttons

    sf::UiCanvas* canvas = nullptr;
    sf::SceneObject* briefingPanel = nullptr;
    sf::UiText* briefingText = nullptr;
    sf::SceneObject* victoryPanel = nullptr;
    sf::SceneObject* failurePanel = nullptr;
    sf::SceneObject* pausePanel = nullptr;
    sf::UiButton* pauseButton = nullptr;
    sf::UiButton* continueButton = nullptr;
    sf::UiButton* declineButton = nullptr;
    sf::UiButton* bonusButton = nullptr;
    sf::UiButton* resumeButton = nullptr;
    sf::UiButton* closeInstructionsButton = nullptr;
    sf::SceneObject* gunInstructionPage = nullptr;
    sf::SceneObject* missileInstructionPage = nullptr;
    sf::SceneObject* specialInstructionPage = nullptr;
};

MissionFlow AddMissionFlow(sf::World& world, const MissionFlowSpec& spec = {});

}  // namespace content
