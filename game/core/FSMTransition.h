// A guarded edge to another state: it fires when every one of its conditions holds.
#pragma once

#include <string>

#include "game/core/IFSMTransitionCondition.h"

namespace game {

class FSMState;

class FSMTransition {
public:
    // The conditions are added in array order; a condition listed twice is refused with an
    // error line. The next state is not owned (see FiniteStateMachine).
    FSMTransition(FSMState* nextFSMState, const FSMTransitionConditionArray& fsmTransitionConditionArray);
    virtual ~FSMTransition() = default;
    FSMTransition(const FSMTransition&) = delete;
    FSMTransition& operator=(const FSMTransition&) = delete;

    void AddFSMTransitionCondition(const std::shared_ptr<IFSMTransitionCondition>& condition);
    void RemoveFSMTransitionCondition(const std::shared_ptr<IFSMTransitionCondition>& condition);

    // True when all conditions hold (or there are none). Evaluation stops at the first false
    // one, so a cheap condition listed first spares the costly ones behind it.
    bool CheckTransitionList() const;

    FSMState* GetNextFSMState() const { return m_NextFSMState; }
    const FSMTransitionConditionArray& FSMTransitionConditionList() const { return m_FSMTransitionConditionList; }

    virtual std::string Name() const;

protected:
    FSMState* m_NextFSMState = nullptr;
    FSMTransitionConditionArray m_FSMTransitionConditionList;
};

}  // namespace game
