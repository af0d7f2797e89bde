// The mountain world's ten levels as the battle scene lays them out. The first two are
// flown without weapons through a course of checkpoint rings; the third to fifth teach the
// gun, the missiles and the special missiles against a few fighters flying a patrol loop,
// every one of which must be shot down; the last five are fought against AI spawners, more
// fighters and harder ones each level, until every spawner has sent its last round.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/ai/AIDifficultyMode.h"

namespace content::mountain {

inline constexpr int kScriptedLevels = 5;
inline constexpr int kLevels = 10;

enum class LevelKind { Checkpoints, Gun, Missiles, SpecialMissiles, AIBattle };

struct FighterRound {
    game::AIDifficultyMode difficulty;
    int fighters;
};

// One spawner and the closed patrol loop its fighters fly.
struct SpawnerPlan {
    sf::Vec2 centre;     // of the loop, metres east (x) and north (z) of the levels' anchor
    float radius;        // of the loop
    int fighterType;     // index into the AI fighter types
    std::vector<FighterRound> rounds;
};

struct MountainLevel {
    int number = 0;
    LevelKind kind = LevelKind::Checkpoints;
    std::vector<std::string> briefing;
    // Checkpoint levels: the course's turning points (x, z from the anchor) and how high the
    // rings float over the ground below them.
    std::vector<sf::Vec2> course;
    float ringClearance = 0;
    std::vector<SpawnerPlan> spawners;

    // Every fighter the level sends.
    int Fighters() const;
    // The most fighters of one type in the air at once (a round ends only when its fighters
    // are all down), which is what that type's pool must hold.
    int MostAtOnce(int fighterType) const;
    // Whether the level is won by shooting down each of its fighters (the kill counter).
    bool CountsKills() const { return kind == LevelKind::Gun || kind == LevelKind::Missiles || kind == LevelKind::SpecialMissiles; }
};

// Level n is entry n-1.
const std::vector<MountainLevel>& MountainLevels();

// Where the levels are laid out from, and where the player starts: south of it, facing north.
inline constexpr sf::Vec2 kLevelAnchor{10000, 8000};
inline constexpr sf::Vec2 kPlayerStart{10000, 2500};

}  // namespace content::mountain
