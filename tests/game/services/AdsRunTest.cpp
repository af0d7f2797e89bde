// The wheel's rewarded spin as a player gets it, through the real binary: the mouse opens the
// wheel, takes the free spin, presses WATCH AD; the connection test asks a local probe server,
// the waiting panel counts down, the advertisement comes up and the player closes it. Only then
// does the wheel spin again. (The advertisement plays no time here and the script presses
// CLOSE's place each second; how long it must play is tested without the binary.) With the
// probe answering 500 the wheel says there is no connection and no spin is used.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/AdTestRig.h"
#include "support/BinaryRun.h"
#include "support/TempDir.h"

namespace game {
namespace {

// A left click at a point of the 1280x720 canvas, in the script's screen fractions (0 0 bottom-left).
std::string Click(double at, double x, double y) {
    const std::string where = std::to_string(x / 1280) + " " + std::to_string(y / 720);
    return std::to_string(at) + " mouse down left " + where + "\n" + std::to_string(at + 0.05) + " mouse up left\n";
}

std::string WheelScript() {
    std::string script = "# WHEEL, TURN (the free spin), WATCH AD, then the advertisement's CLOSE\n";
    script += Click(0.5, 190, 348);        // WHEEL, on the left
    script += Click(1.0, 640 + 290, 305);  // TURN
    script += Click(7.0, 640 + 290, 305);  // WATCH AD, where TURN was, once the free spin has paid
    // CLOSE, at the foot of the advertisement's card; nothing is there before or after it.
    for (int second = 10; second <= 24; ++second) script += Click(second, 640, 140);
    return script;
}

sf::test::BinaryRun RunWheel(const sf::test::ProbeServer& probe, const sf::test::TempDir& dir) {
    const std::string path = (dir / "wheel.txt").string();
    std::ofstream(path) << WheelScript();
    return sf::test::RunSkyfire({{"game_open_first_time", 1}, {"total_Amount", 500}},
                                "--headless --fixed-dt 0.0166667 --frames 1560 --set ads.probeUrl=" + probe.Url() +
                                    " --set ads.watchSeconds=0 --input-script '" + path + "'",
                                true);
}

// Each line at or after the one before it.
void ExpectInOrder(const std::string& log, const std::vector<std::string>& lines) {
    std::size_t at = 0;
    for (const std::string& line : lines) {
        const std::size_t found = log.find("[info] " + line + "\n", at);
        ASSERT_NE(found, std::string::npos) << "no \"" << line << "\" after what came before\n" << log;
        at = found + line.size();
    }
}

TEST(AdsRun, TheWheelsRewardedSpinComesThroughTheAdvertisementAndItsLogLines) {
    sf::test::ProbeServer probe;
    const sf::test::TempDir dir;
    const sf::test::BinaryRun run = RunWheel(probe, dir);
    ASSERT_EQ(run.code, 0) << run.out;
    std::vector<std::string> lines = {"Banner..", "request reward ADD.....", "request reward and internet check.....",
                                      "request reward counter....."};
    for (int i = 0; i < 5; ++i) lines.push_back("request reward counter call.....");
    lines.push_back("Show rewarded ad call....");
    lines.push_back("Rewarded ad full screen content closed.");
    ExpectInOrder(run.log, lines);
    EXPECT_GE(probe.requests(), 2) << "the request and the show each test the connection";
    EXPECT_EQ(run.StoredInt("reward_ad_counter", -1), 2) << "one of the day's rewarded spins\n" << run.stored;
    EXPECT_GE(run.StoredInt("total_Amount"), 500 + 2 * 100) << "two spins paid\n" << run.stored;
}

TEST(AdsRun, WithoutAConnectionTheWheelSaysSoAndUsesNoSpin) {
    sf::test::ProbeServer probe(500);
    const sf::test::TempDir dir;
    const sf::test::BinaryRun run = RunWheel(probe, dir);
    ASSERT_EQ(run.code, 0) << run.out;
    ExpectInOrder(run.log, {"request reward ADD....."});
    EXPECT_EQ(run.log.find("request reward counter"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("Show rewarded ad call"), std::string::npos) << run.log;
    EXPECT_EQ(run.StoredInt("reward_ad_counter", -1), 3) << run.stored;
}

}  // namespace
}  // namespace game
