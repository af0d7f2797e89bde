// `--world` and `--level`: which battle they start and what they leave in the store.
#include "app/BattleChoice.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/core/World.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/progress/StorageManager.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace sf::app {
namespace {

TEST(BattleChoice, TheOptionsPickTheWorldsSceneOrAreRefusedWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* scene;  // empty: refused
        const char* world;
        int level;          // 0: none given
        const char* message;
    };
    // The rows cover both option orders, the values just outside the range (0 and 11), text that
    // is not a whole number, and a world name in the wrong case. A row with an empty scene expects
    // refusal, and only its message is compared.
    const Case cases[] = {
        {{"--world", "desert", "--level", "5"}, "TALGameplay_Desert", "desert", 5, ""},
        {{"--level", "10", "--world", "mountain"}, "TALGameplay", "mountain", 10, ""},
        {{"--world", "mountain"}, "TALGameplay", "mountain", 0, ""},
        {{"--level", "6"}, "TALGameplay", "mountain", 6, ""},  // a fresh run's world
        {{"--scene", "TALGameplay_Desert", "--level", "2"}, "TALGameplay_Desert", "desert", 2, ""},
        {{"--world", "moon"}, "", "", 0, "--world is mountain or desert, not 'moon'"},
        {{"--world", "Desert"}, "", "", 0, "--world is mountain or desert, not 'Desert'"},
        {{"--world", "desert", "--level", "11"}, "", "", 0, "--level takes a level number from 1 to 10, not '11'"},
        {{"--level", "0"}, "", "", 0, "--level takes a level number from 1 to 10, not '0'"},
        {{"--level", "five"}, "", "", 0, "--level takes a level number from 1 to 10, not 'five'"},
        {{"--level", "3.5"}, "", "", 0, "--level takes a level number from 1 to 10, not '3.5'"},
        {{"--level"}, "", "", 0, "option --level needs a value"},
        {{"--scene", "range", "--world", "desert"}, "", "", 0, "give --world or --scene, not both"},
        {{"--world", "mountain", "--scene", "TALGameplay"}, "", "", 0, "give --world or --scene, not both"},
        {{"--scene", "range", "--level", "3"}, "", "", 0, "the scene 'range' is no battle"},
    };
    for (const Case& c : cases) {
        Options options;
        std::string error;
        // Resolving runs only if parsing succeeded. Both report through the same string, so a row
        // need not say which of the two refuses it.
        const bool ok = ParseOptions(c.args, options, error) && ResolveBattleChoice(options, error);
        // The row with a lone --level has no second argument to read.
        const std::string label = c.args.front() + " " + (c.args.size() > 1 ? c.args[1] : "");
        if (*c.scene == 0) {
            EXPECT_FALSE(ok) << label;
            // A substring match, so the full error may carry more text around the expected part.
            EXPECT_NE(error.find(c.message), std::string::npos) << label << ": " << error;
            continue;
        }
        ASSERT_TRUE(ok) << label << ": " << error;
        EXPECT_EQ(options.scene, c.scene) << label;
        EXPECT_EQ(options.worldName, c.world) << label;
        // No level reads as 0, which cannot hide a real one because the table has --level 0
        // refused.
        EXPECT_EQ(options.level.value_or(0), c.level) << label;
    }
    // Neither option: the scene stays the caller's.
    Options plain;
    std::string error;
    ASSERT_TRUE(ParseOptions({"--scene", "range"}, plain, error) && ResolveBattleChoice(plain, error));
    EXPECT_EQ(plain.scene, "range");
    EXPECT_EQ(plain.worldName, "");
}

// Parses and resolves arguments that are expected to be good. It uses EXPECT because gtest's
// ASSERT macros return without a value and so cannot stand in a function that returns Options.
Options Resolved(const std::vector<std::string>& args) {
    Options options;
    std::string error;
    EXPECT_TRUE(ParseOptions(args, options, error) && ResolveBattleChoice(options, error)) << error;
    return options;
}

