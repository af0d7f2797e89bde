// Settings a scene reads from `--set`: the scene declares them with a check of their values,
// the app refuses keys the scene does not read and values its check refuses, and the builder
// finds the rest in the world's settings bag.
#include <gtest/gtest.h>
#include <string>

#include "engine/core/World.h"
#include "support/BinaryRun.h"
#include "support/TestWorld.h"

namespace sf::app {
namespace {

using test::BinaryRun;

BinaryRun RunBinary(const std::string& arguments) { return test::RunSkyfire(arguments, true); }

TEST(SceneSettings, TheBuilderReadsTheBagWhichKeepsTheLastValueAcrossLoads) {
    test::TestWorld t;
    std::string seen;
    const auto check = [](const std::string& v) { return v == "x" ? std::string("no x") : std::string(); };
    t->RegisterScene("reader", [&](World& w) { seen = w.Setting("colour").value_or("unset"); }, {{"colour", check}});
    t->RegisterScene("other", [](World&) {});
    ASSERT_EQ(t->SceneSettings("reader").size(), 1u);
    EXPECT_EQ(t->SceneSettings("reader")[0].key, "colour");
    EXPECT_EQ(t->SceneSettings("reader")[0].check("x"), "no x");
    EXPECT_EQ(t->SceneSettings("reader")[0].check("red"), "");
    EXPECT_TRUE(t->SceneSettings("other").empty());
    EXPECT_TRUE(t->SceneSettings("missing").empty());

    ASSERT_TRUE(t->LoadSceneNow("reader"));
    EXPECT_EQ(seen, "unset");
    t->SetSetting("colour", "red");
    t->SetSetting("colour", "blue");
    ASSERT_TRUE(t->LoadSceneNow("other"));
    ASSERT_TRUE(t->LoadSceneNow("reader"));
    EXPECT_EQ(seen, "blue");
    EXPECT_FALSE(t->Setting("size").has_value());
}

TEST(SceneSettings, TheBinaryRefusesUndeclaredKeysAndBadValuesWithExitTwo) {
    struct Case {
        const char* arguments;
        const char* messagePart;
    };
    const Case cases[] = {
        {"--scene empty --set bogus=1", "unknown setting 'bogus' (the scene 'empty' reads none of that name)"},
        {"--scene range --set duel=1v1:hard:easy", "unknown setting 'duel' (the scene 'range' reads none"},
        {"--scene duel --set duel=1v1:hard", "bad value '1v1:hard' for the setting 'duel': it is NvM:ALLY:ENEMY"},
        {"--scene duel --set duel=0v1:hard:easy", "bad value '0v1:hard:easy' for the setting 'duel'"},
        {"--scene duel --set duel=1v1:hard:expert", "bad value '1v1:hard:expert' for the setting 'duel'"},
        {"--scene duel --set duelTime=-5", "bad value '-5' for the setting 'duelTime'"},
        {"--scene duel --set duelPlayer=yes", "bad value 'yes' for the setting 'duelPlayer'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const BinaryRun run = RunBinary(std::string("--headless --frames 1 ") + c.arguments);
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.out.find(c.messagePart), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("usage: skyfire"), std::string::npos) << run.out;
    }
    // The app's own settings still pass in any scene, and the duel takes its own.
    EXPECT_EQ(RunBinary("--headless --frames 1 --scene empty --set frameCap=30 --set culture=de-DE").code, 0);
    EXPECT_EQ(RunBinary("--headless --frames 1 --scene duel --set duel=2v3:medium:hard --set duelTime=60").code, 0);
}

}  // namespace
}  // namespace sf::app
