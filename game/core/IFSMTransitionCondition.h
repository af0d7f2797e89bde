// A guard on a state-machine transition. One condition object may guard several transitions
// (a from-any-state transition shares its conditions), so conditions are held by shared_ptr.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace game {

class IFSMTransitionCondition {
public:
    virtual ~IFSMTransitionCondition() = default;

    virtual bool CheckCondition() = 0;

    // The text form used in error lines: the class name unless a condition says otherwise.
    virtual std::string Name() const;
};

using FSMTransitionConditionArray = std::vector<std::shared_ptr<IFSMTransitionCondition>>;

}  // namespace game