TEST(BattleChoice, TheLevelGoesIntoItsWorldsKeyAndTheWorldIntoTheGameState) {
    // Declared before the world, so it is destroyed after it.
    test::ScopedPreferenceStore prefs;
    test::TestWorld t;
    // The two worlds start from different levels, so a write to the wrong key shows: level 5 for
    // the desert must turn 2 into 5 and leave 3 alone.
    game::StorageManager::currentLevel(3);
    game::StorageManager::currentLevel_Desert(2);

    WriteBattleChoice(t.world(), Resolved({"--world", "desert", "--level", "5"}));
    EXPECT_EQ(game::StorageManager::currentLevel_Desert(), 5);
    EXPECT_EQ(game::StorageManager::currentLevel(), 3) << "the other world's level stays";
    game::PlayerPrefsManager* state = game::PlayerPrefsManager::instance.get();
    // ASSERT, since the lines below dereference the pointer.
    ASSERT_NE(state, nullptr) << "a battle started from the command line has the menu's game-state object too";
    EXPECT_EQ(state->currentWorldVal(), 1);
    EXPECT_TRUE(t.log().Has(LogLevel::Info, "Starting the desert world, level 5"));

    // The battle's scene load keeps it, and a later --level alone means its world.
    t->RegisterScene("battle", [](World&) {});
    t->LoadSceneNow("battle");
    // The same object must survive the load, not a new one with equal values; it is also used
    // again further down.
    ASSERT_EQ(game::PlayerPrefsManager::instance.get(), state);
    // With no world given, the choice follows the desert battle above. The same kind of argument
    // gives mountain in the option table, where no battle came first.
    const Options again = Resolved({"--level", "7"});
    EXPECT_EQ(again.worldName, "desert");
    WriteBattleChoice(t.world(), again);
    EXPECT_EQ(game::StorageManager::currentLevel_Desert(), 7);

    // A world without a level starts the level stored for it.
    WriteBattleChoice(t.world(), Resolved({"--world", "mountain"}));
    EXPECT_EQ(state->currentWorldVal(), 0);
    // Still the 3 stored at the start: the desert writes of 5 and 7 went to the other key, and a
    // choice without a level leaves this one as it was.
    EXPECT_EQ(game::StorageManager::currentLevel(), 3);
    EXPECT_TRUE(t.log().Has(LogLevel::Info, "Starting the mountain world, level 3"));
}

// The binary on a store of its own: a refused choice starts nothing and writes nothing.
std::string RunGame(const test::TempDir& dir, const std::string& args, int& code) {
    // The arguments stay unquoted so that the shell splits them into separate options, while the
    // paths are quoted whole. Sending stderr into stdout lets the caller search error and usage
    // text as well.
    const std::string command = std::string("'") + SKYFIRE_BINARY + "' " + args + " --prefs '" + (dir / "prefs").string() +
                                "' 2>&1";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    // Here `code` keeps the caller's value, so the initial -1 fails the first exit code check.
    if (!pipe) return out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    // pclose waits for the process to end and gives a wait status, not the exit code itself. A
    // process killed by a signal has no exit code and is reported as -1, which matches none of the
    // expected codes.
    const int status = pclose(pipe);
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

TEST(BattleChoice, TheBinaryRefusesABadChoiceWithExitCodeTwoAndWritesNothing) {
    test::TempDir dir;
    int code = -1;
    // Plants a known level through the binary itself; without it the final check would have
    // nothing to compare, hence the ASSERT below.
    RunGame(dir, "prefs set current_level_Desert 2 --int", code);
    ASSERT_EQ(code, 0);
    const char* refused[] = {
        "--headless --frames 1 --world desert --level 11",
        "--headless --frames 1 --world moon --level 2",
        "--headless --frames 1 --world desert --level 4 --scene range",
        "--headless --frames 1 --scene range --level 4",
        "--headless --frames 1 --level -1",
    };
    // All runs share one store, so a write by any of them would still be there for the check after
    // the loop.
    for (const char* args : refused) {
        const std::string out = RunGame(dir, args, code);
        EXPECT_EQ(code, 2) << args << ": " << out;
        EXPECT_NE(out.find("usage: skyfire"), std::string::npos) << args << ": " << out;
    }
    const std::string stored = RunGame(dir, "prefs get current_level_Desert", code);
    EXPECT_EQ(code, 0);
    EXPECT_NE(stored.find('2'), std::string::npos) << stored;
    // The planted 2 must be there and no 4, the level that two of the refused lines ask for. A
    // stored 11 or -1 would already fail the search for 2.
    EXPECT_EQ(stored.find('4'), std::string::npos) << stored;
}

}  // namespace
}  // namespace sf::app
