// The fortune wheel as the menu builds it: the day's spins, the buttons, the spin and its prize.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/art/SpriteKit.h"
#include "content/menu/MenuPanels.h"
#include "content/ui/PanelStyle.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/platform/Culture.h"
#include "engine/platform/LocalDateTime.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiText.h"
#include "game/menu/CanvasHandler_3D.h"
#include "game/progress/Constants.h"
#include "game/progress/StorageManager.h"
#include "game/services/AdsController.h"
#include "game/wheel/FortuneWheelManager.h"
#include "support/AdTestRig.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using sf::LocalDateTime;

// "Today" is what the test says, and the stamp is written in one known culture.
class ScopedClockAndCulture {
public:
    // Saves the current culture before replacing it, which works because m_Culture is initialised
    // ahead of the body. The clock lambda holds `this` and reads the member at each call, so a
    // later assignment to `now` takes effect at once, and the object has to stay where it was
    // built. `this->` picks the member over the parameter of the same name.
    explicit ScopedClockAndCulture(LocalDateTime now) : now(now), m_Culture(sf::Culture::Current()) {
        sf::LocalDateTime::SetClock([this] { return this->now; });
        sf::Culture::SetCurrent(*sf::Culture::Find("en-US"));
    }
    // Replaces the clock first, so that no lambda with a dangling `this` outlives the object, then
    // puts back the culture found at construction.
    ~ScopedClockAndCulture() {
        sf::LocalDateTime::SetClock({});
        sf::Culture::SetCurrent(m_Culture);
    }
    // Public so that a test can move the date halfway through. Frames stepped in the world do not
    // advance it: a spin of several seconds begins and ends at the same instant.
    LocalDateTime now;

private:
    sf::Culture m_Culture;
};

// Member order matters here. The store, the clock, the probe and the settings are built before the
// world that runs on them, and are destroyed after it.
struct WheelRig {
    sf::test::ScopedPreferenceStore store;
    ScopedClockAndCulture clock;
    // Online through a local probe, with one-second advertisements.
    sf::test::ProbeServer probe;
    // Reads probe.Url(), so the probe has to be declared above. The one-second advertisement is
    // what the 1.1 second waits in the tests are measured against.
    sf::test::ScopedServiceSettings settings{
        {{"ads.probeUrl", probe.Url()}, {"ads.watchSeconds", "1"}, {"ads.loadSeconds", "0"}}};
    sf::test::TestWorld t;
    AdsController* ads = nullptr;
    content::SpriteKit kit = content::SpriteKit::Build();
    CanvasHandler_3D* menu = nullptr;
    sf::SceneObject* screen = nullptr;
    FortuneWheelManager* wheel = nullptr;

    // Builds in dependency order: the scene is registered before it is loaded, the canvas and menu
    // exist before the context that refers to them, and the wheel is looked up on the screen the
    // panel builder returns. The last frame lets the new components run once before a test touches
    // them.
    explicit WheelRig(LocalDateTime today, float frameTime = 1.0f / 60.0f) : clock(today), t(frameTime) {
        // The wheel lives in the main menu, which is where its advertisements pay spins.
        t->RegisterScene(std::string(Constants::main_menu), [](sf::World&) {});
        t->LoadSceneNow(Constants::main_menu);
        sf::UiCanvas* canvas = content::panel::CreatePanelCanvas(t.world(), "MenuCanvas", 0);
        sf::SceneObject* screens = content::panel::FullScreen(canvas->object(), "Screens");
        sf::SceneObject* hangar = t->CreateObject("Hangar");
        menu = t->CreateObject("CanvasHandler_3D")->AddComponent<CanvasHandler_3D>();
        menu->gold_Val_Txt = sf::ui::CreateText(canvas->object(), "Gold", "", 30);
        // The close callback captures the rig itself, so leaving through the panel and calling
        // Close() from a test both come down to deactivating the same screen.
        content::menu::MenuContext context{t.world(), *screens, kit, *menu, *hangar, [this] { Close(); }};
        screen = content::menu::BuildWheelPanel(context);
        wheel = screen->GetComponent<FortuneWheelManager>();
        ads = AdsController::MakeIn(t.world());
        t.Frames(1);
    }

    // The wheel decides what to offer when it is opened, so a test that needs a certain stamp or
    // count writes it to storage before this call.
    void Open() {
        screen->SetActive(true);
        t.Frames(1);
    }
    void Close() { screen->SetActive(false); }
    // The frame in between lets the world run once with the screen closed, so the second opening
    // is a real one.
    void Reopen() {
        Close();
        t.Frames(1);
        Open();
    }

