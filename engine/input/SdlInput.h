// The desktop input backend: turns SDL's events into InputEvents for an InputSystem.
//
// The window's event pump hands every event to HandleSdlEvent, between frames:
//   keyboard  key codes from the key symbol; auto-repeats are not presses; typed text;
//   mouse     window coordinates (top-left origin) to pixels with the origin bottom-left;
//   fingers   SDL's 0..1 fractions of the window to pixels, each finger a small touch id
//             (the lowest free one; id 0 stays free while the mouse acts as touch 0);
//   pads      SDL_CONTROLLERDEVICEADDED / REMOVED open and close game controllers and give
//             each the lowest free pad slot; their buttons and axes follow;
//   window    a size change sets Screen's size (times the pixels per point);
//   sensor    the accelerometer, opened only while the game wants it, one reading a frame.
// With a window up, the backend starts SDL's game-controller subsystem, so pads plug in.
// Mouse events that SDL makes up from fingers, and finger events it makes up from the
// mouse, are dropped where the game already gets the real ones.
#pragma once

#include <cstdint>
#include <vector>

union SDL_Event;
struct _SDL_GameController;
struct _SDL_Sensor;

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

    // True while SDL's video (a window) is up: only then are there devices to open.
    static bool WindowUp();
    // Opens (true) or closes the device's first accelerometer; nothing where it has none.
    void UseAccelerometer(bool on);
    // The newest reading since the last frame, as one event. Sensors report far more often
    // than frames come, and a recording needs only what the game saw; changes smaller than
    // the sensor's noise are not posted either, so a phone at rest records nothing.
    void PostSensorReadings();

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
    bool m_StartedPads = false;
    _SDL_Sensor* m_Accelerometer = nullptr;
    std::int32_t m_AccelerometerId = -1;
    bool m_ReadingPending = false;
    bool m_Posted = false;
    float m_Reading[3] = {0, 0, 0};
    float m_PostedReading[3] = {0, 0, 0};
    std::vector<Finger> m_Fingers;
    std::vector<Pad> m_Pads;
};

}  // namespace sf
