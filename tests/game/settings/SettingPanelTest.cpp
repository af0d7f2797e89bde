// The settings screen's sound switch and control-mode choice, alone and on the built screen.
#include <gtest/gtest.h>

#include <string>

#include "content/art/SpriteKit.h"
#include "content/menu/MenuPanels.h"
#include "content/ui/PanelStyle.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiToggle.h"
#include "game/menu/CanvasHandler_3D.h"
#include "game/menu/SettingPanel.h"
#include "game/menu/Switch_UI_Mode_Controller.h"
#include "game/settings/GameSettings.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// Works the settings controls and reads the outcome back from the preference store, the music
// object's active state, and the sprites and texts on show. Panel wires a SettingPanel by hand to
// a few bare controls, while Screen lets the menu's own builder make the complete screen. Both
// leave the screen hidden at first, so a test can store values, show the screen and run a frame,
// in that order, before it looks at anything. Switch_UI_Mode_Controller gets a test with plain
// objects in place of a fixture.
struct Panel {
    sf::test::ScopedPreferenceStore prefs;
    sf::test::TestWorld t;
    // Two blank sprites, told apart only by their pointers, which is all the comparisons in the
    // tests need.
    sf::SpritePtr selected = std::make_shared<sf::Sprite>();
    sf::SpritePtr unselected = std::make_shared<sf::Sprite>();
    sf::UiToggle* toggle = nullptr;
    sf::SceneObject* music = nullptr;
    sf::UiImage* joystick = nullptr;
    sf::UiImage* pad = nullptr;
    SettingPanel* panel = nullptr;

    // The panel is shown (and starts) only once `Open` is called, after the store is set up.
    Panel() {
        sf::UiCanvas* canvas = sf::ui::CreateCanvas(t.world(), "Canvas");
        sf::SceneObject* screen = sf::ui::CreateElement(canvas->object(), "Settings");
        screen->SetActive(false);
        toggle = sf::ui::CreateToggle(*screen, "Sound", "Sound");
        // On is also what the never-stored case expects, which shows that opening without a key
        // leaves the switch as the scene had it.
        toggle->SetIsOnWithoutNotify(true);  // the scene's state
        music = t->CreateObject("BackgroundMusic");
        joystick = sf::ui::CreateImage(*screen, "Joystick", {100, 50});
        pad = sf::ui::CreateImage(*screen, "TouchPad", {100, 50});
        panel = screen->AddComponent<SettingPanel>();
        panel->soundOnOff = toggle;
        panel->SoundObj = music;
        // The position in this list is the stored control mode: 0 is the joystick, 1 the touch
        // pad.
        panel->controllBtn = {joystick, pad};
        panel->selectedSprite = selected;
        panel->defaultSprite = unselected;
    }
    // The panel reads the store when it starts in this frame, so values it is meant to show must
    // be stored before the call.
    void Open() {
        panel->object().SetActive(true);
        t.Frames(1);
    }
};

TEST(SettingPanel, TheSoundSwitchTakesTheStoredValueOnlyWhenTheKeyExists) {
    const struct {
        const char* what;
        // An empty optional leaves the key out altogether, which gives a different result from
        // storing 0.
        std::optional<int> stored;
        // Among stored numbers 1 alone turns the switch on; the 3 stands for a value that is
        // neither 0 nor 1 and reads as off.
        bool switchOn;
        const char* logged;  // nullptr: nothing
    } cases[] = {
        {"never stored", std::nullopt, true, nullptr},
        {"stored off", 0, false, "Val - 0"},
        {"stored on", 1, true, "Val - 1"},
        {"stored something else", 3, false, "Val - 3"},
    };
    for (const auto& c : cases) {
        Panel p;
        if (c.stored) p.prefs.Store().SetInt("sound", *c.stored);
        p.Open();
        EXPECT_EQ(p.toggle->isOn(), c.switchOn) << c.what;
        // Holds for the stored-off case too: the switch shows off while the music object stays
        // active until someone flips it.
        EXPECT_TRUE(p.music->activeSelf()) << c.what << ": starting shows what is stored, it switches nothing";
        int valLines = 0;
        // Searching backwards from position 0 can only match at the start of the line, so this
        // counts the lines that begin with the prefix.
        for (const sf::LogLine& line : p.t.log().Lines()) valLines += line.text.rfind("Val - ", 0) == 0 ? 1 : 0;
        EXPECT_EQ(valLines, c.logged ? 1 : 0) << c.what;
        if (c.logged) {
            EXPECT_TRUE(p.t.log().Has(sf::LogLevel::Debug, c.logged)) << c.what;
        }
        // Wrapping the number in an optional PrefValue lets an absent key compare equal to an
        // empty optional, so one check serves both kinds of case.
        EXPECT_EQ(p.prefs.Store().Get("sound"), c.stored ? std::optional<sf::PrefValue>(*c.stored) : std::nullopt)
            << c.what << ": nothing is stored by opening";
    }
}

