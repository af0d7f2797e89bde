// The game's window and its GL context, on SDL2: OpenGL 3.3 core on desktop, OpenGL ES 3.0
// when asked (as a phone has), or SDL's offscreen driver (EGL, no display needed) for CI
// and screenshots. Resizable; F11 toggles fullscreen; closing it ends the run. Present()
// swaps and holds the frame rate to the cap.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"

union SDL_Event;
struct SDL_Window;

namespace sf {

enum class FrameCap { Fps30 = 30, Fps60 = 60, Unlimited = 0 };

struct WindowSettings {
    std::string title = "Skyfire";
    int width = 1280;
    int height = 720;
    bool gles = false;
    bool offscreen = false;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
    FrameCap frameCap = FrameCap::Fps60;
};

class Window {
public:
    // None, with the reason in `error`, when SDL or the context cannot be had.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every pending event, handing each to `listener` (the input system) after the
    // window's own handling. False once the window was asked to close.
    bool PumpEvents(const std::function<void(const SDL_Event&)>& listener = {});
    // Shows the frame and waits as long as the frame cap asks.
    void Present();

    int drawableWidth() const;
    int drawableHeight() const;
    bool gles() const { return m_Settings.gles; }
    bool offscreen() const { return m_Settings.offscreen; }
    bool fullscreen() const { return m_Fullscreen; }
    bool focused() const { return m_Focused; }
    bool closeRequested() const { return m_CloseRequested; }

    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!m_Fullscreen); }
    void SetFrameCap(FrameCap cap) { m_Settings.frameCap = cap; }
    FrameCap frameCap() const { return m_Settings.frameCap; }
    void SetVsync(bool on);

    // Raised with false when the window loses the keyboard focus (or is minimised), and
    // with true when it gets it back; audio pauses on it.
    Event<bool> focusChanged;
    // Raised with the new drawable size.
    Event<int, int> resized;

    SDL_Window* sdlWindow() const { return m_Window; }

private:
    Window() = default;

    WindowSettings m_Settings;
    SDL_Window* m_Window = nullptr;
    void* m_Context = nullptr;
    std::uint32_t m_ContextId = 0;
    bool m_Fullscreen = false;
    bool m_Focused = true;
    bool m_CloseRequested = false;
    double m_NextFrame = 0;
};

}  // namespace sf
