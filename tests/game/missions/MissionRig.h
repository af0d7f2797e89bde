// A battle's mission manager in a test world, with what its outcomes raised written down in
// order ("success", "failure") and the game time of each.
#pragma once

#include <string>
#include <vector>

#include "game/missions/MissionManager.h"
#include "support/TestWorld.h"

namespace game::test {

struct MissionRig {
    sf::test::TestWorld t;
    MissionManager* mission = nullptr;
    std::vector<std::string> outcomes;
    std::vector<float> outcomeTimes;

    explicit MissionRig(float frameTime = 1.0f / 60.0f) : t(frameTime) {
        MissionManager::isMissionSuccessReward = true;  // a failure must clear it
        mission = t->CreateObject("MissionManager")->AddComponent<MissionManager>();
        mission->missionSuccessEvent.Subscribe([this] { Note("success"); });
        mission->missionFailureEvent.Subscribe([this] { Note("failure"); });
    }
    int Count(const std::string& outcome) const {
        int n = 0;
        for (const auto& o : outcomes) n += o == outcome ? 1 : 0;
        return n;
    }

private:
    void Note(const char* what) {
        outcomes.emplace_back(what);
        outcomeTimes.push_back(t->gameTime());
    }
};

}  // namespace game::test
