// The duel as the player sees it from among the allies, drawn at 1280x720: the fighters of
// both sides in the sky ahead, and their marks on the radar in the top-left corner (red
// triangles for the enemies, blue aircraft for the allies).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "content/duel/DuelReferee.h"
#include "content/duel/DuelScene.h"
#include "engine/render/Camera.h"
#include "game/ai/AIFighterCenterControlSystem.h"
#include "game/fighter/FighterCenterControlSystem.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TempDir.h"
#include "tests/render/RenderTestSupport.h"

namespace sf::test {
namespace {

// The radar's marks (see content/player/MapsHud.cpp for their colours).
bool IsEnemyMark(Color c) { return c.r > 0.85f && c.g < 0.45f && c.b < 0.35f; }
bool IsAllyMark(Color c) { return c.b > 0.85f && c.g > 0.55f && c.g < 0.85f && c.r < 0.5f; }
// The day sky and its haze are blue over red by a wide margin; a fighter in either livery
// (dark or light grey, markings) is not.
bool IsNotSky(Color c) { return c.b - c.r < 0.12f; }

TEST(DuelRender, FightersOfBothSidesShowAheadAndAsMarksOnTheRadar) {
    ScopedPreferenceStore prefs;
    RenderWorld rw{Api::GL, 1280, 720};
    World& w = *rw.world;
    content::RegisterScenes(w);
    w.SetSetting("duel", "4v4:medium:medium");
    w.SetSetting("duelPlayer", "1");
    ASSERT_TRUE(w.LoadSceneNow(content::duel::kSceneName));
    auto* player = w.FindObjectOfType<game::FighterCenterControlSystem>();
    ASSERT_NE(player, nullptr);
    Camera* camera = nullptr;
    for (Camera* c : w.FindObjectsOfType<Camera>())
        if (c->object().tag() == "MainCamera") camera = c;
    ASSERT_NE(camera, nullptr);

    // Everyone out: three AI allies beside the player, four enemies.
    std::vector<game::AIFighterCenterControlSystem*> fighters;
    for (int i = 0; i < 240 && fighters.size() < 7; ++i) {
        rw.Frame(1);
        fighters = w.FindObjectsOfType<game::AIFighterCenterControlSystem>();
    }
    ASSERT_EQ(fighters.size(), 7u);

    // The shot is staged: each fighter placed in the sky ahead of the player, a little above
    // the horizon, flying the player's way, so all stand in the view at once.
    const Transform& eye = camera->transform();
    const Vec3 ahead = math::Normalized(Vec3(eye.forward().x, 0, eye.forward().z));
    const Vec3 right = math::Normalized(glm::cross(math::Up, ahead));
    for (std::size_t i = 0; i < fighters.size(); ++i) {
        const float across = (static_cast<float>(i) - 3.0f) * 45.0f;
        const float distance = 260.0f + static_cast<float>(i % 2) * 80.0f;
        const Vec3 at = eye.position() + ahead * distance + right * across + Vec3(0, 25 + static_cast<float>(i % 3) * 12, 0);
        fighters[i]->transform().SetPositionAndRotation(at, math::LookRotation(ahead));
    }
    const Image frame = rw.Frame(1);

    int shown = 0;
    for (const auto* f : fighters) {
        const Vec3 p = camera->WorldToScreenPoint(f->transform().position());
        ASSERT_GT(p.z, 0);
        const int x = static_cast<int>(p.x), y = frame.height - 1 - static_cast<int>(p.y);
        const int pixels = Count(frame, {x - 22, y - 14, x + 22, y + 14}, IsNotSky);
        EXPECT_GT(pixels, 25) << f->object().name() << " at " << x << "," << y;
        shown += pixels > 25 ? 1 : 0;
    }
    EXPECT_EQ(shown, 7) << "every fighter drawn where it flies";
    EXPECT_LT(Count(frame, {560, 40, 720, 120}, IsNotSky), 50) << "clear sky above them";

    const Box radar{12, 12, 271, 271};
    EXPECT_GT(Count(frame, radar, IsEnemyMark), 30) << "red marks for the four enemies";
    EXPECT_GT(Count(frame, radar, IsAllyMark), 30) << "blue marks for the three allies";
    EXPECT_EQ(Count(frame, {300, 300, 1000, 700}, IsAllyMark), 0) << "the marks stay on the radar";
}

#ifdef SKYFIRE_BINARY
// The player's own aircraft in the chase view: light, colourless grey paint.
bool IsPaint(Color c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return hi - lo < 0.07f && lo > 0.4f && hi < 0.95f;
}

// The way a player meets it: the game itself, the player's keys from a script, the picture
// and the log it leaves. V switches to the cockpit, which hides the player's own aircraft.
TEST(DuelRender, ThePlayerJoinsFromTheCommandLineAndFliesWithTheKeys) {
    const TempDir dir;
    const auto log = dir / "duel.log";
    const std::string flags = "--scene duel --offscreen --fixed-dt 0.02 --seed 5 --frames 150 "
                              "--set duel=4v4:medium:medium --set duelPlayer=1 --log " + log.string();
    const Image chase = RunGame(flags);
    const Image cockpit = RunGame(flags, "0.50 key down V\n0.60 key up V\n");
    ASSERT_FALSE(chase.empty());
    ASSERT_FALSE(cockpit.empty());

    const Box radar{12, 12, 271, 271};
    for (const Image* frame : {&chase, &cockpit}) {
        EXPECT_GT(Count(*frame, radar, IsEnemyMark), 30) << "the enemies on the radar";
        EXPECT_GT(Count(*frame, radar, IsAllyMark), 30) << "the wingmen on the radar";
    }
    const Box below{440, 380, 840, 600};
    EXPECT_GT(Count(chase, below, IsPaint), 2000) << "the player's aircraft ahead of the chase camera";
    EXPECT_LT(Count(cockpit, below, IsPaint), 200) << "from the cockpit the aircraft is out of sight";

    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Duel: 4v4 medium vs medium, the player among the allies"), std::string::npos) << text;
}
#endif

}  // namespace
}  // namespace sf::test
