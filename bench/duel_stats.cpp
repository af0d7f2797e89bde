// How the difficulties fare against each other: 50 seeded one-on-one duels a pairing, played
// headless in the real duel scene at a fixed 60 frames a second, each with its own seed (the
// seed also picks the aircraft type, the same for both). Prints for each pairing the duels the
// first-named side won, lost and drew (both down together: two fighters that collide both
// die), those that ran to the time limit, and the mean length of the decided ones. Targets: hard beats easy in 80 % or more, medium
// beats easy in most, and no duel reaches the time limit undecided.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/TempStore.h"
#include "content/Scenes.h"
#include "content/duel/DuelReferee.h"
#include "content/duel/DuelScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"

using namespace sf;

namespace {

constexpr int kDuels = 50;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kTimeLimit = 300;

struct Pairing {
    const char* name;
    const char* ally;
    const char* enemy;
};

struct Tally {
    int wins = 0, losses = 0, draws = 0, timeouts = 0, broken = 0;
    double decidedSeconds = 0;
};

using Outcome = content::duel::DuelReferee::Outcome;

// One duel to its end; false when the scene would not load.
bool Duel(const Pairing& pairing, std::uint32_t seed, Outcome& outcome, float& seconds) {
    Random::Seed(seed);
    World world;
    world.System<AudioSystem>().OpenSilent();
    content::RegisterScenes(world);
    world.SetSetting("duel", std::string("1v1:") + pairing.ally + ":" + pairing.enemy);
    world.SetSetting("duelTime", std::to_string(static_cast<int>(kTimeLimit)));
    if (!world.LoadSceneNow(content::duel::kSceneName)) return false;
    auto* referee = world.FindObjectOfType<content::duel::DuelReferee>();
    if (!referee) return false;
    referee->printOutcome = false;
    referee->endPause = -1;
    // A frame past the limit at most: the referee calls it then.
    const int frames = static_cast<int>((kTimeLimit + 1) / kFrame);
    for (int f = 0; f < frames && referee->outcome() == Outcome::Undecided; ++f) world.Step(kFrame);
    outcome = referee->outcome();
    seconds = referee->outcome() == Outcome::Undecided ? world.gameTime() : referee->duration();
    return true;
}

}  // namespace

int main() {
    Log::SetConsoleLevel(LogLevel::Error);
    const bench::TempStore store("bench_duel_stats");
    if (!store.ok()) return 1;
    const Pairing pairings[] = {{"hard_vs_easy", "hard", "easy"},
                                {"medium_vs_easy", "medium", "easy"},
                                {"hard_vs_medium", "hard", "medium"},
                                {"easy_vs_easy", "easy", "easy"}};
    int result = 0;
    for (const Pairing& p : pairings) {
        Tally t;
        for (int i = 0; i < kDuels; ++i) {
            Outcome outcome = Outcome::Undecided;
            float seconds = 0;
            if (!Duel(p, 1000u + static_cast<std::uint32_t>(i), outcome, seconds)) {
                ++t.broken;
                continue;
            }
            switch (outcome) {
                case Outcome::AllyWins: ++t.wins; break;
                case Outcome::EnemyWins: ++t.losses; break;
                case Outcome::NoWinner: (seconds >= kTimeLimit ? t.timeouts : t.draws) += 1; break;
                case Outcome::Undecided: ++t.timeouts; break;
            }
            if (outcome != Outcome::Undecided && seconds < kTimeLimit) t.decidedSeconds += seconds;
        }
        const int decided = t.wins + t.losses + t.draws;
        std::printf("duel_stats.%s_wins %d\n", p.name, t.wins);
        std::printf("duel_stats.%s_losses %d\n", p.name, t.losses);
        std::printf("duel_stats.%s_both_down %d\n", p.name, t.draws);
        std::printf("duel_stats.%s_timeouts %d\n", p.name, t.timeouts);
        std::printf("duel_stats.%s_win_percent %.0f\n", p.name, 100.0 * t.wins / kDuels);
        std::printf("duel_stats.%s_mean_seconds %.1f\n", p.name, decided ? t.decidedSeconds / decided : 0.0);
        std::fflush(stdout);
        if (t.broken) {
            std::fprintf(stderr, "bench_duel_stats: %d duels of %s did not load\n", t.broken, p.name);
            result = 1;
        }
    }
    return result;
}
