// What every battle scene holds whatever its world and level: the game-state object (made
// when the battle is started on its own), the battle's weapon-record manager, the player's
// aircraft with its gun, missiles, life, HUD, radar and satellite map, placed under its
// spawn point and held back by the start gate, the two control sets and the check that picks
// one, the battle area, and the mission flow with its panels. The aircraft's death, a touch
// of the ground and a stay outside the area too long fail the mission; the spawner-round
// counter (switched off: the level decides) wins it. A scene builds its world and its levels around what this returns.
#pragma once

#include "content/effects/EffectTemplates.h"
#include "content/missions/MissionFlow.h"
#include "content/player/MapsHud.h"
#include "content/player/PlayerAircraft.h"
#include "content/player/PlayerLife.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace game {
class AIFighterSpawnerCounter;
class AircraftJet_Manager;
class CheckMovementSetting;
class EnvironmentAreaSettings;
class FighterMachineGunSystem;
class FighterMissileSystem;
class GameManager;
class PlayerPrefsManager;
}  // namespace game

namespace content {

struct BattleCoreSpec {
    int world = 0;  // 0 mountain, 1 desert: the game-state object's current world
    // Where the aircraft starts, and where a continue puts it back (facing +z then).
    sf::Vec3 start{0};
    sf::Quat startRotation = sf::math::Identity;
    BattleAreaSpec area;
    MissionFlowSpec flow;  // its aircraft spawner is the core's own
};

struct BattleCore {
    game::PlayerPrefsManager* prefs = nullptr;
    game::GameManager* gameManager = nullptr;
    game::AircraftJet_Manager* aircraftManager = nullptr;
    game::EnvironmentAreaSettings* area = nullptr;
    game::CheckMovementSetting* controls = nullptr;
    game::AIFighterSpawnerCounter* spawnerCounter = nullptr;
    MissionFlow flow;

    PlayerAircraft aircraft;
    PlayerLife life;
    PlayerMaps maps;
    EffectTemplates effects;
    game::FighterMachineGunSystem* gun = nullptr;
    game::FighterMissileSystem* missiles = nullptr;

    // Scene objects a level switches on and off.
    sf::SceneObject* aircraftSpawner = nullptr;  // off until the start gate: brings the aircraft in
    sf::SceneObject* touchPadControls = nullptr;
    sf::SceneObject* joystickControls = nullptr;
    sf::SceneObject* gunObj = nullptr;           // the gun with its HUD
    sf::SceneObject* gunUIObj = nullptr;         // the gun's fire button
    sf::SceneObject* missilesObj = nullptr;      // the missiles with their HUD
    sf::SceneObject* missileUIObj = nullptr;     // the missile's fire button
    sf::SceneObject* switchObj = nullptr;        // the missile-type choice: off, neither key nor button switches
    sf::SceneObject* spawnerCounterObj = nullptr;
    sf::SceneObject* instructionFrame = nullptr;
    sf::SceneObject* firstInstructionPage = nullptr;
};

BattleCore BuildBattleCore(sf::World& world, const BattleCoreSpec& spec);

}  // namespace content
