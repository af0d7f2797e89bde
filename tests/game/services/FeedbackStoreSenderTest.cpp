/*
 * Checks that a comment submitted from the feedback panel ends up as one document per device and
 * app version in a CouchDB-like store, and that the reported outcome matches what happened to the
 * write. Submitting only starts the work: the outcome arrives through an event while frames are
 * stepped, so the cases submit, step until enough outcomes have come in, and then inspect the
 * server and the log. The server is created before the panel in each case, so the panel, whose
 * destructor cancels open transfers, goes first.
 */
#include "game/services/FeedbackStoreSender.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/Continuations.h"
#include "engine/net/Http.h"
#include "engine/platform/AppVersion.h"
#include "engine/services/CouchDocumentStore.h"
#include "engine/services/DeviceId.h"
#include "engine/services/ServiceSettings.h"
#include "engine/ui/UiInputField.h"
#include "support/CouchLikeServer.h"
#include "support/ScopedPreferenceStore.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace game {
namespace {

using sf::ServiceSettings;

// A small UI world with an input field and a sender wired to it, recording each outcome in order.
// It is built inside the test body, so a case can make several, each with its own outcomes.
struct StorePanel : sf::test::UiWorld {
    sf::test::ScopedPreferenceStore prefs;  // the device identifier is kept beside it
    sf::UiInputField* comment = nullptr;
    FeedbackStoreSender* sender = nullptr;
    std::vector<FeedbackOutcome> outcomes;

    StorePanel() {
        ServiceSettings::Reset();
        // The scoped preferences are a member and already in place here, so an identifier asked
        // for after this reset belongs to them.
        sf::DeviceId::Reset();
        sf::Continuations::Discard();
        comment = sf::ui::CreateInputField(root(), "Comment", "Your comment", {400, 40});
        sender = world().CreateObject("Feedback")->AddComponent<FeedbackStoreSender>();
        sender->feedback_data_inputfield = comment;
        // Subscribed before any submission, so no outcome is missed. The callback holds the
        // address of this panel, which therefore must not be copied or moved.
        sender->feedbackSaved.Subscribe([this](FeedbackOutcome o) { outcomes.push_back(o); });
        // Lets the new component start before a case submits through it.
        Frame();
    }
    // Runs while the world still exists. Transfers are cancelled before the queue is emptied, so
    // that none can add a result afterwards.
    ~StorePanel() {
        sf::Http::CancelAll();
        sf::Continuations::Discard();
        ServiceSettings::Reset();
        sf::DeviceId::Reset();
    }
    // The sender takes the comment from the field, so the text has to be set first. On return the
    // outcome is still open.
    void Submit(const std::string& text) {
        comment->SetText(text);
        sender->SaveFeedback();
    }
    // The number is the total since the panel was built, not the number of new reports: after a
    // second submission wait for 2. False means the five seconds ran out.
    bool StepUntilReported(std::size_t reports) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (outcomes.size() < reports && std::chrono::steady_clock::now() < end) {
            Frame();
            // Gives the transfer real time to progress; without the pause the loop would spin
            // through frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return outcomes.size() >= reports;
    }
    sf::LogCapture& log() { return t.log(); }
};

TEST(FeedbackStoreSender, TwoSubmissionsFromOneDeviceAndVersionLeaveOneDocumentWithTheSecond) {
    sf::test::CouchLikeServer couch;
    ASSERT_TRUE(couch.Start());
    StorePanel panel;
    ServiceSettings::Override("feedback.storeUrl", couch.Url());

    panel.Submit("first thoughts");
    EXPECT_EQ(panel.comment->text(), "") << "the field is cleared as the comment goes";
    // The first write must be finished before the second is submitted, so that the second finds a
    // document to update.
    ASSERT_TRUE(panel.StepUntilReported(1));
    panel.Submit("second thoughts");
    ASSERT_TRUE(panel.StepUntilReported(2));

    EXPECT_EQ(panel.outcomes, (std::vector<FeedbackOutcome>{FeedbackOutcome::Sent, FeedbackOutcome::Sent}));
    EXPECT_EQ(panel.log().Count(sf::LogLevel::Info, FeedbackStoreSender::SAVED_LOG), 2);
    EXPECT_EQ(panel.sender->deviceId, sf::DeviceId::Get());
    const auto databases = couch.Databases();
    ASSERT_EQ(databases.size(), 1u);
    const auto& [name, documents] = *databases.begin();
    EXPECT_EQ(name, sf::CouchDocumentStore::DatabaseName(sf::DeviceId::Get()));
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents.begin()->first, std::string(sf::kAppVersion));
    const nlohmann::json& document = documents.begin()->second;
    EXPECT_EQ(document.at("Feedback "), "second thoughts");
    // A CouchDB revision starts with a counter that grows with each write to the document, so 2
    // stands for one creation and one update.
    EXPECT_EQ(document.at("_rev"), "2-abc") << "made, then updated";
    // The three are _id, _rev and the comment. The space at the end of "Feedback " is part of the
    // field's name.
    EXPECT_EQ(document.size(), 3u) << "only the feedback field besides CouchDB's own: " << document.dump();
}

