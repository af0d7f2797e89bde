// Tilt steering end to end: the game binary on a phone-shaped run with the tilt scheme stored,
// fed accelerometer readings by an input script, banks the aircraft the way the phone leans.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/BinaryRun.h"
#include "support/TempDir.h"

namespace sf {
namespace {

// The bank in the last tilt trace of the log (right positive), or nothing.
bool LastBank(const std::string& log, float& bank) {
    const std::string mark = ", bank ";
    const std::size_t at = log.rfind(mark);
    if (at == std::string::npos) return false;
    bank = std::strtof(log.c_str() + at + mark.size(), nullptr);
    return true;
}

TEST(TiltFlightRun, ThePhoneLeaningRightOrLeftBanksTheAircraftThatWay) {
    test::TempDir dir;
    struct Case {
        const char* lean;
        const char* reading;  // m/s², device axes, a landscape phone 45 degrees back leaning 20 degrees
        float sign;
    };
    const Case cases[] = {
        {"right edge down", "6.518 3.355 6.518", +1},
        {"left edge down", "6.518 -3.355 6.518", -1},
    };
    for (const Case& c : cases) {
        const std::string script = (dir / "tilt.txt").string();
        std::ofstream(script) << "0.50 tilt 6.937 0 6.937\n"
                              << "1.00 tilt " << c.reading << "\n";
        const test::BinaryRun run = test::RunSkyfire(
            {{"control_mode", 2}},
            "--scene flighttest --headless --mobile --fixed-dt 0.02 --frames 150 --input-script '" + script + "'", true);
        ASSERT_EQ(run.code, 0) << run.out;
        EXPECT_NE(run.log.find("Tilt steering: pitch and roll follow the phone"), std::string::npos) << run.log;
        float bank = 0;
        ASSERT_TRUE(LastBank(run.log, bank)) << run.log;
        EXPECT_GT(bank * c.sign, 15) << c.lean << ": bank " << bank;
        EXPECT_NE(run.log.find("roll input " + std::string(c.sign > 0 ? "-0.77" : "0.77")), std::string::npos)
            << c.lean << "\n" << run.log;
    }
}

}  // namespace
}  // namespace sf
