// The mission timer of the timed levels: the scene ticks it once a frame while the mission
// runs; it counts the seconds left down on its text and fails the mission once they are
// spent. A level has one live timer: a second one made while the first lives removes itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {
class SceneObject;
class UiText;
}  // namespace sf

namespace game {

class CountDown : public sf::Component {
public:
    // The live timer; none once it is gone.
    static inline sf::Ref<CountDown> instance;

    float CurrentTime = 50;  // seconds left
    int staringTime = 20;    // kept for the scenes that set it; the timer reads CurrentTime
    sf::Ref<sf::UiText> countdonwText;
    sf::Ref<sf::SceneObject> TextPanal;  // kept for the scenes that set it

    // One tick: the frame's time comes off; below zero the mission fails, on every tick.
    void CountDownStart();

protected:
    void OnCreated() override;
    void OnStarted() override;
    void AddToDigest(sf::StateDigest& digest) const override;

private:
    void Show(const char* prefix);
};

}  // namespace game
