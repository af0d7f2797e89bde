/*
 * Two vectors trade places under one mutex: posting appends to the queue, and draining swaps it
 * out and runs the batch unlocked, so work may post more without deadlock.
 */
#include "engine/core/Continuations.h"

#include <mutex>
#include <utility>
#include <vector>

namespace sf {
namespace {

std::mutex g_Mutex;
std::vector<std::function<void()>> g_Queue;
// Swapped with the queue each frame, so that a frame with nothing new allocates nothing.
std::vector<std::function<void()>> g_Running;

}  // namespace

void Continuations::Post(std::function<void()> work) {
    // An empty function is dropped here, since calling it later would throw.
    if (!work) return;
    std::lock_guard lock(g_Mutex);
    g_Queue.push_back(std::move(work));
}

std::size_t Continuations::RunPending() {
    {
        std::lock_guard lock(g_Mutex);
        if (g_Queue.empty()) return 0;
        g_Running.swap(g_Queue);
    }
    const std::size_t count = g_Running.size();
    for (auto& work : g_Running) work();
    g_Running.clear();
    return count;
}

std::size_t Continuations::pending() {
    std::lock_guard lock(g_Mutex);
    return g_Queue.size();
}

void Continuations::Discard() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(g_Mutex);
        // The callables are destroyed only after the lock is released, so a destructor that posts
        // cannot deadlock.
        dropped.swap(g_Queue);
    }
}

}  // namespace sf
