// The stored settings as the game binary puts them into effect, seen in its log.
#include <gtest/gtest.h>

#include <string>

#include "support/BinaryRun.h"

namespace game {
namespace {

// Starts the game binary headless with given stored integers and flags, then reads the outcome
// from its log or output. The cases settle which source wins: a --set flag beats the stored
// preset, and a stored preset beats the default, which is high on desktop and low with --mobile.
// An unknown preset name must end the run with code 2 and a message.
TEST(SettingsRun, TheStoredGraphicsPresetIsTheOneABattleStartsWithAndPhonesStartOnLow) {
    const struct {
        const char* what;
        // The stored numbers are 0 for low, 1 for medium and 2 for high.
        sf::test::StoredInts stored;
        const char* flags;
        const char* line;
    } cases[] = {
        {"desktop, nothing stored", {}, "", "Graphics preset: high"},
        {"desktop, low stored", {{"graphics_preset", 0}}, "", "Graphics preset: low"},
        {"phone, nothing stored", {}, "--mobile", "Graphics preset: low"},
        {"phone, high stored", {{"graphics_preset", 2}}, "--mobile", "Graphics preset: high"},
        {"phone, medium stored", {{"graphics_preset", 1}}, "--mobile", "Graphics preset: medium"},
        {"this run's own", {{"graphics_preset", 0}}, "--set graphics=high", "Graphics preset: high"},
    };
    for (const auto& c : cases) {
        const sf::test::BinaryRun run =
            sf::test::RunSkyfire(c.stored, std::string("--headless --world mountain --level 1 --frames 3 ") + c.flags);
        EXPECT_EQ(run.code, 0) << c.what;
        EXPECT_NE(run.log.find(std::string("[info] ") + c.line + "\n"), std::string::npos) << c.what << "\n" << run.log;
        // The search resumes one character past the first match, so only a second preset line
        // could be found.
        EXPECT_EQ(run.log.find("Graphics preset: ", run.log.find(c.line) + 1), std::string::npos)
            << c.what << ": one scene, one preset";
    }
}

TEST(SettingsRun, AGraphicsSettingThatIsNoPresetIsRefused) {
    const sf::test::BinaryRun run = sf::test::RunSkyfire("--headless --frames 1 --set graphics=ultra", true);
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.out.find("the graphics setting is low, medium or high, not 'ultra'"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace game