TEST(FeedbackStoreSender, AnEmptyCommentDoesNothing) {
    sf::test::CouchLikeServer couch;
    ASSERT_TRUE(couch.Start());
    StorePanel panel;
    ServiceSettings::Override("feedback.storeUrl", couch.Url());
    panel.Submit("");
    // No outcome is reported for an empty comment, so there is nothing to wait for; a fixed number
    // of frames gives a stray request the chance to show up.
    panel.t.Frames(20);
    EXPECT_TRUE(couch.Requests().empty());
    EXPECT_TRUE(panel.outcomes.empty());
    // Still the initial value: the sender returned before it looked up the device's identifier.
    EXPECT_EQ(panel.sender->deviceId, "userId");
    EXPECT_TRUE(panel.log().Lines().empty());
}

// The write's own outcome is what the log says: a failed read or write never logs the
// confirmation.
TEST(FeedbackStoreSender, AFailedWriteIsLoggedAsNotSavedAndNeverConfirmed) {
    sf::test::LocalServer broken;
    broken.server.Put(".*", [](const httplib::Request&, httplib::Response& res) { res.status = 201; });  // databases
    // PUT requests are accepted and only reads fail, so the submission gets past creating the
    // database and breaks at the read.
    broken.server.Get(".*", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    ASSERT_TRUE(broken.Start());
    sf::test::LocalServer gone;
    // Started just to be given a real port; the address is taken before the server stops, and then
    // nothing answers there.
    ASSERT_TRUE(gone.Start());
    const std::string goneUrl = gone.Url("");
    gone.Stop();
    for (const std::string& url : {broken.Url(""), goneUrl}) {
        SCOPED_TRACE(url);
        // A fresh panel per address, so the counts below cover a single failure.
        StorePanel panel;
        ServiceSettings::Override("feedback.storeUrl", url);
        panel.Submit("lost?");
        ASSERT_TRUE(panel.StepUntilReported(1));
        EXPECT_EQ(panel.outcomes, std::vector<FeedbackOutcome>{FeedbackOutcome::NotSent});
        EXPECT_EQ(panel.log().Count(sf::LogLevel::Info, FeedbackStoreSender::SAVED_LOG), 0);
        EXPECT_EQ(panel.log().CountAtLeast(sf::LogLevel::Warning), 1);
        // A find limited to position 0 means "starts with". The reason follows the prefix and
        // differs between the two failures, so it is left out of the comparison.
        EXPECT_EQ(panel.log().Lines().back().text.rfind("Feedback not saved to the document store: ", 0), 0u)
            << panel.log().Lines().back().text;
    }
}

TEST(FeedbackStoreSender, WithNoStoreAddressItIsOff) {
    StorePanel panel;
    panel.Submit("hello");
    ASSERT_TRUE(panel.StepUntilReported(1));
    // An unset address is reported through the same event, but as Off and not as NotSent, so a
    // listener can tell a service that is not set up from a failed write.
    EXPECT_EQ(panel.outcomes, std::vector<FeedbackOutcome>{FeedbackOutcome::Off});
    EXPECT_EQ(panel.log().Count(sf::LogLevel::Info, "The document store is off: the setting 'feedback.storeUrl' is not set"), 1);
    EXPECT_EQ(panel.log().Count(sf::LogLevel::Info, FeedbackStoreSender::SAVED_LOG), 0);
}

TEST(FeedbackStoreSender, AWriteOnItsWayIsFinishedWhenThePanelGoes) {
    sf::test::CouchLikeServer couch;
    ASSERT_TRUE(couch.Start());
    StorePanel panel;
    ServiceSettings::Override("feedback.storeUrl", couch.Url());
    panel.Submit("leaving now");
    // Destroyed before a single frame has passed since the submission. From here on the sender
    // pointer in the panel is dangling and must not be used.
    panel.world().DestroyImmediate(&panel.sender->object());
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Waits on the log, since the event that would report the outcome went away with the
    // component.
    while (!panel.log().Has(sf::LogLevel::Info, FeedbackStoreSender::SAVED_LOG) && std::chrono::steady_clock::now() < end) {
        panel.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The loop may also have ended at its deadline, so the log is checked once more.
    EXPECT_TRUE(panel.log().Has(sf::LogLevel::Info, FeedbackStoreSender::SAVED_LOG));
    ASSERT_EQ(couch.Databases().size(), 1u);
    EXPECT_EQ(couch.Databases().begin()->second.at(std::string(sf::kAppVersion)).at("Feedback "), "leaving now");
}

}  // namespace
}  // namespace game
