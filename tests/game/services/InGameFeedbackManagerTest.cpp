/*
 * Drives the feedback sender through UI controls against a local HTTP server and checks the body
 * posted, the outcome reported and the lines logged. A panel fixture joins the comment field,
 * rating list and button to the sender; a click or a direct call starts a post, stepping frames
 * lets its answer come in, and the outcomes pile up in a vector the tests wait on. What the server
 * got lands in a mutex-guarded record. Settings are global and the fixture's constructor resets
 * them, so a test must set its addresses after building the panel and before sending.
 */
#include "game/services/InGameFeedbackManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/Continuations.h"
#include "engine/net/Http.h"
#include "engine/services/ServiceSettings.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiDropdown.h"
#include "engine/ui/UiInputField.h"
#include "support/LocalServer.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace game {
namespace {

using sf::ServiceSettings;

// Written by the server's handler and read by the test, hence the mutex. The bodies pile up over
// requests, while contentType and params describe the latest request alone.
struct Received {
    std::mutex mutex;
    std::vector<std::string> bodies;
    std::string contentType;
    std::vector<std::pair<std::string, std::string>> params;  // as the server decoded them, in order
    // Takes the lock itself, so it must not be called by code that already holds the mutex.
    int count() {
        std::lock_guard lock(mutex);
        return static_cast<int>(bodies.size());
    }
};

// A form endpoint that answers `status` and keeps what it was sent.
void ServeForm(sf::test::LocalServer& server, Received& received, int status = 200) {
    // The record is captured by reference because the test reads it afterwards; the status is
    // copied because the parameter ends with this function while the handler lives on in the
    // server.
    server.server.Post("/formResponse", [&received, status](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(received.mutex);
        // Recorded before the handler returns and the answer goes out, so a test that has seen its
        // post reported will find the body here.
        received.bodies.push_back(req.body);
        received.contentType = req.get_header_value("Content-Type");
        received.params.clear();
        for (const auto& [key, value] : req.params) received.params.emplace_back(key, value);
        res.status = status;
        res.set_content("ok", "text/html");
    });
}

// The panel's parts and the sender, wired as the menu wires them.
struct FormPanel : sf::test::UiWorld {
    sf::UiInputField* comment = nullptr;
    sf::UiDropdown* rating = nullptr;
    sf::UiButton* submit = nullptr;
    InGameFeedbackManager* sender = nullptr;
    std::vector<FeedbackOutcome> outcomes;

