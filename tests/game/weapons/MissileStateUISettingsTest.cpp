/*
 * Checks how MissileStateUISettings colours the missile icons and their text, and which indicator
 * its static instance() returns as indicators come and go. Both tests build an Indicator, which
 * owns its own world, canvas and one settings component wired to two icons and a text. The colour
 * test calls the setters one after another on that same indicator, so each case has to overwrite
 * what the case before it painted. The instance test depends on the order in which components are
 * enabled and destroyed.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/weapons/MissileStateUISettings.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// An indicator with two icons (each an outer image with an inner image first child) and the
// general kind's two texts.
struct Indicator {
    sf::test::TestWorld t;
    MissileStateUISettings* settings = nullptr;
    sf::UiImage* outer[2] = {};
    sf::UiImage* inner[2] = {};
    sf::UiText* text = nullptr;

    Indicator() {
        sf::SceneObject& root = sf::ui::CreateCanvas(t.world(), "HUD")->object();
        sf::SceneObject* icons = sf::ui::CreateElement(root, "Icons");
        for (int i = 0; i < 2; ++i) {
            outer[i] = sf::ui::CreateImage(*icons, "Icon", {10, 20});
            inner[i] = sf::ui::CreateImage(outer[i]->object(), "Inner", {6, 16});
            sf::ui::CreateImage(outer[i]->object(), "Decor", {2, 2});  // only the first child is the inner image
        }
        text = sf::ui::CreateText(root, "MSL", "MSL");
        settings = t->CreateObject("Indicator")->AddComponent<MissileStateUISettings>();
        settings->generalMissileStateUIParent = icons;
        settings->generalMissileText = text;
    }
};

TEST(MissileStateUISettings, TintAndPlainColoursPaintIconsAndTexts) {
    Indicator ind;
    MissileStateUISettings& s = *ind.settings;
    // Each case names its expected colour fields through member pointers, so the expected values
    // are read from the settings at check time and no default colour is repeated here.
    struct Case {
        const char* what;
        void (*apply)(MissileStateUISettings&);
        sf::Color MissileStateUISettings::*outer;
        sf::Color MissileStateUISettings::*inner;
    };
    const Case cases[] = {
        {"tint green", [](MissileStateUISettings& m) { m.SetColorTint(true); },
         &MissileStateUISettings::OuterMissileColorMobileGreen, &MissileStateUISettings::InnerMissileColorMobileGreen},
        {"tint red", [](MissileStateUISettings& m) { m.SetColorTint(false); },
         &MissileStateUISettings::OuterMissileColorMobileRed, &MissileStateUISettings::InnerMissileColorMobileRed},
        {"plain", [](MissileStateUISettings& m) { m.SetColor(false); }, &MissileStateUISettings::OuterMissileColor,
         &MissileStateUISettings::InnerMissileColor},
        {"mobile", [](MissileStateUISettings& m) { m.SetColor(true); },
         &MissileStateUISettings::OuterMissileColorMobileGreen, &MissileStateUISettings::InnerMissileColorMobileGreen},
    };
    // Outer and inner get different values, so a setter that swapped them would fail the plain
    // case.
    s.OuterMissileColor = {0.1f, 0.2f, 0.3f, 1};
    s.InnerMissileColor = {0.4f, 0.5f, 0.6f, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.apply(s);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(ind.outer[i]->color(), s.*c.outer);
            EXPECT_EQ(ind.inner[i]->color(), s.*c.inner);
        }
        // The text follows the inner colour, not the outer one.
        EXPECT_EQ(ind.text->color(), s.*c.inner);
    }
}

TEST(MissileStateUISettings, TheFirstEnabledIndicatorIsTheInstance) {
    Indicator ind;
    EXPECT_EQ(MissileStateUISettings::instance(), ind.settings);
    auto* second = ind.t->CreateObject("Second")->AddComponent<MissileStateUISettings>();
    EXPECT_EQ(MissileStateUISettings::instance(), ind.settings);
    ind.t->DestroyImmediate(&ind.settings->object());
    EXPECT_EQ(MissileStateUISettings::instance(), nullptr);
    // second was already enabled when the first was destroyed and did not move up by itself;
    // switching it off and on is what claims the empty place.
    second->SetEnabled(false);
    second->SetEnabled(true);
    EXPECT_EQ(MissileStateUISettings::instance(), second) << "the next one enabled takes over";
}

}  // namespace
}  // namespace game
