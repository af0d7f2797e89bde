// The main menu's flow as a player goes through it, on the real menu scene built headless:
// what the screens show from the stored progress, which buttons open, what each choice
// stores and reports, and where it leads. The battles are stand-ins that record their load.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/desert/DesertLevels.h"
#include "content/menu/MenuScene.h"
#include "content/mountain/MountainLevels.h"
#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Culture.h"
#include "engine/services/Analytics.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/menu/CanvasHandler_3D.h"
#include "game/menu/UISound.h"
#include "game/progress/Constants.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/progress/StorageManager.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// Every event the game reports, in order; the dependency check always finishes at once.
class EventLog : public sf::Analytics {
public:
    // Events are appended and never dropped by the log itself, so a test that wants only the
    // events of its own step clears the list first.
    std::vector<std::string> events;
    void CheckAndFixDependencies(std::function<void(sf::AnalyticsStatus)> done) override {
        done(sf::AnalyticsStatus::Available);
    }
    void LogEvent(std::string_view name) override { events.emplace_back(name); }
};

// Walks depth first: a child is compared before its own subtree, and that subtree is finished
// before the next sibling. The root itself is never matched, and the first hit wins when a name
// occurs twice. Active state is not looked at, so objects on hidden screens are found too. Returns
// null when nothing matches.
sf::SceneObject* Descendant(sf::SceneObject& root, std::string_view name) {
    for (sf::Transform* child : root.transform().children()) {
        if (child->object().name() == name) return &child->object();
        if (sf::SceneObject* found = Descendant(child->object(), name)) return found;
    }
    return nullptr;
}

class MenuFlowTest : public ::testing::Test {
protected:
    // The members above m_Previous are built first, so the event log exists by the time it is
    // installed here. SetCurrent hands back the analytics it replaces, and the culture is read
    // before the body changes it; the destructor needs both.
    MenuFlowTest() : m_Previous(sf::Analytics::SetCurrent(analytics)), m_Culture(sf::Culture::Current()) {
        // The gold display is compared as text, such as "10,000", so the thousands separator must
        // not depend on the machine's own locale.
        sf::Culture::SetCurrent(*sf::Culture::Find("en-US"));
        world->RegisterScene(content::menu::kSceneName, content::menu::BuildMenuScene);
        for (std::string_view battle : {Constants::gamePlay, Constants::gameplay_Desert}) {
            // The battle's scene stays empty: building it only notes its name. The name is
            // captured by value because the loop variable is gone by the time the scene loads.
            world->RegisterScene(std::string(battle), [this, battle](sf::World&) { loaded.emplace_back(battle); });
        }
    }
    // Puts the process-wide analytics and culture back so the next test starts from what it would
    // have found. This runs before the members are destroyed, so the world is still alive at this
    // point.
    ~MenuFlowTest() override {
        sf::Analytics::SetCurrent(m_Previous);
        sf::Culture::SetCurrent(m_Culture);
    }

