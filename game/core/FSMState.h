// Base of every state of a finite-state machine: enter / update / exit hooks and the ordered
// list of outgoing transitions. States are plain objects, not components; a state takes the
// references it needs in OnEnter and drops them in OnExit.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/FSMTransition.h"

namespace game {

class FSMState {
public:
    using TransitionList = std::vector<std::shared_ptr<FSMTransition>>;

    FSMState() = default;
    virtual ~FSMState() = default;
    FSMState(const FSMState&) = delete;
    FSMState& operator=(const FSMState&) = delete;

    virtual void OnEnter() {}
    virtual void OnUpdate() {}
    // True when a transition fires; its target is then in GetToNextFSMState().
    virtual bool OnCheckTransition();
    virtual void OnExit() {}

    // Appends a transition (it ranks behind the ones already there) and returns it, or returns
    // none with an error line when the target is missing or there are no conditions.
    std::shared_ptr<FSMTransition> AddTransition(FSMState* nextFSMState,
        const FSMTransitionConditionArray& fsmTransitionConditionArray);
    void DeleteTransition(const std::shared_ptr<FSMTransition>& fSMTransition);

    FSMState* GetToNextFSMState() const { return m_ToNextFSMState; }

    const TransitionList& FSMTransitionList() const { return m_FSMTransitionList; }
    void FSMTransitionList(TransitionList list) { m_FSMTransitionList = std::move(list); }

    // The text form used in error lines and debug output: the class name by default.
    virtual std::string Name() const;

protected:
    TransitionList m_FSMTransitionList;
    FSMState* m_ToNextFSMState = nullptr;
};

}  // namespace game
