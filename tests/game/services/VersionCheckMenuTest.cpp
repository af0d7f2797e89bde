// The version check and the rate button on the real menu scene, played headless with the
// mouse through the input system: the update panel comes over the menu and pauses it, and its
// buttons still answer while the game is paused.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "content/menu/MenuScene.h"
#include "engine/core/Continuations.h"
#include "engine/core/Transform.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/net/Http.h"
#include "engine/platform/UrlOpener.h"
#include "engine/services/ReviewClient.h"
#include "engine/services/ServiceSettings.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"
#include "tests/game/services/VersionServer.h"

namespace game {
namespace {

// Searches depth first and returns the first match, trying a child before that child's own
// subtree; the root itself is not compared, and no match gives null. It never asks whether an
// object is active, which matters because the tests look up the update panel before it is shown.
sf::SceneObject* Descendant(sf::SceneObject& root, std::string_view name) {
    for (sf::Transform* child : root.transform().children()) {
        if (child->object().name() == name) return &child->object();
        if (sf::SceneObject* found = Descendant(child->object(), name)) return found;
    }
    return nullptr;
}

// Puts a local version server, a recording URL opener and a 1280 x 720 screen around the menu. The
// scene is registered but not loaded, so a test can still change settings before the menu starts
// and reads them.
class MenuVersionCheck : public ::testing::Test {
protected:
    MenuVersionCheck() {
        sf::ServiceSettings::Reset();
        sf::ServiceSettings::Override("version.url", server.Url());
        sf::ServiceSettings::Override("store.appLink", "https://store.example.com/skyfire");
        // The opener is process-wide. This handler notes the address and reports success, so no
        // browser starts; the one it replaces is kept for the destructor to put back.
        m_PreviousOpener = sf::UrlOpener::SetHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        auto& input = t->System<sf::InputSystem>();
        // Input and UI must agree on the screen size, or a point worked out from an element's
        // corners would land elsewhere when it comes back as a mouse position.
        input.screen().width = 1280;
        input.screen().height = 720;
        t->System<sf::UiSystem>().SetScreenSize({1280, 720});
        t->RegisterScene(content::menu::kSceneName, content::menu::BuildMenuScene);
    }
    ~MenuVersionCheck() override {
        sf::Http::CancelAll();  // no transfer, nor its worker thread, outlives the test
        // The handler captures this fixture, so it must be replaced before the fixture goes.
        sf::UrlOpener::SetHandler(m_PreviousOpener);
        sf::ServiceSettings::Reset();
        sf::Continuations::Discard();
    }

    // Looks on one canvas, so equal names on another cannot be picked up. A failed lookup marks
    // the test as failed without ending it, and the placeholder keeps the returned reference
    // valid.
    sf::SceneObject& Named(std::string_view canvas, std::string_view name) {
        sf::SceneObject* root = t->Find(canvas);
        sf::SceneObject* found = root ? Descendant(*root, name) : nullptr;
        if (!found) ADD_FAILURE() << "no " << name << " on " << canvas;
        return found ? *found : *t->CreateObject("missing");
    }
    // A left click in the middle of the element, as the mouse gives it.
    void ClickOn(sf::SceneObject& element) {
        const auto corners = element.GetComponent<sf::UiRect>()->WorldCorners();
        // Corners 0 and 2 lie across from each other, so their average is the middle: (100, 200)
        // and (300, 260) give (200, 230).
        const sf::Vec2 centre = (sf::Vec2(corners[0]) + sf::Vec2(corners[2])) * 0.5f;
        auto& input = t->System<sf::InputSystem>();
        input.Post(sf::InputEvent::MouseMoveTo(centre));
        input.Post(sf::InputEvent::MouseButtonChange(sf::MouseButton::Left, true));
        // Press and release fall in different frames, as with a real click, and two more frames
        // let the click take effect. One call therefore advances the world by three frames.
        t.Frames(1);
        input.Post(sf::InputEvent::MouseButtonChange(sf::MouseButton::Left, false));
        t.Frames(2);
    }
    // Bounded by wall time because the version answer comes over a real connection, and because
    // game time stands still while the menu is paused. The condition is asked once more at the
    // end, so success in the last frame counts.
    bool StepUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < until) t.Frames(1);
        return done();
    }

