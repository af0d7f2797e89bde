#include "game/ai/AIFighterCenterControlSystem.h"

#include <initializer_list>

#include "game/ai/AIFighterAttackState.h"
#include "game/ai/AIFighterAvoidHitState.h"
#include "game/ai/AIFighterChaseState.h"
#include "game/ai/AIFighterDieState.h"
#include "game/ai/AIFighterEvadeState.h"
#include "game/ai/AIFighterPatrolState.h"
#include "game/ai/AIFighterSpawner.h"
#include "game/ai/AIFighterTransitionCondition.h"

namespace game {
namespace {

// Easy fighters fly slower than any template's own settings, whatever the aircraft.
constexpr float kEasyMinSpeed = 50;
constexpr float kEasyCruisingSpeed = 200;
constexpr float kEasyMaxSpeed = 850;

}  // namespace

AIFighterCenterControlSystem::AIFighterCenterControlSystem(const AIFighterCenterControlSystem& other)
    : PoolItem(other),
      patrolMode(other.patrolMode),
      environmentAreaSettings(other.environmentAreaSettings),
      AIFighterSpawner(other.AIFighterSpawner),
      patrolAroundSpawner_MaxDistance(other.patrolAroundSpawner_MaxDistance),
      difficultyMode(other.difficultyMode),
      showCurrentState(other.showCurrentState),
      currentState(other.currentState),
      m_AIFighterFlightSystem(other.m_AIFighterFlightSystem),
      m_AIFighterAimSystem(other.m_AIFighterAimSystem),
      m_AIFighterMachineGunSystem(other.m_AIFighterMachineGunSystem),
      m_AIFighterMissileSystem(other.m_AIFighterMissileSystem),
      m_AIFighterSensorSystem(other.m_AIFighterSensorSystem),
      m_AIFighterLifeSystem(other.m_AIFighterLifeSystem),
      m_RouteProgressTracker(other.m_RouteProgressTracker) {}

void AIFighterCenterControlSystem::OnCreated() { FindSystems(); }

void AIFighterCenterControlSystem::FindSystems() {
    // Only the missing ones: a template may add the hub before the systems beside it, so the
    // start looks again for whatever creation could not find yet.
    if (!m_AIFighterFlightSystem) m_AIFighterFlightSystem = GetComponent<AIFighterFlightSystem>();
    if (!m_AIFighterAimSystem) m_AIFighterAimSystem = GetComponent<game::AIFighterAimSystem>();
    if (!m_AIFighterMachineGunSystem) m_AIFighterMachineGunSystem = GetComponent<game::AIFighterMachineGunSystem>();
    if (!m_AIFighterMissileSystem) m_AIFighterMissileSystem = GetComponent<game::AIFighterMissileSystem>();
    if (!m_AIFighterSensorSystem) m_AIFighterSensorSystem = GetComponent<game::AIFighterSensorSystem>();
    if (!m_AIFighterLifeSystem) m_AIFighterLifeSystem = GetComponent<game::AIFighterLifeSystem>();
    if (!m_RouteProgressTracker) m_RouteProgressTracker = GetComponent<game::RouteProgressTracker>();
}

void AIFighterCenterControlSystem::OnEnabled() {
    // The first enable comes before the start, which builds; later ones are pool hand-outs.
    if (m_HasBeenInit) ResetSettings();
}

void AIFighterCenterControlSystem::OnStarted() {
    FindSystems();
    // A copy started while it waits in its pool (readied as the scene loads) builds no
    // machine yet: only the spawner that sends it knows its difficulty, and an easy machine
    // would write its speeds on the fighter for good.
    if (!IsInPool()) ResetSettings();
    m_HasBeenInit = true;
}

void AIFighterCenterControlSystem::ResetSettings() {
    if (m_HasBeenInit) {
        // Back to the entry; the state the fighter was in (usually the die state) gets no exit.
        if (m_FiniteStateMachine) m_FiniteStateMachine->OnRestart();
        return;
    }
    FSMInitialize();
}

void AIFighterCenterControlSystem::ResetDifficultyMode(AIDifficultyMode mode) {
    difficultyMode = mode;
    if (!m_HasBeenInit) return;
    if (mode == m_Previous_DifficultyMode && m_FiniteStateMachine) {
        m_FiniteStateMachine->OnRestart();
        return;
    }
    FSMInitialize();
}

void AIFighterCenterControlSystem::FSMInitialize() {
    // The old machine waits on the shelf with its states, its current state given no exit: a
    // copy the spawners send as hard, then medium, then hard again builds each machine once.
    if (m_FiniteStateMachine) {
        Shelved& old = m_Shelf[ShelfIndex(m_Previous_DifficultyMode)];
        old.machine = std::move(m_FiniteStateMachine);
        old.states = std::move(m_States);
    }
    m_Previous_DifficultyMode = difficultyMode;
    Shelved& wanted = m_Shelf[ShelfIndex(difficultyMode)];
    if (wanted.machine) {
        m_FiniteStateMachine = std::move(wanted.machine);
        m_States = std::move(wanted.states);
        m_FiniteStateMachine->OnRestart();
        return;
    }
    m_FiniteStateMachine = std::make_unique<game::FiniteStateMachine>();
    m_States.clear();
    switch (static_cast<int>(difficultyMode)) {
        case static_cast<int>(AIDifficultyMode::Medium): CreateMediumMode(); break;
        case static_cast<int>(AIDifficultyMode::Easy): CreateEasyMode(); break;
        default: CreateHardMode(); break;
    }
    m_FiniteStateMachine->OnInitialize();
}

void AIFighterCenterControlSystem::PrepareDifficultyMode(AIDifficultyMode mode) {
    // Easy is left to the hand-out: its machine writes its speeds on the fighter for good.
    if (!m_HasBeenInit || mode == AIDifficultyMode::Easy || m_Shelf[ShelfIndex(mode)].machine) return;
    if (m_FiniteStateMachine && mode == m_Previous_DifficultyMode) return;
    // Built as a hand-out would build it, then back to the machine flown now, if any.
    const bool flying = m_FiniteStateMachine != nullptr;
    const AIDifficultyMode flown = difficultyMode;
    difficultyMode = mode;
    FSMInitialize();
    if (!flying) return;
    difficultyMode = flown;
    FSMInitialize();
}

std::size_t AIFighterCenterControlSystem::ShelfIndex(AIDifficultyMode mode) {
    const int i = static_cast<int>(mode);
    return i >= 0 && i < kShelfSize ? static_cast<std::size_t>(i) : static_cast<std::size_t>(AIDifficultyMode::Hard);
}

namespace {

template <class State>
State* Make(std::vector<std::unique_ptr<FSMState>>& states, AIFighterCenterControlSystem* hub) {
    auto state = std::make_unique<State>(hub);
    State* raw = state.get();
    states.push_back(std::move(state));
    return raw;
}

template <class Condition>
FSMTransitionConditionArray When(AIFighterCenterControlSystem* hub) {
    return {std::make_shared<Condition>(hub)};
}

// The part Medium and Hard share: target acquisition first, then collision avoidance. The
// order of creation is the order of priority within each state.
void ConnectCombat(game::FiniteStateMachine& fsm, AIFighterCenterControlSystem* hub, FSMState* patrol,
                   FSMState* chase, FSMState* attack, FSMState* avoidHit, FSMState* die) {
    fsm.CreateFSMStateToAnotherFSMStateTransition(patrol, chase, When<AIFighterPatrolToChaseCondition>(hub));
    fsm.CreateFSMStateToAnotherFSMStateTransition(patrol, attack, When<AIFighterPatrolToAttackCondition>(hub));
    fsm.CreateFSMStateToAnotherFSMStateTransition(chase, attack, When<AIFighterChaseToAttackCondition>(hub));
    fsm.CreateFSMStateToAnotherFSMStateTransition(chase, patrol, When<AIFighterChaseToPatrolCondition>(hub));
    fsm.CreateFSMStateToAnotherFSMStateTransition(attack, chase, When<AIFighterAttackToChaseCondition>(hub));
    fsm.CreateFSMStateToAnotherFSMStateTransition(attack, patrol, When<AIFighterAttackToPatrolCondition>(hub));
    fsm.CreateFSMStateToAnotherFSMStateTransition(avoidHit, patrol, When<AIFighterAvoidHitUnitToPatrolCondition>(hub));
    fsm.CreateAnyFSMStateToFSMStateTransition(avoidHit, {die}, When<AIFighterAnyToAvoidHitCondition>(hub));
}

}  // namespace

void AIFighterCenterControlSystem::CreateEasyMode() {
    game::FiniteStateMachine& fsm = *m_FiniteStateMachine;
    auto* patrol = Make<AIFighterPatrolState>(m_States, this);
    auto* avoidHit = Make<AIFighterAvoidHitState>(m_States, this);
    auto* die = Make<AIFighterDieState>(m_States, this);

    // Set on this fighter for good: a later Medium or Hard build keeps them.
    if (AIFighterFlightSystem* flight = m_AIFighterFlightSystem.get()) {
        flight->flightMinSpeed = kEasyMinSpeed;
        flight->flightCruisingSpeed = kEasyCruisingSpeed;
        flight->flightMaxSpeed = kEasyMaxSpeed;
    }

    fsm.AddState(patrol);
    fsm.AddState(avoidHit);
    fsm.AddState(die);

    fsm.CreateFSMStateToAnotherFSMStateTransition(avoidHit, patrol, When<AIFighterAvoidHitUnitToPatrolCondition>(this));
    fsm.CreateAnyFSMStateToFSMStateTransition(avoidHit, {die}, When<AIFighterAnyToAvoidHitCondition>(this));
    fsm.CreateAnyFSMStateToFSMStateTransition(die, When<AIFighterAnyToDieCondition>(this));

    fsm.SetDefaultState(patrol);
    fsm.SetEndState(die, When<AIFighterDieToExitCondition>(this));
}

void AIFighterCenterControlSystem::CreateMediumMode() {
    game::FiniteStateMachine& fsm = *m_FiniteStateMachine;
    auto* patrol = Make<AIFighterPatrolState>(m_States, this);
    auto* chase = Make<AIFighterChaseState>(m_States, this);
    auto* attack = Make<AIFighterAttackState>(m_States, this);
    auto* avoidHit = Make<AIFighterAvoidHitState>(m_States, this);
    auto* die = Make<AIFighterDieState>(m_States, this);
    for (FSMState* state : std::initializer_list<FSMState*>{patrol, chase, attack, avoidHit, die}) fsm.AddState(state);

    ConnectCombat(fsm, this, patrol, chase, attack, avoidHit, die);
    fsm.CreateAnyFSMStateToFSMStateTransition(die, When<AIFighterAnyToDieCondition>(this));

    fsm.SetDefaultState(patrol);
    fsm.SetEndState(die, When<AIFighterDieToExitCondition>(this));
}

void AIFighterCenterControlSystem::CreateHardMode() {
    game::FiniteStateMachine& fsm = *m_FiniteStateMachine;
    auto* patrol = Make<AIFighterPatrolState>(m_States, this);
    auto* chase = Make<AIFighterChaseState>(m_States, this);
    auto* attack = Make<AIFighterAttackState>(m_States, this);
    auto* evade = Make<AIFighterEvadeState>(m_States, this);
    auto* avoidHit = Make<AIFighterAvoidHitState>(m_States, this);
    auto* die = Make<AIFighterDieState>(m_States, this);
    for (FSMState* state : std::initializer_list<FSMState*>{patrol, chase, attack, evade, avoidHit, die}) {
        fsm.AddState(state);
    }

    // Evade is registered already, so it too gets the any-state avoid-hit transition, ahead of
    // its own way back to patrol: avoiding a collision outranks shaking off a pursuer.
    ConnectCombat(fsm, this, patrol, chase, attack, avoidHit, die);
    fsm.CreateFSMStateToAnotherFSMStateTransition(evade, patrol, When<AIFighterEvadeToPatrolCondition>(this));
    fsm.CreateAnyFSMStateToFSMStateTransition(evade, {avoidHit, die}, When<AIFighterAnyToEvadeCondition>(this));
    fsm.CreateAnyFSMStateToFSMStateTransition(die, When<AIFighterAnyToDieCondition>(this));

    fsm.SetDefaultState(patrol);
    fsm.SetEndState(die, When<AIFighterDieToExitCondition>(this));
}

void AIFighterCenterControlSystem::OnUpdate() {
    // A copy readied in its pool and handed out by someone who named no difficulty.
    if (!m_FiniteStateMachine && m_HasBeenInit) FSMInitialize();
    if (!m_FiniteStateMachine) return;
    if (showCurrentState) currentState = m_FiniteStateMachine->OutputCurrentStateName();
    m_FiniteStateMachine->OnUpdate();
}

}  // namespace game
