// The battle area: its containment rule and the map canvases it lays out, with the errors
// it gives for missing panels.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRect.h"
#include "game/fighter/UIRectangle.h"
#include "game/maps/EnvironmentAreaSettings.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace game {
namespace {

using sf::Vec2;

// The three messages are matched by their full text, spelling included, so a change of wording in
// the component has to be repeated here.
constexpr const char* kCanvasError =
    "please set the UI Canvas which render mode is world Space to the EnvironmentAreaSettings Component in the scene!";
constexpr const char* kRadarError = "please set the radar map UI panels of the EnvironmentAreaSettings Component in the scene!";
constexpr const char* kSatelliteError =
    "please set the satelite map UI panels of the EnvironmentAreaSettings Component in the scene!";

UIPanel_WorldSpace Panels(sf::SceneObject& parent) {
    // Every panel starts at 10 by 10, a size the layout never gives in these tests. A panel still
    // at 10 has therefore not been laid out.
    auto rect = [&](const char* name) { return sf::ui::CreateElement(parent, name, {10, 10})->GetComponent<sf::UiRect>(); };
    UIPanel_WorldSpace p;
    p.rootPanel = rect("root");
    p.environmentPanel = rect("environment");
    // The layout also sets the thickness of this rectangle, so the environment panel needs the
    // component before SetUpAll runs.
    p.environmentPanel->object().AddComponent<UIRectangle>();
    p.battleAreaPanel = rect("battleArea");
    p.battleAreaOutlinePanel = rect("outline");
    p.contentPanel = rect("content");
    return p;
}

struct Area {
    sf::test::UiWorld w;
    EnvironmentAreaSettings* area = nullptr;
    Area() {
        sf::SceneObject* o = w.world().CreateObject("Area");
        // The area is placed away from the origin, so that the tests can tell whether its position
        // counts and whether SetUpAll moved it.
        o->transform().SetPosition({500, 20, -300});
        area = o->AddComponent<EnvironmentAreaSettings>();
    }
};

TEST(EnvironmentAreaSettings, ContainsItsRectangleEdgesIncludedWhateverTheHeight) {
    Area a;
    // Width runs along x and length along z, both centred on the area's position. With the centre
    // at x 500 and z -300, the area spans x from 0 to 1000 and z from -500 to -100. Points exactly
    // on those limits are inside, x = 1000.5 and z = -99 are outside, and heights of 9000 and
    // -5000 make no difference.
    a.area->validBattleAreaWidth = 1000;
    a.area->validBattleAreaLength = 400;
    struct Case {
        sf::Vec3 p;
        bool inside;
    } cases[] = {{{500, 0, -300}, true},     {{1000, 0, -300}, true},  {{0, 9000, -100}, true},
                 {{1000.5f, 0, -300}, false}, {{500, 0, -99}, false}, {{500, -5000, -500}, true}};
    for (const Case& c : cases) EXPECT_EQ(a.area->Contains(c.p), c.inside) << c.p.x << "," << c.p.y << "," << c.p.z;
}

TEST(EnvironmentAreaSettings, LaysTheMapCanvasesOutAtThreeTimesTheAreaWithTheDefaults) {
    Area a;
    a.area->UICanvas_WorldSpace = sf::ui::CreateElement(a.w.root(), "world", {1, 1})->GetComponent<sf::UiRect>();
    a.area->radarMap_UIPanels = Panels(a.w.root());
    a.area->sateliteMap_UIPanels = Panels(a.w.root());
    a.area->SetUpAll();
    EXPECT_EQ(a.area->transform().position(), sf::Vec3(0)) << "the area's centre moves to the origin";
    EXPECT_EQ(a.w.t.log().CountAtLeast(sf::LogLevel::Error), 0);
    // The default area is 35000 on a side and the canvases are three times that, 105000. The band
    // around the area is then (105000 - 35000) / 2 = 35000 wide on each side, which is the
    // thickness expected below.
    const Vec2 whole(105000), valid(35000);
    EXPECT_EQ(a.area->UICanvas_WorldSpace->size(), whole);
    for (const UIPanel_WorldSpace* p : {&a.area->radarMap_UIPanels, &a.area->sateliteMap_UIPanels}) {
        EXPECT_EQ(p->rootPanel->size(), whole);
        EXPECT_EQ(p->environmentPanel->size(), whole);
        EXPECT_EQ(p->contentPanel->size(), whole);
        EXPECT_EQ(p->battleAreaPanel->size(), valid);
        EXPECT_EQ(p->battleAreaOutlinePanel->size(), valid);
        EXPECT_EQ(p->environmentPanel->GetComponent<UIRectangle>()->thickness, 35000) << "the band is drawn as thick as it is";
    }
}

TEST(EnvironmentAreaSettings, MissingPanelsAreNamedAndTheRestStillLaysOut) {
    Area a;
    a.area->radarMap_UIPanels = Panels(a.w.root());
    a.area->sateliteMap_UIPanels = Panels(a.w.root());
    // One missing panel is enough to leave its whole set alone, while the complete radar set is
    // still laid out. The world canvas is not assigned in this test either, which accounts for the
    // first of the two errors.
    a.area->sateliteMap_UIPanels.battleAreaOutlinePanel = {};
    a.area->SetUpAll();
    EXPECT_EQ(a.w.t.log().Count(sf::LogLevel::Error, kCanvasError), 1);
    EXPECT_EQ(a.w.t.log().Count(sf::LogLevel::Error, kRadarError), 0);
    EXPECT_EQ(a.w.t.log().Count(sf::LogLevel::Error, kSatelliteError), 1);
    EXPECT_EQ(a.area->radarMap_UIPanels.rootPanel->size(), Vec2(105000));
    EXPECT_EQ(a.area->sateliteMap_UIPanels.rootPanel->size(), Vec2(10)) << "nothing resized when a panel is missing";
}

TEST(EnvironmentAreaSettings, SwitchedOffItChangesNothingAndSaysNothing) {
    Area a;
    a.area->active = false;
    // The canvas and the radar panels are left unset on purpose. An active component would report
    // them, so the empty log shows that the switch is tested before the panels are looked at.
    a.area->sateliteMap_UIPanels = Panels(a.w.root());
    a.area->SetUpAll();
    EXPECT_EQ(a.area->transform().position(), sf::Vec3(500, 20, -300));
    EXPECT_EQ(a.area->sateliteMap_UIPanels.rootPanel->size(), Vec2(10));
    EXPECT_EQ(a.w.t.log().CountAtLeast(sf::LogLevel::Warning), 0);
}

}  // namespace
}  // namespace game
