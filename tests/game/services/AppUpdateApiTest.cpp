// The version check against a stand-in service on 127.0.0.1: what it sends, how it reads every
// kind of answer, and what the player sees (the update panel, the paused game) or does not.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Http.h"
#include "engine/platform/AppVersion.h"
#include "engine/platform/UrlOpener.h"
#include "engine/services/ServiceSettings.h"
#include "game/services/AppUpdateApi.h"
#include "game/services/VersionServiceMessages.h"
#include "support/TestWorld.h"
#include "tests/game/services/VersionServer.h"

namespace game {
namespace {

using sf::LogLevel;
using sf::ServiceSettings;

class VersionCheck : public ::testing::Test {
protected:
    VersionCheck() {
        ServiceSettings::Reset();
        // Two seconds is below the five that StepUntil allows, so a request that hangs ends as a
        // logged failure before the wait gives up.
        ServiceSettings::Override("version.timeoutSeconds", "2");
        m_PreviousOpener = sf::UrlOpener::SetHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    ~VersionCheck() override {
        sf::Http::CancelAll();  // no transfer, nor its worker thread, outlives the test
        sf::UrlOpener::SetHandler(m_PreviousOpener);
        ServiceSettings::Reset();
    }

    // The checker as the menu has it: a hidden panel to show. It starts with the next frame.
    AppUpdateApi* MakeChecker(const std::string& url) {
        // An empty address leaves the setting as Reset left it, which is how the tests get a
        // checker with no service to ask.
        if (!url.empty()) ServiceSettings::Override("version.url", url);
        panel = t->CreateObject("UpdateAppPanel");
        panel->SetActive(false);
        auto* checker = t->CreateObject("AppUpdateApi")->AddComponent<AppUpdateApi>();
        // Set after AddComponent, which is early enough because the component has not started yet.
        checker->UpdateAppPanelObj = panel;
        return checker;
    }
    // Frames until `done` holds or five seconds of wall clock pass; the frames stepped.
    int StepUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        int frames = 0;
        while (!done() && std::chrono::steady_clock::now() < until) {
            t.Frames(1);
            ++frames;
        }
        EXPECT_TRUE(done()) << "the check did not end in time";
        return frames;
    }
    // Until the service was asked and the answer came back and was read.
    void RunCheck(const sf::test::VersionServer& server) {
        // Both halves are needed. Nothing is in flight before the request leaves, so that alone
        // would end the wait at once; and the server can have seen the request while its answer is
        // still on the way. The two frames after it give the checker time to read the answer.
        StepUntil([&] { return !server.seen().empty() && sf::Http::inFlight() == 0; });
        t.Frames(2);
    }
    // Compares whole lines, so a text that merely contains the wanted words is not counted. Each
    // match adds 1.
    int Lines(std::string_view text) {
        int n = 0;
        for (const sf::LogLine& line : t.log().Lines()) n += line.text == text;
        return n;
    }
    bool Paused() { return t->timeScale() == 0; }

    sf::test::TestWorld t;
    sf::SceneObject* panel = nullptr;
    std::vector<std::string> opened;

private:
    sf::UrlOpener::Handler m_PreviousOpener;
};

// The server's answer names the installed version, so the check ends without a panel and only the
// request matters here.
TEST_F(VersionCheck, PostsTheServicesBodyByteForByteWithBothJsonHeaders) {
    ServiceSettings::Override("version.securityKey", "com.skyfire.jetfight");
    sf::test::VersionServer server(200, R"({"code":200,"data":{"version":"1.0.0"}})");
    MakeChecker(server.Url());
    RunCheck(server);
    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u) << "one check a start";
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].path, "/app_versions/get_version");
    // Compared as text, not as parsed JSON: the order of the fields, the space after each colon
    // and the lack of one after each comma all count. The app code and the type are not overridden
    // here, so they are the values the settings have after Reset.
    EXPECT_EQ(seen[0].body, R"({"app_code": "Tal001","security_key": "com.skyfire.jetfight","type": "1"})");
    EXPECT_EQ(seen[0].accept, "application/json");
    EXPECT_EQ(seen[0].contentType, "application/json");
    // The body carries the key, so logging the request as sent would fail here.
    for (const sf::LogLine& line : t.log().Lines()) {
        EXPECT_EQ(line.text.find("com.skyfire.jetfight"), std::string::npos) << "the key is logged: " << line.text;
    }
}

