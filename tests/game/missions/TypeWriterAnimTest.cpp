/*
 * Checks the text animation that types a list of texts letter by letter to a looping key sound.
 * Story builds the overlay with its text, sound source and writer, then switches it on to start
 * the typing. Until steps game time to chosen moments, where the tests compare the visible text
 * and whether the sound plays.
 */
#include "game/missions/TypeWriterAnim.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiText.h"
#include "support/TestWorld.h"

namespace game {
namespace {

struct Story {
    // Steps of 0.01 s put ten frames into a letter interval of 0.1 s, fine enough to look between
    // two letters.
    sf::test::TestWorld t{0.01f};
    sf::UiText* text = nullptr;
    sf::AudioSource* keys = nullptr;
    TypeWriterAnim* writer = nullptr;

    explicit Story(std::vector<std::string> texts, float typingSpeed) {
        t->System<sf::AudioSystem>().OpenDevice("skyfire test: no such sound card");
        sf::SceneObject* overlay = t->CreateObject("Story");
        overlay->SetActive(false);
        text = overlay->AddComponent<sf::UiText>();
        keys = overlay->AddComponent<sf::AudioSource>();
        keys->playOnEnable = false;
        keys->loop = true;
        // 4800 samples at 48000 Hz last 0.1 s, as long as one letter interval in these tests.
        // Looping is what keeps the sound going through a longer text.
        keys->clip = sf::AudioClip::FromFloats("keys", 1, 48000, std::vector<float>(4800, 0.2f));
        writer = overlay->AddComponent<TypeWriterAnim>();
        writer->typeSound = keys;
        writer->typingSpeed = typingSpeed;
        writer->d1 = std::move(texts);
        overlay->SetActive(true);
    }
    // Steps to just after game time `at`.
    void Until(float at) {
        while (t->gameTime() < at - 1e-4f) t.Frames(1);
    }
};

TEST(TypeWriterAnim, TypesALetterEachIntervalToTheSoundThenRestsTwoSecondsBeforeTheNextText) {
    Story story({"Dune", "Sea"}, 0.1f);
    story.t.Frames(1);
    EXPECT_EQ(story.text->text(), "D") << "the first letter at once";
    EXPECT_TRUE(story.keys->isPlaying());
    // Letters fall at about 0, 0.1, 0.2 and 0.3 s. The checks sit midway between, so a frame
    // either way does not matter.
    story.Until(0.25f);
    EXPECT_EQ(story.text->text(), "Dun");
    story.Until(0.35f);
    EXPECT_EQ(story.text->text(), "Dune");
    EXPECT_TRUE(story.keys->isPlaying()) << "the sound runs through the last letter's interval";
    story.Until(0.45f);
    EXPECT_FALSE(story.keys->isPlaying()) << "quiet once the text is typed";
    // Four letters take 0.4 s and the rest two more, so the change is due at 2.4 s. This check and
    // the next stand 0.05 s either side of it.
    story.Until(2.35f);
    EXPECT_EQ(story.text->text(), "Dune") << "the text stands for two seconds";
    story.Until(2.45f);
    EXPECT_EQ(story.text->text(), "S") << "the next text replaces it";
    EXPECT_TRUE(story.keys->isPlaying());
    story.Until(10);
    EXPECT_EQ(story.text->text(), "Sea") << "the last text is left standing";
    EXPECT_FALSE(story.keys->isPlaying());
}

TEST(TypeWriterAnim, ALetterOfSeveralBytesAppearsWhole) {
    // In UTF-8 the first letter is two bytes, so a writer that advanced byte by byte would show a
    // broken character here.
    Story story({"é!"}, 0.1f);
    story.t.Frames(1);
    EXPECT_EQ(story.text->text(), "é");
    story.Until(0.15f);
    EXPECT_EQ(story.text->text(), "é!");
}

}  // namespace
}  // namespace game