TEST(SettingPanel, FlippingTheSwitchStoresTheSoundAndSwitchesTheMusic) {
    Panel p;
    p.Open();
    // The switch begins on, so this is a real change and reaches the panel's handler, unlike the
    // silent setter used in the fixture.
    p.toggle->SetIsOn(false);
    EXPECT_FALSE(p.music->activeSelf());
    EXPECT_EQ(p.prefs.Store().Get("sound"), sf::PrefValue(0));
    p.toggle->SetIsOn(true);
    EXPECT_TRUE(p.music->activeSelf());
    EXPECT_EQ(p.prefs.Store().Get("sound"), sf::PrefValue(1));
    // Called directly while the switch still reads on, to show that the method does the storing
    // and the switching without help from the toggle.
    p.panel->BackgroundSoundOnOff(false);
    EXPECT_FALSE(p.music->activeSelf());
    EXPECT_EQ(p.prefs.Store().Get("sound"), sf::PrefValue(0));
}

TEST(SettingPanel, TheControlImagesShowTheStoredModeAndSelectSettingStoresIt) {
    const struct {
        // With no key the joystick is selected, as for 0. The 2 shows that a number past the last
        // image still selects the pad and not neither of them.
        std::optional<int> stored;
        bool joystickSelected;
    } cases[] = {{std::nullopt, true}, {0, true}, {1, false}, {2, false}};
    for (const auto& c : cases) {
        Panel p;
        if (c.stored) p.prefs.Store().SetInt(GameSettings::controlModeKey, *c.stored);
        p.Open();
        const std::string what = c.stored ? std::to_string(*c.stored) : "absent";
        EXPECT_EQ(p.joystick->sprite(), c.joystickSelected ? p.selected : p.unselected) << what;
        EXPECT_EQ(p.pad->sprite(), c.joystickSelected ? p.unselected : p.selected) << what;
    }

    // A fresh panel with nothing stored starts on the joystick, so choosing 1 and then 0 changes
    // the selection both times.
    Panel p;
    p.Open();
    p.panel->SelectSetting(1);
    EXPECT_EQ(p.prefs.Store().Get(GameSettings::controlModeKey), sf::PrefValue(1));
    EXPECT_EQ(p.joystick->sprite(), p.unselected);
    EXPECT_EQ(p.pad->sprite(), p.selected);
    p.panel->SelectSetting(0);
    EXPECT_EQ(p.prefs.Store().Get(GameSettings::controlModeKey), sf::PrefValue(0));
    EXPECT_EQ(p.joystick->sprite(), p.selected);
    EXPECT_EQ(p.pad->sprite(), p.unselected);
}

TEST(Switch_UI_Mode_Controller, ShowsOneSchemeWithItsMarkerStartingOnTheStoredOne) {
    for (int stored : {0, 1}) {
        sf::test::ScopedPreferenceStore prefs;
        sf::test::TestWorld t;
        // Stored before the holder is activated, since the controller picks its first scheme when
        // it starts.
        prefs.Store().SetInt(GameSettings::controlModeKey, stored);
        sf::SceneObject* holder = t->CreateObject("Modes");
        // The component is added before its four objects are assigned, so the holder stays
        // inactive until they are all in place.
        holder->SetActive(false);
        auto* modes = holder->AddComponent<Switch_UI_Mode_Controller>();
        sf::SceneObject* joystick = t->CreateObject("joystick");
        sf::SceneObject* joystickMark = t->CreateObject("joystickSelected");
        sf::SceneObject* buttons = t->CreateObject("buttons");
        sf::SceneObject* buttonsMark = t->CreateObject("buttonsSelected");
        modes->joystickModeObj = joystick;
        modes->joystickSelectedModeObj = joystickMark;
        modes->buttonModeObj = buttons;
        modes->buttonSelectedModeObj = buttonsMark;
        holder->SetActive(true);
        t.Frames(1);
        const bool joystickShown = stored == 0;
        EXPECT_EQ(joystick->activeSelf(), joystickShown) << stored;
        EXPECT_EQ(joystickMark->activeSelf(), joystickShown) << stored;
        EXPECT_EQ(buttons->activeSelf(), !joystickShown) << stored;
        EXPECT_EQ(buttonsMark->activeSelf(), !joystickShown) << stored;

        // Runs for both stored modes, so each setter is tried from either starting scheme: with 1
        // stored, this first call asks for the scheme already on show.
        modes->SetButtonControls();
        EXPECT_FALSE(joystick->activeSelf());
        EXPECT_FALSE(joystickMark->activeSelf());
        EXPECT_TRUE(buttons->activeSelf());
        EXPECT_TRUE(buttonsMark->activeSelf());
        modes->SetJoySticControls();
        EXPECT_TRUE(joystick->activeSelf());
        EXPECT_TRUE(joystickMark->activeSelf());
        EXPECT_FALSE(buttons->activeSelf());
        EXPECT_FALSE(buttonsMark->activeSelf());
    }
}

