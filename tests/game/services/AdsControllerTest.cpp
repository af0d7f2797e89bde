// The advertising controller in a battle built as the game builds it: the end-of-mission
// interstitial and its policy, the removal flag, and the rewarded request with its connection
// test, countdown and what an advertisement that shows nothing leaves on the screen.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <set>
#include <string>
#include <vector>

#include "content/missions/MissionFlow.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/services/DesktopAdvertising.h"
#include "engine/ui/UiText.h"
#include "game/missions/MissionManager.h"
#include "game/missions/RewardAdWaitingPanelController.h"
#include "game/missions/UiControlls.h"
#include "game/progress/GameManager.h"
#include "game/progress/StorageManager.h"
#include "game/services/AdsController.h"
#include "support/AdTestRig.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// The desktop provider, counting what reaches it.
class CountingAdvertising final : public sf::Advertising {
public:
    // Counted at the moment of the call, whether or not an advertisement then appears, so a show
    // that fails to open still counts.
    int interstitialsMade = 0;
    int interstitialShows = 0;
    int rewardedShows = 0;

    void Initialize(std::function<void()> done) override { m_Inner.Initialize(std::move(done)); }
    std::unique_ptr<sf::BannerView> CreateBanner(std::string_view unit, sf::AdSize size, sf::AdPosition at) override {
        return m_Inner.CreateBanner(unit, size, at);
    }
    std::unique_ptr<sf::InterstitialAd> CreateInterstitial(std::string_view unit) override {
        ++interstitialsMade;
        // The wrapper owns the inner advertisement and gets a reference to this provider's
        // counter, so the provider must outlive the advertisements it makes.
        return std::make_unique<Interstitial>(m_Inner.CreateInterstitial(unit), interstitialShows);
    }
    std::unique_ptr<sf::RewardedAd> CreateRewarded(std::string_view unit) override {
        return std::make_unique<Rewarded>(m_Inner.CreateRewarded(unit), rewardedShows);
    }

private:
    // Shared part of both wrappers: it owns the real advertisement, forwards loading and
    // destruction, and passes the inner events on to whoever subscribed to the wrapper. The
    // derived classes add only the calls that differ between the two kinds.
    template <class Base>
    class Counted : public Base {
    public:
        Counted(std::unique_ptr<Base> inner, int& shows) : m_Inner(std::move(inner)), m_Shows(shows) {
            // The controller subscribes to the wrapper, not to the inner object, so without this
            // relay it would not learn that the advertisement was closed and would not ask for a
            // new one.
            m_Inner->OnAdFullScreenContentClosed.Subscribe([this] {
                // The event is copied because a handler may replace the advertisement and so
                // destroy this wrapper; the copy keeps the handler list alive until Invoke
                // returns. The member needs this-> because Base depends on the template parameter.
                sf::Event<> copy = this->OnAdFullScreenContentClosed;
                copy.Invoke();
            });
            // Relayed in the same way, with the error, for the path on which the advertisement
            // does not open.
            m_Inner->OnAdFullScreenContentFailed.Subscribe([this](const sf::AdError& e) {
                sf::Event<const sf::AdError&> copy = this->OnAdFullScreenContentFailed;
                copy.Invoke(e);
            });
        }
        void Load(const sf::AdRequest& r) override { m_Inner->Load(r); }
        void Destroy() override { m_Inner->Destroy(); }

    protected:
        std::unique_ptr<Base> m_Inner;
        int& m_Shows;
    };
    class Interstitial final : public Counted<sf::InterstitialAd> {
    public:
        using Counted::Counted;
        bool IsLoaded() const override { return m_Inner->IsLoaded(); }
        void Show() override {
            ++m_Shows;
            m_Inner->Show();
        }
    };
    class Rewarded final : public Counted<sf::RewardedAd> {
    public:
        using Counted::Counted;
        bool CanShowAd() const override { return m_Inner->CanShowAd(); }
        void Show(RewardCallback pay) override {
            ++m_Shows;
            m_Inner->Show(std::move(pay));
        }
    };
    sf::DesktopAdvertising m_Inner;
};

