// The rate button's review flow, line by line, against a review service whose answers the test
// picks; and the desktop service, which opens the game's store page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Continuations.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/services/ReviewClient.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/StorePageReviewClient.h"
#include "game/services/AppReview.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using sf::ReviewErrorCode;

// Answers each step on the next frame, as a store does, with the errors it was given.
class FakeReviewClient : public sf::ReviewClient {
public:
    // Both errors are copied into the posted answer at the moment a step is asked for, so a test
    // sets them before the press; a later change does not reach an operation already waiting.
    ReviewErrorCode requestError = ReviewErrorCode::NoError;
    ReviewErrorCode launchError = ReviewErrorCode::NoError;
    // Filled as the launch is asked for, before its answer, so a launch that then fails still
    // leaves its token here.
    std::vector<std::string> launchedWith;

    std::shared_ptr<sf::ReviewOperation> RequestReviewFlow() override {
        auto op = std::make_shared<sf::ReviewOperation>();
        // The lambda holds the shared pointer, which keeps the operation alive until the answer
        // runs even if the caller drops it. The token is passed along whatever the error is.
        sf::Continuations::Post([op, e = requestError] { op->Complete(e, sf::ReviewToken{"token-7"}); });
        return op;
    }
    std::shared_ptr<sf::ReviewOperation> LaunchReviewFlow(const sf::ReviewToken& token) override {
        launchedWith.push_back(token.id);
        auto op = std::make_shared<sf::ReviewOperation>();
        sf::Continuations::Post([op, e = launchError] { op->Complete(e); });
        return op;
    }
};

// rfind with position 0 can match only at the start of the text, so this is a prefix test: other
// log lines are left out and the order is kept.
std::vector<std::string> Calls(sf::LogCapture& log) {
    std::vector<std::string> calls;
    for (const sf::LogLine& line : log.Lines()) {
        if (line.text.rfind("call..", 0) == 0) calls.push_back(line.text);
    }
    return calls;
}

// CallsNumbered({1, 2}) gives "call..1" and "call..2".
std::vector<std::string> CallsNumbered(std::initializer_list<int> numbers) {
    std::vector<std::string> out;
    for (int n : numbers) out.push_back("call.." + std::to_string(n));
    return out;
}

// Both hooks are global and capture this fixture, so they are put in once the members exist and
// put back before the members go.
class ReviewFlow : public ::testing::Test {
protected:
    ReviewFlow() {
        sf::ServiceSettings::Reset();
        // The factory reads `client` when it is called, not now, so a test can swap the client
        // between presses of one button.
        m_PreviousFactory = sf::ReviewClient::SetFactory([this] { return client; });
        m_PreviousOpener = sf::UrlOpener::SetHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        review = t->CreateObject("RateButton")->AddComponent<AppReview>();
    }
    ~ReviewFlow() override {
        sf::ReviewClient::SetFactory(m_PreviousFactory);
        sf::UrlOpener::SetHandler(m_PreviousOpener);
        sf::ServiceSettings::Reset();
        // Drops answers still queued, so none of them runs in a later test.
        sf::Continuations::Discard();
    }

    sf::test::TestWorld t;
    std::shared_ptr<sf::ReviewClient> client;
    AppReview* review = nullptr;
    std::vector<std::string> opened;

private:
    sf::ReviewClient::Factory m_PreviousFactory;
    sf::UrlOpener::Handler m_PreviousOpener;
};

