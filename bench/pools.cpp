// Cost of handing pooled copies out and taking them back, and proof that a warm pool
// allocates nothing. Prints one line per measure.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "bench/support/CountingAllocator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/Pool.h"
#include "game/core/PoolItem.h"
#include "game/core/PoolManager.h"



namespace {

// A small pooled object whose handlers reset a little state, as the game's do.
class Round : public game::PoolItem {
public:
    float age = 0;
    int hits = 0;

protected:
    void OnEnabled() override {
        age = 0;
        hits = 0;
    }
    void OnDisabled() override { age = -1; }
};

constexpr int kInFlight = 50;   // copies out at once, like a burst of gunfire
constexpr int kPerRound = 1000; // spawn+recycle pairs between two frames

// kPerRound spawn+recycle pairs: kInFlight out, then back in the order they left.
void Round1000(game::Pool& pool, sf::SceneObject** out) {
    for (int done = 0; done < kPerRound; done += kInFlight) {
        for (int i = 0; i < kInFlight; ++i) {
            out[i] = pool.SpawnGameObjectPoolItem({float(i), 0, 0}, sf::math::Identity);
        }
        for (int i = 0; i < kInFlight; ++i) out[i]->GetComponent<Round>()->Recycle();
    }
}

}  // namespace

int main() {
    sf::Log::SetConsoleLevel(sf::LogLevel::Error);
    sf::World world;
    sf::SceneObject* prefab = world.CreateTemplate("Round");
    Round* round = prefab->AddComponent<Round>();
    world.CreateObject("Tracer", prefab);  // a child, as missiles and fighters have
    game::PoolManager* manager = world.CreateObject("PoolManager")->AddComponent<game::PoolManager>();
    manager->autoPreloadNum = 64;
    game::Pool* pool = manager->GetPool_AutoCreate(round);
    sf::SceneObject* out[kInFlight];

    // Warm: every copy has been out once, started, and the world's lists have their size.
    for (int i = 0; i < 3; ++i) {
        Round1000(*pool, out);
        world.Step(1.0f / 60.0f);
    }

    const long before = bench::AllocationCount();
    Round1000(*pool, out);
    const long allocations = bench::AllocationCount() - before;
    world.Step(1.0f / 60.0f);

    constexpr int kRounds = 400;
    std::chrono::nanoseconds spent{0};
    for (int r = 0; r < kRounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        Round1000(*pool, out);
        spent += std::chrono::steady_clock::now() - start;
        world.Step(1.0f / 60.0f);  // frame end: the world compacts its lists (not timed)
    }
    const double ns = double(spent.count()) / (double(kRounds) * kPerRound);

    std::printf("pools.spawn_recycle_ns %.1f\n", ns);
    std::printf("pools.allocations_per_1000_spawn_recycle_warm %ld\n", allocations);
    return 0;
}
