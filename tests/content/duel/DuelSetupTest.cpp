/*
 * Checks how text settings become a duel's setup. The readers take one text each, write into a
 * setup they are given and return a problem text, which is empty when the value was accepted.
 * DuelSetupFromSettings starts from the defaults and applies what the world's settings hold, so a
 * bad value there costs a warning and leaves that default.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/duel/DuelSetup.h"
#include "support/TestWorld.h"

namespace content::duel {
namespace {

using game::AIDifficultyMode;

TEST(DuelSetup, TheMatchSettingNamesBothSidesAndRefusesAnythingElseWhole) {
    struct Case {
        const char* text;
        bool ok;
        int allies, enemies;
        AIDifficultyMode ally, enemy;
    };
    constexpr auto E = AIDifficultyMode::Easy, M = AIDifficultyMode::Medium, H = AIDifficultyMode::Hard;
    // The first three rows are accepted, 32 on a side among them; 33 and 0 are refused, as are a
    // missing part, an extra part, a capital letter and a sign. The numbers and difficulties in
    // the refused rows are fillers the loop never compares.
    const Case cases[] = {
        {"1v1:hard:easy", true, 1, 1, H, E},     {"4v4:medium:medium", true, 4, 4, M, M},
        {"32v2:easy:hard", true, 32, 2, E, H},   {"33v1:hard:easy", false, 0, 0, E, E},
        {"0v1:hard:easy", false, 0, 0, E, E},    {"1v:hard:easy", false, 0, 0, E, E},
        {"v1:hard:easy", false, 0, 0, E, E},     {"1x1:hard:easy", false, 0, 0, E, E},
        {"1v1:hard", false, 0, 0, E, E},         {"1v1:Hard:easy", false, 0, 0, E, E},
        {"1v1:hard:easy:x", false, 0, 0, E, E},  {"-1v1:hard:easy", false, 0, 0, E, E},
        {"1v1::easy", false, 0, 0, E, E},        {"", false, 0, 0, E, E},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DuelSetup setup;
        setup.allies = 7;  // a refused value leaves the whole setup as it was
        const std::string problem = ReadDuelMatch(c.text, setup);
        EXPECT_EQ(problem.empty(), c.ok) << problem;
        if (c.ok) {
            EXPECT_EQ(setup.allies, c.allies);
            EXPECT_EQ(setup.enemies, c.enemies);
            EXPECT_EQ(setup.allyDifficulty, c.ally);
            EXPECT_EQ(setup.enemyDifficulty, c.enemy);
        } else {
            // A reader that stored the counts as it went would fail on "1v1:hard:easy:x", whose
            // counts are good: allies would be 1 here, not 7.
            EXPECT_EQ(setup.allies, 7);
            EXPECT_NE(problem.find("NvM:ALLY:ENEMY"), std::string::npos);
        }
    }
}

TEST(DuelSetup, TheWorldsSettingsGiveTheSetupAndTheDefaultsFillTheRest) {
    sf::test::TestWorld t;
    DuelSetup defaults = DuelSetupFromSettings(t.world());
    EXPECT_EQ(defaults.Describe(), "1v1 hard vs easy");
    EXPECT_FLOAT_EQ(defaults.timeLimit, 300);
    EXPECT_FALSE(defaults.player);

    t->SetSetting("duel", "4v3:medium:hard");
    t->SetSetting("duelPlayer", "1");
    t->SetSetting("duelTime", "90.5");
    const DuelSetup setup = DuelSetupFromSettings(t.world());
    EXPECT_EQ(setup.Describe(), "4v3 medium vs hard, the player among the allies");
    // The player takes one of the four allied places, which leaves three for AI fighters.
    EXPECT_EQ(setup.AIAllies(), 3);
    EXPECT_FLOAT_EQ(setup.timeLimit, 90.5f);

    // Checked by the app already; a bad one reaching the builder anyway is said and dropped.
    t->SetSetting("duelTime", "0");
    EXPECT_FLOAT_EQ(DuelSetupFromSettings(t.world()).timeLimit, 300);
    // Exactly one warning also shows that the two earlier reads, with no settings and with good
    // ones, gave none.
    EXPECT_EQ(t.log().CountAtLeast(sf::LogLevel::Warning), 1);

    // The readers share one signature, so time and player values can go through the same table.
    struct Refused {
        std::string (*read)(const std::string&, DuelSetup&);
        const char* value;
    };
    // "nan" compares false with any bound, so a check that only looks for too small or too large
    // would let it in; "60s" begins with a good number, so the whole text has to be read.
    for (const Refused& r : {Refused{ReadDuelTime, "1e9"}, Refused{ReadDuelTime, "nan"}, Refused{ReadDuelTime, "0.5"},
                             Refused{ReadDuelTime, "60s"}, Refused{ReadDuelPlayer, "2"}, Refused{ReadDuelPlayer, "yes"}}) {
        DuelSetup scratch;
        EXPECT_FALSE(r.read(r.value, scratch).empty()) << r.value;
    }
}

}  // namespace
}  // namespace content::duel