// The app code reads Tal"001\x once C++ has taken its escapes. The key adds a newline, a tab, the
// control byte 1, quotes and a two-byte UTF-8 letter, each of which must come back unchanged from
// the parser.
TEST_F(VersionCheck, SettingsWithQuotesBackslashesAndControlCharactersStillSendValidJson) {
    const std::string code = "Tal\"001\\x";
    const std::string key = "key\nwith\ttabs\x01 and \"quotes\" \xc3\xa9";
    ServiceSettings::Override("version.appCode", code);
    ServiceSettings::Override("version.securityKey", key);
    ServiceSettings::Override("version.type", "7");
    sf::test::VersionServer server(200, R"({"code":500})");
    MakeChecker(server.Url());
    RunCheck(server);
    ASSERT_EQ(server.seen().size(), 1u);
    // The last argument turns exceptions off: bad JSON gives a discarded value, which the next
    // check reports together with the body.
    const auto body = nlohmann::json::parse(server.seen()[0].body, nullptr, false);
    ASSERT_FALSE(body.is_discarded()) << server.seen()[0].body;
    EXPECT_EQ(body.value("app_code", ""), code);
    EXPECT_EQ(body.value("security_key", ""), key);
    EXPECT_EQ(body.value("type", ""), "7");
    // Exactly three fields, so no quote in a setting has ended its text early and started another
    // field.
    EXPECT_EQ(body.size(), 3u);
}

// A fraction is cut off (3.7 becomes 3), text and "nan" fall back to 1, and a huge value is held
// at 1000000000. The number still travels as JSON text.
TEST_F(VersionCheck, TheTypeSettingIsSentAsAWholeNumberWhateverItHolds) {
    const std::pair<const char*, const char*> cases[] = {
        {"1", "1"}, {"12", "12"}, {"-2", "-2"}, {"3.7", "3"}, {"seven", "1"}, {"nan", "1"}, {"1e300", "1000000000"}};
    sf::test::VersionServer server(200, R"({"code":500})");
    for (const auto& [setting, sent] : cases) {
        SCOPED_TRACE(setting);
        ServiceSettings::Override("version.type", setting);
        AppUpdateApi* checker = MakeChecker(server.Url());
        // Taken after the checker is made but before a frame runs, so its request is not counted
        // yet. One server serves all the cases, and RunCheck would not do: from the second case
        // on, `seen` is already filled.
        const std::size_t before = server.seen().size();
        StepUntil([&] { return server.seen().size() > before && sf::Http::inFlight() == 0; });
        const auto body = nlohmann::json::parse(server.seen().back().body, nullptr, false);
        EXPECT_EQ(body.value("type", ""), sent);
        // The checker is removed before the next case, so each case has only its own.
        t->Destroy(&checker->object());
        t.Frames(1);
    }
}

