/*
 * Runs the HTTP client against a small server inside the test process. A request goes out through
 * Http::Send, and its callback comes back through the Continuations queue, so the tests step world
 * frames until the task is done. Failed requests are read from the task itself. The last two tests
 * need no server: they check form encoding and the queue's ordering directly.
 */
#include "engine/net/Http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Continuations.h"
#include "engine/services/ServiceSettings.h"
#include "support/LocalServer.h"
#include "support/TestWorld.h"

namespace sf {
namespace {

// Steps the world until `task` ends, at most a few seconds of wall time.
bool StepUntilDone(test::TestWorld& world, const std::shared_ptr<HttpTask>& task) {
    // A steady clock keeps the deadline right even if the system time is changed. When it passes,
    // the loop gives up and the function returns false, so a stuck transfer fails the test instead
    // of hanging it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!task->done() && std::chrono::steady_clock::now() < end) {
        world.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    world.Frames(1);  // the continuation runs at the start of the next frame
    return task->done();
}

class HttpTest : public ::testing::Test {
protected:
    // Settings and the continuation queue are shared by the whole process, so leftovers from an
    // earlier test would otherwise reach this one.
    void SetUp() override {
        ServiceSettings::Reset();
        Continuations::Discard();
    }
    // Runs before the fixture's members are destroyed, so transfers are ended while the server and
    // the world still exist.
    void TearDown() override { Http::CancelAll(); }
    test::LocalServer server;
    test::TestWorld world;
};

TEST_F(HttpTest, PostsTheBodyAndHeadersAndHandsTheAnswerBackOnTheMainThread) {
    // Filled in by the server's handler while it answers, and read only once the request has
    // finished.
    std::string body, contentType, accept, method;
    server.server.Post("/echo", [&](const httplib::Request& req, httplib::Response& res) {
        body = req.body;
        method = req.method;
        contentType = req.get_header_value("Content-Type");
        accept = req.get_header_value("Accept");
        res.set_content("{\"ok\":true}", "application/json");
    });
    ASSERT_TRUE(server.Start());

    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    int calls = 0;
    HttpResponse seen;
    HttpRequest request;
    request.method = "POST";
    request.url = server.Url("/echo");
    request.headers = {{"Accept", "application/json"}, {"Content-Type", "application/json"}};
    // The explicit length is needed because a plain C string would stop at the zero byte: 10 bytes
    // of JSON, the zero and 4 more make 15.
    request.body = std::string("{\"a\": \"b\"}\0tail", 15);  // raw bytes, a zero included
    auto task = Http::Send(request, [&](const HttpResponse& r) {
        ranOn = std::this_thread::get_id();
        seen = r;
        ++calls;
    });
    ASSERT_TRUE(StepUntilDone(world, task));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ranOn, mainThread);
    EXPECT_TRUE(seen.ok()) << seen.ErrorText();
    EXPECT_EQ(seen.status, 200);
    EXPECT_EQ(seen.body, "{\"ok\":true}");
    EXPECT_EQ(method, "POST");
    EXPECT_EQ(body, request.body);
    EXPECT_EQ(contentType, "application/json");
    EXPECT_EQ(accept, "application/json");
}

TEST_F(HttpTest, FailuresSayWhatWentWrong) {
    server.server.Get("/error", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("broken", "text/plain");
    });
    server.server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        res.set_content("late", "text/plain");
    });
    server.server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(4096, 'x'), "text/plain");
    });
    ASSERT_TRUE(server.Start());

    struct Case {
        const char* name;
        std::string url;
        double timeout;
        std::size_t limit;
        // 0 stands for a request that ended without a usable HTTP answer. The oversized reply
        // gives 0 as well, although the server did answer it.
        long status;
        const char* errorPart;  // in ErrorText()
    };
    // Each limit is set to trip in its own row only: the slow handler sleeps 0.6 s against a 0.2 s
    // timeout, and the big one sends 4096 bytes against a limit of 1000. "onnect" matches the word
    // with or without a capital.
    const Case cases[] = {
        {"HTTP 500", server.Url("/error"), 5, 1 << 20, 500, "500"},
        {"never answers in time", server.Url("/slow"), 0.2, 1 << 20, 0, "timed out"},
        {"too large", server.Url("/big"), 5, 1000, 0, "larger than 1000 bytes"},
        {"refused", "http://127.0.0.1:1/", 5, 1 << 20, 0, "onnect"},
        {"not a web address", "file:///etc/passwd", 5, 1 << 20, 0, "not an http or https address"},
    };
    for (const Case& c : cases) {
        HttpRequest request;
        request.url = c.url;
        request.timeoutSeconds = c.timeout;
        request.maxResponseBytes = c.limit;
        auto task = Http::Send(request);
        ASSERT_TRUE(StepUntilDone(world, task)) << c.name;
        const HttpResponse& r = task->response();
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_NE(r.ErrorText().find(c.errorPart), std::string::npos) << c.name << ": " << r.ErrorText();
        // A transfer that broke off must not leave part of a body behind, whereas an HTTP error
        // may keep its page.
        if (c.status == 0) {
            EXPECT_TRUE(r.body.empty()) << c.name;
        }
    }
}

TEST_F(HttpTest, CancelAllEndsATransferAServerNeverAnswers) {
    server.server.Get("/hang", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        res.set_content("late", "text/plain");
    });
    ASSERT_TRUE(server.Start());
    HttpRequest request;
    request.url = server.Url("/hang");
    // Far longer than the 3 seconds allowed below, so the request's own timeout cannot be what
    // ends it.
    request.timeoutSeconds = 30;
    auto task = Http::Send(request);
    EXPECT_EQ(Http::inFlight(), 1u);
    const auto start = std::chrono::steady_clock::now();
    Http::CancelAll();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    // No frame has been stepped, so CancelAll itself must have waited for the transfer to finish.
    EXPECT_TRUE(task->done());
    EXPECT_EQ(task->response().error, "cancelled");
    EXPECT_EQ(Http::inFlight(), 0u);
}

TEST(HttpFormTest, EncodesFieldsInOrderAndEscapesEverythingButUnreserved) {
    // A space becomes %20 and not a plus sign. The & and = inside a value are escaped, so they
    // cannot be mistaken for the separators.
    EXPECT_EQ(Http::FormEncode({{"entry.1", "a b&c=d"}, {"entry.2", "0"}}), "entry.1=a%20b%26c%3Dd&entry.2=0");
    // Escaping works byte by byte: the accented letter is two bytes in UTF-8 and gives two
    // escapes.
    EXPECT_EQ(Http::Escape("é/~_-."), "%C3%A9%2F~_-.");
}

TEST(ContinuationsTest, RunInPostedOrderAndWorkPostedWhileRunningWaitsAFrame) {
    Continuations::Discard();
    std::vector<int> order;
    Continuations::Post([&] {
        order.push_back(1);
        Continuations::Post([&] { order.push_back(3); });
    });
    Continuations::Post([&] { order.push_back(2); });
    // RunPending runs just what was queued when it began, and returns how many that was. The item
    // posted from inside the first one is left for the second call, so work that keeps posting
    // itself cannot trap a frame.
    EXPECT_EQ(Continuations::RunPending(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(Continuations::RunPending(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace sf
