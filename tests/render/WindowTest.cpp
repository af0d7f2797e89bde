// The window's own handling of events, driven through SDL's real event queue.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "tests/render/RenderTestSupport.h"

namespace sf::test {
namespace {

void PushWindowEvent(Window& window, Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.windowID = SDL_GetWindowID(window.sdlWindow());
    SDL_PushEvent(&e);
}

TEST(Window, LosingAndRegainingFocusIsRaisedOnceEach) {
    RenderWorld rw;
    Window& window = *rw.window;
    window.PumpEvents();  // whatever the driver queued on opening
    std::vector<bool> seen;
    window.focusChanged.Subscribe([&](bool focused) { seen.push_back(focused); });
    PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(window, SDL_WINDOWEVENT_MINIMIZED);  // still unfocused: no second event
    EXPECT_TRUE(window.PumpEvents());
    EXPECT_FALSE(window.focused());
    PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(window.PumpEvents());
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST(Window, EveryEventReachesTheListenerAndClosingEndsTheRun) {
    RenderWorld rw;
    Window& window = *rw.window;
    window.PumpEvents();
    int keys = 0;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_w;
    SDL_PushEvent(&key);
    EXPECT_TRUE(window.PumpEvents([&](const SDL_Event& e) { keys += e.type == SDL_KEYDOWN; }));
    EXPECT_EQ(keys, 1);
    PushWindowEvent(window, SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(window.PumpEvents());
    EXPECT_TRUE(window.closeRequested());
}

TEST(Window, FrameCapHoldsTheFrameRate) {
    RenderWorld rw;
    Window& window = *rw.window;
    window.SetFrameCap(FrameCap::Fps30);
    window.Present();
    const Uint64 start = SDL_GetTicks64();
    for (int i = 0; i < 6; ++i) window.Present();
    // Six frames at 30 a second take at least 0.2 s (less a little for the first).
    EXPECT_GE(SDL_GetTicks64() - start, 160u);
}

}  // namespace
}  // namespace sf::test
