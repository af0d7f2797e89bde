/*
 * Tests the menu's settings object: it reports its scene to analytics once the dependency check
 * ends, lives through scene loads as one instance, keeps control, sound and mission flags in the
 * preference store, and turns the sky with game time. The fixture puts a recording service in
 * place of the current one and registers two scenes, of which only the menu scene creates the
 * object. A fixture test loads that scene, may run frames, and then compares the object, the
 * recorded calls or the store. The last test does without the fixture because it needs no service
 * to be set.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/services/Analytics.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/progress/StorageManager.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// Records what the game asks of analytics; the dependency check finishes only when the test says.
class RecordingAnalytics : public sf::Analytics {
public:
    std::vector<std::string> calls;
    std::vector<std::function<void(sf::AnalyticsStatus)>> pendingChecks;

    void CheckAndFixDependencies(std::function<void(sf::AnalyticsStatus)> done) override {
        calls.push_back("check");
        pendingChecks.push_back(std::move(done));
    }
    void LogEvent(std::string_view name) override { calls.push_back("event " + std::string(name)); }

    void FinishChecks(sf::AnalyticsStatus status) {
        // The list is moved out before the callbacks run, so one that asks for another check
        // appends to the emptied member and not to the vector being walked.
        auto checks = std::move(pendingChecks);
        pendingChecks.clear();
        for (auto& done : checks) done(status);
    }
};

class PlayerPrefsManagerTest : public ::testing::Test {
protected:
    // SetCurrent hands back the service it replaces, which the destructor restores. The
    // initializer can read analytics because that member is declared above m_Previous and is
    // therefore already built.
    PlayerPrefsManagerTest() : m_Previous(sf::Analytics::SetCurrent(analytics)) {
        world->RegisterScene("firstScreen_3D", [](sf::World& w) {
            w.CreateObject("PlayerPrefsManager")->AddComponent<PlayerPrefsManager>();
        });
        world->RegisterScene("TALGameplay", [](sf::World& w) { w.CreateObject("battle"); });
    }
    // The body runs before the members are destroyed, so the former service is current again while
    // the world is torn down.
    ~PlayerPrefsManagerTest() override { sf::Analytics::SetCurrent(m_Previous); }

    sf::test::ScopedPreferenceStore prefs;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    sf::test::TestWorld world;

private:
    std::shared_ptr<sf::Analytics> m_Previous;
};

TEST_F(PlayerPrefsManagerTest, ReportsMenuSceneAtStartOnlyAfterTheDependencyCheck) {
    world->LoadSceneNow("firstScreen_3D");
    world.Frames(1);
    EXPECT_EQ(analytics->calls, (std::vector<std::string>{"check"}));
    analytics->FinishChecks(sf::AnalyticsStatus::Unavailable);  // the event goes out whatever the outcome
    EXPECT_EQ(analytics->calls, (std::vector<std::string>{"check", "event MenuScene"}));
}

TEST_F(PlayerPrefsManagerTest, OneInstanceLivesThroughSceneLoadsAndTheMenuCopyIsDropped) {
    world->LoadSceneNow("firstScreen_3D");
    world.Frames(1);
    PlayerPrefsManager* first = PlayerPrefsManager::instance.get();
    ASSERT_NE(first, nullptr);
    // A value set by hand marks this object, so the later check of currentWorldVal shows that its
    // state was kept along with its address.
    first->crnt_Val = 1;

    world->LoadScene("TALGameplay");
    world.Frames(2);
    EXPECT_EQ(PlayerPrefsManager::instance.get(), first);
    world->LoadScene("firstScreen_3D");
    // The reloaded menu scene creates a second manager; these frames let it give way to the first,
    // which brings the count back to one.
    world.Frames(2);

    EXPECT_EQ(PlayerPrefsManager::instance.get(), first);
    EXPECT_EQ(world->FindObjectsOfType<PlayerPrefsManager>().size(), 1u);
    EXPECT_EQ(first->currentWorldVal(), 1);
    analytics->FinishChecks(sf::AnalyticsStatus::Available);
    // Two loads of the menu still give one check and one event, so the dropped copy must not have
    // asked analytics for anything.
    EXPECT_EQ(analytics->calls, (std::vector<std::string>{"check", "event MenuScene"}));
}

TEST_F(PlayerPrefsManagerTest, ControlsAndSoundStartUnsetAndAreStoredUnderTheirKeys) {
    world->LoadSceneNow("firstScreen_3D");
    PlayerPrefsManager& state = *PlayerPrefsManager::instance;
    EXPECT_EQ(state.GetControl(), 0);  // virtual joystick
    EXPECT_EQ(state.GetSoundVal(), 0);
    // Reading an unset value must return the default without creating the key.
    EXPECT_FALSE(prefs.Store().HasKey("sound"));

    state.SetSoundVal(1);
    state.SetControl(1);
    state.SetMissionOn("mission_3");
    EXPECT_EQ(prefs.Store().GetInt("sound"), 1);
    EXPECT_EQ(prefs.Store().GetInt(state.setting_name), 1);
    EXPECT_EQ(state.GetMissionOn("mission_3"), 1);
    EXPECT_EQ(state.GetDesertMissionOn("mission_3"), 1);  // the same key space
    EXPECT_EQ(state.GetMissionOn("mission_4"), 0);

    prefs.Reopen();
    EXPECT_EQ(state.GetSoundVal(), 1);
    EXPECT_EQ(state.GetControl(), 1);

    // Tools that edit the store hold a value to the type the game reads, these two keys included.
    for (const std::string* key : {&state.sound, &state.setting_name}) {
        const StorageKey* known = StorageManager::FindKnownKey(*key);
        ASSERT_NE(known, nullptr) << *key;
        EXPECT_EQ(known->defaultValue, sf::PrefValue(0)) << *key;
    }
}

TEST_F(PlayerPrefsManagerTest, SkyTurnsWithGameTime) {
    world->LoadSceneNow("firstScreen_3D");
    PlayerPrefsManager& state = *PlayerPrefsManager::instance;
    state.skyboxRotatSpeed = 3.0f;
    world.Frames(60);
    EXPECT_NEAR(state.skyRotation(), world->gameTime() * 3.0f, 1e-4);
    // This ties the product to a plain number: 3 per second over about one second is 3, and the
    // tolerance of 0.06 allows for 0.02 seconds either way.
    EXPECT_NEAR(state.skyRotation(), 3.0f, 0.06f);
}

TEST(PlayerPrefsManagerAnalytics, WithoutAServiceSetEventsGoBesideTheStore) {
    sf::test::ScopedPreferenceStore prefs;
    auto previous = sf::Analytics::SetCurrent(nullptr);
    PlayerPrefsManager state;
    state.LogAnalyticsEvent("ShopBtn");
    // Restored before the assertions, because a failed ASSERT_TRUE leaves the test at once and
    // would keep later tests without a service.
    sf::Analytics::SetCurrent(previous);

    std::ifstream in(prefs.Dir() / "analytics.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    // Only the start of the line is compared, since the time after it differs from run to run.
    EXPECT_TRUE(line.starts_with(R"({"name":"ShopBtn","time":")")) << line;
}

}  // namespace
}  // namespace game
