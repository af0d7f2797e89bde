// Keeps the duel's score: a side's fighters are those its spawners have still to send or have
// sent and not lost, and the player when flying among the allies. The spawners' own round
// counts are what it reads, not their death events: a fighter's death event goes out from its
// life system with every blow past zero and once more from its die state, while the die state
// takes the fighter off its round's count exactly once. When a side has none left (and the
// other does not follow it within the trade window), or the time limit passes first, it logs
// and prints one line with the outcome and, after a pause for the player to see it (none when
// nothing is drawn), ends the run. A run that stops before the
// outcome says how far the duel got.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ai/AIFighterSpawner.h"

namespace content::duel {

class DuelReferee : public sf::Component {
public:
    enum class Outcome { Undecided, AllyWins, EnemyWins, NoWinner };

    std::string match;  // "1v1 hard vs easy"
    std::vector<sf::Ref<game::AIFighterSpawner>> allySpawners;
    std::vector<sf::Ref<game::AIFighterSpawner>> enemySpawners;
    bool playerAmongAllies = false;
    float timeLimit = 300;  // seconds of game time
    // A side emptied this soon after the other counts as going down with it: two fighters that
    // collide both die, and their die states may run a frame or two apart.
    float tradeWindow = 0.5f;
    float endPause = 0;     // seconds from the outcome to the end of the run; below 0: never
    bool printOutcome = true;  // to standard output as well as the log

    // The player's death (its life system reports it once).
    void PlayerDown() { m_PlayerDown = true; }

    Outcome outcome() const { return m_Outcome; }
    float duration() const { return m_Duration; }  // game seconds to the outcome (the first side's loss)
    int alliesLeft() const;
    int enemiesLeft() const;
    // Fighters each side started with.
    int allies() const;
    int enemies() const;
    // "Duel over: ally wins (1v1 hard vs easy) after 84.2 s"
    std::string OutcomeLine() const;

protected:
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void Decide(Outcome outcome, float at);
    void Announce(const std::string& line) const;
    void SayLosses(const char* side, int left, int& lastLeft, int total) const;

    bool m_PlayerDown = false;
    int m_LastAlliesLeft = -1;
    int m_LastEnemiesLeft = -1;
    int m_Allies = 0;
    int m_Enemies = 0;
    Outcome m_Outcome = Outcome::Undecided;
    float m_Duration = 0;
    float m_FirstEmptyAt = -1;
    float m_DecidedAt = 0;  // game time a side first had no fighter left
    bool m_QuitRequested = false;
};

}  // namespace content::duel
