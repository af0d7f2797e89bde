// Keeps the duel's score: each side starts with its count of fighters and loses one with each
// death its spawners (or the player's life) report. When a side has none left, or the time
// limit passes first, it logs and prints one line with the outcome and, after a pause for
// the player to see it (none when nothing is drawn), ends the run. A run that stops before
// the outcome says how far the duel got.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace content::duel {

class DuelReferee : public sf::Component {
public:
    enum class Outcome { Undecided, AllyWins, EnemyWins, NoWinner };

    std::string match;  // "1v1 hard vs easy"
    int allies = 1;     // fighters each side starts with
    int enemies = 1;
    float timeLimit = 300;  // seconds of game time
    float endPause = 0;     // seconds from the outcome to the end of the run; below 0: never
    bool printOutcome = true;  // to standard output as well as the log

    void AllyDown();
    void EnemyDown();

    Outcome outcome() const { return m_Outcome; }
    float duration() const { return m_Duration; }  // game seconds to the outcome
    int alliesLeft() const { return allies - m_AlliesDown; }
    int enemiesLeft() const { return enemies - m_EnemiesDown; }
    // "Duel over: ally wins (1v1 hard vs easy) after 84.2 s"
    std::string OutcomeLine() const;

protected:
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void Decide(Outcome outcome);
    void Announce(const std::string& line) const;

    int m_AlliesDown = 0;
    int m_EnemiesDown = 0;
    Outcome m_Outcome = Outcome::Undecided;
    float m_Duration = 0;
    bool m_QuitRequested = false;
};

}  // namespace content::duel