// The success code may be a number, a text or 200.0, and the order of the fields and an extra one
// do not matter. The installed version is 1.0.0.
TEST_F(VersionCheck, TheInstalledVersionShowsNoPanelAndSaysSoOnce) {
    for (const char* answer : {R"({"code":200,"data":{"version":"1.0.0"}})", R"({"code":"200","data":{"version":"1.0.0"}})",
                               R"({"data":{"version":"1.0.0"},"code":200.0,"message":"ok"})"}) {
        SCOPED_TRACE(answer);
        t.log().Clear();
        sf::test::VersionServer server(200, answer);
        AppUpdateApi* checker = MakeChecker(server.Url());
        RunCheck(server);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_FALSE(Paused());
        EXPECT_EQ(Lines(answer), 1) << "the answer is logged";
        EXPECT_EQ(Lines("App version - 1.0.0"), 1);
        EXPECT_EQ(Lines("You are already used updated version"), 1);
        EXPECT_EQ(Lines("Need to update your app"), 0);
        EXPECT_EQ(checker->getVersionFromResponse, "1.0.0");
        EXPECT_EQ(checker->jsonString, answer);
        t->Destroy(&checker->object());
        t.Frames(1);
    }
}

// The versions are compared as exact text, not by rank: a lower one, a stray space, a missing or
// extra part and even a letter O in place of the zero all ask for the update. An empty version is
// still a version and differs too.
TEST_F(VersionCheck, AnyOtherVersionHigherOrLowerShowsThePanelAndPausesUntilClosed) {
    for (const char* version : {"1.0.1", "0.9.9", "2.0.0", "1.0.0 ", " 1.0.0", "1.0", "1.0.0.0", "1.0.O", "1.0.0-beta", ""}) {
        SCOPED_TRACE(std::string("\"") + version + "\"");
        t.log().Clear();
        // Built by the JSON library, so each version reaches the checker exactly as listed, spaces
        // included.
        sf::test::VersionServer server(200, nlohmann::json{{"code", 200}, {"data", {{"version", version}}}}.dump());
        AppUpdateApi* checker = MakeChecker(server.Url());
        RunCheck(server);
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_TRUE(Paused());
        EXPECT_EQ(Lines(std::string("App version - ") + version), 1);
        EXPECT_EQ(Lines("Need to update your app"), 1);
        EXPECT_EQ(Lines("You are already used updated version"), 0);
        // Paused, the menu still runs its frames: the close goes through.
        t.Frames(3);
        // The world is shared by the cases, so the close must set time running again; otherwise
        // the next case would find the game paused before its own answer came.
        checker->ClosePopUp();
        EXPECT_FALSE(Paused());
        t->Destroy(&checker->object());
        t.Frames(1);
    }
}

