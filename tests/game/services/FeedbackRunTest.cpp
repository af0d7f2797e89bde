// Feedback as a player gives it, through the real binary: on the menu the mouse opens
// FEEDBACK, clicks into the comment field, the keyboard types a comment, the rating list is
// opened and its second entry picked, and SUBMIT sends it to a web form and a document store
// that the test serves on 127.0.0.1. The panel then says it was sent.
#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <regex>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "support/BinaryRun.h"
#include "support/CouchLikeServer.h"
#include "support/TempDir.h"

namespace sf {
namespace {

// A left click at a point of the 1280 x 720 canvas, as the script gives it in screen
// fractions (0 0 bottom-left); the canvas scales with the screen, so any 16:9 size works.
std::string Click(double at, double x, double y) {
    const std::string where = std::to_string(x / 1280) + " " + std::to_string(y / 720);
    return std::to_string(at) + " mouse down left " + where + "\n" + std::to_string(at + 0.05) + " mouse up left\n";
}

// The FEEDBACK button, the field, a comment, the rating's second entry, SUBMIT.
std::string FeedbackScript() {
    std::string script = "# FEEDBACK, the field, a comment, the rating's second entry, SUBMIT\n";
    script += Click(0.5, 1280 - 275, 720 - 134);  // FEEDBACK, under the gold
    script += Click(1.0, 640, 360 + 80);
    script += "1.20 text Loved\\x20the\\x20dogfights\\x20&\\x20more\\x20=\\x20fun\\x20\\xC3\\xA9t\\xC3\\xA9\n";
    script += Click(1.5, 640, 360 - 30);         // the rating list opens below its box
    script += Click(2.0, 640, 360 - 30 - 32 - 48 - 24);  // its second entry (items 48 high)
    script += Click(2.5, 640 - 160, 360 - 210);  // SUBMIT
    return script;
}

// Pixels of the panel's status line (about y -110 from the card's centre) on a 640 x 360
// screenshot that `is` holds for.
template <class Pred>
int StatusPixels(const std::string& shot, Pred is) {
    Image frame;
    if (!Image::LoadPng(shot, frame) || frame.width != 640) return -1;
    int count = 0;
    for (int y = 180 + 46; y <= 180 + 64; ++y) {
        for (int x = 320 - 220; x <= 320 + 220; ++x) count += is(frame.GetPixel(x, y));
    }
    return count;
}

TEST(FeedbackRun, APlayerTypesACommentPicksARatingAndSubmitsToBothServices) {
    test::LocalServer form;
    std::mutex mutex;
    std::vector<std::string> posted;
    form.server.Post("/formResponse", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        posted.push_back(req.body);
        res.set_content("thanks", "text/html");
    });
    ASSERT_TRUE(form.Start());
    test::CouchLikeServer couch;
    ASSERT_TRUE(couch.Start());

    const test::TempDir dir;
    const std::string script = FeedbackScript();
    const std::string path = (dir / "feedback.txt").string();
    std::ofstream(path) << script;
    const std::string shot = (dir / "sent.png").string();

    const test::BinaryRun run = test::RunSkyfire(
        {{"game_open_first_time", 1}},
        "--offscreen --size 640x360 --fixed-dt 0.0166667 --frames 420 --input-script '" + path + "' --screenshot '" +
            shot + "' --set feedback.formUrl=" + form.Url("/formResponse") + " --set feedback.storeUrl=" + couch.Url(),
        true);
    ASSERT_EQ(run.code, 0) << run.out;

    const std::string comment = "Loved the dogfights & more = fun \u00e9t\u00e9";
    {
        std::lock_guard lock(mutex);
        ASSERT_EQ(posted.size(), 1u) << run.log;
        EXPECT_EQ(posted[0], "entry.1022996849=Loved%20the%20dogfights%20%26%20more%20%3D%20fun%20%C3%A9t%C3%A9"
                             "&entry.1573389342=1");
    }
    const auto databases = couch.Databases();
    ASSERT_EQ(databases.size(), 1u) << run.log;
    EXPECT_TRUE(std::regex_match(databases.begin()->first, std::regex("skyfire_[0-9a-f]{32}")))
        << "the database of this install's identifier: " << databases.begin()->first;
    ASSERT_TRUE(databases.begin()->second.count("1.0.0"));
    EXPECT_EQ(databases.begin()->second.at("1.0.0").at("Feedback "), comment);

    EXPECT_NE(run.log.find("Post Request Complete!"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("Feedback saved to the document store"), std::string::npos) << run.log;

    // The panel says so, in green.
    const int green = StatusPixels(shot, [](const Color& c) { return c.g > 0.8f && c.r < 0.6f && c.b < 0.7f; });
    EXPECT_GT(green, 150) << "THANK YOU! YOUR FEEDBACK WAS SENT";
}

TEST(FeedbackRun, WithNeitherServiceSetUpThePlayerIsToldItWasNotSent) {
    const test::TempDir dir;
    const std::string path = (dir / "feedback.txt").string();
    std::ofstream(path) << FeedbackScript();
    const std::string shot = (dir / "not-sent.png").string();
    const test::BinaryRun run = test::RunSkyfire(
        {{"game_open_first_time", 1}},
        "--offscreen --size 640x360 --fixed-dt 0.0166667 --frames 240 --input-script '" + path + "' --screenshot '" +
            shot + "'",
        true);
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_NE(run.log.find("The feedback form is off: the setting 'feedback.formUrl' is not set"), std::string::npos)
        << run.log;
    EXPECT_NE(run.log.find("The document store is off: the setting 'feedback.storeUrl' is not set"), std::string::npos)
        << run.log;
    EXPECT_EQ(run.log.find("Post Request Complete!"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("Feedback saved"), std::string::npos) << run.log;
    const int red = StatusPixels(shot, [](const Color& c) { return c.r > 0.7f && c.g < 0.5f && c.b < 0.5f; });
    EXPECT_GT(red, 150) << "NOT SENT: FEEDBACK IS NOT SET UP IN THIS GAME";
}

}  // namespace
}  // namespace sf
