/*
 * Scores a duel by polling the spawners each frame until an outcome is decided, then waits out a
 * pause and asks the world to quit. The counts of the latest frame are kept in members, both to
 * notice losses and to report an unfinished duel on destruction.
 */
#include "content/duel/DuelReferee.h"

#include <cstdio>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace content::duel {

namespace {

using Spawners = std::vector<sf::Ref<game::AIFighterSpawner>>;

// Fighters a spawner has still to send, or has sent and not yet lost.
int Left(const game::AIFighterSpawner& spawner) {
    // Sums the full size of the rounds after the current one, then adds what remains of the
    // current round. With rounds of 3 and 2 and one fighter left in the first, that is 2 + 1 = 3.
    const auto& rounds = spawner.spawnAIFighterRoundArray;
    int left = 0;
    for (int i = spawner.CurrentRoundIndex() + 1; i < static_cast<int>(rounds.size()); ++i) {
        left += rounds[static_cast<std::size_t>(i)].spawnNum;
    }
    if (spawner.IsEnd()) return left;
    const auto& round = rounds[static_cast<std::size_t>(spawner.CurrentRoundIndex())];
    // Before its first update the spawner has not yet taken up the round's count.
    const bool started = spawner.CurrentRoundFighterNum() > 0 || round.spawnNumCounter() > 0;
    // An unstarted round counts in full; otherwise its zero fighter number would make the side
    // look beaten on the first frame.
    return left + (started ? spawner.CurrentRoundFighterNum() : round.spawnNum);
}

int Left(const Spawners& spawners) {
    int left = 0;
    for (const auto& ref : spawners) {
        if (const game::AIFighterSpawner* s = ref.get()) left += Left(*s);
    }
    return left;
}

int Total(const Spawners& spawners) {
    int total = 0;
    for (const auto& ref : spawners) {
        if (const game::AIFighterSpawner* s = ref.get()) {
            for (const auto& round : s->spawnAIFighterRoundArray) total += round.spawnNum;
        }
    }
    return total;
}

}  // namespace

int DuelReferee::alliesLeft() const { return Left(allySpawners) + (playerAmongAllies && !m_PlayerDown ? 1 : 0); }
int DuelReferee::enemiesLeft() const { return Left(enemySpawners); }
int DuelReferee::allies() const { return Total(allySpawners) + (playerAmongAllies ? 1 : 0); }
int DuelReferee::enemies() const { return Total(enemySpawners); }

std::string DuelReferee::OutcomeLine() const {
    const char* verdict = "no winner";
    if (m_Outcome == Outcome::AllyWins) verdict = "ally wins";
    if (m_Outcome == Outcome::EnemyWins) verdict = "enemy wins";
    return fmt::format("Duel over: {0} ({1}) after {2:.1f} s", verdict, match, m_Duration);
}

void DuelReferee::OnUpdate() {
    if (m_Outcome == Outcome::Undecided) {
        // Stored while the spawners can still be read, because OnDestroyed prints these totals.
        m_Allies = allies();
        m_Enemies = enemies();
        SayLosses("allies", alliesLeft(), m_LastAlliesLeft, m_Allies);
        SayLosses("enemies", enemiesLeft(), m_LastEnemiesLeft, m_Enemies);
        const bool alliesGone = alliesLeft() <= 0, enemiesGone = enemiesLeft() <= 0;
        const float now = world().gameTime();
        // Set once and kept, so the trade window runs from the first side's loss.
        if ((alliesGone || enemiesGone) && m_FirstEmptyAt < 0) m_FirstEmptyAt = now;
        if (m_FirstEmptyAt >= 0) {
            // Both sides gone together (a collision, missiles crossing) is nobody's win.
            if (alliesGone && enemiesGone) Decide(Outcome::NoWinner, m_FirstEmptyAt);
            else if (now - m_FirstEmptyAt >= tradeWindow) Decide(enemiesGone ? Outcome::AllyWins : Outcome::EnemyWins, m_FirstEmptyAt);
        } else if (now >= timeLimit) {
            // Reached only while both sides still have fighters: a side emptied just before the
            // limit still gets its trade window.
            Decide(Outcome::NoWinner, now);
        }
        return;
    }
    // The pause counts from the decision, not from the loss. A side emptied at 84.2 s is decided
    // at about 84.7 s, so a pause of 5 ends near 89.7 s.
    if (!m_QuitRequested && endPause >= 0 && world().gameTime() >= m_DecidedAt + endPause) {
        m_QuitRequested = true;
        world().RequestQuit(0);
    }
}

void DuelReferee::OnDestroyed() {
    // A decided duel has already announced its line; a negative count below means no update ever
    // ran, leaving nothing to report.
    if (m_Outcome != Outcome::Undecided) return;
    // The spawners may be gone already when the whole scene goes: the counts are the last seen.
    if (m_LastAlliesLeft < 0) return;
    Announce(fmt::format("Duel unfinished: {0} of {1} allies and {2} of {3} enemies left ({4}) after {5:.1f} s",
                         m_LastAlliesLeft, m_Allies, m_LastEnemiesLeft, m_Enemies, match, world().gameTime()));
}

void DuelReferee::SayLosses(const char* side, int left, int& lastLeft, int total) const {
    // The first call finds -1 and only records the starting count.
    if (lastLeft >= 0 && left < lastLeft) {
        sf::Log::Info("Duel: {0} lost {1}, {2} of {3} left after {4:.1f} s", side, lastLeft - left, left, total,
                      world().gameTime());
    }
    lastLeft = left;
}

void DuelReferee::Decide(Outcome outcome, float at) {
    // Outcome and duration must be set before OutcomeLine reads them.
    m_Outcome = outcome;
    m_Duration = at;
    m_DecidedAt = world().gameTime();
    Announce(OutcomeLine());
}

void DuelReferee::Announce(const std::string& line) const {
    sf::Log::Info(line);
    if (!printOutcome) return;
    std::printf("%s\n", line.c_str());
    // Flushed so that the line gets out at once even when standard output is buffered into a pipe.
    std::fflush(stdout);
}

}  // namespace content::duel