    sf::UiButton* Turn() const { return wheel->TurnButton.get(); }
    sf::UiButton* WatchAd() const { return wheel->WatchAdButton.get(); }
    // Asks for activity in the hierarchy, so a button also counts as hidden while the screen
    // around it is closed.
    bool TurnShown() const { return Turn()->object().activeInHierarchy(); }
    bool WatchAdShown() const { return WatchAd()->object().activeInHierarchy(); }
    std::string WatchAdLabel() const { return WatchAd()->GetComponentInChildren<sf::UiText>(true)->text(); }

    // Frames until the wheel stops; how many it took.
    int SpinToStop() {
        // Returns 0 if no spin is running. The limit keeps a wheel that never stops from hanging
        // the test: 10000 frames are about 167 seconds at 60 fps, against roughly 240 frames for a
        // four-second spin.
        int frames = 0;
        while (wheel->isStarted && frames < 10000) {
            t.Frames(1);
            ++frames;
        }
        return frames;
    }
    bool Until(const std::function<bool()>& done) { return sf::test::StepUntil(t.world(), t.frameTime(), done); }
    // The watch-ad button, the countdown and the advertisement played to its end and closed.
    void WatchAdSpin() {
        // The waits follow the sequence: 5.1 seconds outlast the countdown from 5, and 1.1 seconds
        // outlast the one-second advertisement, so the close press comes after its end. A failed
        // ASSERT leaves only this helper; the calling test carries on with the failure recorded.
        WatchAd()->onClick.Invoke();
        ASSERT_TRUE(Until([this] { return ads->CountingDown(); }));
        t.Seconds(5.1f);
        ASSERT_TRUE(Until([this] { return t->Find("AdRewarded") != nullptr; }));
        t.Seconds(1.1f);
        ASSERT_TRUE(sf::test::PressAdClose(t.world()));
        t.Frames(2);
    }
    // The spin and the half second before its gold is added.
    void SpinAndCollect() {
        SpinToStop();
        t.Seconds(0.6f);
    }
};

constexpr LocalDateTime kChristmas{2026, 12, 25, 9, 30, 0};

// Gives the first button with that exact object name, or null if there is none, so a caller that
// dereferences the result relies on the name being present.
sf::UiButton* FindButton(sf::SceneObject& root, const char* name) {
    for (sf::UiButton* button : root.GetComponentsInChildren<sf::UiButton>(true))
        if (button->object().name() == name) return button;
    return nullptr;
}

TEST(FortuneWheel, FreshInstallOffersTheFreeSpinThenTheDaysThreeAdSpins) {
    WheelRig r(kChristmas);
    r.Open();
    EXPECT_TRUE(r.TurnShown());
    EXPECT_FALSE(r.WatchAdShown());

    r.Turn()->onClick.Invoke();
    // Checked before the wheel has turned a frame: the used count and the stamp are stored at the
    // start of the spin, not at its end.
    EXPECT_FALSE(r.TurnShown()) << "the free spin is taken as it starts";
    EXPECT_EQ(StorageManager::usedFreeSpeenWheel(), 1);
    EXPECT_EQ(StorageManager::ReadSpeenWheelStoreTime(), kChristmas);
    r.SpinAndCollect();
    EXPECT_TRUE(r.WatchAdShown());
    EXPECT_FALSE(r.TurnShown());

    // Emptied so that the "count re 3" line looked for below can only come from the reopening.
    r.t.log().Clear();
    r.Reopen();
    EXPECT_FALSE(r.TurnShown());
    EXPECT_TRUE(r.WatchAdShown());
    EXPECT_EQ(r.WatchAdLabel(), "WATCH AD - 3");
    EXPECT_TRUE(r.WatchAd()->interactable());
    EXPECT_TRUE(r.t.log().Has(sf::LogLevel::Info, "count re 3"));
}

