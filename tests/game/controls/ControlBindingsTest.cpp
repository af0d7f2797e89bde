/*
 * Checks the player's control bindings all the way from the stored text to what the aircraft does.
 * A set of bindings is changed in memory, then saved, which writes it to the preference store and
 * makes it the active set. In a small test world a keyboard source turns posted key and pad events
 * into gun, missile and thrust input under those bindings. Tests that save or load open a scoped
 * preference store before they build a cockpit, and they go back to the defaults because the
 * active set is shared. Posted events count once a frame has run.
 */
#include "game/controls/ControlBindings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "game/fighter/FighterHardwareInputSystem.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using sf::KeyCode;
using sf::PadButton;
using A = ControlAction;

constexpr float kFrame = 1.0f / 60.0f;

// A keyboard source flying with the player's bindings, in a world with input.
struct Cockpit {
    // The world comes first because the two members below are made from it, and members are
    // initialised in the order they are declared.
    sf::test::TestWorld t{kFrame};
    sf::InputSystem& input = t->System<sf::InputSystem>();
    FighterHardwareInputSystem* source = t->CreateObject("aircraft")->AddComponent<FighterHardwareInputSystem>();
    std::string gun;  // F fire, . not, each frame
    int missiles = 0;

    Cockpit() {
        source->ActiveHardwareInput(true);
        // The gun event carries its state every frame, so the text grows by one character a frame.
        // The handlers hold this object's address, so a Cockpit must not be copied or moved.
        source->MachineGunEvent.Subscribe([this](bool fire) { gun += fire ? 'F' : '.'; });
        source->LaunchMissileEvent.Subscribe([this] { ++missiles; });
    }
    void Key(KeyCode k, bool down) { input.Post(sf::InputEvent::KeyChange(k, down)); }
    void Tap(KeyCode k) {
        // A frame runs between the two events so that the press is seen before the release
        // arrives.
        Key(k, true);
        t.Frames(1);
        Key(k, false);
        t.Frames(1);
    }
    void Pad(PadButton b, bool down) { input.Post(sf::InputEvent::PadButtonChange(0, b, down)); }
};

TEST(ControlBindings, DefaultsAreTheKeysTheGameHasAlwaysUsed) {
    // The keyboard source's own keys, as it is made; the pause is Escape.
    sf::test::TestWorld t;
    const auto* made = t->CreateObject("aircraft")->AddComponent<FighterHardwareInputSystem>();
    struct Case {
        A action;
        KeyCode made;
        int code;  // the number the README and stored scripts know the key by
    };
    const Case cases[] = {
        {A::Thrust, made->engineAxis.positiveButton, 119},  {A::Brake, made->engineAxis.negativeButton, 115},
        {A::RudderLeft, made->yawAxis.negativeButton, 97},  {A::RudderRight, made->yawAxis.positiveButton, 100},
        {A::PitchUp, made->pitchAxis.positiveButton, 105},  {A::PitchDown, made->pitchAxis.negativeButton, 107},
        {A::RollLeft, made->rollAxis.negativeButton, 106},  {A::RollRight, made->rollAxis.positiveButton, 108},
        {A::MachineGun, made->MachineGunButton, 306},       {A::Missile, made->MissileButton, 32},
        {A::NextTarget, made->ChangeTargetButton, 101},     {A::MissileType, made->ChangeMissileTypeButton, 113},
        {A::View, made->ChangeViewButton, 118},             {A::Map, made->ChangeMapButton, 114},
        {A::Pause, KeyCode::Escape, 27},
    };
    const ControlBindings defaults = ControlBindings::Defaults();
    for (const Case& c : cases) {
        const std::string name(ControlActionName(c.action));
        EXPECT_EQ(defaults.key(c.action), c.made) << name;
        // The check above would still pass if the key codes were renumbered; this one ties them to
        // the numbers used outside the code.
        EXPECT_EQ(static_cast<int>(defaults.key(c.action)), c.code) << name;
        EXPECT_EQ(defaults.ActiveKey(c.action), c.made) << name;
        EXPECT_NE(defaults.pad(c.action), kNoPadButton) << name << " has a pad button";
    }
    EXPECT_TRUE(defaults.Conflicts().empty()) << "every default key and button is its action's alone";
    // The text holds only what differs from the defaults, so an untouched set gives an empty one.
    EXPECT_EQ(defaults.ToText(), "") << "nothing changed, nothing to store";
}