    FormPanel() {
        // Settings and queued continuations are static state that an earlier test may have left
        // behind, so both are cleared before the panel is built.
        ServiceSettings::Reset();
        sf::Continuations::Discard();
        comment = sf::ui::CreateInputField(root(), "Comment", "Your comment", {400, 40});
        // The choices run from best to worst, so index 0 shows "5". What is posted is the index
        // and not the label.
        rating = sf::ui::CreateDropdown(root(), "Rating", {"5", "4", "3", "2", "1"});
        submit = sf::ui::CreateButton(root(), "Submit", "SUBMIT");
        sender = world().CreateObject("Feedback")->AddComponent<InGameFeedbackManager>();
        sender->feedbkText = comment;
        sender->featuresRateDropdown = rating;
        sender->submitFdbackBtn = submit;
        // Half a second keeps a post that gets no answer well inside the five seconds
        // StepUntilReported waits.
        sender->requestTimeoutSeconds = 0.5;
        // The handlers read `sender` when they fire, so the controls may be used just as long as
        // the sender exists.
        comment->onValueChanged.Subscribe([this](const std::string&) { sender->OnvalueChangeInputText(); });
        submit->onClick.Subscribe([this] { sender->SendToGForm(); });
        sender->postFinished.Subscribe([this](FeedbackOutcome o) { outcomes.push_back(o); });
        // One frame runs before a test looks at the panel, since the submit test reads the
        // button's first state right after construction.
        Frame();
    }
    ~FormPanel() {
        // Runs before the members and the world go: transfers are cancelled first, then the
        // continuations they may have queued are dropped, so that no late answer calls into a
        // destroyed panel.
        sf::Http::CancelAll();
        sf::Continuations::Discard();
        ServiceSettings::Reset();
    }
    void Type(const std::string& text) {
        // TextInput names no target, so the field has to be active before the text is sent.
        comment->ActivateInputField();
        events().TextInput(text);
    }
    // Steps frames until the post has been reported, at most a few seconds of wall time.
    bool StepUntilReported(std::size_t reports = 1) {
        // `reports` is the total since the panel was built, not a number of further ones. A total
        // already reached returns true without stepping a frame, and a timeout returns false for
        // the caller to assert on.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (outcomes.size() < reports && std::chrono::steady_clock::now() < end) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return outcomes.size() >= reports;
    }
    sf::LogCapture& log() { return t.log(); }
};

TEST(InGameFeedbackManager, PostsTheCommentThenTheRatingFormEncodedInThatOrder) {
    struct Case {
        const char* comment;
        int rating;
        const char* body;
    };
    // A space must go out as %20 and a typed plus as %2B, or the two could not be told apart. "&"
    // becomes %26 and "=" %3D so that they cannot split the comment into further fields, and "é"
    // goes as its two UTF-8 bytes, %C3%A9.
    const Case cases[] = {
        {"Great game", 0, "entry.1022996849=Great%20game&entry.1573389342=0"},  // the first entry sends "0"
        {"a & b = c", 2, "entry.1022996849=a%20%26%20b%20%3D%20c&entry.1573389342=2"},
        {"\u00e9t\u00e9 \u2708", 4, "entry.1022996849=%C3%A9t%C3%A9%20%E2%9C%88&entry.1573389342=4"},
        {"100%+more?", 1, "entry.1022996849=100%25%2Bmore%3F&entry.1573389342=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comment);
        // Server, record and panel are new for each case, so a count of 1 and the first outcome
        // belong to this case.
        sf::test::LocalServer server;
        Received received;
        ServeForm(server, received);
        ASSERT_TRUE(server.Start());
        FormPanel panel;
        ServiceSettings::Override("feedback.formUrl", server.Url("/formResponse"));
        panel.Type(c.comment);
        panel.rating->SetValue(c.rating);
        // The click passes through the button, so it also needs the typed text to have enabled it;
        // otherwise nothing is reported and the wait runs out.
        panel.submit->OnPointerClick(sf::UiPointerEvent{});
        ASSERT_TRUE(panel.StepUntilReported());
        ASSERT_EQ(received.count(), 1);
        EXPECT_EQ(received.bodies[0], c.body);
        EXPECT_EQ(received.contentType, "application/x-www-form-urlencoded");
        const std::vector<std::pair<std::string, std::string>> decoded = {
            {"entry.1022996849", c.comment}, {"entry.1573389342", std::to_string(c.rating)}};
        std::vector<std::pair<std::string, std::string>> got = received.params;
        // The body check above has settled the order on the wire. Here just the decoded pairs
        // matter, and sorting puts 1022996849 ahead of 1573389342, as in `decoded`.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, decoded) << "the server reads back what the player typed";
    }
}

TEST(InGameFeedbackManager, SubmitCanBeUsedExactlyWhileThereIsAComment) {
    // The form is up and would answer, so the zero count at the end means that nothing was sent,
    // not that nothing could arrive.
    sf::test::LocalServer server;
    Received received;
    ServeForm(server, received);
    ASSERT_TRUE(server.Start());
    FormPanel panel;
    ServiceSettings::Override("feedback.formUrl", server.Url("/formResponse"));
    EXPECT_FALSE(panel.submit->IsInteractable()) << "empty from the start";
    panel.Type("x");
    EXPECT_TRUE(panel.submit->IsInteractable());
    panel.events().Key(sf::UiKey::Backspace);
    EXPECT_FALSE(panel.submit->IsInteractable());

    // Neither a press of the disabled button nor a call with no comment sends anything.
    panel.submit->OnPointerClick(sf::UiPointerEvent{});
    panel.sender->SendToGForm();
    // Ten frames give a post started by mistake the chance to show up. A call without a comment is
    // not reported either, unlike one with the form switched off.
    panel.t.Frames(10);
    EXPECT_EQ(received.count(), 0);
    EXPECT_TRUE(panel.outcomes.empty());
}

// What is logged and reported: the post's own answer decides whether the comment was sent;
// the connection test only tells a failure without connection from one of the form's.
TEST(InGameFeedbackManager, LogsCompleteOnlyForAPostTheFormTookAndItsErrorOtherwise) {
    struct Case {
        const char* name;
        int formStatus;   // 0: nothing listens
        bool probeAnswers;
        FeedbackOutcome outcome;
        const char* line;  // "" for the transport's own text
        sf::LogLevel level;
    };
    const Case cases[] = {
        {"taken", 200, true, FeedbackOutcome::Sent, "Post Request Complete!", sf::LogLevel::Info},
        {"taken, probe failing", 200, false, FeedbackOutcome::Sent, "Post Request Complete!", sf::LogLevel::Info},
        {"refused, connected", 500, true, FeedbackOutcome::NotSent, "HTTP/1.1 500", sf::LogLevel::Warning},
        {"refused, no connection", 503, false, FeedbackOutcome::NoConnection, "HTTP/1.1 503", sf::LogLevel::Warning},
        {"form down", 0, true, FeedbackOutcome::NotSent, "", sf::LogLevel::Warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sf::test::LocalServer form, probe;
        Received received;
        if (c.formStatus) ServeForm(form, received, c.formStatus);
        probe.server.Get("/", [c](const httplib::Request&, httplib::Response& res) { res.status = c.probeAnswers ? 200 : 500; });
        ASSERT_TRUE(form.Start());
        ASSERT_TRUE(probe.Start());
        // The address is taken while the server runs. Stopping it afterwards leaves a port where
        // nothing listens, so the post fails in the transport instead of getting an HTTP status.
        const std::string formUrl = form.Url("/formResponse");
        if (!c.formStatus) form.Stop();
        FormPanel panel;
        ServiceSettings::Override("feedback.formUrl", formUrl);
        ServiceSettings::Override("ads.probeUrl", probe.Url("/"));
        panel.Type("hello");
        panel.sender->SendToGForm();
        ASSERT_TRUE(panel.StepUntilReported());
        EXPECT_EQ(panel.outcomes, std::vector<FeedbackOutcome>{c.outcome});
        EXPECT_EQ(panel.log().Count(sf::LogLevel::Info, "Post Request Complete!"), c.outcome == FeedbackOutcome::Sent ? 1 : 0);
        if (*c.line) {
            EXPECT_EQ(panel.log().Count(c.level, c.line), 1);
        } else {
            // The transport's wording is not fixed here, so the test counts lines at warning level
            // or above and wants exactly one.
            EXPECT_EQ(panel.log().CountAtLeast(sf::LogLevel::Warning), 1) << "the transport's error text";
        }
        EXPECT_EQ(panel.comment->text(), "hello") << "the form sender leaves the comment as it is";
    }
}

TEST(InGameFeedbackManager, APostOnItsWayIsStillLoggedWhenTheSenderGoes) {
    sf::test::LocalServer server;
    Received received;
    ServeForm(server, received);
    ASSERT_TRUE(server.Start());
    FormPanel panel;
    ServiceSettings::Override("feedback.formUrl", server.Url("/formResponse"));
    panel.Type("bye");
    panel.sender->SendToGForm();
    // The sender goes before a frame has run since the call. Its outcome event goes with it, so
    // the wait below watches the log instead of `outcomes`.
    panel.world().DestroyImmediate(&panel.sender->object());
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!panel.log().Has(sf::LogLevel::Info, "Post Request Complete!") && std::chrono::steady_clock::now() < end) {
        panel.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(panel.log().Has(sf::LogLevel::Info, "Post Request Complete!"));
    EXPECT_EQ(received.count(), 1);
}

TEST(InGameFeedbackManager, WithNoFormAddressItIsOffAndSaysSoOnce) {
    // The constructor has reset the settings and no address is set after it. Both calls must still
    // report an outcome, while the explanation is logged for the first alone.
    FormPanel panel;
    panel.Type("hello");
    panel.sender->SendToGForm();
    panel.sender->SendToGForm();
    ASSERT_TRUE(panel.StepUntilReported(2));
    EXPECT_EQ(panel.outcomes, (std::vector<FeedbackOutcome>{FeedbackOutcome::Off, FeedbackOutcome::Off}));
    EXPECT_EQ(panel.log().Count(sf::LogLevel::Info, "The feedback form is off: the setting 'feedback.formUrl' is not set"), 1);
    EXPECT_EQ(panel.log().Count(sf::LogLevel::Info, "Post Request Complete!"), 0);
}

}  // namespace
}  // namespace game
