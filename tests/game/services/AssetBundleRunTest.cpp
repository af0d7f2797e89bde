#include <gtest/gtest.h>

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

}  // namespace
}  // namespace game