TEST(FortuneWheel, EachWatchedAdSpinsOnceAndCountsDownToNoMoreAds) {
    WheelRig r(kChristmas);
    r.Open();
    r.Turn()->onClick.Invoke();
    r.SpinAndCollect();

    // Labels after each advertisement. The stored counter goes from 3 - i to 2 - i in a round: 3
    // to 2 in the first, 1 to 0 in the last, where the label changes to "NO MORE ADS".
    const std::vector<std::string> labels = {"WATCH AD - 2", "WATCH AD - 1", "NO MORE ADS"};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const int gold = StorageManager::totalAmount();
        r.WatchAd()->onClick.Invoke();
        EXPECT_TRUE(r.wheel->waitingPanelController->activeSelf());
        ASSERT_TRUE(r.Until([&r] { return r.ads->CountingDown(); }));
        EXPECT_EQ(r.wheel->waitCounterTxt->text(), "5");
        r.t.Seconds(5.1f);
        EXPECT_EQ(r.wheel->waitCounterTxt->text(), "wait");
        ASSERT_TRUE(r.Until([&r] { return r.t->Find("AdRewarded") != nullptr; }));
        // Half of the one-second advertisement. The spin has not started and the counter is still
        // untouched; the 0.6 seconds further down bring the total to 1.1, past the end.
        r.t.Seconds(0.5f);
        EXPECT_FALSE(r.wheel->isStarted) << "nothing before the advertisement has played";
        EXPECT_EQ(StorageManager::RewardAdCounter(), 3 - static_cast<int>(i));
        r.t.Seconds(0.6f);
        ASSERT_TRUE(sf::test::PressAdClose(r.t.world()));
        r.t.Frames(2);
        EXPECT_TRUE(r.wheel->isStarted) << "ad " << i + 1 << " pays a spin";
        EXPECT_FALSE(r.wheel->waitingPanelController->activeSelf()) << "the waiting panel has closed";
        EXPECT_FALSE(r.WatchAdShown()) << "no second ad while the wheel turns";
        EXPECT_FALSE(r.TurnShown());
        EXPECT_EQ(StorageManager::RewardAdCounter(), 2 - static_cast<int>(i));
        EXPECT_EQ(StorageManager::usedFreeSpeenWheel(), 1);
        r.SpinAndCollect();
        // The sector is random here, so the expected total is built from what the wheel says it
        // paid rather than from a fixed prize.
        EXPECT_EQ(StorageManager::totalAmount(), gold + r.wheel->rewardedCoins);
        EXPECT_TRUE(r.WatchAdShown());
        EXPECT_EQ(r.WatchAdLabel(), labels[i]);
    }
    EXPECT_FALSE(r.WatchAd()->interactable());

    // Bypasses the disabled button, so the counter at 0 has to refuse the request by itself. Eight
    // seconds are more than the countdown and an advertisement take together.
    r.wheel->RequestRewardedAd();  // asked for anyway, as a script might
    r.t.Seconds(8);
    EXPECT_FALSE(r.wheel->isStarted);
    EXPECT_EQ(StorageManager::RewardAdCounter(), 0);

    r.Reopen();
    EXPECT_EQ(r.WatchAdLabel(), "NO MORE ADS");
    EXPECT_FALSE(r.WatchAd()->interactable());
}