// The numbers show the path: 5 ends a failed request, 10 a failed launch, 11 a success. A failed
// request never reaches 6, and 5 is missing whenever the request went well.
TEST_F(ReviewFlow, LogsEachStepAndStopsWhereTheStoreReportsAnError) {
    struct Case {
        const char* name;
        ReviewErrorCode request, launch;
        std::vector<std::string> calls;
        bool launched;
    };
    const Case cases[] = {
        {"success", ReviewErrorCode::NoError, ReviewErrorCode::NoError, CallsNumbered({1, 2, 3, 4, 6, 7, 8, 9, 11}), true},
        {"request fails", ReviewErrorCode::StoreNotAvailable, ReviewErrorCode::NoError, CallsNumbered({1, 2, 3, 4, 5}), false},
        {"launch fails", ReviewErrorCode::NoError, ReviewErrorCode::LaunchFailed, CallsNumbered({1, 2, 3, 4, 6, 7, 8, 9, 10}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto fake = std::make_shared<FakeReviewClient>();
        fake->requestError = c.request;
        fake->launchError = c.launch;
        client = fake;
        t.log().Clear();
        // The same component is pressed in all three cases, so a press must also work after an
        // earlier one has failed.
        review->In_app_Review_Controller();
        EXPECT_EQ(review->reviewManager, client) << "a new client for the press";
        EXPECT_EQ(Calls(t.log()), CallsNumbered({1}));
        // 0.9 s and then 0.2 s bracket the one-second wait. The 0.1 s left after it must also hold
        // the frames in which the request and the launch answer.
        t.Seconds(0.9f);
        EXPECT_EQ(Calls(t.log()), CallsNumbered({1})) << "a second passes before the request";
        t.Seconds(0.2f);
        EXPECT_EQ(Calls(t.log()), c.calls);
        EXPECT_EQ(fake->launchedWith, c.launched ? std::vector<std::string>{"token-7"} : std::vector<std::string>{});
        EXPECT_FALSE(review->playReviewInfo.has_value()) << "the token is used once";
        EXPECT_EQ(t.log().CountAtLeast(sf::LogLevel::Warning), 0);
    }
}

// The two failures stop at different steps: an empty link already fails the request (5), while a
// file address passes the request and is refused at the launch (10).
TEST_F(ReviewFlow, OnDesktopTheFlowOpensTheStorePageIfOneIsSetAndIsAWebAddress) {
    struct Case {
        const char* link;
        std::vector<std::string> calls;
        std::vector<std::string> opened;
        const char* line;
    };
    const Case cases[] = {
        {"https://store.example.com/skyfire", CallsNumbered({1, 2, 3, 4, 6, 7, 8, 9, 11}),
         {"https://store.example.com/skyfire"}, nullptr},
        {"", CallsNumbered({1, 2, 3, 4, 5}), {}, "The store page is off: the setting 'store.appLink' is not set"},
        {"file:///home", CallsNumbered({1, 2, 3, 4, 6, 7, 8, 9, 10}), {},
         "Refused to open 'file:///home': only http and https addresses are opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        sf::ServiceSettings::Reset();
        sf::ServiceSettings::Override("store.appLink", c.link);
        client = nullptr;  // the platform's own
        t.log().Clear();
        opened.clear();
        review->In_app_Review_Controller();
        // With a null `client` from the factory, the component must end up with the store page
        // client.
        EXPECT_NE(std::dynamic_pointer_cast<sf::StorePageReviewClient>(review->reviewManager), nullptr);
        t.Seconds(1.2f);
        EXPECT_EQ(Calls(t.log()), c.calls);
        EXPECT_EQ(opened, c.opened);
        // The first letter picks the level: 'T' for "The store page is off", an Info line, and 'R'
        // for "Refused", a Warning.
        if (c.line) {
            EXPECT_EQ(t.log().Count(c.line[0] == 'T' ? sf::LogLevel::Info : sf::LogLevel::Warning, c.line), 1);
        }
    }
}

TEST(StorePageReviewClient, LaunchesOnlyWithTheTokenItHandedOutAndOnlyOnce) {
    sf::test::TestWorld t;
    sf::ServiceSettings::Reset();
    sf::ServiceSettings::Override("store.appLink", "https://store.example.com/skyfire");
    std::vector<std::string> opened;
    auto previous = sf::UrlOpener::SetHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    sf::StorePageReviewClient client;
    auto request = client.RequestReviewFlow();
    EXPECT_FALSE(request->done()) << "the answer comes later";
    t.Frames(1);
    ASSERT_TRUE(request->done());
    ASSERT_TRUE(request->token());
    // All three launches are asked before the next frame. The made-up token comes first and must
    // not use up the real one; the repeat is refused although no frame has passed since the first
    // use.
    auto forged = client.LaunchReviewFlow(sf::ReviewToken{"made-up"});
    auto launch = client.LaunchReviewFlow(*request->token());
    auto again = client.LaunchReviewFlow(*request->token());
    t.Frames(1);
    EXPECT_EQ(forged->error(), ReviewErrorCode::InvalidRequest);
    EXPECT_EQ(launch->error(), ReviewErrorCode::NoError);
    EXPECT_EQ(again->error(), ReviewErrorCode::InvalidRequest);
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example.com/skyfire"});
    // The handler refers to the local `opened`, so it has to be put back before that goes out of
    // scope.
    sf::UrlOpener::SetHandler(previous);
    sf::ServiceSettings::Reset();
}

}  // namespace
}  // namespace game
