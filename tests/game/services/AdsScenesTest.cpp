// The advertisements across the game's real scenes: the controller the menu makes is the one
// the battle uses and the menu finds again; the menu's banner comes off as the battle starts,
// which shows its own; a lost battle shows the interstitial the menu loaded.
#include <gtest/gtest.h>

#include <string>

#include "content/Scenes.h"
#include "engine/core/Time.h"
#include "engine/ui/UiImage.h"
#include "game/missions/MissionManager.h"
#include "game/progress/Constants.h"
#include "game/progress/StorageManager.h"
#include "game/services/AdsController.h"
#include "game/services/AdsForGamePlay.h"
#include "support/AdTestRig.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace game {
namespace {

int Banners(sf::World& world) {
    int n = 0;
    for (sf::UiImage* image : world.FindObjectsOfType<sf::UiImage>()) n += image->object().name() == "AdBanner" ? 1 : 0;
    return n;
}

TEST(AdsScenes, TheMenusControllerServesTheBattleAndComesBackWithTheMenu) {
    sf::test::ScopedPreferenceStore store;
    sf::test::ProbeServer probe;
    sf::test::ScopedServiceSettings settings{{{"ads.probeUrl", probe.Url()}, {"ads.loadSeconds", "0"}}};
    sf::test::TestWorld t{0.05f};
    sf::Time::SetTimeScale(1);
    StorageManager::gameOpenFirstTime(1);
    StorageManager::currentLevel(1);
    content::RegisterScenes(t.world());
    ASSERT_TRUE(t->LoadSceneNow(Constants::main_menu));
    t.Frames(3);
    AdsController* ads = t->FindObjectOfType<AdsController>(true);
    ASSERT_TRUE(ads);
    EXPECT_TRUE(ads->bannerShown()) << "the menu asks for its banner";
    EXPECT_EQ(Banners(t.world()), 1);
    ASSERT_TRUE(ads->interstitial && ads->interstitial->IsLoaded()) << "loaded in the menu";

    t->LoadScene(Constants::gamePlay);
    t.Frames(3);
    EXPECT_EQ(t->FindObjectOfType<AdsController>(true), ads) << "the same controller in the battle";
    EXPECT_FALSE(ads->bannerShown()) << "the menu's banner came off";
    ASSERT_TRUE(t->FindObjectOfType<AdsForGamePlay>(true));
    EXPECT_EQ(Banners(t.world()), 1) << "the battle's own banner";

    // Lost with no continue to offer: the failure panel's interstitial, the alternation's first.
    MissionManager::GetInstance()->MissionGameOver();
    EXPECT_TRUE(t.log().Has(sf::LogLevel::Info, "ads inter show ads"));
    ASSERT_TRUE(sf::test::StepUntil(t.world(), t.frameTime(), [&] { return t->Find("AdInterstitial") != nullptr; }));
    ASSERT_TRUE(sf::test::PressAdClose(t.world()));
    t.Frames(2);
    EXPECT_TRUE(t.log().Has(sf::LogLevel::Info, "Interstitial ad full screen content closed."));

    t->LoadScene(Constants::main_menu);
    t.Frames(3);
    EXPECT_EQ(t->FindObjectOfType<AdsController>(true), ads) << "and back in the menu";
    EXPECT_EQ(t->FindObjectsOfType<AdsController>(true).size(), 1u);
    EXPECT_EQ(Banners(t.world()), 1) << "the battle's banner went with it; the menu's is back";
    EXPECT_TRUE(ads->interstitial && ads->interstitial->IsLoaded()) << "a new one waits for the next battle";
}

}  // namespace
}  // namespace game
