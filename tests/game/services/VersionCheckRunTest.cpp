// The version check as a player meets it: the game started at its menu with the service's
// address on the command line, against a stand-in service that names a newer version. The
// screenshot shows the update panel over the dimmed menu; the log says why.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Image.h"
#include "support/BinaryRun.h"
#include "support/TempDir.h"
#include "tests/game/services/VersionServer.h"

namespace game {
namespace {

TEST(VersionCheckRun, TheGameAtItsMenuShowsTheUpdatePanelForANewerVersion) {
    sf::test::VersionServer server(200, R"({"code":200,"data":{"version":"1.0.1"}})");
    const sf::test::TempDir dir;
    const std::string shot = (dir / "menu.png").string();
    const sf::test::BinaryRun run = sf::test::RunSkyfire(
        {{"game_open_first_time", 1}},
        "--offscreen --size 640x360 --fixed-dt 0.0166667 --frames 180 --screenshot '" + shot +
            "' --set version.url=" + server.Url() + " --set version.securityKey=com.skyfire.jetfight");
    ASSERT_EQ(run.code, 0) << run.log;
    ASSERT_EQ(server.seen().size(), 1u);
    EXPECT_EQ(server.seen()[0].body, R"({"app_code": "Tal001","security_key": "com.skyfire.jetfight","type": "1"})");
    EXPECT_NE(run.log.find(R"({"code":200,"data":{"version":"1.0.1"}})"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("App version - 1.0.1"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("Need to update your app"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("com.skyfire.jetfight"), std::string::npos) << "the key stays out of the log";

    sf::Image image;
    ASSERT_TRUE(sf::Image::LoadPng(shot, image));
    ASSERT_EQ(image.width, 640);
    // The card (720 x 340 of the 1280 x 720 layout) in the middle: its dark fill near its top
    // corner, and the green UPDATE button at its lower left.
    const sf::Color fill = image.GetPixel(320 - 170, 180 - 75);
    EXPECT_LT(fill.r, 0.12f);
    EXPECT_LT(fill.b, 0.2f);
    int green = 0;
    for (int y = 220; y <= 240; ++y) {
        for (int x = 190; x <= 205; ++x) {
            const sf::Color c = image.GetPixel(x, y);
            green += c.g > c.r + 0.15f && c.g > c.b + 0.1f;
        }
    }
    EXPECT_GT(green, 21 * 16 / 2) << "the UPDATE button";
}

}  // namespace
}  // namespace game
