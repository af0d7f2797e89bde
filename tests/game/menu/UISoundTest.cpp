// The menu's buttons heard as a player hears them: silent until a pointer comes over one, a
// soft click on hover and one three times as loud on a press, from the menu's one source.
#include <gtest/gtest.h>

#include "content/menu/MenuScene.h"
#include "engine/ui/UiButton.h"
#include "game/menu/UISound.h"
#include "support/AudioRig.h"
#include "support/ScopedPreferenceStore.h"

namespace game {
namespace {

TEST(UISound, AHoverClicksSoftlyAndAPressThreeTimesAsLoud) {
    sf::test::ScopedPreferenceStore prefs;
    sf::test::AudioRig rig;
    ASSERT_TRUE(rig.opened);
    // The clicks alone: the menu's music is turned down.
    rig.audio().SetGroupVolume(sf::MixerGroup::Music, 0.0f);
    rig.world().RegisterScene(content::menu::kSceneName, content::menu::BuildMenuScene);
    ASSERT_TRUE(rig.world().LoadSceneNow(content::menu::kSceneName));
    const std::vector<float> quiet = rig.Run(0.3f);
    EXPECT_LT(sf::test::Peak(quiet), 1e-4f) << "nothing clicks by itself";

    sf::UiButton* play = nullptr;
    for (sf::UiButton* button : rig.world().FindObjectsOfType<sf::UiButton>())
        if (button->object().name() == "PlayButton") play = button;
    ASSERT_NE(play, nullptr);
    UISound* sound = play->GetComponent<UISound>();
    ASSERT_NE(sound, nullptr);

    sound->OnPointerEnter({});
    const float hover = sf::test::Peak(rig.Run(0.3f));
    sound->OnPointerDown({});
    const float press = sf::test::Peak(rig.Run(0.3f));
    EXPECT_GT(hover, 0.005f) << "the hover is heard";
    EXPECT_NEAR(press / hover, 3.0f, 0.3f) << "hover " << hover << ", press " << press;

    // Sweeping over the buttons: each new one cuts the click before it, so they never pile up.
    for (int i = 0; i < 4; ++i) sound->OnPointerEnter({});
    EXPECT_NEAR(sf::test::Peak(rig.Run(0.3f)), hover, hover * 0.1f);
}

}  // namespace
}  // namespace game
