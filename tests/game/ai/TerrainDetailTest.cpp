// Terrain tuning acts once, at start, on the terrain of its own object only.
#include <gtest/gtest.h>

#include <memory>

#include "engine/terrain/HeightField.h"
#include "engine/terrain/TerrainRenderer.h"
#include "game/ai/TerrainDetail.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

sf::TerrainRenderer* MakeTile(sf::World& world, const char* name) {
    sf::SceneObject* tile = world.CreateObject(name);
    auto* terrain = tile->AddComponent<sf::TerrainRenderer>();
    terrain->heightField = std::make_shared<sf::HeightField>(9, 9, 800, 800);
    return terrain;
}

TEST(TerrainDetail, SetsThePixelErrorOfItsOwnTerrainOnceAtStart) {
    sf::test::TestWorld w;
    sf::TerrainRenderer* tuned = MakeTile(w.world(), "Tile A");
    sf::TerrainRenderer* beside = MakeTile(w.world(), "Tile B");
    const float untouched = beside->pixelError;
    auto* detail = tuned->object().AddComponent<TerrainDetail>();
    detail->heightmapPixelError = 7.5f;
    EXPECT_NE(tuned->pixelError, 7.5f);  // not before the scene starts

    w.Frames(1);
    EXPECT_FLOAT_EQ(tuned->pixelError, 7.5f);
    EXPECT_FLOAT_EQ(beside->pixelError, untouched);

    // Later edits to the helper, or a hand on the terrain, are not overridden each frame.
    detail->heightmapPixelError = 1;
    tuned->pixelError = 3;
    w.Frames(3);
    EXPECT_FLOAT_EQ(tuned->pixelError, 3);
}

TEST(TerrainDetail, DefaultsFeedTheRendererAndAnObjectWithoutTerrainIsLeftAlone) {
    sf::test::TestWorld w;
    sf::TerrainRenderer* tile = MakeTile(w.world(), "Tile");
    tile->object().AddComponent<TerrainDetail>();
    sf::SceneObject* bare = w->CreateObject("No terrain");
    bare->AddComponent<TerrainDetail>();
    w.Frames(1);
    EXPECT_FLOAT_EQ(tile->pixelError, 5);
    EXPECT_EQ(w.log().CountAtLeast(sf::LogLevel::Warning), 0);
}

}  // namespace
}  // namespace game