    // May be called repeatedly in one test: each call loads the menu scene again, which is how the
    // looped cases make the menu read newly stored progress. An ASSERT failing here ends only this
    // helper, not the calling test.
    void OpenMenu() {
        ASSERT_TRUE(world->LoadSceneNow(content::menu::kSceneName));
        world.Frames(2);
    }
    // Looks the canvas up on every call, so nothing is held over from a menu that was loaded
    // before. A missing name records a failure and yields a newly made object, which keeps the
    // reference valid and lets the test run on.
    sf::SceneObject& Object(std::string_view name) {
        sf::SceneObject* canvas = world->Find("MenuCanvas");
        sf::SceneObject* found = canvas ? Descendant(*canvas, name) : nullptr;
        if (!found) ADD_FAILURE() << "no " << name << " in the menu";
        return found ? *found : *world->CreateObject("missing");
    }
    // The screen narrows the search because button names repeat: both the world and the level
    // selection screens have a "BackButton". As in Object, a miss records a failure and returns a
    // placeholder, here one with a button on it.
    sf::UiButton& ButtonIn(std::string_view screen, std::string_view name) {
        sf::SceneObject* found = Descendant(Object(screen), name);
        if (!found || !found->GetComponent<sf::UiButton>()) {
            ADD_FAILURE() << "no button " << name << " on " << screen;
            return *world->CreateObject("missing")->AddComponent<sf::UiButton>();
        }
        return *found->GetComponent<sf::UiButton>();
    }
    // A click as the button takes it: only a usable button on show acts.
    void Click(sf::UiButton& button) {
        // The handler is called directly, with no pointer position involved, so a button on a
        // hidden screen has to be refused here. A locked button is still passed on, as refusing
        // the click is then the button's own job and part of what the tests check.
        if (!button.object().activeInHierarchy()) return;
        sf::UiPointerEvent click;
        button.OnPointerClick(click);
        world.Frames(1);
    }
    void Click(std::string_view screen, std::string_view name) { Click(ButtonIn(screen, name)); }
    // A missing text comes back as a marker carrying its name, so the failed comparison in the
    // test says what was not found. Hidden texts can be read as well.
    std::string Text(std::string_view screen, std::string_view name) {
        sf::SceneObject* found = Descendant(Object(screen), name);
        auto* text = found ? found->GetComponent<sf::UiText>() : nullptr;
        return text ? text->text() : "<no text " + std::string(name) + ">";
    }
    // Asks for the state in the hierarchy: an object that is switched on itself but sits under a
    // hidden screen counts as not shown.
    bool Shown(std::string_view name) { return Object(name).activeInHierarchy(); }
    // Must start from the main screen. 0 picks the mountain and any other number the desert; with
    // the desert locked the second click does nothing and the world selection stays up. The
    // parameter hides the fixture's world inside this function.
    void OpenLevels(int world) {
        Click("MainScreen", "PlayButton");
        Click("WorldSelectionScreen", world == 0 ? "MountainWorldButton" : "DesertWorldButton");
    }
    // Which level buttons of a world's panel can be pressed, and which show their number.
    std::vector<int> Usable(std::string_view panel) {
        // Also checks on the way that number and padlock exclude each other: a usable button shows
        // its number and no padlock, a locked one the reverse. Both are read with activeSelf, so
        // the result does not depend on the panel being on show. The levels come back counted from
        // 1, in ascending order.
        std::vector<int> usable;
        for (int level = 1; level <= 10; ++level) {
            sf::UiButton& button = ButtonIn(panel, "LevelButton" + std::to_string(level));
            const bool numbered = Descendant(button.object(), "missionText")->activeSelf();
            const bool padlocked = Descendant(button.object(), "lockImage")->activeSelf();
            EXPECT_EQ(numbered, button.interactable()) << panel << " level " << level;
            EXPECT_NE(padlocked, button.interactable()) << panel << " level " << level;
            if (button.interactable()) usable.push_back(level);
        }
        return usable;
    }

    // Declared ahead of the world so that it is in place before the world is built and is
    // destroyed only after it.
    sf::test::ScopedPreferenceStore prefs;
    std::shared_ptr<EventLog> analytics = std::make_shared<EventLog>();
    sf::test::TestWorld world;
    // Names of the battle scenes in the order they were loaded; empty means no battle was started.
    std::vector<std::string> loaded;

private:
    std::shared_ptr<sf::Analytics> m_Previous;
    sf::Culture m_Culture;
};

TEST_F(MenuFlowTest, AFreshInstallOpensOnlyTheFirstMountainLevelAndKeepsTheDesertLocked) {
    OpenMenu();
    EXPECT_TRUE(Shown("MainScreen"));
    EXPECT_EQ(Text("GoldDisplay", "gold_Val_Txt"), "10,000");
    OpenLevels(0);
    EXPECT_FALSE(Shown("MainScreen"));
    EXPECT_FALSE(Shown("WorldSelectionScreen"));
    EXPECT_TRUE(Shown("MountainLevels"));
    EXPECT_FALSE(Shown("DesertLevels"));
    EXPECT_EQ(Text("MountainLevels", "playedLevelNoTxt"), "1/10");
    // The desert panel is hidden at this moment; its label is already filled in all the same.
    EXPECT_EQ(Text("DesertLevels", "desert_playedlevelNoTxt"), "1/10");
    EXPECT_EQ(Usable("MountainLevels"), std::vector<int>{1});

    // Back twice: the worlds, then the main screen.
    Click("LevelSelectionScreen", "BackButton");
    EXPECT_TRUE(Shown("WorldSelectionScreen"));
    EXPECT_FALSE(ButtonIn("WorldSelectionScreen", "DesertWorldButton").interactable());
    EXPECT_TRUE(Shown("worldLock_Img"));
    Click("WorldSelectionScreen", "DesertWorldButton");  // locked: nothing happens
    EXPECT_FALSE(Shown("LevelSelectionScreen"));
    Click("WorldSelectionScreen", "BackButton");
    EXPECT_TRUE(Shown("MainScreen"));
    EXPECT_FALSE(Shown("WorldSelectionScreen"));
    EXPECT_TRUE(loaded.empty());
}

