/*
 * Holds the plans of the desert levels in one table, built on first use, and answers questions
 * from it. Callers get references into the table, which stays in place for the rest of the run, so
 * they can keep them. Levels count from 1 when asked for by number and from 0 inside the table.
 */
#include "content/desert/DesertLevels.h"

#include <algorithm>

namespace content::desert {

using game::AIDifficultyMode;

const std::vector<DesertLevelPlan>& DesertLevelPlans() {
    static const std::vector<DesertLevelPlan> plans = [] {
        // Entries are filled by position: text, landing ships, tanks per ship, trucks, boats,
        // fighter rounds, time limit, depot flag, story. Values left out at the end keep the
        // struct's defaults. The table must have at least ten entries for the assignments below.
        std::vector<DesertLevelPlan> p(kDesertLevels);
        p[0] = {"A landing ship is bringing tanks to the beach. Destroy the tanks and the trucks guarding the shore.",
                1, 2, 2, 0};
        p[1] = {"Clear the coast: destroy the trucks on the road and the patrol boats offshore.", 0, 0, 4, 2};
        p[2] = {"Strike fast: destroy the trucks and boats before the clock runs out.", 0, 0, 3, 2, {}, 180};
        p[3] = {"Tanks are landing to take the runway depot. Stop every one of them before it gets there.",
                1, 3, 2, 0, {}, 0, true};
        p[4] = {"Fly through every ring, then land on the runway and come to a stop."};
        // The two story strings have no comma between them, so they join into a single entry of
        // the story.
        p[5] = {"Raiders are coming in from the sea. Shoot them down.", 0, 0, 0, 0,
                {{3, AIDifficultyMode::Easy}}, 0, false,
                {"The coast has been quiet for a month. This morning the radar saw three raiders far out over the sea. "
                 "They are coming for the runway."}};
        p[6] = {"A raid has gathered over the coast. Break it up.", 0, 0, 0, 0,
                {{4, AIDifficultyMode::Medium, 3}}, 0, false,
                {"They came together over the water west of the runway, four of them, and waited for us."}};
        p[7] = {"Sink the boats and shoot down their escort before the clock runs out.", 0, 0, 0, 3,
                {{2, AIDifficultyMode::Medium}}, 240, false,
                {"Boats are laying mines off the beach under fighter cover. Sink them before the tide turns."}};
        p[8] = {"Two landing ships are heading for the runway depot under fighter cover. Hold the depot.", 2, 2, 0, 0,
                {{2, AIDifficultyMode::Medium}}, 0, true,
                {"Two landing ships are making for the beach. If their tanks reach the depot, the runway is lost."}};
        p[9] = {"The last push: shoot down the fighters and destroy everything on the coast before time runs out.",
                0, 0, 2, 2, {{2, AIDifficultyMode::Hard}, {2, AIDifficultyMode::Hard}}, 300, false,
                {"Everything they have left is coming at once. This is the fight for the coast."}};
        return p;
    }();
    return plans;
}

// A level out of range gets the nearest plan: with ten levels, 0 gives the first and 12 the last,
// while 3 gives p[2].
const DesertLevelPlan& DesertLevelPlanOf(int level) {
    const auto& plans = DesertLevelPlans();
    return plans[static_cast<std::size_t>(std::clamp(level, 1, static_cast<int>(plans.size())) - 1)];
}

// Takes the largest single round, not a level's total: level 7's round of four gives 4, while
// level 10's two rounds of two count as 2.
int MostDesertFighters() {
    int most = 0;
    for (const DesertLevelPlan& plan : DesertLevelPlans()) {
        for (const FighterRound& round : plan.rounds) most = std::max(most, round.fighters);
    }
    return most;
}

}  // namespace content::desert