// The screen as the menu builds it.
struct Screen {
    sf::test::ScopedPreferenceStore prefs;
    sf::test::TestWorld t;
    content::SpriteKit kit = content::SpriteKit::Build();
    sf::SceneObject* music = nullptr;
    sf::SceneObject* screen = nullptr;
    // Counts how often the screen's back action ran, standing in for the return to the menu.
    int backs = 0;

    Screen() {
        sf::UiCanvas* canvas = content::panel::CreatePanelCanvas(t.world(), "MenuCanvas", 0);
        sf::SceneObject* screens = content::panel::FullScreen(canvas->object(), "Screens");
        auto* menu = t->CreateObject("CanvasHandler_3D")->AddComponent<CanvasHandler_3D>();
        sf::SceneObject* hangar = t->CreateObject("Hangar");
        music = t->CreateObject("MenuMusic");
        // The back callback captures this fixture's address, so a Screen has to stay where it was
        // constructed for as long as its buttons are used.
        content::menu::MenuContext context{t.world(), *screens, kit, *menu, *hangar, [this] { ++backs; }, music};
        screen = content::menu::BuildSettingsPanel(context);
    }
    // Gives null when no object has the name, and also when the first one that has it carries no
    // T; later objects of the same name are not tried.
    template <class T>
    T* Find(const char* name) {
        sf::Transform* found = FindIn(screen->transform(), name);
        return found ? found->object().GetComponent<T>() : nullptr;
    }
    // Searches depth first and tests a node before its children, so the root itself can match.
    // Active state plays no part, which lets tests find texts that are hidden.
    static sf::Transform* FindIn(sf::Transform& t, std::string_view name) {
        if (t.object().name() == name) return &t;
        for (sf::Transform* child : t.children())
            if (sf::Transform* found = FindIn(*child, name)) return found;
        return nullptr;
    }
    // Invokes the handler directly, with no pointer or layout involved. A failed ASSERT returns
    // from this function only, so the calling test carries on after it.
    void Click(const char* button) {
        sf::UiButton* b = Find<sf::UiButton>(button);
        ASSERT_NE(b, nullptr) << button;
        b->onClick.Invoke();
    }
};