// Every way a rewarded spin can come to nothing: the wheel says which, and no spin is used.
TEST(FortuneWheel, AnAdvertisementThatDoesNotPlayPaysNoSpinAndSaysWhy) {
    // Where each attempt ends. ConnectionPanel comes up in place of the countdown; the other three
    // get as far as the countdown and part ways during or after it.
    enum class Ends { ConnectionPanel, NoAdsPanel, Cancelled, ClosedEarly };
    struct Case {
        const char* what;
        const char* key;
        const char* value;
        Ends ends;
    };
    const Case cases[] = {
        {"no connection", "ads.probeUrl", "", Ends::ConnectionPanel},
        {"no advertisement to fill", "ads.fill", "0", Ends::NoAdsPanel},
        {"cancelled during the countdown", "ads.fill", "1", Ends::Cancelled},
        {"closed before its end", "ads.watchSeconds", "20", Ends::ClosedEarly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WheelRig r(kChristmas);
        // Each case changes one setting of an otherwise working rig, after it is built and before
        // the wheel is opened.
        r.settings.Set(c.key, c.value);
        r.Open();
        r.Turn()->onClick.Invoke();
        r.SpinAndCollect();
        r.WatchAd()->onClick.Invoke();
        FortuneWheelManager& w = *r.wheel;
        if (c.ends == Ends::ConnectionPanel) {
            ASSERT_TRUE(r.Until([&w] { return w.internetConnectionPanel->activeSelf(); }));
        } else {
            ASSERT_TRUE(r.Until([&r] { return r.ads->CountingDown(); }));
            if (c.ends == Ends::Cancelled) {
                // Two full seconds have gone from the countdown, so 5 has become 3.
                r.t.Seconds(2.1f);
                EXPECT_EQ(w.waitCounterTxt->text(), "3");
                FindButton(*w.waitingPanelController, "CancelButton")->onClick.Invoke();
                // Cancelling resets the text for the next attempt. The eight seconds after it
                // outlast what was left of the countdown, so a request still alive would show up
                // in the checks below.
                EXPECT_EQ(w.waitCounterTxt->text(), "5");
                r.t.Seconds(8);
            } else {
                r.t.Seconds(5.1f);
            }
            if (c.ends == Ends::NoAdsPanel) {
                ASSERT_TRUE(r.Until([&w] { return w.noAdsAvailableObj->activeSelf(); }));
            }
            if (c.ends == Ends::ClosedEarly) {
                ASSERT_TRUE(r.Until([&r] { return r.t->Find("AdRewarded") != nullptr; }));
                // Three seconds into an advertisement of twenty, so the close press comes well
                // before its end.
                r.t.Seconds(3);
                ASSERT_TRUE(sf::test::PressAdClose(r.t.world()));
                r.t.Frames(2);
            }
        }
        EXPECT_EQ(r.t->Find("AdRewarded"), nullptr);
        EXPECT_FALSE(w.waitingPanelController->activeSelf()) << "nothing left to wait for";
        EXPECT_FALSE(w.isStarted);
        EXPECT_EQ(StorageManager::RewardAdCounter(), 3) << "no spin used";
        // Both panels are compared in each case, which also proves that the wrong one stayed
        // closed.
        EXPECT_EQ(w.internetConnectionPanel->activeSelf(), c.ends == Ends::ConnectionPanel);
        EXPECT_EQ(w.noAdsAvailableObj->activeSelf(), c.ends == Ends::NoAdsPanel);
    }
}

// What the wheel offers when it is opened on `today` after its last spin on `stamp`, when that
// day's spins were all used.
struct RenewalCase {
    const char* what;
    LocalDateTime stamp;
    LocalDateTime today;
    bool renews;
};

TEST(FortuneWheel, OnlyALaterCalendarDayGivesTheSpinsBack) {
    // The pairs are chosen so that comparing only the day of the month would fail. From 31 October
    // to 1 November the day number drops, yet the spins renew; from 1 December back to 30 November
    // it rises, yet they do not.
    const RenewalCase cases[] = {
        {"yesterday", {2026, 12, 24, 18, 0, 0}, {2026, 12, 25, 9, 0, 0}, true},
        {"earlier today", {2026, 12, 25, 0, 0, 5}, {2026, 12, 25, 23, 59, 59}, false},
        {"the 31st of the month before the 1st", {2026, 10, 31, 12, 0, 0}, {2026, 11, 1, 8, 0, 0}, true},
        {"last year's last second", {2026, 12, 31, 23, 59, 59}, {2027, 1, 1, 0, 0, 1}, true},
        {"a month and more ago", {2026, 11, 28, 10, 0, 0}, {2026, 12, 25, 10, 0, 0}, true},
        // The clock set back since the spin: nothing to gain.
        {"tomorrow", {2026, 12, 26, 10, 0, 0}, {2026, 12, 25, 10, 0, 0}, false},
        {"the 1st, the clock back to the 30th", {2026, 12, 1, 10, 0, 0}, {2026, 11, 30, 10, 0, 0}, false},
        {"next January, the clock back to December", {2027, 1, 5, 10, 0, 0}, {2026, 12, 25, 10, 0, 0}, false},
    };
    for (const RenewalCase& c : cases) {
        WheelRig r(c.today);
        StorageManager::WriteSpeenWheelStoreTime(c.stamp);
        // Kept as raw text to show that opening the wheel leaves the stamp alone even when it
        // renews the spins; starting a spin is what writes it.
        const std::string stored = StorageManager::speenWheelStoreTime();
        StorageManager::usedFreeSpeenWheel(1);
        StorageManager::RewardAdCounter(0);
        r.Open();
        EXPECT_EQ(r.TurnShown(), c.renews) << c.what;
        EXPECT_EQ(StorageManager::usedFreeSpeenWheel(), c.renews ? 0 : 1) << c.what;
        EXPECT_EQ(StorageManager::RewardAdCounter(), c.renews ? 3 : 0) << c.what;
        // The wheel's own copy of the counter has to agree with the stored one after opening.
        EXPECT_EQ(r.wheel->rewardAdCounter, c.renews ? 3 : 0) << c.what;
        EXPECT_EQ(StorageManager::speenWheelStoreTime(), stored) << c.what << ": the stamp is kept";
    }
}

TEST(FortuneWheel, ASpinJustBeforeMidnightLeavesTomorrowsSpinsFree) {
    // The clock stands still at ten seconds to midnight, so both spins below belong to the 24th
    // however many frames they take.
    WheelRig r({2026, 12, 24, 23, 59, 50});
    r.Open();
    r.Turn()->onClick.Invoke();
    r.SpinAndCollect();
    r.WatchAdSpin();
    r.SpinAndCollect();
    EXPECT_EQ(r.WatchAdLabel(), "WATCH AD - 2");

    r.Close();
    // Twenty seconds later but a new calendar day. It is set while the wheel is closed, so the
    // next opening is the first to see it.
    r.clock.now = {2026, 12, 25, 0, 0, 10};
    r.Open();
    EXPECT_TRUE(r.TurnShown());
    EXPECT_FALSE(r.WatchAdShown());
    EXPECT_EQ(StorageManager::RewardAdCounter(), 3);
    r.Turn()->onClick.Invoke();
    r.SpinAndCollect();
    EXPECT_EQ(r.WatchAdLabel(), "WATCH AD - 3") << "the new day's label, not last night's";
}

TEST(FortuneWheel, SettingTheClockBackAndForthGainsNoSpin) {
    WheelRig r({2026, 12, 1, 10, 0, 0});
    r.Open();
    r.Turn()->onClick.Invoke();
    r.SpinAndCollect();
    for (int i = 0; i < 3; ++i) {
        r.WatchAdSpin();
        r.SpinAndCollect();
    }
    ASSERT_EQ(r.WatchAdLabel(), "NO MORE ADS");

    // First back to the day before the stamp, then forward to the stamp's own day. If the opening
    // on 30 November had rewritten the stamp, 1 December would look like a later day and hand out
    // spins again.
    for (LocalDateTime clock : {LocalDateTime{2026, 11, 30, 10, 0, 0}, LocalDateTime{2026, 12, 1, 18, 0, 0}}) {
        r.Close();
        r.clock.now = clock;
        r.t.log().Clear();
        r.Open();
        EXPECT_FALSE(r.TurnShown()) << clock.month << "/" << clock.day;
        EXPECT_EQ(r.WatchAdLabel(), "NO MORE ADS") << clock.month << "/" << clock.day;
    }
    EXPECT_EQ(StorageManager::ReadSpeenWheelStoreTime()->day, 1) << "the last spin's day is kept";

    r.Close();
    r.clock.now = {2026, 12, 2, 7, 0, 0};
    r.Open();
    EXPECT_TRUE(r.TurnShown()) << "the next real day renews";
}

TEST(FortuneWheel, AnUnreadableStampIsLoggedAndCountsAsNone) {
    WheelRig r(kChristmas);
    // Text that cannot be read as a date, stored together with used-up spins, so an offer of the
    // free spin can only come from treating the stamp as absent.
    StorageManager::speenWheelStoreTime("25.12.2026 kurz nach neun");
    StorageManager::usedFreeSpeenWheel(1);
    StorageManager::RewardAdCounter(0);
    r.Open();
    EXPECT_TRUE(r.TurnShown());
    EXPECT_EQ(StorageManager::RewardAdCounter(), 3);
    const auto& lines = r.t.log().Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const sf::LogLine& l) {
        return l.level == sf::LogLevel::Error && l.text.find("speen_wheel_store_time") != std::string::npos;
    }));
    r.Turn()->onClick.Invoke();
    EXPECT_EQ(StorageManager::ReadSpeenWheelStoreTime(), kChristmas) << "the next spin writes a good stamp";
}

