#include "content/duel/DuelReferee.h"

#include <cstdio>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace content::duel {

void DuelReferee::AllyDown() { ++m_AlliesDown; }
void DuelReferee::EnemyDown() { ++m_EnemiesDown; }

std::string DuelReferee::OutcomeLine() const {
    const char* verdict = "no winner";
    if (m_Outcome == Outcome::AllyWins) verdict = "ally wins";
    if (m_Outcome == Outcome::EnemyWins) verdict = "enemy wins";
    return fmt::format("Duel over: {0} ({1}) after {2:.1f} s", verdict, match, m_Duration);
}

void DuelReferee::OnUpdate() {
    if (m_Outcome == Outcome::Undecided) {
        // Both sides gone in one frame (a collision, a last missile) is nobody's win.
        if (alliesLeft() <= 0 && enemiesLeft() <= 0) Decide(Outcome::NoWinner);
        else if (enemiesLeft() <= 0) Decide(Outcome::AllyWins);
        else if (alliesLeft() <= 0) Decide(Outcome::EnemyWins);
        else if (world().gameTime() >= timeLimit) Decide(Outcome::NoWinner);
        return;
    }
    if (!m_QuitRequested && endPause >= 0 && world().gameTime() >= m_Duration + endPause) {
        m_QuitRequested = true;
        world().RequestQuit(0);
    }
}

void DuelReferee::OnDestroyed() {
    if (m_Outcome != Outcome::Undecided) return;
    Announce(fmt::format("Duel unfinished: {0} of {1} allies and {2} of {3} enemies left ({4}) after {5:.1f} s",
                         alliesLeft(), allies, enemiesLeft(), enemies, match, world().gameTime()));
}

void DuelReferee::Decide(Outcome outcome) {
    m_Outcome = outcome;
    m_Duration = world().gameTime();
    Announce(OutcomeLine());
}

void DuelReferee::Announce(const std::string& line) const {
    sf::Log::Info(line);
    if (!printOutcome) return;
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

}  // namespace content::duel
