/*
 * Holds the level table and answers two questions about it. Build fills the entries by hand, then
 * a closing loop gives each its number and marks the AI battles. The table is made on the first
 * call of MountainLevels and shared from then on, so callers may keep pointers into it. Fighters
 * adds up everything a level sends, while MostAtOnce finds how many of one type can be flying
 * together.
 */
#include "content/mountain/MountainLevels.h"

#include <algorithm>

namespace content::mountain {
namespace {

using game::AIDifficultyMode;
constexpr AIDifficultyMode Easy = AIDifficultyMode::Easy;
constexpr AIDifficultyMode Medium = AIDifficultyMode::Medium;
constexpr AIDifficultyMode Hard = AIDifficultyMode::Hard;

// The entries start out default: kind Checkpoints, no course, no spawners. A level sets just what
// differs, and the AI battles leave their kind to the loop at the end.
std::vector<MountainLevel> Build() {
    std::vector<MountainLevel> levels(kLevels);
    auto& l1 = levels[0];
    l1.kind = LevelKind::Checkpoints;
    l1.briefing = {"Level 1: first flight.", "Get a feel for the aircraft over the mountains.",
                   "Fly through every ring of the course."};
    // A gentle run north with two wide turns.
    l1.course = {{0, -3500}, {400, -2000}, {1300, -600}, {1400, 900}, {600, 2300}, {-500, 3500}};
    l1.ringClearance = 320;

    auto& l2 = levels[1];
    l2.kind = LevelKind::Checkpoints;
    l2.briefing = {"Level 2: low level.", "The course winds down among the ridges.",
                   "Keep low and take every ring in turn."};
    l2.course = {{0, -3600}, {-700, -2400}, {-1900, -1500}, {-2600, -100}, {-1900, 1200},
                 {-600, 1900}, {700, 1300}, {1800, 300}, {2700, 1400}};
    l2.ringClearance = 170;

    auto& l3 = levels[2];
    l3.kind = LevelKind::Gun;
    l3.briefing = {"Level 3: guns.", "Three fighters are on patrol over the valley.",
                   "Close in behind each one and shoot it down."};
    // Reads as centre, radius, fighter type, rounds: a loop of 1300 m round the point 1500 m south
    // of the anchor, flown by type 0 in a single round of three Easy fighters. The type indexes
    // the fighter templates, so it must stay below kFighterTypes.
    l3.spawners = {{{0, -1500}, 1300, 0, {{Easy, 3}}}};

    auto& l4 = levels[3];
    l4.kind = LevelKind::Missiles;
    l4.briefing = {"Level 4: missiles.", "Three fighters patrol beyond the ridge.",
                   "Hold each in the circle until it locks, then fire."};
    l4.spawners = {{{500, -500}, 1600, 1, {{Easy, 3}}}};

    auto& l5 = levels[4];
    l5.kind = LevelKind::SpecialMissiles;
    l5.briefing = {"Level 5: special missiles.", "Two pairs of fighters fly close together.",
                   "Lock several at once and bring all four down."};
    // Two spawners with one round each, so both pairs fly at the same time and the kill total is 2
    // + 2 = 4.
    l5.spawners = {{{-800, -500}, 1400, 2, {{Easy, 2}}}, {{900, 300}, 1400, 3, {{Medium, 2}}}};

    auto& l6 = levels[5];
    l6.briefing = {"Level 6: first contact.", "Enemy fighters patrol the valley.", "Destroy them all."};
    l6.spawners = {{{0, -1000}, 1500, 0, {{Easy, 2}}}};

    auto& l7 = levels[6];
    l7.briefing = {"Level 7: reinforcements.", "When the first pair is down, another fighter follows.",
                   "Destroy every wave."};
    // One spawner with two rounds: the single Medium fighter comes after the Easy pair. Fighters
    // gives 3, but MostAtOnce(4) gives 2.
    l7.spawners = {{{-600, 0}, 1700, 4, {{Easy, 2}, {Medium, 1}}}};

    auto& l8 = levels[7];
    l8.briefing = {"Level 8: two fronts.", "Two patrols guard the peaks east and west.", "Destroy every wave."};
    l8.spawners = {{{-2200, 0}, 1500, 2, {{Medium, 2}, {Medium, 1}}}, {{2200, 800}, 1500, 1, {{Easy, 2}}}};

    auto& l9 = levels[8];
    l9.briefing = {"Level 9: veterans.", "Seasoned pilots join the patrols.", "Destroy every wave."};
    l9.spawners = {{{-1800, -600}, 1700, 3, {{Medium, 2}, {Hard, 2}}}, {{2000, 1200}, 1500, 5, {{Medium, 2}}}};

    auto& l10 = levels[9];
    l10.briefing = {"Level 10: the last stand.", "Their best squadrons hold the mountains.",
                    "Destroy every wave to win the war."};
    l10.spawners = {{{-2000, 0}, 1800, 3, {{Hard, 2}, {Hard, 2}}}, {{2200, 1500}, 1600, 4, {{Medium, 2}, {Hard, 2}}}};

    // Numbers come from the position in the table, so moving an entry renumbers it. Indexes 5 to
    // 9, levels 6 to 10, become AI battles here whatever was set above.
    for (int i = 0; i < kLevels; ++i) {
        levels[static_cast<std::size_t>(i)].number = i + 1;
        if (i >= kScriptedLevels) levels[static_cast<std::size_t>(i)].kind = LevelKind::AIBattle;
    }
    return levels;
}

}  // namespace

int MountainLevel::Fighters() const {
    int n = 0;
    for (const SpawnerPlan& s : spawners) {
        for (const FighterRound& r : s.rounds) n += r.fighters;
    }
    return n;
}

// Rounds of one spawner follow each other, so the largest counts; spawners work side by side, so
// their largest rounds add up. Rounds of 2 and 1 beside another spawner's 3 of the same type give
// 2 + 3 = 5. A type the level doesn't fly gives 0.
int MountainLevel::MostAtOnce(int fighterType) const {
    int n = 0;
    for (const SpawnerPlan& s : spawners) {
        if (s.fighterType != fighterType) continue;
        int most = 0;
        for (const FighterRound& r : s.rounds) most = std::max(most, r.fighters);
        n += most;
    }
    return n;
}

const std::vector<MountainLevel>& MountainLevels() {
    static const std::vector<MountainLevel> levels = Build();
    return levels;
}

}  // namespace content::mountain
