#include "game/missions/TypeWriterAnim.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiText.h"

namespace game {
namespace {

// Bytes of the UTF-8 character that starts at `i`: a letter is shown whole or not at all.
std::size_t LetterLength(const std::string& text, std::size_t i) {
    std::size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    return n;
}

}  // namespace

void TypeWriterAnim::OnCreated() {
    txt = object().GetComponent<sf::UiText>();
    StartRoutine(PlayText());
}

sf::Routine TypeWriterAnim::PlayText() {
    for (std::size_t t = 0; t < d1.size(); ++t) {
        if (sf::AudioSource* sound = typeSound.get()) sound->Play();
        story.clear();
        Show();
        const std::string& text = d1[t];
        story.reserve(text.size());  // no allocation per letter
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t n = LetterLength(text, i);
            story.append(text, i, n);
            i += n;
            Show();
            co_await sf::WaitForSeconds(typingSpeed);
        }
        if (sf::AudioSource* sound = typeSound.get()) sound->Stop();
        co_await sf::WaitForSeconds(PAUSE_BETWEEN_TEXTS);
    }
}

void TypeWriterAnim::Show() {
    if (sf::UiText* text = txt.get()) text->SetText(story);
}

}  // namespace game
