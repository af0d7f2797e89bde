// A finite-state machine with entry and exit pseudo-states, guarded transitions and
// transitions from any state. One tick moves at most once (the first transition of the
// current state whose conditions all hold) and then updates the current state.
//
// Ownership: the machine owns only its entry and exit. The states it is given belong to
// whoever builds the machine (the AI hub keeps them as std::unique_ptr next to the machine and
// drops both together when it rebuilds for a new difficulty); the machine and the transitions
// refer to them by plain pointer, so every state must outlive the machine that lists it and
// every transition leading to it. Transitions belong to their source state; conditions are
// shared by all transitions made in one call.
//
// Build order: AddState each state, SetDefaultState, SetEndState, create the transitions in
// priority order, then OnInitialize. The first tick then leaves the entry for the default state
// and runs the default state's update in the same tick.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/FSMEntry.h"
#include "game/core/FSMExit.h"
#include "game/core/FSMState.h"
#include "game/core/FSMTransition.h"

namespace game {

class FiniteStateMachine {
public:
    FiniteStateMachine();
    FiniteStateMachine(const FiniteStateMachine&) = delete;
    FiniteStateMachine& operator=(const FiniteStateMachine&) = delete;

    void AddState(FSMState* fsmState);
    // Transitions that lead to a deleted state stay in place.
    void DeleteState(FSMState* fsmState);
    void SetDefaultState(FSMState* fsmState);
    // The end state also gets a transition to the exit with these conditions.
    void SetEndState(FSMState* fsmState, const FSMTransitionConditionArray& endStateToExitStateFSMTransitionConditionArray);

    std::shared_ptr<FSMTransition> CreateFSMStateToAnotherFSMStateTransition(FSMState* fsmState,
        FSMState* nextFSMState, const FSMTransitionConditionArray& fsmTransitionConditionArray);
    void DeleteFSMStateToAnotherFSMStateTransition(FSMState* fsmState, const std::shared_ptr<FSMTransition>& fsmTransition);

    // Adds a transition to nextFSMState to every state registered now, except the entry, the
    // exit, the end state, nextFSMState itself and the excluded states. In each state it ranks
    // behind the transitions that state already has.
    void CreateAnyFSMStateToFSMStateTransition(FSMState* nextFSMState,
        const FSMTransitionConditionArray& fsmTransitionConditionArray);
    void CreateAnyFSMStateToFSMStateTransition(FSMState* nextFSMState, const std::vector<FSMState*>& excludeFSMStates,
        const FSMTransitionConditionArray& fsmTransitionConditionArray);

    void OnInitialize();
    // Back to the entry at once; the state left behind gets no OnExit.
    void OnRestart();
    void OnUpdate();
    void ExecuteCurrentFSMStateOnCheckTransition();
    void ExecuteCurrentFSMStateOnUpdate();

    std::string OutputCurrentStateName() const;

    FSMState* GetCurrentFSMState() const { return m_CurrentFSMState; }
    FSMState* GetDefaultFSMState() const { return m_DefaultFSMState; }
    FSMState* GetEndFSMState() const { return m_EndFSMState; }
    FSMEntry* GetEntry() const { return m_Entry.get(); }
    FSMExit* GetExit() const { return m_Exit.get(); }
    const std::vector<FSMState*>& FSMStateList() const { return m_FSMStateList; }
    bool HasState(const FSMState* fsmState) const;

private:
    std::vector<FSMState*> m_FSMStateList;
    std::unique_ptr<FSMEntry> m_Entry;
    std::unique_ptr<FSMExit> m_Exit;
    FSMState* m_DefaultFSMState = nullptr;
    FSMState* m_EndFSMState = nullptr;
    FSMState* m_CurrentFSMState = nullptr;
};

}  // namespace game
