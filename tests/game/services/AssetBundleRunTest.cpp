#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/Image.h"
#include "support/BinaryRun.h"
#include "support/TestBundleServer.h"
#include "support/TestBundles.h"

namespace game {
namespace {

// The game as a player starts it: straight into a mountain battle with the bundle's address set.
sf::test::BinaryRun RunBattle(const std::string& url) {
    return sf::test::RunSkyfire({{"game_open_first_time", 1}},
                                "--headless --world mountain --level 6 --frames 400 --fixed-dt 0.0166667 --set bundle.url=" + url);
}

TEST(AssetBundleRun, TheBattleDownloadsTheTerrainAndPlacesIt) {
    sf::test::BundleServer server(sf::test::TerrainBundle());
    const sf::test::BinaryRun run = RunBattle(server.url());
    EXPECT_EQ(run.code, 0) << run.log;
    EXPECT_NE(run.log.find("in using www"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("Downloaded terrain 'talassetbundle' placed"), std::string::npos) << run.log;
    EXPECT_EQ(server.requests(), 1);
}

TEST(AssetBundleRun, WithoutNetworkTheBattleFliesOnWithoutTheTerrain) {
    std::string url;
    {
        sf::test::BundleServer gone("");
        url = gone.url();
    }
    const sf::test::BinaryRun run = RunBattle(url);
    EXPECT_EQ(run.code, 0) << run.log;
    EXPECT_NE(run.log.find("asset bundle 'talassetbundle' could not be downloaded"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("Downloaded terrain"), std::string::npos);
}

// The scene loader's screen as a player meets it: the name shows, PLAY (a click at the
// button, fractions from the bottom left) loads the bundle's scene, and its terrain is seen.
TEST(AssetBundleRun, PlayOnTheSceneLoaderScreenShowsTheBundlesScene) {
    sf::test::BundleServer server(sf::test::TerrainBundle());
    const sf::test::TempDir dir;
    const std::string script = (dir / "play.txt").string(), shot = (dir / "shot.png").string();
    std::ofstream(script) << "1.50 mouse down left 0.5 0.36\n1.60 mouse up left\n";
    const sf::test::BinaryRun run = sf::test::RunSkyfire(
        "--offscreen --scene bundles --frames 150 --fixed-dt 0.0166667 --input-script '" + script + "' --screenshot '" +
        shot + "' --set bundle.url=" + server.url());
    ASSERT_EQ(run.code, 0) << run.log;
    const std::vector<std::string> steps = {"in using www", "scenes.Length::3", "sceneNameinpath(foreach)::Glacier",
                                            "Click On Button To Play The Scene", "Loading scene bundle/Glacier"};
    std::size_t at = 0;
    for (const std::string& step : steps) {
        at = run.log.find(step, at);
        ASSERT_NE(at, std::string::npos) << step << " in\n" << run.log;
    }
    sf::Image image;
    ASSERT_TRUE(sf::Image::LoadPng(shot, image));
    int terrain = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const sf::Color c = image.GetPixel(x, y);
            terrain += c.g > 1.8f * c.r && c.g > 1.2f * c.b ? 1 : 0;  // the green ground, not the grey-blue sky
        }
    }
    EXPECT_GT(terrain, image.width * image.height / 20);  // about a fourteenth of the screen
}

}  // namespace
}  // namespace game
