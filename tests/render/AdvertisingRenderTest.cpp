// The desktop advertisements as the player sees them at 1280 x 720 drawn at half size: the
// rewarded one over a dimmed screen, its light card marked as an advertisement, the seconds
// of play left in orange and the close control; then what it says once it has played. And the
// banner: a light strip at the bottom edge with its yellow "AD" badge.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/services/DesktopAdvertising.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "render/RenderTestSupport.h"
#include "support/AdTestRig.h"

namespace sf {
namespace {

using test::Box;
using test::Area;
using test::Count;
using test::PixelBox;

bool Dark(const Color& c) { return (c.r + c.g + c.b) / 3 < 0.3f; }
bool Paper(const Color& c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.8f; }
bool Orange(const Color& c) { return c.r > 0.55f && c.g > 0.15f && c.g < 0.5f && c.b < 0.2f; }
bool Yellow(const Color& c) { return c.r > 0.85f && c.g > 0.65f && c.b < 0.3f; }
bool White(const Color& c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }

Box BoxOf(World& world, const char* name, int imageHeight) {
    SceneObject* o = world.Find(name);
    EXPECT_TRUE(o) << name;
    return o ? PixelBox(*o->GetComponent<UiRect>(), imageHeight) : Box{0, 0, 0, 0};
}

// Letters of `pred`'s colour in the box: some, and not a filled block.
void ExpectLetters(const Image& frame, const Box& box, bool (*pred)(const Color&), const char* what) {
    const int lit = Count(frame, box, pred);
    EXPECT_GT(lit, 30) << what << " is written";
    EXPECT_LT(lit, Area(box) / 2) << what << " as letters";
}

struct AdScreen {
    test::ScopedServiceSettings settings{{{"ads.loadSeconds", "0"}, {"ads.watchSeconds", "3"}}};
    test::RenderWorld rw{test::Api::GL, 640, 360};
    DesktopAdvertising ads;
};

TEST(AdvertisingRender, TheRewardedAdvertisementShowsItsLabelCountdownAndCloseControl) {
    AdScreen s;
    // Something bright under it, so that the dimming shows.
    UiCanvas* game = ui::CreateCanvas(*s.rw.world, "Game");
    UiImage* backdrop = ui::CreateImage(game->object(), "Bright", {100, 100}, {0.9f, 0.9f, 0.9f, 1});
    backdrop->uiRect()->Stretch();
    std::unique_ptr<RewardedAd> ad = s.ads.CreateRewarded("unit-r");
    ad->Load(Advertising::DefaultRequest());
    s.rw.Frame(2);
    ASSERT_TRUE(ad->CanShowAd());
    ad->Show([](const AdReward&) {});
    Image frame = s.rw.Frame(3);
    World& w = *s.rw.world;

    EXPECT_TRUE(Dark(test::At(frame, 8, 8))) << "the screen round the advertisement is dimmed";
    const Box card = BoxOf(w, "AdCard", frame.height);
    EXPECT_GT(Count(frame, card, Paper), Area(card) / 2) << "a light card";
    EXPECT_GT(card.x1 - card.x0, frame.width / 2);

    ExpectLetters(frame, BoxOf(w, "AdTitle", frame.height), Dark, "REWARDED ADVERTISEMENT");
    EXPECT_GT(Count(frame, BoxOf(w, "AdBadge", frame.height), Yellow), 50) << "the yellow AD badge";

    UiText* countdown = w.Find("AdCountdown")->GetComponent<UiText>();
    EXPECT_EQ(countdown->text(), "REWARD IN 3 S");
    const Box counter = BoxOf(w, "AdCountdown", frame.height);
    ExpectLetters(frame, counter, Orange, "the countdown");

    const Box close = BoxOf(w, "AdCloseButton", frame.height);
    EXPECT_GT(Count(frame, close, Dark), Area(close) / 2) << "a dark close button";
    ExpectLetters(frame, close, White, "CLOSE");

    frame = s.rw.Frame(190);  // past its three seconds
    EXPECT_EQ(countdown->text(), "REWARD EARNED - CLOSE TO COLLECT");
    ExpectLetters(frame, counter, Orange, "the reward earned");
}

TEST(AdvertisingRender, TheBannerIsALightStripAtTheBottomEdge) {
    AdScreen s;
    std::unique_ptr<BannerView> banner = s.ads.CreateBanner("unit-b", AdSize::Banner(), AdPosition::Bottom);
    banner->LoadAd(Advertising::DefaultRequest());
    const Image frame = s.rw.Frame(3);
    const Box strip = BoxOf(*s.rw.world, "AdBanner", frame.height);
    EXPECT_EQ(strip.y1, frame.height - 1) << "on the bottom edge";
    EXPECT_NEAR((strip.x0 + strip.x1) / 2.0f, frame.width / 2.0f, 2.0f) << "centred";
    EXPECT_NEAR(strip.x1 - strip.x0 + 1, banner->GetWidthInPixels(), 2.0f) << "as wide as it says";
    EXPECT_GT(Count(frame, strip, Paper), Area(strip) / 2);
    EXPECT_GT(Count(frame, BoxOf(*s.rw.world, "AdBadge", frame.height), Yellow), 20);
    ExpectLetters(frame, BoxOf(*s.rw.world, "AdBannerText", frame.height), Dark, "ADVERTISEMENT");
    EXPECT_FALSE(Paper(test::At(frame, frame.width / 2.0f, strip.y0 - 4))) << "nothing above the strip";
}

}  // namespace
}  // namespace sf