TEST(ControlBindings, ARebindIsStoredAndFlownAtOnceAndAfterARestart) {
    sf::test::ScopedPreferenceStore prefs;
    Cockpit c;
    c.t.Frames(1);

    ControlBindings b = ControlBindings::Active();
    b.SetKey(A::MachineGun, KeyCode::F);
    b.SetKey(A::Thrust, KeyCode::UpArrow);
    b.SetPad(A::Missile, PadButton::RightShoulder);
    b.SetPad(A::Thrust, PadButton::A);
    ControlBindings::Save(b);
    // The entries follow the order of the Set calls, not of the actions, because that order
    // decides who wins a shared key.
    EXPECT_EQ(prefs.Store().GetString(ControlBindings::kStorageKey),
              "gun.key=F thrust.key=UpArrow missile.pad=rightshoulder thrust.pad=a");

    // The next frame flies with them: the old keys do nothing, the new ones their actions.
    c.gun.clear();
    c.Key(KeyCode::LeftControl, true);
    c.Key(KeyCode::W, true);
    c.t.Frames(3);
    EXPECT_EQ(c.gun, "...");
    EXPECT_EQ(c.source->SpeedControlInput, 0.0f);
    c.Key(KeyCode::LeftControl, false);
    c.Key(KeyCode::W, false);
    c.Key(KeyCode::F, true);
    c.Key(KeyCode::UpArrow, true);
    c.t.Frames(3);
    EXPECT_EQ(c.gun, "...FFF");
    EXPECT_GT(c.source->SpeedControlInput, 0.1f);
    c.Key(KeyCode::UpArrow, false);
    c.Key(KeyCode::F, false);
    c.t.Frames(30);
    // Thrust has to be back at zero here, or the pad check below could pass on what the arrow key
    // left behind.
    ASSERT_EQ(c.source->SpeedControlInput, 0.0f);

    // A pad's buttons count as the keys do.
    c.input.Post(sf::InputEvent::PadConnect(0, "Test pad"));
    c.t.Frames(1);
    c.Pad(PadButton::RightShoulder, true);
    c.Pad(PadButton::A, true);
    c.t.Frames(5);
    // Held for five frames, the button launches one missile: the launch comes from the press, not
    // from the hold.
    EXPECT_EQ(c.missiles, 1);
    EXPECT_GT(c.source->SpeedControlInput, 0.1f);

    // A new aircraft in a new run reads them from the store.
    prefs.Reopen();
    Cockpit next;
    next.Key(KeyCode::F, true);
    next.t.Frames(2);
    EXPECT_EQ(next.gun, "FF");
    ControlBindings::ResetToDefaults();
    EXPECT_FALSE(prefs.Store().HasKey(ControlBindings::kStorageKey)) << "the defaults store nothing";
    next.gun.clear();
    // F is let go first, so the two shots below can only come from Control.
    next.Key(KeyCode::F, false);
    next.Key(KeyCode::LeftControl, true);
    next.t.Frames(2);
    EXPECT_EQ(next.gun, "FF") << "reset gives the gun its Control key back at once";
}

