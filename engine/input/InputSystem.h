// Keeps what the player is pressing, touching and holding, frame by frame. Devices (the SDL
// backend, input scripts, tests) post InputEvents; at the start of each frame, before any
// physics step or update, the system applies them and game code reads the result through
// Input, Screen and Platform.
//
// Every press and release is seen for at least one frame: a key, button or touch that
// already changed this frame keeps its later events for the next frame, so a tap shorter
// than a frame still shows a down edge in one frame and an up edge in the next.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/WorldSystem.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Platform.h"
#include "engine/input/Screen.h"
#include "engine/input/TouchPoint.h"

union SDL_Event;

namespace sf {

class World;
class SdlInputBackend;
class InputRecorder;

class InputSystem : public WorldSystem {
public:
    explicit InputSystem(World& world);
    ~InputSystem() override;

    int Order() const override { return -1000; }  // before every other system
    void OnFrameBegin(World& world) override;

    // Takes effect at the start of the next frame.
    void Post(InputEvent event);
    // The desktop backend: keyboard, mouse, fingers, game controllers and window size.
    void HandleSdlEvent(const SDL_Event& event);

    // Plays the script's events at their times, counted in unscaled seconds from now.
    void PlayScript(InputScript script);
    bool scriptPlaying() const { return m_ScriptNext < m_Script.steps().size(); }

    // From now on every event the system takes in (from devices, scripts and Post) is
    // written by `recorder` at the time of the frame that takes it, in unscaled seconds from
    // now; events that handlers post while input is applied are not, as a replay posts them
    // again. None stops recording.
    void Record(std::unique_ptr<InputRecorder> recorder);
    InputRecorder* recorder() const { return m_Recorder.get(); }

    // --- state for the frame
    bool GetKey(KeyCode key) const { return Bits(key) & kHeld; }
    bool GetKeyDown(KeyCode key) const { return Bits(key) & kDown; }
    bool GetKeyUp(KeyCode key) const { return Bits(key) & kUp; }
    bool anyKey() const { return m_HeldKeys > 0; }
    bool anyKeyDown() const { return m_AnyKeyDown; }

    // What was typed this frame (UTF-8), for text fields; keys still report their presses.
    const std::string& typedText() const { return m_TypedText; }

    Vec2 mousePosition() const { return m_MousePosition; }
    Vec2 mouseDelta() const { return m_MouseDelta; }
    bool GetMouseButton(MouseButton b) const { return MouseBits(b) & kHeld; }
    bool GetMouseButtonDown(MouseButton b) const { return MouseBits(b) & kDown; }
    bool GetMouseButtonUp(MouseButton b) const { return MouseBits(b) & kUp; }

    // Touches down this frame, plus those that ended or were cancelled this frame.
    const std::vector<TouchPoint>& touches() const { return m_Touches; }
    const TouchPoint* FindTouch(int id) const;
    // The left mouse button acts as touch 0 (pressing, dragging, releasing).
    bool mouseActsAsTouch() const { return m_MouseActsAsTouch; }
    void SetMouseActsAsTouch(bool on) { m_MouseActsAsTouch = on; }

    const GamepadState& pad(int slot) const;
    bool GetPadButton(int slot, PadButton b) const { return PadBits(slot, b) & kHeld; }
    bool GetPadButtonDown(int slot, PadButton b) const { return PadBits(slot, b) & kDown; }
    bool GetPadButtonUp(int slot, PadButton b) const { return PadBits(slot, b) & kUp; }
    float GetPadAxis(int slot, PadAxis axis) const;
    Event<int> padConnected;     // slot; raised while the frame's input is applied
    Event<int> padDisconnected;

    // The device's accelerometer: the reading of the frame, in m/s² along the device's own
    // axes (x toward the right edge and y toward the top of a phone held upright in portrait, z
    // out of its screen), gravity included, so a phone lying flat reads about (0, 0, 9.8).
    // None until a reading came: a device without the sensor, or a desktop without a script,
    // never has one.
    bool hasAccelerometer() const { return m_HasAccelerometer; }
    Vec3 acceleration() const { return m_Acceleration; }
    // The sensor runs while someone wants it (it costs a phone's battery): each call with true
    // wants it once more, each with false once less. Where the device has no such sensor, or
    // no window is up, nothing opens and readings come from scripts only.
    void WantAccelerometer(bool want);
    bool accelerometerWanted() const { return m_AccelerometerUsers > 0; }

    // Whether the game is in front: false from the frame a focus loss (another window in
    // front, a minimised window, the app sent to the background) is applied until it returns.
    bool hasFocus() const { return m_HasFocus; }
    Event<bool> focusChanged;  // the new focus; raised while the frame's input is applied

    ScreenState& screen() { return m_Screen; }
    const ScreenState& screen() const { return m_Screen; }
    PlatformKind platform() const { return m_Platform; }
    void SetPlatform(PlatformKind kind) { m_Platform = kind; }

private:
    static constexpr std::uint8_t kHeld = 1, kDown = 2, kUp = 4;

    std::uint8_t Bits(KeyCode key) const;
    std::uint8_t MouseBits(MouseButton b) const;
    std::uint8_t PadBits(int slot, PadButton b) const;

    void FeedScript(double now);
    // False when the event has to wait for the next frame.
    bool Apply(const InputEvent& e);
    bool ApplyEdge(std::uint8_t& bits, bool down, std::uint32_t control);
    bool ApplyTouch(const InputEvent& e, std::uint32_t control);
    void ApplyPadConnection(const InputEvent& e);
    bool Blocked(std::uint32_t control) const;
    bool EdgedThisFrame(std::uint32_t control) const;

    World& m_World;
    std::vector<InputEvent> m_Queue, m_Applying;
    std::vector<std::uint32_t> m_Edged, m_Blocked;  // controls that changed / wait, this frame

    std::array<std::uint8_t, kKeyCodeLimit> m_Keys{};
    int m_HeldKeys = 0;
    bool m_AnyKeyDown = false;
    std::string m_TypedText;
    std::array<std::uint8_t, static_cast<int>(MouseButton::Count)> m_MouseButtons{};
    Vec2 m_MousePosition{0};
    Vec2 m_MouseDelta{0};
    bool m_MouseActsAsTouch = false;
    bool m_HasFocus = true;
    bool m_HasAccelerometer = false;
    Vec3 m_Acceleration{0};
    int m_AccelerometerUsers = 0;
    std::vector<TouchPoint> m_Touches;
    std::array<GamepadState, kMaxGamepads> m_Pads;

    InputScript m_Script;
    std::size_t m_ScriptNext = 0;
    double m_ScriptStart = 0;

    std::unique_ptr<InputRecorder> m_Recorder;
    double m_RecordStart = 0;
    std::size_t m_QueueRecorded = 0;  // events at the queue's front that were written already

    ScreenState m_Screen;
    PlatformKind m_Platform;
    std::unique_ptr<SdlInputBackend> m_Sdl;
};

}  // namespace sf
