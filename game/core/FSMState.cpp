/*
 * Chooses a state's next state by walking its outgoing transitions in list order, and edits that
 * list. The check only records the target; the machine reads it afterwards and makes the exit and
 * enter calls. A refused edit logs an error and leaves the list as it was.
 */
#include "game/core/FSMState.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/ClassName.h"

namespace game {

bool FSMState::OnCheckTransition() {
    // The first transition that holds wins: if the second and third both hold, the second's target
    // is taken.
    for (const auto& transition : m_FSMTransitionList) {
        if (transition->CheckTransitionList()) {
            m_ToNextFSMState = transition->GetNextFSMState();
            return true;
        }
    }
    // m_ToNextFSMState keeps the target of an earlier hit, so read it only after a true result.
    return false;
}

std::shared_ptr<FSMTransition> FSMState::AddTransition(FSMState* nextFSMState,
    const FSMTransitionConditionArray& fsmTransitionConditionArray) {
    if (!nextFSMState) {
        sf::Log::Error("nextFSMState can not be null");
        return nullptr;
    }
    if (fsmTransitionConditionArray.empty()) {
        sf::Log::Error("FSMTransitionConditionArray can not be null or Empty");
        return nullptr;
    }
    auto transition = std::make_shared<FSMTransition>(nextFSMState, fsmTransitionConditionArray);
    m_FSMTransitionList.push_back(transition);
    return transition;
}

void FSMState::DeleteTransition(const std::shared_ptr<FSMTransition>& fSMTransition) {
    if (!fSMTransition) {
        sf::Log::Error("FSMTransition can not be null");
        return;
    }
    // Compares pointers, so pass the object AddTransition returned, not a lookalike.
    auto it = std::find(m_FSMTransitionList.begin(), m_FSMTransitionList.end(), fSMTransition);
    if (it == m_FSMTransitionList.end()) {
        sf::Log::Error("{0} do not have the fSMTransition : {1}", Name(), fSMTransition->Name());
        return;
    }
    m_FSMTransitionList.erase(it);
}

std::string FSMState::Name() const { return sf::ClassNameOf(typeid(*this)); }

}  // namespace game
