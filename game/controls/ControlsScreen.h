// The controls screen's behaviour: one cell per action showing its key and pad button, a
// press on a cell waits for the next key or pad button and binds it, two actions on one key
// or button are both shown in red with a message saying which one the game uses, RESET puts
// the defaults back. Its tilt section switches tilt steering on and off, calibrates the
// neutral hold from the phone as the player holds it, and shows the tilt live.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/controls/ControlAction.h"
#include "game/controls/TiltSteering.h"

namespace sf {
class UiImage;
class UiRect;
class UiText;
class InputSystem;
}  // namespace sf

namespace game {

class ControlsScreen : public sf::Component {
public:
    struct Cell {
        sf::Ref<sf::UiImage> background;
        sf::Ref<sf::UiText> label;
        sf::Ref<sf::UiText> key;
        sf::Ref<sf::UiText> pad;
    };
    std::array<Cell, kControlActionCount> cells;
    sf::Ref<sf::UiText> message;
    sf::Ref<sf::UiText> tiltSwitchLabel;
    sf::Ref<sf::UiRect> tiltDot;   // moves inside its frame with the tilt
    float tiltDotRange = 30;       // canvas units from the frame's centre at full deflection
    sf::Ref<sf::UiText> tiltReadout;

    sf::Color normalCell{0.22f, 0.3f, 0.4f, 1};
    sf::Color waitingCell{0.16f, 0.55f, 0.28f, 1};
    sf::Color text{0.92f, 0.95f, 1.0f, 1};     // the message
    sf::Color binding{1.0f, 0.82f, 0.25f, 1};  // a cell's key and button
    sf::Color conflict{1.0f, 0.35f, 0.3f, 1};  // a key or button two actions share, a warning

    // A press on an action's cell: waits for its key or button; a second press gives up.
    void Choose(ControlAction action);
    bool waiting() const { return m_Waiting >= 0; }
    void ResetBindings();
    void ToggleTilt();
    // The phone as held now becomes level; says so, or that there is no sensor to read.
    void Calibrate();
    // Writes every cell and the message from the bindings the game plays with.
    void Refresh();

    // What a cell shows for a key and a pad button ("L CTRL", "RB").
    static std::string KeyText(int key);
    static std::string PadText(int button);

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;

private:
    void TakeBinding();
    void ShowTilt();
    void Say(const std::string& text, bool warning);
    sf::InputSystem* Input() const;

    int m_Waiting = -1;
    bool m_WantsSensor = false;
    TiltSteering m_Steering;
};

}  // namespace game
