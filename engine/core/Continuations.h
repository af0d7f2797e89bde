// Work handed back to the main thread. A worker thread (an HTTP transfer, a sound loader)
// posts what must touch game state; the world runs it at the start of its next frame, in the
// order it was posted. Posting is safe from any thread; running happens on the main thread.
#pragma once

#include <cstddef>
#include <functional>

namespace sf {

class Continuations {
public:
    static void Post(std::function<void()> work);
    // Runs everything posted so far (work posted while running waits for the next call).
    // World::Step calls it first thing each frame.
    static std::size_t RunPending();
    static std::size_t pending();
    // Drops what is queued without running it: a test tearing its world down.
    static void Discard();
};

}  // namespace sf