// The sector a spin stops on, where the wheel rests and what it pays.
struct SectorCase {
    int index;
    // In whole degrees, above -360 and up to 0, the range a stopped wheel's startAngle is brought
    // back into.
    int restingAngle;
    int gold;
};

TEST(FortuneWheel, TheWheelRestsOnTheChosenSectorAndPaysWhatItShows) {
    const SectorCase cases[] = {{11, 0, 1000}, {1, -60, 300}, {2, -90, 700}, {5, -180, 900}, {8, -270, 500}};
    for (const SectorCase& c : cases) {
        WheelRig r(kChristmas);
        r.Open();
        const int gold = StorageManager::totalAmount();
        r.wheel->TurnWheelToSector(c.index);
        const float sectorAngle = static_cast<float>(FortuneWheelManager::Sectors()[c.index].angle);
        // Five full turns, 1800 degrees, plus the sector's own angle, all negative. Sector 2 at 90
        // degrees gives -1890, and taking the five turns off again leaves the resting angle of
        // -90.
        EXPECT_EQ(r.wheel->finalAngle, -(sectorAngle + 1800)) << c.index;
        r.SpinToStop();
        EXPECT_EQ(r.wheel->startAngle, static_cast<float>(c.restingAngle)) << c.index;
        EXPECT_LE(r.wheel->startAngle, 0.0f);
        EXPECT_GT(r.wheel->startAngle, -360.0f);
        EXPECT_EQ(r.wheel->rewardedCoins, c.gold) << c.index;
        EXPECT_EQ(r.wheel->CoinsDeltaText->text(), "+" + std::to_string(c.gold));
        EXPECT_TRUE(r.wheel->CoinsDeltaText->object().activeSelf()) << "the prize is shown";

        // The printed prize nearest the pointer (straight up from the wheel's centre) is the one paid.
        sf::Transform& circle = r.wheel->Circle->transform();
        // World positions already include the wheel's rotation, so the child with the greatest
        // height above the centre is the one at the top. The search reads a UiText from each child
        // that takes the lead, so the labels are expected to be the circle's children.
        const sf::Vec3 centre = circle.position();
        std::string underPointer;
        float best = -1e9f;
        for (sf::Transform* child : circle.children()) {
            const sf::Vec3 d = child->position() - centre;
            if (d.y > best) {
                best = d.y;
                underPointer = child->object().GetComponent<sf::UiText>()->text();
            }
        }
        EXPECT_EQ(underPointer, std::to_string(c.gold)) << "sector " << c.index << " printed where the wheel stops";

        r.t.Seconds(0.6f);
        EXPECT_EQ(StorageManager::totalAmount(), gold + c.gold);
        r.t.Seconds(1);
        EXPECT_FALSE(r.wheel->CoinsDeltaText->object().activeSelf()) << "the prize label goes a second later";
    }
}

