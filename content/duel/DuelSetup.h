// Who fights whom in the duel scene, read from the command line's settings:
//   duel=NvM:<ally difficulty>:<enemy difficulty>   N allies against M enemies (default 1v1:hard:easy)
//   duelPlayer=1                                    the player flies as one of the N allies
//   duelTime=S                                      seconds of game time before it is called a draw
// Difficulties are easy, medium or hard.
#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/ai/AIDifficultyMode.h"

namespace content::duel {

inline constexpr int kMaxSideFighters = 32;

struct DuelSetup {
    int allies = 1;   // the player among them when `player` is set
    int enemies = 1;
    game::AIDifficultyMode allyDifficulty = game::AIDifficultyMode::Hard;
    game::AIDifficultyMode enemyDifficulty = game::AIDifficultyMode::Easy;
    bool player = false;
    float timeLimit = 300;

    int AIAllies() const { return player ? allies - 1 : allies; }
    // "1v1 hard vs easy", as the outcome line names the match.
    std::string Describe() const;
};

const char* DifficultyName(game::AIDifficultyMode mode);

// Each reads one setting's value into `setup`; on a bad value it returns what is wrong.
std::string ReadDuelMatch(const std::string& text, DuelSetup& setup);
std::string ReadDuelPlayer(const std::string& text, DuelSetup& setup);
std::string ReadDuelTime(const std::string& text, DuelSetup& setup);

// The settings the scene declares, for the app to check before the run starts.
std::vector<sf::World::SceneSetting> DuelSettings();
// The setup the world's settings give (defaults for those not set; a bad value, already
// refused by the app, is logged and left at its default).
DuelSetup DuelSetupFromSettings(const sf::World& world);

}  // namespace content::duel
