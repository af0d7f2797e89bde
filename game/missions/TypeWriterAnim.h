// Types the story of a desert level onto its overlay: each text in turn, letter by letter to
// the typing sound, two seconds of rest between texts, and the last one left standing.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace sf {
class AudioSource;
class UiText;
}  // namespace sf

namespace game {

class TypeWriterAnim : public sf::Component {
public:
    static constexpr float PAUSE_BETWEEN_TEXTS = 2;

    sf::Ref<sf::AudioSource> typeSound;
    float typingSpeed = 0.05f;  // seconds per letter
    sf::Ref<sf::UiText> txt;    // the widget on this object, found when created
    std::vector<std::string> d1;  // the texts, in order
    std::string story;            // what is shown of the text being typed

protected:
    void OnCreated() override;

private:
    sf::Routine PlayText();
    void Show();
};

}  // namespace game
