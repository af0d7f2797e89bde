// The store's in-app review service: a client asks for a review flow, which hands back a token,
// and launches the flow with that token (the store shows its rating dialog, or does not: it
// never says whether the player rated). Both steps finish later, on the main thread; a routine
// waits with co_await WaitUntil([op] { return op->done(); }).
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sf {

enum class ReviewErrorCode {
    NoError = 0,
    StoreNotAvailable,  // no store to reach (on desktop: no store page is set)
    InvalidRequest,     // a token the client did not hand out, or one already used
    LaunchFailed,       // the store could not show its flow
};

const char* ReviewErrorName(ReviewErrorCode code);

// What a successful request hands back: good for one launch.
struct ReviewToken {
    std::string id;
};

// One asynchronous step. Completed once, on the main thread.
class ReviewOperation {
public:
    bool done() const { return m_Done.load(std::memory_order_acquire); }
    ReviewErrorCode error() const { return m_Error; }
    // The request's token; none for a failed request and for a launch.
    const std::optional<ReviewToken>& token() const { return m_Token; }

    void Complete(ReviewErrorCode error, std::optional<ReviewToken> token = std::nullopt);

private:
    ReviewErrorCode m_Error = ReviewErrorCode::NoError;
    std::optional<ReviewToken> m_Token;
    std::atomic<bool> m_Done{false};
};

class ReviewClient {
public:
    virtual ~ReviewClient() = default;

    virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewToken& token) = 0;

    using Factory = std::function<std::shared_ptr<ReviewClient>()>;
    // A new client of the platform's review service: on desktop, one that opens the game's store
    // page ("store.appLink") with the system's URL opener, unless a factory was set.
    static std::shared_ptr<ReviewClient> Create();
    // Replaces what Create makes (tests); an empty factory restores the platform's. Returns the
    // previous one.
    static Factory SetFactory(Factory factory);
};

}  // namespace sf
