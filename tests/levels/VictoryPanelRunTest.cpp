// The victory panel as a player sees it, over a battle won as a player wins it: the demo
// pilot flies mountain level 6 through the same controls a player has until both enemies are
// down. The fight goes undrawn (the context is put aside, as for a window in the background),
// which keeps the run to seconds; the frames after the win are drawn, at 1280x720, the screen
// the pilot flies the level on in the game binary.
#include <gtest/gtest.h>

#include <cstdint>

#include "content/Scenes.h"
#include "content/mountain/MountainScene.h"
#include "content/world/Layers.h"
#include "engine/core/Random.h"
#include "engine/render/GlContext.h"
#include "game/fighter/FighterAutopilotSeat.h"
#include "game/progress/StorageManager.h"
#include "render/RenderTestSupport.h"
#include "support/ScopedPreferenceStore.h"

namespace sf::test {
namespace {

TEST(VictoryPanelRun, StandsOverTheBattleTheDemoPilotWon) {
    ScopedPreferenceStore prefs;
    RenderWorld rw{Api::GL, 1280, 720};
    World& w = *rw.world;
    w.System<game::FighterAutopilotSeat>().groundMask =
        layers::Bit(content::layers::Terrain) | layers::Bit(content::layers::Ground);
    game::StorageManager::gameOpenFirstTime(1);
    game::StorageManager::currentLevel(6);
    const int goldBefore = game::StorageManager::totalAmount();
    content::RegisterScenes(w);
    Random::Seed(Random::kDefaultSeed);  // as the binary's run of the level, which the pilot wins
    ASSERT_TRUE(w.LoadSceneNow(content::mountain::kSceneName));

    // Without a context the renderer draws nothing and touches no GL; given one again (a new
    // one to it, as a phone's restored context), it makes its GPU copies anew and draws.
    struct ContextAside {
        RenderWorld& rw;
        std::uint32_t back = 0;
        explicit ContextAside(RenderWorld& r) : rw(r) { gl::ContextDestroyed(gl::CurrentContext()); }
        void Restore() { back = gl::ContextCreated(false); }
        ~ContextAside() {
            rw.world.reset();  // while the renderer still knows the context its copies live in
            gl::ContextDestroyed(back);
        }
    } aside{rw};
    // The panel is found once it shows (a search finds only what is active).
    int frames = 0;
    for (; frames < 24000 && (frames % 30 != 0 || !w.Find("VictoryPanel")); ++frames) w.Step(0.0166667f);
    aside.Restore();
    ASSERT_NE(w.Find("VictoryPanel"), nullptr) << "no win after " << frames / 60 << " s" << (w.Find("FailurePanel") ? " (failed)" : "");
    EXPECT_EQ(game::StorageManager::totalAmount(), goldBefore + 1000) << "the win pays";

    const Image frame = rw.Frame(3);
    ASSERT_EQ(frame.width, 1280);
    // 760 x 470 canvas units in the middle; the title 165 above the centre, the gold 40 above.
    EXPECT_LT(Mean(frame, 280, 280, 340, 520).b, 0.15f) << "the dark card";
    const int title = Count(frame, {300, 160, 980, 230}, [](Color c) { return c.g > 0.7f && c.g > c.b + 0.2f; });
    EXPECT_GT(title, 1200) << "MISSION COMPLETE, in green";
    EXPECT_LT(title, 680 * 70 / 2) << "as letters";
    EXPECT_GT(Count(frame, {460, 280, 820, 360}, [](Color c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.4f; }), 600)
        << "the gold won, in gold";
    const Color around = Mean(frame, 1060, 40, 1260, 120);
    EXPECT_GT(around.r + around.g + around.b, 0.3f) << "the battle shows round the card";
}

}  // namespace
}  // namespace sf::test
