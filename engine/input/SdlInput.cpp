/*
 * Translates SDL events into the engine's own input events and posts them to the InputSystem,
 * which applies them at the next frame start. Window size and orientation are the exception: they
 * are written straight into the screen state. The backend also owns the SDL handles for
 * controllers and the accelerometer, and maps SDL's ids for pads and fingers to small slot and id
 * numbers. Accelerometer updates are held back and posted at most once a frame, when the
 * InputSystem asks for them.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace sf {
namespace {

// Gives KeyCode::None for keys the game has no code for; Handle then posts nothing.
KeyCode KeyFromSdl(SDL_Keycode sym) {
    // Letters, digits, space, return, escape, tab, backspace and delete carry their ASCII
    // codes in SDL as in ours.
    if ((sym >= SDLK_a && sym <= SDLK_z) || (sym >= SDLK_0 && sym <= SDLK_9)) return static_cast<KeyCode>(sym);
    switch (sym) {
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;  // Android's back button is the phone's Escape
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: break;
    }
    // Relies on F1 to F12 being consecutive in both numberings: SDLK_F3 is 2 past SDLK_F1 and
    // becomes 282 + 2 = 284.
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
    return KeyCode::None;
}

// Returns false and leaves `out` unset for other buttons, such as the side buttons, so callers
// must test the result before using it.
bool MouseButtonFromSdl(Uint8 button, MouseButton& out) {
    switch (button) {
        case SDL_BUTTON_LEFT: out = MouseButton::Left; return true;
        case SDL_BUTTON_RIGHT: out = MouseButton::Right; return true;
        case SDL_BUTTON_MIDDLE: out = MouseButton::Middle; return true;
        default: return false;
    }
}

bool PadButtonFromSdl(Uint8 button, PadButton& out) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: out = PadButton::A; return true;
        case SDL_CONTROLLER_BUTTON_B: out = PadButton::B; return true;
        case SDL_CONTROLLER_BUTTON_X: out = PadButton::X; return true;
        case SDL_CONTROLLER_BUTTON_Y: out = PadButton::Y; return true;
        case SDL_CONTROLLER_BUTTON_BACK: out = PadButton::Back; return true;
        case SDL_CONTROLLER_BUTTON_GUIDE: out = PadButton::Guide; return true;
        case SDL_CONTROLLER_BUTTON_START: out = PadButton::Start; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: out = PadButton::LeftStick; return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: out = PadButton::RightStick; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = PadButton::LeftShoulder; return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = PadButton::RightShoulder; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: out = PadButton::DpadUp; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = PadButton::DpadDown; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = PadButton::DpadLeft; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = PadButton::DpadRight; return true;
        default: return false;
    }
}

// SDL's stick y grows downwards; ours grows upwards like the screen's.
bool PadAxisFromSdl(Uint8 axis, Sint16 raw, PadAxis& out, float& value) {
    // The raw range is -32768 to 32767, so the lowest value divides to slightly less than -1 and
    // needs the clamp.
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: out = PadAxis::LeftX; value = v; return true;
        case SDL_CONTROLLER_AXIS_LEFTY: out = PadAxis::LeftY; value = -v; return true;
        case SDL_CONTROLLER_AXIS_RIGHTX: out = PadAxis::RightX; value = v; return true;
        case SDL_CONTROLLER_AXIS_RIGHTY: out = PadAxis::RightY; value = -v; return true;
        // Triggers rest at 0 and have no negative half, so anything below zero counts as released.
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: out = PadAxis::LeftTrigger; value = std::max(v, 0.0f); return true;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: out = PadAxis::RightTrigger; value = std::max(v, 0.0f); return true;
        default: return false;
    }
}

}  // namespace

// Entry point for the program's event loop; events that come while no world is current are
// dropped.
void HandleSdlEvent(const SDL_Event& event) {
    if (World* world = World::Current()) world->System<InputSystem>().HandleSdlEvent(event);
}

// A change of the reading below this (m/s²) is the sensor's noise, not the player's hand.
constexpr float kSensorNoise = 0.02f;

SdlInputBackend::SdlInputBackend(InputSystem& input) : m_Input(input) {
    // With no window up the controller subsystem stays off, and m_StartedPads keeps the value it
    // had before this body.
    if (!WindowUp()) return;
    // SDL counts starts of a subsystem, so the destructor may only quit it if this start
    // succeeded.
    m_StartedPads = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // Orientation events report changes only, so the state at start-up has to be asked for.
    m_Input.screen().landscapeFlipped = SDL_GetDisplayOrientation(0) == SDL_ORIENTATION_LANDSCAPE_FLIPPED;
}

// Handles are closed before the subsystem they belong to is quit.
SdlInputBackend::~SdlInputBackend() {
    for (const Pad& p : m_Pads) {
        if (p.controller) SDL_GameControllerClose(p.controller);
    }
    m_Pads.clear();
    UseAccelerometer(false);
    if (m_StartedPads) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlInputBackend::WindowUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

// Opens the first accelerometer that works, or closes the open one. The sensor subsystem is held
// exactly while a sensor is open: each path that ends without one gives the start back.
void SdlInputBackend::UseAccelerometer(bool on) {
    // A call that asks for the present state must do nothing, or the subsystem would be started or
    // quit once too often.
    if (on == (m_Accelerometer != nullptr)) return;
    if (!on) {
        SDL_SensorClose(m_Accelerometer);
        m_Accelerometer = nullptr;
        m_AccelerometerId = -1;
        // A reading that was waiting belongs to the closed sensor and must not be posted
        // afterwards.
        m_ReadingPending = false;
        SDL_QuitSubSystem(SDL_INIT_SENSOR);
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        m_Accelerometer = SDL_SensorOpen(i);
        // One that fails to open does not end the search; a later device may work.
        if (!m_Accelerometer) continue;
        m_AccelerometerId = SDL_SensorGetInstanceID(m_Accelerometer);
        const char* name = SDL_SensorGetName(m_Accelerometer);
        Log::Info("Accelerometer opened: {0}", name ? name : "?");
        return;
    }
    SDL_QuitSubSystem(SDL_INIT_SENSOR);  // none here: a desktop, a tablet without one
}

// Called at each frame start. However many updates arrived since, only the latest reading is
// considered, and it is posted if it is the first or differs enough from the last posted one.
void SdlInputBackend::PostSensorReadings() {
    if (!m_ReadingPending) return;
    m_ReadingPending = false;
    bool changed = !m_Posted;
    // The comparison is with the last posted reading, not the last received, so slow drift still
    // gets through: after posting 9.800, a reading of 9.815 is skipped but 9.830 is posted. One
    // axis over the limit is enough.
    for (int i = 0; i < 3; ++i) changed = changed || std::fabs(m_Reading[i] - m_PostedReading[i]) >= kSensorNoise;
    if (!changed) return;
    for (int i = 0; i < 3; ++i) m_PostedReading[i] = m_Reading[i];
    m_Posted = true;
    m_Input.Post(InputEvent::AccelerometerReading(Vec3(m_Reading[0], m_Reading[1], m_Reading[2])));
}

// Gives -1 for a controller that has no slot, such as one turned away because all were taken; its
// events are then ignored.
int SdlInputBackend::PadSlot(std::int32_t instanceId) const {
    for (const Pad& p : m_Pads) {
        if (p.instance == instanceId) return p.slot;
    }
    return -1;
}

void SdlInputBackend::Handle(const SDL_Event& event) {
    const ScreenState& screen = m_Input.screen();
    const float scale = screen.pixelsPerPoint;
    const float width = static_cast<float>(screen.width);
    const float height = static_cast<float>(screen.height);
    // Window coordinates count from the top left, the engine's pixels from the bottom left. With a
    // height of 720 and scale 1, y 0 becomes 719 and y 719 becomes 0.
    auto mousePixels = [&](Sint32 x, Sint32 y) {
        return Vec2(static_cast<float>(x) * scale, height - 1.0f - static_cast<float>(y) * scale);
    };
    // The fingers SDL makes up from the mouse would be a second touch 0 while the mouse acts
    // as one; the mouse it makes up from fingers would be too.
    const bool mouseFromFinger = (event.type == SDL_MOUSEMOTION && event.motion.which == SDL_TOUCH_MOUSEID) ||
                                 ((event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) &&
                                  event.button.which == SDL_TOUCH_MOUSEID);
    if (mouseFromFinger && m_Input.mouseActsAsTouch()) return;

    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat while a key is held is not a new press.
            if (event.key.repeat) return;
            const KeyCode key = KeyFromSdl(event.key.keysym.sym);
            if (key != KeyCode::None) m_Input.Post(InputEvent::KeyChange(key, event.type == SDL_KEYDOWN));
            return;
        }
        case SDL_TEXTINPUT: m_Input.Post(InputEvent::TextTyped(event.text.text)); return;
        case SDL_MOUSEMOTION:
            m_Input.Post(InputEvent::MouseMoveTo(mousePixels(event.motion.x, event.motion.y)));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            MouseButton button;
            if (!MouseButtonFromSdl(event.button.button, button)) return;
            // The move goes first so that the press is applied at the place of the click, even
            // when no motion event came before it.
            m_Input.Post(InputEvent::MouseMoveTo(mousePixels(event.button.x, event.button.y)));
            m_Input.Post(InputEvent::MouseButtonChange(button, event.type == SDL_MOUSEBUTTONDOWN));
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Fingers SDL derives from the mouse are dropped whatever the setting, since the mouse
            // events themselves are already posted.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            // Finger coordinates run from 0 to 1 with y downwards: y 0.25 on a 720 pixel height
            // becomes 540.
            const Vec2 at(event.tfinger.x * width, (1.0f - event.tfinger.y) * height);
            // Only a landing may allocate an id; a motion or lift of an unknown finger gives -1
            // and is ignored.
            const int id = FingerId(event.tfinger.touchId, event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (id < 0) return;
            if (event.type == SDL_FINGERDOWN) {
                m_Input.Post(InputEvent::TouchBegin(id, at));
            } else if (event.type == SDL_FINGERMOTION) {
                m_Input.Post(InputEvent::TouchMoveTo(id, at));
            } else {
                m_Input.Post(InputEvent::TouchEndAt(id, at));
                // Forgetting the finger frees its id at once. If another finger takes that id
                // within the same frame, ApplyTouch holds its landing back until the next frame.
                std::erase_if(m_Fingers, [&](const Finger& f) {
                    return f.device == event.tfinger.touchId && f.finger == event.tfinger.fingerId;
                });
            }
            return;
        }
        case SDL_CONTROLLERDEVICEADDED: ControllerAdded(event.cdevice.which); return;
        case SDL_CONTROLLERDEVICEREMOVED: ControllerRemoved(event.cdevice.which); return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            PadButton button;
            const int slot = PadSlot(event.cbutton.which);
            if (slot < 0 || !PadButtonFromSdl(event.cbutton.button, button)) return;
            m_Input.Post(InputEvent::PadButtonChange(slot, button, event.type == SDL_CONTROLLERBUTTONDOWN));
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            PadAxis axis;
            float value = 0;
            const int slot = PadSlot(event.caxis.which);
            if (slot < 0 || !PadAxisFromSdl(event.caxis.axis, event.caxis.value, axis, value)) return;
            m_Input.Post(InputEvent::PadAxisChange(slot, axis, value));
            return;
        }
        case SDL_DISPLAYEVENT:
            if (event.display.event == SDL_DISPLAYEVENT_ORIENTATION)
                m_Input.screen().landscapeFlipped = event.display.data1 == SDL_ORIENTATION_LANDSCAPE_FLIPPED;
            return;
        case SDL_SENSORUPDATE:
            // Other sensors may be reporting too, so the instance id has to match. The values are
            // just stored here; PostSensorReadings passes them on.
            if (m_Accelerometer && event.sensor.which == m_AccelerometerId) {
                for (int i = 0; i < 3; ++i) m_Reading[i] = event.sensor.data[i];
                m_ReadingPending = true;
            }
            return;
        // A phone sends the app to the background without a window event.
        case SDL_APP_WILLENTERBACKGROUND: m_Input.Post(InputEvent::FocusChange(false)); return;
        case SDL_APP_DIDENTERFOREGROUND: m_Input.Post(InputEvent::FocusChange(true)); return;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                // A minimise can arrive along with a focus loss; posting both is harmless because
                // the InputSystem reacts to changes of focus only.
                case SDL_WINDOWEVENT_MINIMIZED: m_Input.Post(InputEvent::FocusChange(false)); return;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED: m_Input.Post(InputEvent::FocusChange(true)); return;
                default: break;
            }
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                ScreenState& s = m_Input.screen();
                // The event carries window coordinates, so a width of 640 at scale 2 becomes 1280
                // pixels. The lower bound of 1 covers an empty window.
                s.width = std::max(1, static_cast<int>(std::lround(static_cast<float>(event.window.data1) * scale)));
                s.height = std::max(1, static_cast<int>(std::lround(static_cast<float>(event.window.data2) * scale)));
            }
            return;
        default: return;
    }
}

// SDL's finger ids can be any large number, so each finger down gets the smallest free id and
// keeps it until it lifts. With 0 and 1 down, lifting 0 makes the next finger 0 again.
int SdlInputBackend::FingerId(std::int64_t device, std::int64_t finger, bool allocate) {
    for (const Finger& f : m_Fingers) {
        if (f.device == device && f.finger == finger) return f.id;
    }
    if (!allocate) return -1;
    // Id 0 is left to the mouse while it acts as a touch.
    int id = m_Input.mouseActsAsTouch() ? 1 : 0;
    while (std::any_of(m_Fingers.begin(), m_Fingers.end(), [&](const Finger& f) { return f.id == id; })) ++id;
    m_Fingers.push_back({device, finger, id});
    return id;
}

// SDL gives a device index when a controller is added but an instance id in all later events, so
// the instance id is looked up here and stored with the slot.
void SdlInputBackend::ControllerAdded(int deviceIndex) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        Log::Warning("A gamepad was plugged in, but SDL's game-controller subsystem is not started");
        return;
    }
    // From here on each early return has to close the controller, as m_Pads takes it over only at
    // the end.
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning("Gamepad {0} could not be opened: {1}", deviceIndex, SDL_GetError());
        return;
    }
    const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (PadSlot(instance) >= 0) {  // announced twice (present at start-up): keep the first
        SDL_GameControllerClose(controller);
        return;
    }
    // Takes the lowest free slot: with 0 and 2 in use the newcomer gets 1, and the others keep
    // theirs.
    int slot = 0;
    while (slot < kMaxGamepads && std::any_of(m_Pads.begin(), m_Pads.end(), [&](const Pad& p) { return p.slot == slot; }))
        ++slot;
    const char* name = SDL_GameControllerName(controller);
    if (slot == kMaxGamepads) {
        // The name belongs to the controller, so it is logged before the close.
        Log::Warning("Gamepad {0} ignored: {1} gamepads are connected already", name ? name : "?", kMaxGamepads);
        SDL_GameControllerClose(controller);
        return;
    }
    m_Pads.push_back({instance, slot, controller});
    m_Input.Post(InputEvent::PadConnect(slot, name ? name : "Gamepad"));
}

// A controller that never got a slot is not in the list and needs no disconnect event.
void SdlInputBackend::ControllerRemoved(std::int32_t instance) {
    auto it = std::find_if(m_Pads.begin(), m_Pads.end(), [&](const Pad& p) { return p.instance == instance; });
    if (it == m_Pads.end()) return;
    // Posted before the entry is erased, since the slot number is read from it. If a new pad takes
    // the slot in the same frame, its connect event stands behind this one in the queue.
    m_Input.Post(InputEvent::PadDisconnect(it->slot));
    if (it->controller) SDL_GameControllerClose(it->controller);
    m_Pads.erase(it);
}

}  // namespace sf
