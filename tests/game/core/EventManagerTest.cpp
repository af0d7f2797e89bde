/*
 * Checks the callback list behind the waypoint event, first through the shared static list and its
 * handler, then on lists local to a test. Subscribers write what they receive into vectors or
 * counters, and the tests compare those with the calls they expect after each change to the list.
 * The last test does the same from several threads at once, where only totals can be predicted.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "game/core/AtomicCallbackList.h"
#include "game/core/EventManager.h"

namespace game {
namespace {

struct GroundVehicle {
    std::vector<int> seen;
    void OnWaypoint(int waypointNum) { seen.push_back(waypointNum); }
    // The minus sign tells this member's calls from OnWaypoint's, so {1, -1, 1} gives both the
    // members called and their order.
    void OnOther(int waypointNum) { seen.push_back(-waypointNum); }
};

TEST(EventManager, WaypointHandlerReachesEverySubscriberAndNothingWhenThereIsNone) {
    EventManager::CurrentWayPointHandler(3);  // no subscribers: nothing to call, nothing breaks

    GroundVehicle tank, boat;
    EventManager::current_waypointNum.Subscribe(&tank, &GroundVehicle::OnWaypoint);
    EventManager::current_waypointNum.Subscribe(&boat, &GroundVehicle::OnWaypoint);
    EventManager::CurrentWayPointHandler(7);
    EventManager::current_waypointNum.Unsubscribe(&tank, &GroundVehicle::OnWaypoint);
    EventManager::CurrentWayPointHandler(8);
    // The list is static and outlives this test, so both locals must be off it before they are
    // destroyed.
    EventManager::current_waypointNum.Unsubscribe(&boat, &GroundVehicle::OnWaypoint);
    EventManager::CurrentWayPointHandler(9);

    EXPECT_EQ(tank.seen, (std::vector<int>{7}));
    EXPECT_EQ(boat.seen, (std::vector<int>{7, 8}));
    EXPECT_TRUE(EventManager::current_waypointNum.Empty());
}

TEST(AtomicCallbackList, UnsubscribeRemovesTheMostRecentMatchOfObjectAndMember) {
    AtomicCallbackList<int> list;
    GroundVehicle a, b;
    list.Subscribe(&a, &GroundVehicle::OnWaypoint);
    list.Subscribe(&a, &GroundVehicle::OnOther);
    list.Subscribe(&b, &GroundVehicle::OnWaypoint);
    list.Subscribe(&a, &GroundVehicle::OnWaypoint);  // twice: called twice
    list.Invoke(1);
    EXPECT_EQ(a.seen, (std::vector<int>{1, -1, 1}));

    // Taking the later of a's two OnWaypoint entries leaves the first one ahead of OnOther, so the
    // next raise gives {2, -2}. Removing the first instead would give {-2, 2}.
    EXPECT_TRUE(list.Unsubscribe(&a, &GroundVehicle::OnWaypoint));
    EXPECT_FALSE(list.Unsubscribe(&b, &GroundVehicle::OnOther)) << "b never subscribed that member";
    a.seen.clear();
    b.seen.clear();
    list.Invoke(2);
    EXPECT_EQ(a.seen, (std::vector<int>{2, -2}));
    EXPECT_EQ(b.seen, (std::vector<int>{2}));
    EXPECT_EQ(list.Count(), 3u);
}

TEST(AtomicCallbackList, UnsubscribingDuringARaiseTakesEffectFromTheNextRaise) {
    AtomicCallbackList<int> list;
    int firstCalls = 0, secondCalls = 0;
    // Declared ahead of the first callback, which captures it by reference and reads the id only
    // when called, after it has been assigned.
    AtomicCallbackList<int>::SubscriptionId second = 0;
    list.Subscribe([&](int) {
        ++firstCalls;
        list.Unsubscribe(second);
    });
    second = list.Subscribe([&](int) { ++secondCalls; });
    // The first callback removes the second during this raise, yet the second still runs; the next
    // raise reaches only the first, hence 2 calls against 1.
    list.Invoke(0);
    list.Invoke(0);
    EXPECT_EQ(firstCalls, 2);
    EXPECT_EQ(secondCalls, 1);
    EXPECT_FALSE(list.Unsubscribe(second));
}

TEST(AtomicCallbackList, ConcurrentSubscribersAllLandAndConcurrentRemovalsAllTakeEffect) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 250;
    AtomicCallbackList<int> list;
    std::atomic<long> sum{0};
    // Sized up front and written only at each thread's own index, so the id lists need no lock.
    std::vector<std::vector<AtomicCallbackList<int>::SubscriptionId>> ids(kThreads);

    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < kPerThread; ++i) ids[t].push_back(list.Subscribe([&sum](int v) { sum += v; }));
        });
    }
    go = true;
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(list.Count(), static_cast<std::size_t>(kThreads * kPerThread));
    list.Invoke(1);
    EXPECT_EQ(sum.load(), kThreads * kPerThread);

    // Every thread removes half of its own while another raises the list meanwhile.
    threads.clear();
    go = false;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            // Steps of two remove 125 of each thread's 250, leaving 1000 of 2000 subscriptions.
            for (int i = 0; i < kPerThread; i += 2) EXPECT_TRUE(list.Unsubscribe(ids[t][i]));
        });
    }
    std::thread raiser([&] {
        while (!go.load()) std::this_thread::yield();
        for (int i = 0; i < 50; ++i) list.Invoke(0);
    });
    go = true;
    for (auto& thread : threads) thread.join();
    // The raiser must be finished before sum is reset, since its calls add to the same counter.
    raiser.join();
    EXPECT_EQ(list.Count(), static_cast<std::size_t>(kThreads * kPerThread / 2));
    sum = 0;
    list.Invoke(1);
    EXPECT_EQ(sum.load(), kThreads * kPerThread / 2);
}

}  // namespace
}  // namespace game
