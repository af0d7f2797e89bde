// The maps as a player sees them in the range, drawn: the radar in its corner with the drones
// on it, its rings and its heading letters; after R the satellite map of the whole battle area
// in its place; on a phone both inside the safe area.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/Scenes.h"
#include "content/range/RangeScene.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "game/fighter/FighterCenterControlSystem.h"
#include "support/ScopedPreferenceStore.h"
#include "tests/render/RenderTestSupport.h"

namespace sf::test {
namespace {

bool IsEnemyMark(Color c) { return c.r > 0.85f && c.g < 0.45f && c.b < 0.35f; }
bool IsMissileRing(Color c) { return c.r > 0.45f && c.g > 0.35f && c.b < 0.25f && c.r > c.g; }
bool IsHudGreen(Color c) { return c.g > 0.6f && c.g - c.r > 0.2f && c.g - c.b > 0.15f; }
bool IsBand(Color c) { return c.r > 0.17f && c.r < 0.33f && c.g < 0.1f && c.b < 0.1f; }  // out-of-bounds band
bool IsAreaFill(Color c) { return c.r < 0.09f && c.g > 0.15f && c.g < 0.26f && c.b > 0.08f && c.b < 0.17f; }

struct Maps {
    ScopedPreferenceStore prefs;
    RenderWorld rw;
    Maps(int width, int height) : rw(Api::GL, width, height) {
        content::RegisterScenes(*rw.world);
        EXPECT_TRUE(rw.world->LoadSceneNow(content::range::kSceneName));
    }
    void Play(const std::string& text) {
        InputScript script;
        std::string error;
        ASSERT_TRUE(InputScript::Parse(text, script, error)) << error;
        rw.world->System<InputSystem>().PlayScript(std::move(script));
    }
};

TEST(MapsRender, TheRadarShowsTheDronesInItsCornerAndRSwapsInTheSatelliteMap) {
    Maps m(1280, 720);
    const Image radar = m.rw.Frame(20);
    // The radar: 36 % of the height square, 12 px in from the top-left corner.
    const Box corner{12, 12, 271, 271};
    EXPECT_GT(Count(radar, corner, IsAreaFill), 20000) << "the battle area's dark green fills the radar's square";
    EXPECT_GT(Count(radar, corner, IsEnemyMark), 15) << "red marks for the drones ahead";
    EXPECT_GT(Count(radar, corner, IsMissileRing), 100) << "the missile ring";
    EXPECT_GT(Count(radar, {12, 12, 271, 20}, IsHudGreen), 150) << "the frame's top edge";
    EXPECT_EQ(Count(radar, {300, 12, 560, 271}, IsAreaFill), 0) << "nothing of it beside its square";

    m.Play("0.00 key down R\n0.05 key up R\n");
    const Image satellite = m.rw.Frame(10);
    auto* hub = m.rw.world->FindObjectOfType<game::FighterCenterControlSystem>();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->mapIndex(), 1);
    // The satellite map: 42 % of the height, the whole area with its band, no radar rings.
    const Box big{12, 12, 313, 313};
    EXPECT_GT(Count(satellite, big, IsBand), 3000) << "the out-of-bounds band round the area";
    EXPECT_GT(Count(satellite, big, IsAreaFill), 30000) << "the battle area";
    EXPECT_EQ(Count(satellite, big, IsMissileRing), 0) << "the radar is hidden";
    EXPECT_GT(Count(satellite, big, IsEnemyMark), 8) << "the drones on the map";
}

TEST(MapsRender, OnAPhoneTheRadarAndTheSatelliteMapSitInsideTheSafeArea) {
    {
        Maps m(1280, 600);
        Screen::UsePhoneSafeArea(true);  // on the world's own screen, which the panels read every frame
        const Image frame = m.rw.Frame(20);
        const ScreenRect safe = Screen::PhoneSafeArea(1280, 600);
        const int inset = static_cast<int>(safe.x);
        ASSERT_GT(inset, 20);
        EXPECT_EQ(Count(frame, {0, 0, inset - 1, frame.height - 1}, IsAreaFill), 0) << "nothing under the cut-out";
        EXPECT_GT(Count(frame, {inset, 0, inset + 240, 240}, IsAreaFill), 15000) << "the radar just inside it";
        m.Play("0.00 key down R\n0.05 key up R\n");
        const Image map = m.rw.Frame(10);
        EXPECT_EQ(Count(map, {0, 0, inset - 1, map.height - 1}, IsAreaFill), 0) << "the satellite map too";
        EXPECT_GT(Count(map, {inset, 0, inset + 240, 240}, IsAreaFill), 15000);
        Screen::UsePhoneSafeArea(false);
    }
}

}  // namespace
}  // namespace sf::test