TEST(ControlBindings, TwoActionsOnOneKeyAreAConflictTheLaterBindingWins) {
    sf::test::ScopedPreferenceStore prefs;
    ControlBindings b = ControlBindings::Defaults();
    b.SetKey(A::MachineGun, KeyCode::W);  // thrust's key
    b.SetPad(A::View, PadButton::Start);  // pause's button
    // The key clash is listed before the pad clash, and the actions within each keep their own
    // fixed order, whichever was bound last.
    const auto conflicts = b.Conflicts();
    ASSERT_EQ(conflicts.size(), 2u);
    EXPECT_FALSE(conflicts[0].pad);
    EXPECT_EQ(conflicts[0].code, static_cast<int>(KeyCode::W));
    EXPECT_EQ(conflicts[0].actions, (std::vector<A>{A::Thrust, A::MachineGun}));
    EXPECT_EQ(conflicts[0].winner, A::MachineGun);
    EXPECT_TRUE(conflicts[1].pad);
    EXPECT_EQ(conflicts[1].actions, (std::vector<A>{A::View, A::Pause}));
    EXPECT_EQ(conflicts[1].winner, A::View);
    EXPECT_TRUE(b.KeyInConflict(A::Thrust));
    EXPECT_TRUE(b.KeyInConflict(A::MachineGun));
    EXPECT_FALSE(b.KeyInConflict(A::Brake));
    // Keys and pad buttons are judged apart: the gun's clash over W does not mark its pad button.
    EXPECT_FALSE(b.PadInConflict(A::MachineGun));
    EXPECT_EQ(b.ActiveKey(A::Thrust), KeyCode::None);
    EXPECT_EQ(b.ActiveKey(A::MachineGun), KeyCode::W);
    EXPECT_EQ(b.ActivePad(A::Pause), kNoPadButton);

    // Bound back later, thrust takes the key again: the order of the bindings decides.
    ControlBindings later = b;
    later.SetKey(A::Thrust, KeyCode::W);
    EXPECT_EQ(later.ActiveKey(A::Thrust), KeyCode::W);
    EXPECT_EQ(later.ActiveKey(A::MachineGun), KeyCode::None);
    // The order survives the store.
    EXPECT_EQ(ControlBindings::FromText(later.ToText()).ActiveKey(A::Thrust), KeyCode::W);
    EXPECT_EQ(ControlBindings::FromText(b.ToText()).ActiveKey(A::MachineGun), KeyCode::W);

    // In the battle W fires the gun and thrusts no more; the game keeps working.
    ControlBindings::Save(b);
    Cockpit c;
    c.Key(KeyCode::W, true);
    c.t.Frames(3);
    EXPECT_EQ(c.gun, "FFF");
    EXPECT_EQ(c.source->SpeedControlInput, 0.0f);
    c.Tap(KeyCode::Space);
    EXPECT_EQ(c.missiles, 1);
    // The active bindings outlive this test, so they are put back before another one runs.
    ControlBindings::ResetToDefaults();
}

TEST(ControlBindings, ABadStoredTextIsSaidOnceAndKeepsTheDefaultsOfWhatItCannotRead) {
    sf::test::ScopedPreferenceStore prefs;
    sf::LogCapture log;
    // Only the gun and map entries can be read. The others each fail in their own way: an unknown
    // key name, a word with no value, an unknown pad button, an unknown action and an empty value.
    prefs.Store().SetString(ControlBindings::kStorageKey,
                            "gun.key=F thrust.key=Bogus nonsense pause.pad=start2 map.pad=x jump.key=J view.key=");
    ControlBindings::Load();
    const ControlBindings& b = ControlBindings::Active();
    EXPECT_EQ(b.key(A::MachineGun), KeyCode::F);
    EXPECT_EQ(b.pad(A::Map), PadButton::X);
    EXPECT_EQ(b.key(A::Thrust), KeyCode::W);
    EXPECT_EQ(b.pad(A::Pause), PadButton::Start);
    EXPECT_EQ(b.key(A::View), KeyCode::V);
    // The left roll still has J, as the entry for the unknown action took nothing from it.
    EXPECT_EQ(b.key(A::RollLeft), KeyCode::J);
    const std::string said =
        "The stored control bindings 'control_bindings' have entries that cannot be read ('thrust.key=Bogus', "
        "'nonsense', 'pause.pad=start2', 'jump.key=J', 'view.key='): those actions keep their default keys";
    EXPECT_EQ(log.Count(sf::LogLevel::Warning, said), 1);

    // Every new aircraft reads the store again; the same bad text is not said again.
    Cockpit c;
    c.Key(KeyCode::F, true);
    c.t.Frames(2);
    EXPECT_EQ(c.gun, "FF");
    ControlBindings::Load();
    // This counts every message from warning level up, so neither the new aircraft nor the second
    // load has added one.
    EXPECT_EQ(log.CountAtLeast(sf::LogLevel::Warning), 1);
    EXPECT_EQ(prefs.Store().GetString(ControlBindings::kStorageKey).substr(0, 9), "gun.key=F")
        << "reading never rewrites the player's text";
    ControlBindings::ResetToDefaults();
}

}  // namespace
}  // namespace game