    // Members are destroyed in reverse order: the world goes first, while the server and the
    // preference store are still there.
    sf::test::ScopedPreferenceStore prefs;
    sf::test::VersionServer server{200, R"({"code":"200","data":{"version":"1.1.0"}})"};
    sf::test::TestWorld t;
    std::vector<std::string> opened;

private:
    sf::UrlOpener::Handler m_PreviousOpener;
};

TEST_F(MenuVersionCheck, ANewerVersionPausesTheMenuUnderThePanelWhoseButtonsStillWork) {
    ASSERT_TRUE(t->LoadSceneNow(content::menu::kSceneName));
    sf::SceneObject& panel = Named("UpdateCanvas", "UpdateAppPanel");
    ASSERT_TRUE(StepUntil([&] { return panel.activeSelf(); })) << "the panel comes up once the answer is in";
    EXPECT_EQ(t.log().Count(sf::LogLevel::Info, "Need to update your app"), 1);
    EXPECT_EQ(t->timeScale(), 0);
    // Compared for exact equality after two clicks, which is six frames: at time scale 0 the game
    // clock must not move at all.
    const float pausedAt = t->gameTime();

    // Paused, a click on PLAY under the dimmer reaches nothing.
    ClickOn(Named("MenuCanvas", "PlayButton"));
    EXPECT_TRUE(Named("MenuCanvas", "MainScreen").activeSelf()) << "the menu stays where it was";
    EXPECT_TRUE(panel.activeSelf());

    ClickOn(Named("UpdateCanvas", "UpdateButton"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example.com/skyfire"});
    EXPECT_TRUE(panel.activeSelf()) << "the store opens beside the game; the panel stays";
    EXPECT_EQ(t->gameTime(), pausedAt);

    ClickOn(Named("UpdateCanvas", "CloseButton"));
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(t->timeScale(), 1);
    t.Frames(5);
    EXPECT_GT(t->gameTime(), pausedAt) << "time runs again";
    // Neither the clicks nor the resumed frames may have asked the service again.
    EXPECT_EQ(server.seen().size(), 1u);
}

TEST_F(MenuVersionCheck, EscapeOrThePhonesBackButtonClosesThePanelAndNothingBeneathIt) {
    ASSERT_TRUE(t->LoadSceneNow(content::menu::kSceneName));
    sf::SceneObject& panel = Named("UpdateCanvas", "UpdateAppPanel");
    ASSERT_TRUE(StepUntil([&] { return panel.activeSelf(); }));
    auto& input = t->System<sf::InputSystem>();
    // One press must close one layer: the panel goes, and the main screen beneath it must not
    // react to the same key.
    input.Post(sf::InputEvent::KeyChange(sf::KeyCode::Escape, true));
    t.Frames(1);
    input.Post(sf::InputEvent::KeyChange(sf::KeyCode::Escape, false));
    t.Frames(1);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(t->timeScale(), 1);
    EXPECT_TRUE(Named("MenuCanvas", "MainScreen").activeSelf()) << "the menu beneath stays where it was";
}

TEST_F(MenuVersionCheck, TheRateButtonOnTheMainScreenRunsTheReviewFlow) {
    // Has to come before the scene loads, so that the menu starts with this value in place of the
    // server's address.
    sf::ServiceSettings::Override("version.url", "");
    ASSERT_TRUE(t->LoadSceneNow(content::menu::kSceneName));
    t.Frames(2);
    ClickOn(Named("MenuCanvas", "RateButton"));
    t.Seconds(1.3f);
    std::vector<std::string> calls;
    for (const sf::LogLine& line : t.log().Lines()) {
        // rfind with position 0 can match just at the start of the line, so this is a prefix test.
        if (line.text.rfind("call..", 0) == 0) calls.push_back(line.text);
    }
    // The whole sequence is compared, so the gaps count too: a "call..5" or "call..10" in the log
    // would fail the test, as would a step out of order.
    EXPECT_EQ(calls, (std::vector<std::string>{"call..1", "call..2", "call..3", "call..4", "call..6", "call..7",
                                               "call..8", "call..9", "call..11"}));
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example.com/skyfire"});
}

}  // namespace
}  // namespace game