TEST_F(VersionCheck, AnswersThatAreNotASuccessShowNothingAndLogNoVersion) {
    struct Case {
        const char* name;
        int status;
        const char* body;
        const char* line;  // what the log says about it, besides the body; none: silence
    };
    // Where a body holds a version it is 2.0.0, which would open the panel if the answer were
    // accepted, so a hidden panel shows that the answer was turned down. The code must be exactly
    // 200: 200.5 is not rounded and "200 " is not trimmed.
    const Case cases[] = {
        {"code 500 in the body", 200, R"({"code":500,"data":{"version":"2.0.0"}})", nullptr},
        {"code as a word", 200, R"({"code":"OK","data":{"version":"2.0.0"}})", nullptr},
        {"code as an object", 200, R"({"code":{"value":200},"data":{"version":"2.0.0"}})", nullptr},
        {"code as true", 200, R"({"code":true,"data":{"version":"2.0.0"}})", nullptr},
        {"code 200.5", 200, R"({"code":200.5,"data":{"version":"2.0.0"}})", nullptr},
        {"code \"200 \"", 200, R"({"code":"200 ","data":{"version":"2.0.0"}})", nullptr},
        {"no code", 200, R"({"data":{"version":"2.0.0"}})", nullptr},
        {"an array", 200, R"([{"code":200,"data":{"version":"2.0.0"}}])", nullptr},
        {"malformed", 200, R"({"code":200,"data":{"version":"2.0.0")", nullptr},
        {"empty", 200, "", nullptr},
        {"not JSON", 200, "<html>502 Bad Gateway</html>", nullptr},
        {"code 200 without a version", 200, R"({"code":200,"data":{}})", "The version service answered without a version"},
        {"code 200 with data a text", 200, R"({"code":200,"data":"2.0.0"})", "The version service answered without a version"},
        {"HTTP 500", 500, R"({"code":200,"data":{"version":"2.0.0"}})", "HTTP/1.1 500"},
        {"HTTP 404", 404, "", "HTTP/1.1 404"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.log().Clear();
        sf::test::VersionServer server(c.status, c.body);
        AppUpdateApi* checker = MakeChecker(server.Url());
        RunCheck(server);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_FALSE(Paused());
        // Each case has a new checker, so a version found here could only come from this answer.
        EXPECT_TRUE(checker->getVersionFromResponse.empty());
        int versionLines = 0;
        for (const sf::LogLine& line : t.log().Lines()) versionLines += line.text.rfind("App version - ", 0) == 0;
        EXPECT_EQ(versionLines, 0);
        EXPECT_EQ(Lines("Need to update your app"), 0);
        EXPECT_EQ(Lines("You are already used updated version"), 0);
        if (c.line) {
            EXPECT_EQ(Lines(c.line), 1);
        }
        // An answer that came is logged; an HTTP error is logged as the error alone.
        EXPECT_EQ(Lines(c.body), c.status == 200 ? 1 : 0);
        // An answer refused for its body alone is silent. The missing version and the HTTP errors
        // give one warning each, and the count allows no second one.
        EXPECT_EQ(t.log().CountAtLeast(LogLevel::Warning), c.line ? 1 : 0);
        t->Destroy(&checker->object());
        t.Frames(1);
    }
}

TEST_F(VersionCheck, AServiceThatNeverAnswersTimesOutWhileTheGameKeepsRunning) {
    ServiceSettings::Override("version.timeoutSeconds", "0.4");
    sf::test::VersionServer server(200, R"({"code":200,"data":{"version":"2.0.0"}})");
    // Held before the checker exists, so its request cannot be answered in time.
    server.Hold();
    MakeChecker(server.Url());
    const float startTime = t->gameTime();
    const auto started = std::chrono::steady_clock::now();
    // The warning itself ends the wait, since an answer never comes. The return value tells how
    // many frames ran meanwhile: a request that blocked the game would leave only a few.
    const int frames = StepUntil([&] { return t.log().CountAtLeast(LogLevel::Warning) > 0; });
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Released ahead of the checks, so an ASSERT that returns early does not leave the server
    // held.
    server.Release();
    EXPECT_GT(frames, 10) << "frames went on while the request waited";
    EXPECT_GT(t->gameTime(), startTime);
    // The timeout is 0.4 s; the 0.05 s of slack allows for the two clocks not starting together.
    EXPECT_GE(waited, 0.35);
    ASSERT_EQ(t.log().CountAtLeast(LogLevel::Warning), 1);
    std::string warning;
    for (const sf::LogLine& line : t.log().Lines()) {
        if (line.level == LogLevel::Warning) warning = line.text;
    }
    EXPECT_NE(warning.find("timed out"), std::string::npos) << warning;
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(Paused());
}

TEST_F(VersionCheck, AnUnreachableServiceIsLoggedAndTheMenuGoesOn) {
    // A port nothing listens on: a server made and gone.
    std::string url;
    { url = sf::test::VersionServer().Url(); }
    MakeChecker(url);
    // There is no server to ask what it has seen, so the warning is the sign that the attempt has
    // ended.
    StepUntil([&] { return t.log().CountAtLeast(LogLevel::Warning) > 0; });
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(Paused());
}

TEST_F(VersionCheck, AnUnsetAddressTurnsTheCheckOffWithOneLine) {
    t->Destroy(&MakeChecker("")->object());
    t.Frames(3);
    MakeChecker("");  // a second menu start says nothing more
    t.Frames(3);
    EXPECT_EQ(Lines("The version check is off: the setting 'version.url' is not set"), 1);
    // That line is the entire log, so the check being off brings no other message with it.
    EXPECT_EQ(t.log().Lines().size(), 1u);
    EXPECT_EQ(sf::Http::inFlight(), 0u);
    EXPECT_FALSE(panel->activeSelf());
}

// Only http and https addresses reach the opener. A file path, a shell command and an unset link
// each leave `opened` empty.
TEST_F(VersionCheck, UpdateOpensOnlyAWebStorePage) {
    struct Case {
        const char* link;
        bool opens;
        const char* line;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.skyfire.jetfight", true, nullptr},
        {"file:///etc/passwd", false, "Refused to open 'file:///etc/passwd': only http and https addresses are opened"},
        {"xterm -e sh", false, "Refused to open 'xterm -e sh': only http and https addresses are opened"},
        {"", false, "The store page is off: the setting 'store.appLink' is not set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        ServiceSettings::Reset();
        t.log().Clear();
        opened.clear();
        ServiceSettings::Override("store.appLink", c.link);
        AppUpdateApi* checker = MakeChecker("");
        t.Frames(1);
        // The frame lets the checker start; what it logs is cleared, so the counts below come from
        // OpenLink alone.
        t.log().Clear();
        checker->OpenLink();
        checker->OpenLink();
        // Two presses give two openings: a good link is not limited to one use.
        EXPECT_EQ(opened.size(), c.opens ? 2u : 0u);
        if (c.opens) {
            EXPECT_EQ(opened[0], c.link);
        }
        // A refusal may be logged at each press, hence "at least one". The unset link is held to a
        // single line over both presses.
        if (c.line) {
            EXPECT_GE(Lines(c.line), 1);
        }
        if (std::string(c.link).empty()) {
            EXPECT_EQ(Lines(c.line), 1) << "said once";
        }
        t->Destroy(&checker->object());
        t.Frames(1);
    }
}

// Reads answers directly, without a server or a world. `parsed` tells only whether the text was
// JSON: a bare string counts as parsed, with an empty code and no version.
TEST(VersionResponse, ReadsTheCodeAndVersionAsTextFromAnyJson) {
    struct Case {
        const char* body;
        bool parsed;
        const char* code;
        const char* version;  // none: no version
    };
    // Numbers become their shortest text: 2e2 reads as "200" and version 3 as "3", while 1e300
    // stays "1e+300" and is not forced into an integer. A null version, or data that is a list,
    // counts as no version. The byte ff is not valid UTF-8, so that body fails as a whole.
    const Case cases[] = {
        {R"({"code":200,"data":{"version":"1.2.3"}})", true, "200", "1.2.3"},
        {R"({"code":"200","data":{"version":"1.2.3"}})", true, "200", "1.2.3"},
        {R"({"code":2e2,"data":{"version":3}})", true, "200", "3"},
        {R"({"code":-1,"data":{"version":null}})", true, "-1", nullptr},
        {R"({"code":1e300})", true, "1e+300", nullptr},
        {R"({"code":"200","data":[1,2]})", true, "200", nullptr},
        {R"("just text")", true, "", nullptr},
        {"{\"code\":\"2\xff\"}", false, "", nullptr},
        {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[", false, "", nullptr},
        {"", false, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const VersionServiceMessages::Answer r = VersionServiceMessages::ReadAnswer(c.body);
        EXPECT_EQ(r.parsed, c.parsed);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.version.has_value(), c.version != nullptr);
        // Both are tested because the check above does not stop the test, and reading an empty
        // optional would be undefined.
        if (c.version && r.version) {
            EXPECT_EQ(*r.version, c.version);
        }
    }
    // Nesting far deeper than any answer: read without running out of stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The brackets all close, unlike the short row in the table, so this is valid JSON and must be
    // parsed, not turned down for its depth.
    EXPECT_TRUE(VersionServiceMessages::ReadAnswer(deep).parsed);
}

}  // namespace
}  // namespace game
