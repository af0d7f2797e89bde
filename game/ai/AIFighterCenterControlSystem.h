// The brain of an AI fighter and its pooled item. It finds the seven systems that sit beside it
// on the fighter's object (flight, aim, gun, missiles, sensor, life, route tracker), builds the
// state machine for its difficulty and runs it once a frame. The systems never talk to one
// another; the states read aim, sensor and life and command flight and weapons through the
// properties below.
//
// Easy fighters patrol, avoid collisions and die; Medium ones also chase and attack; Hard ones
// also evade threats. A fighter handed out again by its pool restarts its machine, or builds
// one for another difficulty the first time a spawner sends it at that one.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/ai/AIDifficultyMode.h"
#include "game/ai/AIFighterAimSystem.h"
#include "game/ai/AIFighterFlightSystem.h"
#include "game/ai/AIFighterLifeSystem.h"
#include "game/ai/AIFighterMachineGunSystem.h"
#include "game/ai/AIFighterMissileSystem.h"
#include "game/ai/AIFighterSensorSystem.h"
#include "game/ai/RouteProgressTracker.h"
#include "game/core/FiniteStateMachine.h"
#include "game/core/Pool.h"  // the life system's header reads its death-effect pool inline
#include "game/core/PoolItem.h"
#include "game/maps/EnvironmentAreaSettings.h"

namespace game {

class AIFighterSpawner;

class AIFighterCenterControlSystem : public PoolItem {
public:
    AIFighterCenterControlSystem() = default;
    // A copy (a pool's new fighter) takes the settings and the systems beside it; it builds
    // its own machine when it starts.
    AIFighterCenterControlSystem(const AIFighterCenterControlSystem& other);

    // Written by the spawner on every spawn, read by the patrol and die states.
    AIPatrolMode patrolMode = AIPatrolMode::FollowTheRoute;
    sf::Ref<EnvironmentAreaSettings> environmentAreaSettings;  // InValidBattleArea only
    sf::Ref<game::AIFighterSpawner> AIFighterSpawner;         // none for a fighter placed by hand
    float patrolAroundSpawner_MaxDistance = 1000;

    AIDifficultyMode difficultyMode = AIDifficultyMode::Easy;

    // Diagnostics: copy the current state's name into currentState every frame.
    bool showCurrentState = false;
    std::string currentState;

    // The spawner's call right after taking the fighter from its pool. Before the first start
    // it only stores the mode; the same mode again restarts the machine, another one swaps in that
    // difficulty's machine (built the first time).
    void ResetDifficultyMode(AIDifficultyMode mode);
    // Builds the machine for `mode` now, while the scene loads, if this started copy has none
    // yet; the machine flown stays as it is.
    void PrepareDifficultyMode(AIDifficultyMode mode);

    AIFighterFlightSystem* AI_FighterFlightSystem() const { return m_AIFighterFlightSystem.get(); }
    void AI_FighterFlightSystem(AIFighterFlightSystem* system) { m_AIFighterFlightSystem = system; }
    game::AIFighterAimSystem* AIFighterAimSystem() const { return m_AIFighterAimSystem.get(); }
    void AIFighterAimSystem(game::AIFighterAimSystem* system) { m_AIFighterAimSystem = system; }
    game::AIFighterMachineGunSystem* AIFighterMachineGunSystem() const { return m_AIFighterMachineGunSystem.get(); }
    void AIFighterMachineGunSystem(game::AIFighterMachineGunSystem* system) { m_AIFighterMachineGunSystem = system; }
    game::AIFighterMissileSystem* AIFighterMissileSystem() const { return m_AIFighterMissileSystem.get(); }
    void AIFighterMissileSystem(game::AIFighterMissileSystem* system) { m_AIFighterMissileSystem = system; }
    game::AIFighterSensorSystem* AIFighterSensorSystem() const { return m_AIFighterSensorSystem.get(); }
    void AIFighterSensorSystem(game::AIFighterSensorSystem* system) { m_AIFighterSensorSystem = system; }
    game::AIFighterLifeSystem* AIFighterLifeSystem() const { return m_AIFighterLifeSystem.get(); }
    void AIFighterLifeSystem(game::AIFighterLifeSystem* system) { m_AIFighterLifeSystem = system; }
    game::RouteProgressTracker* RouteProgressTracker() const { return m_RouteProgressTracker.get(); }
    void RouteProgressTracker(game::RouteProgressTracker* tracker) { m_RouteProgressTracker = tracker; }

    // None until the first start.
    game::FiniteStateMachine* FiniteStateMachine() const { return m_FiniteStateMachine.get(); }
    AIDifficultyMode PreviousDifficultyMode() const { return m_Previous_DifficultyMode; }
    bool HasBeenInit() const { return m_HasBeenInit; }
    bool StartsWhilePreloaded() const override { return true; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnStarted() override;
    void OnUpdate() override;

private:
    void FindSystems();
    void ResetSettings();
    void FSMInitialize();
    void CreateEasyMode();
    void CreateMediumMode();
    void CreateHardMode();

    AIDifficultyMode m_Previous_DifficultyMode = AIDifficultyMode::Easy;
    sf::Ref<AIFighterFlightSystem> m_AIFighterFlightSystem;
    sf::Ref<game::AIFighterAimSystem> m_AIFighterAimSystem;
    sf::Ref<game::AIFighterMachineGunSystem> m_AIFighterMachineGunSystem;
    sf::Ref<game::AIFighterMissileSystem> m_AIFighterMissileSystem;
    sf::Ref<game::AIFighterSensorSystem> m_AIFighterSensorSystem;
    sf::Ref<game::AIFighterLifeSystem> m_AIFighterLifeSystem;
    sf::Ref<game::RouteProgressTracker> m_RouteProgressTracker;
    // The machine refers to its states by plain pointer: the states live here, beside it, and
    // go with it onto the shelf when another difficulty takes over.
    std::unique_ptr<game::FiniteStateMachine> m_FiniteStateMachine;
    std::vector<std::unique_ptr<FSMState>> m_States;
    // Machines of the other difficulties this copy has flown, kept to fly again.
    struct Shelved {
        std::unique_ptr<game::FiniteStateMachine> machine;
        std::vector<std::unique_ptr<FSMState>> states;
    };
    static constexpr int kShelfSize = 3;
    static std::size_t ShelfIndex(AIDifficultyMode mode);
    std::array<Shelved, kShelfSize> m_Shelf;
    bool m_HasBeenInit = false;
};

}  // namespace game
