// The desktop advertising provider: fill, load latency, failure to open, and a rewarded
// advertisement that pays only when it has played to its end, paused game or not.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/services/DesktopAdvertising.h"
#include "engine/ui/UiText.h"
#include "support/AdTestRig.h"
#include "support/TestWorld.h"

namespace sf {
namespace {

// Members are built in this order, so the half-second load and two-second watch settings are in
// place before the world and the provider exist, and torn down in reverse. The handlers below
// capture this, so a rig must stay where it is for as long as an advertisement it listens to can
// still call back.
struct Rig {
    test::ScopedServiceSettings settings{{{"ads.loadSeconds", "0.5"}, {"ads.watchSeconds", "2"}}};
    test::TestWorld t{0.05f};
    DesktopAdvertising ads;
    int closed = 0;
    std::vector<std::string> failures;
    std::vector<AdReward> rewards;

    // A template because interstitial and rewarded advertisements are separate types that share
    // these two event names. It counts closings but keeps the failure messages, so a test can
    // check their wording.
    template <class Ad>
    void Listen(Ad& ad) {
        ad.OnAdFullScreenContentClosed.Subscribe([this] { ++closed; });
        ad.OnAdFullScreenContentFailed.Subscribe([this](const AdError& e) { failures.push_back(e.message); });
    }
    std::unique_ptr<RewardedAd> LoadedRewarded() {
        auto ad = ads.CreateRewarded("unit-r");
        Listen(*ad);
        ad->Load(Advertising::DefaultRequest());
        // 0.6 s is just past the 0.5 s load time set above, so a filled advertisement comes back
        // ready to show.
        t.Seconds(0.6f);
        return ad;
    }
    void Show(RewardedAd& ad) {
        ad.Show([this](const AdReward& r) { rewards.push_back(r); });
    }
    // Gives an empty string when no countdown is on the screen, so a comparison with the expected
    // text fails plainly instead of going through a null object. The object found must carry a
    // UiText.
    std::string Countdown() {
        SceneObject* o = t->Find("AdCountdown");
        return o ? o->GetComponent<UiText>()->text() : "";
    }
};

TEST(DesktopAdvertising, LoadsAfterItsLatencyOnlyWhenThereIsFill) {
    for (const char* fill : {"1", "0"}) {
        SCOPED_TRACE(std::string("ads.fill ") + fill);
        Rig r;
        // Set before anything is created or loaded, so all three kinds of advertisement load under
        // the same fill.
        r.settings.Set("ads.fill", fill);
        auto interstitial = r.ads.CreateInterstitial("unit-i");
        auto rewarded = r.ads.CreateRewarded("unit-r");
        auto banner = r.ads.CreateBanner("unit-b", AdSize::Banner(), AdPosition::Bottom);
        interstitial->Load(Advertising::DefaultRequest());
        rewarded->Load(Advertising::DefaultRequest());
        banner->LoadAd(Advertising::DefaultRequest());
        // 0.4 s falls short of the 0.5 s latency and the further 0.2 s below makes 0.6 s, so the
        // two waits bracket the moment of loading.
        r.t.Seconds(0.4f);
        EXPECT_FALSE(interstitial->IsLoaded()) << "still loading";
        EXPECT_FALSE(rewarded->CanShowAd());
        EXPECT_EQ(r.t->Find("AdBanner"), nullptr);
        r.t.Seconds(0.2f);
        const bool filled = std::string(fill) == "1";
        EXPECT_EQ(interstitial->IsLoaded(), filled);
        EXPECT_EQ(rewarded->CanShowAd(), filled);
        EXPECT_EQ(r.t->Find("AdBanner") != nullptr, filled) << "the banner strip is on the screen";
        // Checked with and without fill: the banner must report a wide shape even when no strip is
        // on the screen.
        EXPECT_GT(banner->GetWidthInPixels(), banner->GetHeightInPixels());
        // Comparing with !filled tests both ways: the line must be there when fill is 0 and absent
        // when it is 1.
        EXPECT_EQ(r.t.log().Has(LogLevel::Info, "Desktop advertising: no advertisement to fill the interstitial (unit unit-i, ads.fill is 0)"),
                  !filled);
        banner->Destroy();
        r.t.Frames(1);
        EXPECT_EQ(r.t->Find("AdBanner"), nullptr) << "a destroyed banner leaves the screen";
    }
}

TEST(DesktopAdvertising, AFailureToOpenIsReportedOnTheNextFrameAndShowsNothing) {
    Rig r;
    r.settings.Set("ads.failToOpen", "1");
    std::unique_ptr<InterstitialAd> ad = r.ads.CreateInterstitial("unit-i");
    // The handler drops the advertisement that tells it, as the game does to ask for the next.
    ad->OnAdFullScreenContentFailed.Subscribe([&](const AdError& e) {
        r.failures.push_back(e.message);
        // This destroys the advertisement while its own event is still being delivered, so the
        // provider must survive that. The message is copied first, so nothing here reads e after
        // the reset.
        ad.reset();
    });
    ad->Load(Advertising::DefaultRequest());
    r.t.Seconds(0.6f);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    EXPECT_TRUE(r.failures.empty()) << "never inside the call that caused it";
    // The failed attempt uses the advertisement up at once, although the report only comes on a
    // later frame.
    EXPECT_FALSE(ad->IsLoaded());
    r.t.Frames(2);
    ASSERT_EQ(r.failures.size(), 1u);
    EXPECT_NE(r.failures[0].find("ads.failToOpen"), std::string::npos);
    EXPECT_EQ(ad, nullptr);
    EXPECT_EQ(r.t->Find("AdInterstitial"), nullptr);
}

TEST(DesktopAdvertising, AnInterstitialShowsUntilClosedAndIsThenUsedUp) {
    Rig r;
    auto ad = r.ads.CreateInterstitial("unit-i");
    r.Listen(*ad);
    ad->Load(Advertising::DefaultRequest());
    r.t.Seconds(0.6f);
    ad->Show();
    // Far longer than the 2 s watch time, so no timer of that length can be what closes it.
    r.t.Seconds(30);
    EXPECT_NE(r.t->Find("AdInterstitial"), nullptr) << "it stays until the player closes it";
    EXPECT_EQ(r.closed, 0);
    ASSERT_TRUE(test::PressAdClose(r.t.world()));
    r.t.Frames(2);
    EXPECT_EQ(r.closed, 1);
    EXPECT_EQ(r.t->Find("AdInterstitial"), nullptr);
    EXPECT_FALSE(ad->IsLoaded()) << "a shown interstitial is not shown twice";
}

TEST(DesktopAdvertising, ARewardedAdPaysOnlyWhenWatchedToItsEndEvenWhilePaused) {
    struct Case {
        const char* what;
        float watched;  // seconds before the close control is pressed
        float timeScale;
        bool paid;
    };
    // 1.9 s and 2.1 s stand on either side of the 2 s watch time. The last case repeats 2.1 s with
    // a time scale of 0, so the countdown has to run on time that a pause does not stop.
    const Case cases[] = {
        {"closed early", 1.0f, 1, false},
        {"closed just before the end", 1.9f, 1, false},
        {"watched to the end", 2.1f, 1, true},
        {"watched to the end in a paused game", 2.1f, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig r;
        auto ad = r.LoadedRewarded();
        ASSERT_TRUE(ad->CanShowAd());
        // Changed only after loading, so the paused case tests the watching alone.
        Time::SetTimeScale(c.timeScale);
        r.Show(*ad);
        r.t.Frames(1);
        EXPECT_EQ(r.Countdown(), "REWARD IN 2 S");
        r.t.Seconds(c.watched);
        // An equality of two truths: the earned text must show in the paid cases and must not show
        // in the others.
        EXPECT_EQ(r.Countdown() == "REWARD EARNED - CLOSE TO COLLECT", c.paid);
        ASSERT_TRUE(test::PressAdClose(r.t.world()));
        EXPECT_TRUE(r.rewards.empty()) << "paid on the next frame at the earliest";
        r.t.Frames(2);
        // The time scale is static state, so it goes back to 1 before the size check below, which
        // leaves the test when it fails.
        Time::SetTimeScale(1);
        ASSERT_EQ(r.rewards.size(), c.paid ? 1u : 0u);
        if (c.paid) {
            EXPECT_EQ(r.rewards[0].type, DesktopAdvertising::kRewardType);
            EXPECT_EQ(r.rewards[0].amount, DesktopAdvertising::kRewardAmount);
        }
        EXPECT_EQ(r.closed, 1);
        EXPECT_EQ(r.t->Find("AdRewarded"), nullptr);
    }
}

TEST(DesktopAdvertising, ADestroyedAdvertisementCallsNothingBack) {
    Rig r;
    auto ad = r.LoadedRewarded();
    // Changed between load and show, so the reward is already earned when the advertisement is
    // closed. Only Destroy can then explain why nothing is paid.
    r.settings.Set("ads.watchSeconds", "0");
    r.Show(*ad);
    r.t.Frames(2);
    ASSERT_TRUE(test::PressAdClose(r.t.world()));
    // Comes after the close press but before the next frame, when the reward and the closed event
    // would otherwise be delivered.
    ad->Destroy();
    r.t.Frames(3);
    EXPECT_TRUE(r.rewards.empty());
    EXPECT_EQ(r.closed, 0);
}

}  // namespace
}  // namespace sf