TEST_F(MenuFlowTest, TheDesertOpensOnceTheMountainProgressReachesItsThreshold) {
    struct Case {
        int unlocked;
        bool open;
    };
    // 5 and 6 lie on either side of the threshold, and 10 is the full mountain. With 6, for
    // example, the desert opens, the mountain label reads "6/10" and levels 1 to 6 are usable.
    for (const Case c : {Case{5, false}, Case{6, true}, Case{10, true}}) {
        SCOPED_TRACE("unlockLevelNo " + std::to_string(c.unlocked));
        StorageManager::UnlockLevelNo(c.unlocked);
        OpenMenu();
        Click("MainScreen", "PlayButton");
        sf::UiButton& desert = ButtonIn("WorldSelectionScreen", "DesertWorldButton");
        EXPECT_EQ(desert.interactable(), c.open);
        // Despite its name this image is up while the desert is locked, together with the padlock;
        // the level text takes their place once it opens.
        EXPECT_EQ(Shown("interactable_Img"), !c.open);
        EXPECT_EQ(Shown("worldLock_Img"), !c.open);
        EXPECT_EQ(Shown("WorldLevel_Txt"), c.open);
        Click(desert);
        EXPECT_EQ(Shown("DesertLevels"), c.open);
        // Only an open desert has left the world selection, so only then is a step back needed
        // before the mountain can be clicked. In the locked case the click above changed nothing.
        if (c.open) Click("LevelSelectionScreen", "BackButton");
        Click("WorldSelectionScreen", "MountainWorldButton");
        EXPECT_EQ(Text("MountainLevels", "playedLevelNoTxt"), std::to_string(c.unlocked) + "/10");
        std::vector<int> expected;
        for (int level = 1; level <= c.unlocked; ++level) expected.push_back(level);
        EXPECT_EQ(Usable("MountainLevels"), expected);
    }
}

TEST_F(MenuFlowTest, AMountainLevelButtonStoresItsLevelReportsItAndLoadsTheBattle) {
    struct Case {
        int button;
        const char* event;
    };
    // The button index counts from 0 while the stored level and the object's name count from 1:
    // index 4 is "LevelButton5" and stores 5. Of the levels tried, 1 and 5 report names of their
    // own, while 6 and 10 share one without a number.
    for (const Case c : {Case{0, "MountainLevelNumberOne"}, Case{4, "MountainLevelNumberFive"},
                         Case{5, "MountainLevelNumber"}, Case{9, "MountainLevelNumber"}}) {
        SCOPED_TRACE(c.event);
        StorageManager::UnlockLevelNo(10);
        // No case selects level 3, so finding the expected level afterwards proves that the click
        // stored it.
        StorageManager::currentLevel(3);
        analytics->events.clear();
        loaded.clear();
        OpenMenu();
        OpenLevels(0);
        Click("MountainLevels", "LevelButton" + std::to_string(c.button + 1));
        world.Frames(1);
        EXPECT_EQ(StorageManager::currentLevel(), c.button + 1);
        EXPECT_FALSE(StorageManager::currentLevelDescrription().empty());
        EXPECT_EQ(loaded, std::vector<std::string>{std::string(Constants::gamePlay)});
        EXPECT_EQ(PlayerPrefsManager::instance->currentWorldVal(), 0);
        // Only the last three events are compared, since the first pass also holds what was
        // reported when the menu first opened. The size is asserted first because end() - 3 would
        // otherwise step before the beginning.
        ASSERT_GE(analytics->events.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(analytics->events.end() - 3, analytics->events.end()),
                  (std::vector<std::string>{"WorldSelectionScene", "levelSelectionScene", c.event}));
    }
    // The game-state object was made once, by the first menu, and reported the menu once.
    EXPECT_EQ(world->FindObjectsOfType<PlayerPrefsManager>().size(), 1u);
}

