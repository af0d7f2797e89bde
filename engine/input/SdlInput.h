// The desktop input backend: turns SDL's events into InputEvents for an InputSystem.
//
// The window's event pump hands every event to HandleSdlEvent, between frames:
//   keyboard  key codes from the key symbol; auto-repeats are not presses; typed text;
//   mouse     window coordinates (top-left origin) to pixels with the origin bottom-left;
//   fingers   SDL's 0..1 fractions of the window to pixels, each finger a small touch id
//             (the lowest free one; id 0 stays free while the mouse acts as touch 0);
//   pads      SDL_CONTROLLERDEVICEADDED / REMOVED open and close game controllers and give
//             each the lowest free pad slot; their buttons and axes follow;
//   window    a size change sets Screen's size (times the pixels per point).
// Mouse events that SDL makes up from fingers, and finger events it makes up from the
// mouse, are dropped where the game already gets the real ones.
#pragma once

#include <cstdint>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace sf {

class InputSystem;

// Into the current world's input.
void HandleSdlEvent(const SDL_Event& event);

class SdlInputBackend {
public:
    explicit SdlInputBackend(InputSystem& input);
    ~SdlInputBackend();
    SdlInputBackend(const SdlInputBackend&) = delete;
    SdlInputBackend& operator=(const SdlInputBackend&) = delete;

    void Handle(const SDL_Event& event);

    // The pad slot of an SDL joystick instance, or -1.
    int PadSlot(std::int32_t instanceId) const;

private:
    struct Finger {
        std::int64_t device;
        std::int64_t finger;
        int id;
    };
    struct Pad {
        std::int32_t instance;
        int slot;
        _SDL_GameController* controller;
    };

    void ControllerAdded(int deviceIndex);
    void ControllerRemoved(std::int32_t instance);
    int FingerId(std::int64_t device, std::int64_t finger, bool allocate);

    InputSystem& m_Input;
    std::vector<Finger> m_Fingers;
    std::vector<Pad> m_Pads;
};

}  // namespace sf
