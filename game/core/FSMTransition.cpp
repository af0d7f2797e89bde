/*
 * Keeps an ordered list of distinct, non-null conditions and joins them with a logical AND to
 * decide whether the edge fires. The constructor adds through the same checked call as later
 * additions, which lets evaluation call each condition without a null test.
 */
#include "game/core/FSMTransition.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/ClassName.h"

namespace game {

FSMTransition::FSMTransition(FSMState* nextFSMState, const FSMTransitionConditionArray& fsmTransitionConditionArray)
    : m_NextFSMState(nextFSMState) {
    m_FSMTransitionConditionList.reserve(fsmTransitionConditionArray.size());
    // A refused entry is skipped, so {a, a, b} leaves two conditions. An error logged from here
    // names FSMTransition even for a derived class, whose part is not constructed yet.
    for (const auto& condition : fsmTransitionConditionArray) AddFSMTransitionCondition(condition);
}

void FSMTransition::AddFSMTransitionCondition(const std::shared_ptr<IFSMTransitionCondition>& condition) {
    if (!condition) {
        // An empty guard could never be evaluated; refuse it rather than crash on the next tick.
        sf::Log::Error("The fsmTransition : {0} can not have a null fSMTransitionCondition", Name());
        return;
    }
    auto& list = m_FSMTransitionConditionList;
    // Duplicates are found by pointer: two separate objects of one condition class are both
    // accepted.
    if (std::find(list.begin(), list.end(), condition) != list.end()) {
        sf::Log::Error("The fsmTransition : {0} aleady have the fSMTransitionCondition : {1}", Name(), condition->Name());
        return;
    }
    list.push_back(condition);
}

void FSMTransition::RemoveFSMTransitionCondition(const std::shared_ptr<IFSMTransitionCondition>& condition) {
    auto& list = m_FSMTransitionConditionList;
    auto it = std::find(list.begin(), list.end(), condition);
    if (it == list.end()) {
        // A null argument also ends up here, since adding refuses null, hence the fallback text
        // for its name.
        sf::Log::Error("The fsmTransition : {0} do not have the fSMTransitionCondition : {1}", Name(),
            condition ? condition->Name() : std::string("null"));
        return;
    }
    list.erase(it);
}

bool FSMTransition::CheckTransitionList() const {
    for (const auto& condition : m_FSMTransitionConditionList) {
        if (!condition->CheckCondition()) return false;
    }
    return true;
}

std::string FSMTransition::Name() const { return sf::ClassNameOf(typeid(*this)); }

}  // namespace game
