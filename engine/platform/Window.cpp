/*
 * Opens an SDL window with a GL context, turns SDL events into window state and callbacks, and
 * paces frames. Open does the whole setup and, when a step fails, undoes the earlier ones; the
 * destructor releases the same things in reverse order. After that a run alternates PumpEvents,
 * which keeps the focus, fullscreen and close flags current, with Present, which swaps and then
 * waits for the next deadline.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <thread>

#include "engine/core/Log.h"
#include "engine/render/GlContext.h"

namespace sf {
namespace {

// Seconds from an arbitrary start, so only differences between two readings mean anything.
double Now() { return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency()); }

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    // SDL picks its video driver during initialisation, so the hint has to come first.
    if (settings.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video cannot start: ") + SDL_GetError();
        return nullptr;
    }
    // GL attributes are global to SDL and outlive a window. They are cleared here, then set before
    // SDL_CreateWindow, which already uses them to choose the pixel format.
    SDL_GL_ResetAttributes();
    if (settings.gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    std::uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* sdl = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       settings.width, settings.height, flags);
    if (!sdl) {
        error = std::string("the window cannot be made: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(sdl);
    if (!context) {
        error = std::string(settings.gles ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 context: ") + SDL_GetError();
        SDL_DestroyWindow(sdl);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it. Once the handles are
    // stored, the destructor does the cleaning up.
    std::unique_ptr<Window> window(new Window());
    window->m_Settings = settings;
    window->m_Window = sdl;
    window->m_Context = context;
    window->m_Fullscreen = settings.fullscreen;
    window->m_ContextId = gl::ContextCreated(settings.gles);
    // Needs the context that SDL_GL_CreateContext has just made current, and m_Settings, from
    // which SetVsync reads the offscreen flag.
    window->SetVsync(settings.vsync);
    window->m_NextFrame = Now();
    Log::Info("Window {0}x{1} with {2}{3}", window->drawableWidth(), window->drawableHeight(),
              settings.gles ? "OpenGL ES" : "OpenGL", settings.offscreen ? " offscreen" : "");
    return window;
}

Window::~Window() {
    gl::ContextDestroyed(m_ContextId);
    if (m_Context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_Context));
    if (m_Window) SDL_DestroyWindow(m_Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::SetVsync(bool on) {
    m_Settings.vsync = on;
    if (m_Settings.offscreen) return;  // nothing to wait for
    if (!on) {
        // Interval 0 swaps at once, 1 waits for the display and -1 lets a late frame swap without
        // waiting; SDL returns non-zero when -1 is not supported.
        SDL_GL_SetSwapInterval(0);
    } else if (SDL_GL_SetSwapInterval(-1) != 0) {  // adaptive when the driver has it
        SDL_GL_SetSwapInterval(1);
    }
}

void Window::SetFullscreen(bool fullscreen) {
    // The flag changes only when SDL accepts the switch, so ToggleFullscreen starts from the real
    // state.
    if (SDL_SetWindowFullscreen(m_Window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) m_Fullscreen = fullscreen;
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_Window, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_Window, &w, &h);
    return h;
}

bool Window::PumpEvents(const std::function<void(const SDL_Event&)>& listener) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: m_CloseRequested = true; break;
        case SDL_KEYDOWN:
            // Key repeats are skipped, or holding F11 would flip the mode again and again.
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE: m_CloseRequested = true; break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
                // Minimising can bring both events; the flag makes listeners hear of one change
                // once.
                if (m_Focused) {
                    m_Focused = false;
                    focusChanged.Invoke(false);
                }
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
                if (!m_Focused) {
                    m_Focused = true;
                    focusChanged.Invoke(true);
                }
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED: resized.Invoke(drawableWidth(), drawableHeight()); break;
            default: break;
            }
            break;
        default: break;
        }
        if (listener) listener(e);
    }
    return !m_CloseRequested;
}

void Window::Present() {
    SDL_GL_SwapWindow(m_Window);
    const int fps = static_cast<int>(m_Settings.frameCap);
    if (fps <= 0) return;
    // Hold to the cap whether or not vsync already did: a 144 Hz display, or none at all.
    const double period = 1.0 / fps;
    // The deadline moves on from the previous deadline, not from now, so a small oversleep
    // shortens the next wait instead of adding up.
    m_NextFrame += period;
    const double now = Now();
    // At 60 fps a deadline missed by 10 ms is kept and the next frame catches up; one missed by
    // more than 16.7 ms restarts from now. This also covers a cap switched on after running
    // unlimited, when the deadline stood still.
    if (m_NextFrame < now - period) m_NextFrame = now;  // fell far behind: don't race to catch up
    while (Now() < m_NextFrame) {
        const double left = m_NextFrame - Now();
        // A sleep may overrun, so it aims 1 ms early: with 9 ms left it asks for 8. Once 2 ms or
        // less remain the loop spins.
        if (left > 0.002) std::this_thread::sleep_for(std::chrono::duration<double>(left - 0.001));
    }
}

}  // namespace sf