// Each level button starts the battle level of its place, in both worlds.
TEST_F(MenuFlowTest, TheLevelRecordsAreTheBattlesLevelsInOrder) {
    OpenMenu();
    const CanvasHandler_3D& menu = *CanvasHandler_3D::Instance();
    // The menu keeps its own list of levels apart from the battles' plans. Equal lengths are
    // asserted first, as the loops below use one index for both sides.
    ASSERT_EQ(menu.mission_.size(), content::mountain::MountainLevels().size());
    ASSERT_EQ(menu.missionDesert_.size(), content::desert::DesertLevelPlans().size());
    for (std::size_t i = 0; i < menu.mission_.size(); ++i) {
        EXPECT_EQ(menu.mission_[i].ms_number, content::mountain::MountainLevels()[i].number);
        EXPECT_EQ(menu.mission_[i].ms_number, static_cast<int>(i) + 1);
    }
    for (std::size_t i = 0; i < menu.missionDesert_.size(); ++i) {
        EXPECT_EQ(menu.missionDesert_[i].ms_numberDesert, static_cast<int>(i) + 1);
        EXPECT_EQ(menu.missionDesert_[i].msgDesert, content::desert::DesertLevelPlanOf(static_cast<int>(i) + 1).objective);
    }
}

TEST_F(MenuFlowTest, ALockedLevelButtonStartsNothing) {
    OpenMenu();
    OpenLevels(0);
    Click("MountainLevels", "LevelButton2");
    world.Frames(1);
    EXPECT_TRUE(loaded.empty());
    // 1 is what fresh preferences give, so the refused click has not written level 2.
    EXPECT_EQ(StorageManager::currentLevel(), 1);
}

TEST_F(MenuFlowTest, TheFirstDesertLevelIsOpenWhateverTheStoredDesertProgressSays) {
    struct Case {
        int stored;
        std::vector<int> usable;
    };
    for (const Case& c : {Case{0, {1}}, Case{1, {1}}, Case{3, {1, 2, 3}}}) {
        SCOPED_TRACE("unlockLevelNo_desert " + std::to_string(c.stored));
        // Six unlocked mountain levels are what opens the desert; without them OpenLevels(1) would
        // stop at the world selection.
        StorageManager::UnlockLevelNo(6);
        StorageManager::UnlockLevelNo_Desert(c.stored);
        OpenMenu();
        OpenLevels(1);
        // The label shows the stored number as it is, so a stored 0 reads "0/10" even though level
        // 1 can be played.
        EXPECT_EQ(Text("DesertLevels", "desert_playedlevelNoTxt"), std::to_string(c.stored) + "/10");
        EXPECT_EQ(Usable("DesertLevels"), c.usable);
    }
    // Goes on with the menu left open by the last case, where three desert levels are unlocked.
    // Events are cleared after the menu and its screens were opened, so the level's own event is
    // the only one expected.
    loaded.clear();
    analytics->events.clear();
    Click("DesertLevels", "LevelButton3");
    world.Frames(1);
    EXPECT_EQ(StorageManager::currentLevel_Desert(), 3);
    EXPECT_EQ(PlayerPrefsManager::instance->currentWorldVal(), 1);
    EXPECT_EQ(loaded, std::vector<std::string>{std::string(Constants::gameplay_Desert)});
    EXPECT_EQ(analytics->events, std::vector<std::string>{"DesertLevelNumberThree"});
}

TEST_F(MenuFlowTest, TheGoldDisplayGroupsThousandsAndShowsNoneAsZero) {
    struct Case {
        int gold;
        const char* shown;
    };
    // The order matters at the end: the last case leaves 1,234,567 in the store, and the reward of
    // 1,000 below is added to it.
    for (const Case c : {Case{12500, "12,500"}, Case{0, "0"}, Case{999, "999"}, Case{1234567, "1,234,567"}}) {
        StorageManager::totalAmount(c.gold);
        OpenMenu();
        EXPECT_EQ(Text("GoldDisplay", "gold_Val_Txt"), c.shown) << c.gold;
    }
    // Gold added in the menu (a reward) shows at once.
    CanvasHandler_3D::Instance()->Add_GoldVal_Controll(1000);
    EXPECT_EQ(Text("GoldDisplay", "gold_Val_Txt"), "1,235,567");
    // The reward has to reach the store as well as the label.
    EXPECT_EQ(StorageManager::totalAmount(), 1235567);
}

TEST_F(MenuFlowTest, TheRemoveAdsButtonIsHiddenOnceAdsAreSwitchedOff) {
    for (const int removed : {0, 1}) {
        StorageManager::RemoveAd(removed);
        OpenMenu();
        EXPECT_EQ(Shown("removeAdObj"), removed == 0) << "remove_ad " << removed;
    }
}

