/*
 * Runs registered states one at a time: a tick asks the current state for a transition, switches
 * if there is one, then updates whichever state is current. States are told apart by pointer, and
 * the calls that wire transitions or choose the default and end states refuse, with an error line,
 * a state that was not added first. OnInitialize links the entry to the default state and makes
 * the entry current; before that no state is current and a tick does nothing.
 */
#include "game/core/FiniteStateMachine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/FSMDefaultTransitionCondition.h"

namespace game {
namespace {

// Lets an error line mention a state that may be null, which has no Name() to call.
std::string NameOf(const FSMState* state) { return state ? state->Name() : std::string("null"); }

}  // namespace

FiniteStateMachine::FiniteStateMachine()
    : m_Entry(std::make_unique<FSMEntry>()), m_Exit(std::make_unique<FSMExit>()) {}

// Null counts as not registered, so a caller that passes this test may use the pointer without its
// own null check.
bool FiniteStateMachine::HasState(const FSMState* fsmState) const {
    return fsmState && std::find(m_FSMStateList.begin(), m_FSMStateList.end(), fsmState) != m_FSMStateList.end();
}

void FiniteStateMachine::AddState(FSMState* fsmState) {
    if (!fsmState) {
        sf::Log::Error("the fsmState can not be null");
        return;
    }
    if (HasState(fsmState)) {
        sf::Log::Error("The finite state machine already have the state:{0}", fsmState->Name());
        return;
    }
    m_FSMStateList.push_back(fsmState);
}

void FiniteStateMachine::DeleteState(FSMState* fsmState) {
    if (!fsmState) {
        sf::Log::Error("the fsmState can not be null");
        return;
    }
    auto it = std::find(m_FSMStateList.begin(), m_FSMStateList.end(), fsmState);
    if (it == m_FSMStateList.end()) {
        sf::Log::Error("The finite state machine do not have the state:{0}", fsmState->Name());
        return;
    }
    m_FSMStateList.erase(it);
}

void FiniteStateMachine::SetDefaultState(FSMState* fsmState) {
    if (!fsmState) {
        sf::Log::Error("the fsmState can not be null");
        return;
    }
    if (!HasState(fsmState)) {
        sf::Log::Error("The {0} is not exist", fsmState->Name());
        return;
    }
    m_DefaultFSMState = fsmState;
}

void FiniteStateMachine::SetEndState(FSMState* fsmState,
    const FSMTransitionConditionArray& endStateToExitStateFSMTransitionConditionArray) {
    if (!fsmState) {
        sf::Log::Error("the fsmState can not be null");
        return;
    }
    if (!HasState(fsmState)) {
        sf::Log::Error("The {0} is not exist", fsmState->Name());
        return;
    }
    m_EndFSMState = fsmState;
    // Goes straight to the state because the exit is not registered until OnInitialize, so
    // CreateFSMStateToAnotherFSMStateTransition would refuse it as a target. The transition ranks
    // by when this runs: ahead of those the end state gets later.
    fsmState->AddTransition(m_Exit.get(), endStateToExitStateFSMTransitionConditionArray);
}

std::shared_ptr<FSMTransition> FiniteStateMachine::CreateFSMStateToAnotherFSMStateTransition(FSMState* fsmState,
    FSMState* nextFSMState, const FSMTransitionConditionArray& fsmTransitionConditionArray) {
    if (!HasState(fsmState)) {
        sf::Log::Error("The fsmState:{0} is not exist", NameOf(fsmState));
        return nullptr;
    }
    if (!HasState(nextFSMState)) {
        sf::Log::Error("The nextFSMState:{0} is not exist", NameOf(nextFSMState));
        return nullptr;
    }
    return fsmState->AddTransition(nextFSMState, fsmTransitionConditionArray);
}

void FiniteStateMachine::DeleteFSMStateToAnotherFSMStateTransition(FSMState* fsmState,
    const std::shared_ptr<FSMTransition>& fsmTransition) {
    if (!HasState(fsmState)) {
        sf::Log::Error("The fsmState:{0} is not exist", NameOf(fsmState));
        return;
    }
    fsmState->DeleteTransition(fsmTransition);
}

void FiniteStateMachine::CreateAnyFSMStateToFSMStateTransition(FSMState* nextFSMState,
    const FSMTransitionConditionArray& fsmTransitionConditionArray) {
    CreateAnyFSMStateToFSMStateTransition(nextFSMState, {}, fsmTransitionConditionArray);
}

void FiniteStateMachine::CreateAnyFSMStateToFSMStateTransition(FSMState* nextFSMState,
    const std::vector<FSMState*>& excludeFSMStates, const FSMTransitionConditionArray& fsmTransitionConditionArray) {
    if (!HasState(nextFSMState)) {
        sf::Log::Error("The nextFSMState:{0} is not exist", NameOf(nextFSMState));
        return;
    }
    for (FSMState* state : m_FSMStateList) {
        // Leaving out the target keeps it from exiting and re-entering itself on each tick its
        // conditions hold. With states A, B, C and D, end state D, target B and C excluded, only A
        // gains the transition.
        const bool excluded = state == m_Entry.get() || state == m_Exit.get() || state == nextFSMState ||
            state == m_EndFSMState ||
            std::find(excludeFSMStates.begin(), excludeFSMStates.end(), state) != excludeFSMStates.end();
        // Each source state gets its own transition object, so deleting one leaves the others in
        // place.
        if (!excluded) state->AddTransition(nextFSMState, fsmTransitionConditionArray);
    }
}

// Needs SetDefaultState first: the default is read here once, and with none set AddTransition
// refuses, leaving the entry without a way out. A later change of default does not alter the
// entry's transition. Call it once, as a second call would add another transition to the entry and
// log two errors for states already registered.
void FiniteStateMachine::OnInitialize() {
    m_Entry->AddTransition(m_DefaultFSMState, {std::make_shared<FSMDefaultTransitionCondition>()});
    AddState(m_Entry.get());
    AddState(m_Exit.get());
    m_CurrentFSMState = m_Entry.get();
}

// The entry keeps its transition, so the next check goes to the default state again and runs its
// OnEnter.
void FiniteStateMachine::OnRestart() { m_CurrentFSMState = m_Entry.get(); }

void FiniteStateMachine::OnUpdate() {
    // Checking first means a state that is left gets no further update this tick, while the one
    // just entered is updated at once. The new state's own transitions wait for the next tick.
    ExecuteCurrentFSMStateOnCheckTransition();
    ExecuteCurrentFSMStateOnUpdate();
}

void FiniteStateMachine::ExecuteCurrentFSMStateOnCheckTransition() {
    if (!m_CurrentFSMState || !m_CurrentFSMState->OnCheckTransition()) return;
    // Read before OnExit runs, so nothing that hook does to the old state can change the
    // destination.
    FSMState* next = m_CurrentFSMState->GetToNextFSMState();
    // A state that overrides the check may report a move without naming a target: stay put.
    if (!next) return;
    m_CurrentFSMState->OnExit();
    // Switched between the two hooks: GetCurrentFSMState gives the old state inside OnExit and the
    // new one inside OnEnter. A transition back to the same state still runs both.
    m_CurrentFSMState = next;
    m_CurrentFSMState->OnEnter();
}

void FiniteStateMachine::ExecuteCurrentFSMStateOnUpdate() {
    if (m_CurrentFSMState) m_CurrentFSMState->OnUpdate();
}

// Gives "null" until OnInitialize has set a current state.
std::string FiniteStateMachine::OutputCurrentStateName() const { return NameOf(m_CurrentFSMState); }

}  // namespace game
