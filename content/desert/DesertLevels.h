// What each desert level holds: the objective the briefing gives, the units placed and how
// many of them must be destroyed (every unit placed counts, so the kill total is the sum),
// the timer, a defended destination, and for the story levels the story told over the intro.
// Level 5 is the checkpoint course that ends with a landing on the runway; it places no units.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/ai/AIDifficultyMode.h"

namespace content::desert {

inline constexpr int kDesertLevels = 10;
inline constexpr int kCheckpointLevel = 5;
inline constexpr int kCheckpointRings = 6;

struct FighterRound {
    int fighters = 0;
    game::AIDifficultyMode difficulty = game::AIDifficultyMode::Easy;
    float interval = 4;  // seconds before each fighter of the round
};

struct DesertLevelPlan {
    const char* objective;
    int carriers = 0;          // landing ships sailing to the beach, each with tanks on deck
    int tanksPerCarrier = 0;
    int trucks = 0;            // patrolling the coast road and the runway's shoulders
    int boats = 0;             // patrolling offshore
    std::vector<FighterRound> rounds;  // AI fighters from the sea, round after round
    float timer = 0;           // seconds to win in; 0: no timer
    bool defendRunway = false; // enemies reaching the runway's depot lose the mission
    std::vector<std::string> story;  // typed over the intro (story levels only)

    int fighters() const {
        int n = 0;
        for (const FighterRound& r : rounds) n += r.fighters;
        return n;
    }
    int totalEnemy() const { return carriers * tanksPerCarrier + trucks + boats + fighters(); }
};

// Entry d - 1 is level d.
const std::vector<DesertLevelPlan>& DesertLevelPlans();
const DesertLevelPlan& DesertLevelPlanOf(int level);  // clamped to the levels there are
// The most AI fighters any level has at once, for the pools.
int MostDesertFighters();

}  // namespace content::desert