TEST(FortuneWheel, ARestingAngleIsTruncatedAndOffTheTablePays300) {
    WheelRig r(kChristmas);
    r.Open();
    // The fraction is cut off towards zero: -90.6 becomes -90 and pays 700, where rounding would
    // give -91 and miss the table; -0.4 becomes 0 and pays 1000. -45 and -359 match no sector and
    // fall to 300. The award is called directly, with no spin.
    for (auto [angle, gold] : {std::pair{-90.6f, 700}, std::pair{-45.0f, 300}, std::pair{-0.4f, 1000}, std::pair{-359.5f, 300}}) {
        r.wheel->startAngle = angle;
        r.wheel->GiveAwardByAngle();
        EXPECT_EQ(r.wheel->rewardedCoins, gold) << angle;
    }
}

TEST(FortuneWheel, ASpinLastsFourSecondsAndEndsOnItsAngleAtAnyFrameRate) {
    for (float fps : {30.0f, 144.0f}) {
        WheelRig r(kChristmas, 1.0f / fps);
        r.Open();
        r.wheel->TurnWheelToSector(2);  // 90 degrees: -1890
        r.t.Seconds(2);
        // Half-way in time is half-way round: the ease is symmetric.
        EXPECT_NEAR(r.wheel->wheelAngle(), -945.0f, 0.5f) << fps << " fps";
        const int frames = r.SpinToStop();
        // Adds the two seconds already stepped to the frames counted since. The wheel can only
        // stop on a frame, so up to one frame more than four seconds is allowed: 4.033 at 30 fps.
        // The 1e-3 absorbs float rounding.
        const float spun = 2.0f + static_cast<float>(frames) / fps;
        EXPECT_GE(spun, 4.0f - 1e-3f) << fps << " fps";
        EXPECT_LE(spun, 4.0f + 1.0f / fps + 1e-3f) << fps << " fps";
        EXPECT_EQ(r.wheel->wheelAngle(), -1890.0f) << fps << " fps: exactly on the final angle";
        const float z = r.wheel->Circle->transform().localEulerAngles().z;
        // -1890 is five turns and -90, the same direction as 270. Adding 360 before the remainder
        // accepts the angle whether it is reported as -90 or as 270.
        EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), 270.0f, 0.01f) << "the wheel itself turned there";

        // The next spin starts where this one rests.
        r.t.Seconds(0.6f);
        r.wheel->TurnWheelToSector(11);
        r.t.Frames(1);
        // One frame into the new spin the wheel has barely moved, so it must read about -90, not
        // the -1890 at which the last spin ended.
        EXPECT_NEAR(r.wheel->wheelAngle(), -90.0f, 0.5f) << fps << " fps";
    }
}