TEST_F(MenuFlowTest, TheHangarsScreensOpenOverTheMainScreenOneAtATime) {
    OpenMenu();
    CanvasHandler_3D& menu = *CanvasHandler_3D::Instance();
    Click("MainScreen", "SettingsButton");
    ASSERT_TRUE(menu.controlScreen);
    EXPECT_TRUE(menu.controlScreen->activeInHierarchy());
    EXPECT_FALSE(Shown("MainScreen"));
    EXPECT_TRUE(Shown("GoldDisplay")) << "the gold stays in sight";
    menu.BackToMenuScreen();
    world.Frames(1);
    EXPECT_TRUE(Shown("MainScreen"));
    EXPECT_FALSE(menu.controlScreen->activeInHierarchy());

    // The aircraft screen brings the camera in to the stand.
    sf::SceneObject* rig = world->Find("MenuCameraRig");
    ASSERT_NE(rig, nullptr);
    // A copy taken before the click, to compare with where the camera rig stands a second later.
    const sf::Vec3 far = rig->transform().position();
    Click("MainScreen", "AircraftButton");
    world.Seconds(1);
    ASSERT_TRUE(menu.aircraftSelectionScreen);
    EXPECT_TRUE(menu.aircraftSelectionScreen->activeInHierarchy());
    sf::SceneObject* stand = world->Find("hangar");
    ASSERT_NE(stand, nullptr);
    // The rig has to end up more than 5 units nearer the stand, so a slight drift of the camera
    // does not pass.
    EXPECT_LT(sf::math::Distance(rig->transform().position(), stand->transform().position()),
              sf::math::Distance(far, stand->transform().position()) - 5);
}

// Escape (a phone's back button) does what the open screen's BACK does.
TEST_F(MenuFlowTest, TheBackKeyStepsBackOneScreenAtATimeToTheMainScreen) {
    // Press and release each get a frame of their own, so every call is one complete key stroke
    // and the next call counts as a new press.
    auto backKey = [this] {
        sf::InputSystem& input = world->System<sf::InputSystem>();
        input.Post(sf::InputEvent::KeyChange(sf::KeyCode::Escape, true));
        world.Frames(1);
        input.Post(sf::InputEvent::KeyChange(sf::KeyCode::Escape, false));
        world.Frames(1);
    };
    OpenMenu();
    OpenLevels(0);
    backKey();
    EXPECT_FALSE(Shown("LevelSelectionScreen"));
    EXPECT_TRUE(Shown("WorldSelectionScreen"));
    backKey();
    EXPECT_FALSE(Shown("WorldSelectionScreen"));
    EXPECT_TRUE(Shown("MainScreen"));
    backKey();
    EXPECT_TRUE(Shown("MainScreen")) << "the main screen stays";
    Click("MainScreen", "SettingsButton");
    backKey();
    EXPECT_TRUE(Shown("MainScreen"));
    EXPECT_FALSE(CanvasHandler_3D::Instance()->controlScreen->activeInHierarchy());
    EXPECT_TRUE(loaded.empty());
}

TEST_F(MenuFlowTest, EveryButtonClicksOnHoverAndPress) {
    OpenMenu();
    const std::vector<sf::UiButton*> buttons = world->FindObjectsOfType<sf::UiButton>(true);
    // Keeps the loop below from passing on a nearly empty list; the level buttons of the two
    // worlds alone make twenty.
    ASSERT_GT(buttons.size(), 30u);
    sf::AudioSource* shared = nullptr;
    for (sf::UiButton* button : buttons) {
        auto* sound = button->GetComponent<UISound>();
        ASSERT_NE(sound, nullptr) << button->object().name();
        EXPECT_TRUE(sound->onhover && sound->onpress) << button->object().name();
        // The first button's source becomes the reference that the others are compared with.
        if (!shared) shared = sound->ass.get();
        EXPECT_EQ(sound->ass.get(), shared) << "one source for all";
    }
    ASSERT_NE(shared, nullptr);
    EXPECT_FALSE(shared->isPlaying());
    // One button is enough to try, since the loop has shown that they all play through the same
    // source.
    buttons.front()->GetComponent<UISound>()->OnPointerEnter({});
    EXPECT_TRUE(shared->isPlaying());
}

}  // namespace
}  // namespace game