TEST(SettingsScreen, IsBuiltHiddenAndEachChoiceOnItIsStoredAtOnce) {
    Screen s;
    ASSERT_NE(s.screen, nullptr);
    EXPECT_FALSE(s.screen->activeSelf());
    s.screen->SetActive(true);
    s.t.Frames(1);

    s.Click("TouchPadButton");
    EXPECT_EQ(GameSettings::controlMode(), 1);
    EXPECT_TRUE(s.Find<sf::UiText>("TouchPadLayout")->object().activeSelf());
    EXPECT_FALSE(s.Find<sf::UiText>("JoystickLayout")->object().activeSelf());
    s.Click("LowButton");
    EXPECT_EQ(GameSettings::graphicsPreset(), GraphicsPreset::Low);
    // White marks the chosen preset and frame the others, so one of each shows that the mark sits
    // on the right button.
    EXPECT_EQ(s.Find<sf::UiImage>("LowButton")->sprite(), s.kit.white) << "the chosen one is filled";
    EXPECT_EQ(s.Find<sf::UiImage>("HighButton")->sprite(), s.kit.frame);
    s.Click("Cap30Button");
    EXPECT_EQ(GameSettings::frameCap(), 30);

    s.Find<sf::UiToggle>("SoundToggle")->SetIsOn(false);
    EXPECT_FALSE(GameSettings::backgroundSound());
    EXPECT_FALSE(s.music->activeSelf());
    EXPECT_EQ(s.Find<sf::UiText>("SoundState")->text(), "OFF");
    s.Find<sf::UiToggle>("InvertPitchToggle")->SetIsOn(true);
    EXPECT_TRUE(GameSettings::invertPitch());

    // The slider counts in steps of 5 percent, so 7 stands for 7 * 0.05 = 0.35.
    s.Find<sf::UiSlider>("MusicSlider")->SetValue(7);
    EXPECT_FLOAT_EQ(GameSettings::musicVolume(), 0.35f);
    EXPECT_EQ(s.Find<sf::UiText>("MusicValue")->text(), "35%");
    // Sensitivity moves in tenths: 15 is 1.5.
    s.Find<sf::UiSlider>("SensitivitySlider")->SetValue(15);
    EXPECT_FLOAT_EQ(GameSettings::stickSensitivity(), 1.5f);
    EXPECT_EQ(s.Find<sf::UiText>("SensitivityValue")->text(), "1.5x");
    // HUD scale moves in steps of 0.05, so 22 gives 1.1.
    s.Find<sf::UiSlider>("HudScaleSlider")->SetValue(22);
    EXPECT_FLOAT_EQ(GameSettings::hudScale(), 1.1f);
    EXPECT_EQ(s.Find<sf::UiText>("HudScaleValue")->text(), "110%");

    s.Click("BackButton");
    EXPECT_EQ(s.backs, 1);
}

TEST(SettingsScreen, ShowsWhatIsStoredEachTimeItOpens) {
    Screen s;
    // Written after the screen is built but before it is first shown, so what appears must have
    // been read on opening and not while building.
    GameSettings::effectsVolume(0.25f);
    // A cap of 0 means no cap, which has a button of its own.
    GameSettings::frameCap(0);
    GameSettings::graphicsPreset(GraphicsPreset::Medium);
    s.screen->SetActive(true);
    s.t.Frames(1);
    EXPECT_EQ(s.Find<sf::UiText>("EffectsValue")->text(), "25%");
    // 0.25 in steps of 0.05 is slider position 5.
    EXPECT_FLOAT_EQ(s.Find<sf::UiSlider>("EffectsSlider")->value(), 5);
    EXPECT_EQ(s.Find<sf::UiImage>("NoCapButton")->sprite(), s.kit.white);
    EXPECT_EQ(s.Find<sf::UiImage>("Cap60Button")->sprite(), s.kit.frame);
    EXPECT_EQ(s.Find<sf::UiImage>("MediumButton")->sprite(), s.kit.white);

    // Opening a second time matters here: a screen that read the store only at its first start
    // would still say 25%.
    s.screen->SetActive(false);
    GameSettings::effectsVolume(0.9f);  // changed elsewhere, say by a tool between runs
    s.screen->SetActive(true);
    s.t.Frames(1);
    EXPECT_EQ(s.Find<sf::UiText>("EffectsValue")->text(), "90%");
    // The test itself wrote the effects key. The music key was never written, so it would exist
    // only if filling in the sliders had stored their values.
    EXPECT_TRUE(s.prefs.Store().HasKey(GameSettings::effectsVolumeKey));
    EXPECT_FALSE(s.prefs.Store().HasKey(GameSettings::musicVolumeKey)) << "showing stores nothing";
}

TEST(SettingsScreen, TheControlsButtonOpensTheControlsScreenAndItsBackComesHere) {
    Screen s;
    s.screen->SetActive(true);
    s.t.Frames(1);
    s.Click("ControlsButton");
    // The controls screen is the one other screen shown now.
    sf::SceneObject* controls = nullptr;
    // The screens are siblings under one parent. Looking for an active one other than the settings
    // avoids relying on the name of the controls screen.
    for (sf::Transform* child : s.screen->transform().parent()->children())
        if (child->object().activeSelf() && &child->object() != s.screen) controls = &child->object();
    ASSERT_NE(controls, nullptr);
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_FALSE(s.screen->activeSelf());
    // Searched for under the controls screen alone, because the settings screen has a BackButton
    // too.
    sf::Transform* back = Screen::FindIn(controls->transform(), "BackButton");
    ASSERT_NE(back, nullptr);
    back->object().GetComponent<sf::UiButton>()->onClick.Invoke();
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_TRUE(s.screen->activeSelf());
    EXPECT_EQ(s.backs, 0) << "back on the controls screen returns to the settings, not the menu";
}

}  // namespace
}  // namespace game