TEST(FortuneWheel, TheGoldIsCreditedOnceHalfASecondAfterTheStop) {
    WheelRig r(kChristmas);
    r.Open();
    const int gold = StorageManager::totalAmount();
    r.wheel->TurnWheelToSector(11);
    r.SpinToStop();
    // The two waits of 0.3 seconds lie on either side of the half second: nothing is paid at 0.3,
    // everything at 0.6. The watch-ad button returns with the credit, not with the stop.
    r.t.Seconds(0.3f);
    EXPECT_EQ(StorageManager::totalAmount(), gold) << "not yet";
    EXPECT_FALSE(r.WatchAdShown());
    r.t.Seconds(0.3f);
    EXPECT_EQ(StorageManager::totalAmount(), gold + 1000);
    EXPECT_EQ(r.menu->gold_Val_Txt->text(), CanvasHandler_3D::FormatGold(gold + 1000)) << "the menu shows it";
    EXPECT_TRUE(r.WatchAdShown());
    r.t.Seconds(5);
    r.Reopen();
    r.t.Seconds(1);
    EXPECT_EQ(StorageManager::totalAmount(), gold + 1000) << "once";
}

TEST(FortuneWheel, LeavingTheWheelWhileItTurnsStillPaysOnce) {
    // The spin stops at 4 seconds and its gold is due at 4.5, so 4.2 falls between the two.
    for (float leaveAfter : {1.0f, 4.2f}) {  // mid-spin, and in the half second before the credit
        WheelRig r(kChristmas);
        r.Open();
        const int gold = StorageManager::totalAmount();
        r.wheel->TurnWheelToSector(2);
        r.t.Seconds(leaveAfter);
        r.Close();
        // No frame is stepped after Close(), so the gold has to be paid by the closing itself,
        // even with three seconds of the spin to go.
        EXPECT_EQ(StorageManager::totalAmount(), gold + 700) << leaveAfter;
        EXPECT_FALSE(r.wheel->isStarted);
        r.t.Seconds(1);
        r.Open();
        // Long enough for a whole spin and its credit, so anything left running from before the
        // close would show as a second 700.
        r.t.Seconds(5);
        EXPECT_EQ(StorageManager::totalAmount(), gold + 700) << leaveAfter;
        // Holds for the early exit too: the wheel is put on its final angle, as if the spin had
        // run to its end.
        EXPECT_EQ(r.wheel->startAngle, -90.0f);
        EXPECT_TRUE(r.WatchAdShown());
        EXPECT_FALSE(r.wheel->CoinsDeltaText->object().activeSelf());
    }
}

TEST(FortuneWheel, TheSeedDecidesTheSectorsAndTheyAllComeUp) {
    WheelRig r(kChristmas);
    r.Open();
    // Reseeds on each call, so a draw does not depend on the ones before it. No frames are
    // stepped: TurnWheel sets finalAngle straight away, and that is all that is collected.
    auto draw = [&](std::uint32_t seed) {
        sf::Random::Seed(seed);
        std::vector<float> angles;
        for (int i = 0; i < 120; ++i) {
            r.wheel->TurnWheel();
            angles.push_back(r.wheel->finalAngle);
        }
        return angles;
    };
    const std::vector<float> first = draw(7);
    EXPECT_EQ(draw(7), first) << "a seed replays the same spins";
    EXPECT_NE(draw(8), first);
    // finalAngle differs between sectors only by the sector's angle, so twelve distinct values
    // mean twelve sectors. The fixed seed makes the result the same on each run.
    const std::set<float> sectors(first.begin(), first.end());
    EXPECT_EQ(sectors.size(), 12u) << "every sector can come up";
}

}  // namespace
}  // namespace game