// Makes the counting provider current for its lifetime. The order of the members matters: provider
// has to exist before SetCurrent receives it, and SetCurrent returns the provider to restore.
struct ScopedProvider {
    std::shared_ptr<CountingAdvertising> provider = std::make_shared<CountingAdvertising>();
    std::shared_ptr<sf::Advertising> previous = sf::Advertising::SetCurrent(provider);
    ~ScopedProvider() { sf::Advertising::SetCurrent(previous); }
};

// A whole battle with its own store, probe server, settings and provider. Members are built from
// top to bottom and destroyed in reverse, so settings can ask the probe for its address, the
// provider is current before the world exists, and the world is gone before the provider is
// restored.
struct AdsRig {
    sf::test::ScopedPreferenceStore store;
    sf::test::ProbeServer probe;
    // One second of watching and no loading delay keep the tests short; single tests override
    // these settings where they need another outcome.
    sf::test::ScopedServiceSettings settings{
        {{"ads.probeUrl", probe.Url()}, {"ads.watchSeconds", "1"}, {"ads.loadSeconds", "0"}}};
    ScopedProvider ads;
    sf::test::TestWorld t{0.05f};
    content::MissionFlow flow;
    GameManager* manager = nullptr;

    AdsRig() {
        // Stored before the game manager is created, so the manager finds the flag already set.
        StorageManager::gameOpenFirstTime(1);
        manager = t->CreateObject("GameManager")->AddComponent<GameManager>();
        content::MissionFlowSpec spec;
        spec.briefingOnStart = false;
        flow = content::AddMissionFlow(t.world(), spec);
        // Lets the new components start before a test uses them.
        t.Frames(2);
    }
    // The time scale is global, so it is put back here in case a test left the game slowed or
    // paused.
    ~AdsRig() { sf::Time::SetTimeScale(1); }
    CountingAdvertising& provider() { return *ads.provider; }
    bool Shown(sf::SceneObject* o) const { return o && o->activeSelf(); }
    bool Until(const std::function<bool()>& done) { return sf::test::StepUntil(t.world(), t.frameTime(), done); }
    // The interstitial on the screen once the connection test answers; closed again.
    bool UntilInterstitialThenClose() {
        // Waits for the screen object and not for a number of frames, because the connection test
        // answers in its own time.
        if (!Until([this] { return t->Find("AdInterstitial") != nullptr; })) return false;
        sf::test::PressAdClose(t.world());
        // Returns once the replacement is loaded, so the next round does not begin without an
        // advertisement to show.
        return Until([this] { return flow.ads->interstitial && flow.ads->interstitial->IsLoaded(); });
    }
    // Long enough for any connection test to have answered and any advertisement to show.
    void Settle() {
        const int asked = probe.requests();
        t.Seconds(0.5f);
        Until([&] { return probe.requests() == asked; });
        // Each pass steps a frame and also sleeps, because the probe's answer needs real time,
        // which stepping the world may not use up. The twenty passes give it at least 40
        // milliseconds.
        for (int i = 0; i < 20; ++i) {
            t.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Brings the battle to the point where the player may continue by watching an advertisement:
    // the offer is allowed first, then the mission is lost. ASSERT_TRUE needs a function that
    // returns void, and a failure leaves only this helper, not the test that called it.
    void OfferTheContinue() {
        flow.ads->canShowRewardedAd(true);
        flow.mission->MissionFailure();
        ASSERT_TRUE(Shown(flow.panels->ResumePanel.get()));
    }
};

// Reads the latest draw back from the log, searching from the newest line. The prefix is 17
// characters long, so a line ending in 4 gives 4. Without such a line the result is 0, which the
// range check in the test rejects.
int Draw(const sf::LogCapture& log) {
    for (auto it = log.Lines().rbegin(); it != log.Lines().rend(); ++it)
        if (it->text.rfind("random funtion.. ", 0) == 0) return std::stoi(it->text.substr(17));
    return 0;
}

TEST(AdsController, WinsShowAnInterstitialOnDrawsOfThreeOrLess) {
    AdsRig r;
    ASSERT_TRUE(r.Until([&] { return r.flow.ads->interstitial && r.flow.ads->interstitial->IsLoaded(); }))
        << "the controller loads its interstitial when it starts";
    // Taken after the first interstitial has loaded, so the final count measures replacements
    // only.
    const int made = r.provider().interstitialsMade;
    // A fixed seed makes the 25 draws repeatable; the later check that all five values came up
    // depends on it.
    sf::Random::Seed(7);
    std::set<int> draws;
    int expected = 0;
    for (int i = 0; i < 25; ++i) {
        // Remembered before the call, so a draw of 4 or 5 can be shown to stop before the
        // connection test and not merely before the show.
        const int asked = r.probe.requests();
        r.manager->ShowInterstitialAd(true);
        const int d = Draw(r.t.log());
        ASSERT_GE(d, 1);
        ASSERT_LE(d, 5);
        draws.insert(d);
        if (d <= 3) {
            ++expected;
            ASSERT_TRUE(r.UntilInterstitialThenClose()) << "draw " << d;
        } else {
            EXPECT_EQ(r.probe.requests(), asked) << "a draw of " << d << " asks nothing";
        }
        // Checked in every round, so a show on the wrong draw is reported with that draw and not
        // only as a wrong total.
        EXPECT_EQ(r.provider().interstitialShows, expected) << "draw " << d;
    }
    EXPECT_EQ(draws, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(r.t.log().Has(sf::LogLevel::Info, "Interstitial ad full screen content closed."));
    EXPECT_EQ(r.provider().interstitialsMade, made + expected) << "a new one after each close";
}

// Losses do not draw; they alternate between showing and skipping, beginning with a show. The
// state of that alternation is stored, which is why the sequence must go on unchanged after the
// store is reopened.
TEST(AdsController, FourLossesInARowShowAfterTheFirstAndThirdAcrossRestarts) {
    AdsRig r;
    ASSERT_TRUE(r.Until([&] { return r.flow.ads->interstitial && r.flow.ads->interstitial->IsLoaded(); }));
    const std::vector<std::string> said = {"ads inter show ads", "ads inter alter call...", "ads inter show ads",
                                           "ads inter alter call..."};
    for (int i = 0; i < 4; ++i) {
        // Cleared for each loss, so the expected line cannot be one left by an earlier round.
        r.t.log().Clear();
        if (i == 2) r.store.Reopen();  // the game was closed and opened again
        r.manager->ShowInterstitialAd(false);
        EXPECT_TRUE(r.t.log().Has(sf::LogLevel::Info, "ads inter mfaild call"));
        EXPECT_TRUE(r.t.log().Has(sf::LogLevel::Info, said[i])) << "loss " << i + 1;
        if (i % 2 == 0) ASSERT_TRUE(r.UntilInterstitialThenClose()) << "loss " << i + 1;
        else r.Settle();
        // Integer division gives the expected totals 1, 1, 2, 2 for the four losses.
        EXPECT_EQ(r.provider().interstitialShows, i / 2 + 1) << "loss " << i + 1;
    }
    // After two complete pairs the stored state is back at 0, so a fifth loss would start the
    // pattern again.
    EXPECT_EQ(StorageManager::mFailed_AdShow(), 0);
}

TEST(AdsController, WithTheAdvertisementsRemovedNoInterstitialReachesTheProvider) {
    AdsRig r;
    ASSERT_TRUE(r.Until([&] { return r.flow.ads->interstitial && r.flow.ads->interstitial->IsLoaded(); }));
    // Set only after an interstitial has loaded, so the test shows that the flag stops the show
    // itself even with an advertisement ready.
    StorageManager::RemoveAd(1);
    sf::Random::Seed(3);
    // Even rounds are wins and odd ones losses, so both policies meet the flag.
    for (int i = 0; i < 6; ++i) r.manager->ShowInterstitialAd(i % 2 == 0);
    // This call goes straight to the controller, past the manager's draw and alternation, so the
    // flag has to hold there too.
    r.flow.ads->ShowInterstitialAd();
    r.Settle();
    EXPECT_EQ(r.provider().interstitialShows, 0);
    EXPECT_EQ(r.probe.requests(), 0) << "not even the connection is tested";
    EXPECT_EQ(r.t->Find("AdInterstitial"), nullptr);
}

TEST(AdsController, AnInterstitialThatFailsToOpenIsLoggedAndReplaced) {
    AdsRig r;
    ASSERT_TRUE(r.Until([&] { return r.flow.ads->interstitial && r.flow.ads->interstitial->IsLoaded(); }));
    const int made = r.provider().interstitialsMade;
    // Changed after loading, so only the opening fails and the path through the failure event is
    // the one tested.
    r.settings.Set("ads.failToOpen", "1");
    r.flow.ads->ShowInterstitialAd();
    const std::string line =
        "Interstitial ad failed to open full screen content with error : the desktop provider was set to fail to "
        "open (ads.failToOpen = 1)";
    ASSERT_TRUE(r.Until([&] { return r.t.log().Has(sf::LogLevel::Error, line); }));
    EXPECT_EQ(r.provider().interstitialShows, 1);
    // A failed opening must also end in a replacement, or later calls would have nothing to show.
    EXPECT_EQ(r.provider().interstitialsMade, made + 1) << "a new interstitial is asked for";
    EXPECT_TRUE(r.Until([&] { return r.flow.ads->interstitial->IsLoaded(); }));
}

TEST(AdsController, WithoutAConnectionTheContinueOpensTheConnectionPanel) {
    struct Case {
        const char* what;
        int status;     // the probe server's answer; 0: no address set
        bool refused;   // the server is gone
    };
    const Case cases[] = {{"probe address unset", 0, false}, {"probe answers 500", 500, false},
                          {"probe refuses", 200, true}};
    // Each case has its own rig, so the count of the message that is said once starts from zero.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdsRig r;
        if (c.status == 0) r.settings.Set("ads.probeUrl", "");
        else r.probe.SetStatus(c.status);
        // Stopping the server makes the request fail to connect, which differs from the case above
        // it, where an answer comes but with an error status.
        if (c.refused) r.probe.Stop();
        r.OfferTheContinue();
        // The second attempt shows that a failed test leaves the button working and the offer
        // open.
        for (int attempt = 0; attempt < 2; ++attempt) {
            r.flow.continueButton->onClick.Invoke();
            UiControlls& p = *r.flow.panels;
            ASSERT_TRUE(r.Until([&] { return r.Shown(p.internetConnectionPanel.get()); }));
            EXPECT_FALSE(r.Shown(p.waitingPanelController.get())) << "nothing left to wait for";
            EXPECT_FALSE(r.flow.ads->CountingDown());
            EXPECT_TRUE(r.Shown(p.ResumePanel.get())) << "the offer stands";
            // Closed by hand, or the wait in the second attempt would be satisfied at once by the
            // panel from the first.
            p.InterConnectionPanelController(false);
        }
        EXPECT_EQ(r.t.log().Count(sf::LogLevel::Info, "request reward and internet check faild....."), 2);
        // The failure line above comes once per attempt, while the note about the missing address
        // comes once for both and only in the case that clears the address.
        EXPECT_EQ(r.t.log().Count(sf::LogLevel::Info,
                                  "The connection test is off: the setting 'ads.probeUrl' is not set"),
                  c.status == 0 ? 1 : 0)
            << "said once";
        EXPECT_EQ(r.provider().rewardedShows, 0);
    }
}

// What the player is left with when the countdown ends and no advertisement pays.
TEST(AdsController, AnAdvertisementThatPaysNothingLeavesTheOfferStanding) {
    struct Case {
        const char* what;
        const char* key;
        const char* value;
        bool noAdsPanel;
        const char* logged;  // at info level, or the error
        bool error;
        int shows;
    };
    // Without fill there is nothing to show, so Show is not reached and the count stays 0. In the
    // other two cases Show is called once, and it ends in the failure event or in a close before
    // the reward is due.
    const Case cases[] = {
        {"no fill", "ads.fill", "0", true, "Show rewarded ad call....", false, 0},
        {"fails to open", "ads.failToOpen", "1", false,
         "Rewarded ad failed to open full screen content with error : the desktop provider was set to fail to open "
         "(ads.failToOpen = 1)",
         true, 1},
        {"closed early", "ads.watchSeconds", "30", false, "Rewarded ad full screen content closed.", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdsRig r;
        r.settings.Set(c.key, c.value);
        r.OfferTheContinue();
        // Remembered so the end of the test can show that no reward was added.
        const int gold = StorageManager::totalAmount();
        r.flow.continueButton->onClick.Invoke();
        ASSERT_TRUE(r.Until([&] { return r.flow.ads->CountingDown(); }));
        // Long enough for the countdown to run out, after which the advertisement is asked for.
        r.t.Seconds(5.2f);
        UiControlls& p = *r.flow.panels;
        if (c.noAdsPanel) {
            ASSERT_TRUE(r.Until([&] { return r.Shown(p.noAdsAvailableObj.get()); }));
        } else if (!c.error) {
            ASSERT_TRUE(r.Until([&] { return r.t->Find("AdRewarded") != nullptr; }));
            // Two of the 30 seconds have passed when the close is pressed, so the reward has not
            // been earned.
            r.t.Seconds(2);
            ASSERT_TRUE(sf::test::PressAdClose(r.t.world()));
        }
        ASSERT_TRUE(r.Until([&] { return r.t.log().Has(c.error ? sf::LogLevel::Error : sf::LogLevel::Info, c.logged); }));
        // Gives the panels time to follow the event before they are checked.
        r.t.Frames(2);
        EXPECT_FALSE(r.Shown(p.waitingPanelController.get()));
        EXPECT_TRUE(r.Shown(p.ResumePanel.get())) << "no continue without a watched advertisement";
        // The permission is still there, so the player can press the button again.
        EXPECT_TRUE(r.flow.ads->canShowRewardedAd());
        EXPECT_EQ(StorageManager::totalAmount(), gold);
        EXPECT_EQ(r.provider().rewardedShows, c.shows);
    }
}

TEST(AdsController, ACancelWhileTheConnectionIsTestedShowsNoAdvertisement) {
    AdsRig r;
    r.OfferTheContinue();
    r.flow.continueButton->onClick.Invoke();
    r.flow.waiting->StopADCounter();  // the waiting panel's cancel, before the probe answers
    r.flow.panels->WaitPanelController(false);
    // The probe may still answer after the cancel; this gives that late answer time to arrive, so
    // it can be seen to start nothing.
    r.Settle();
    // Longer than the 5.2 seconds another test allows for the countdown, so one started in spite
    // of the cancel would have finished and shown its advertisement.
    r.t.Seconds(7);
    EXPECT_FALSE(r.flow.ads->CountingDown());
    EXPECT_EQ(r.t->Find("AdRewarded"), nullptr);
    EXPECT_EQ(r.provider().rewardedShows, 0);
    EXPECT_FALSE(r.Shown(r.flow.panels->waitingPanelController.get()));
}

TEST(AdsController, TheBattleHasItsBannerAndTheMenusIsTakenOff) {
    AdsRig r;
    r.t.Seconds(0.2f);
    EXPECT_NE(r.t->Find("AdBanner"), nullptr) << "the battle's own banner";
    // Requests the controller's own banner, so that there is something for the manager to take off
    // below.
    r.flow.ads->RequestBanner();
    EXPECT_TRUE(r.t.log().Has(sf::LogLevel::Info, "Banner.."));
    // Disabling and enabling runs the manager's enable step again, this time with the banner
    // requested.
    r.manager->SetEnabled(false);
    r.manager->SetEnabled(true);
    EXPECT_FALSE(r.flow.ads->bannerShown()) << "a battle's game manager takes the menu's banner off";
}

}  // namespace
}  // namespace game
