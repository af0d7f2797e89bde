#include "game/services/AppReview.h"

#include "engine/core/Log.h"

namespace game {

void AppReview::In_app_Review_Controller() {
    reviewManager = sf::ReviewClient::Create();
    sf::Log::Info("call..1");
    StartRoutine(RequestReview(reviewManager));
}

// The client is held by the routine: a second press replaces reviewManager, not this flow's.
// Written flat, the operations held by the routine's frame from its start and seen by the waits
// through plain pointers: an earlier form (const locals, captured by value, an early co_return
// below a wait) had one of them destroyed twice by g++ 12's coroutines, as AddressSanitizer saw.
sf::Routine AppReview::RequestReview(std::shared_ptr<sf::ReviewClient> client) {
    std::shared_ptr<sf::ReviewOperation> request;
    std::shared_ptr<sf::ReviewOperation> launch;
    co_await sf::WaitForSeconds(1);
    sf::Log::Info("call..2");
    request = client->RequestReviewFlow();
    sf::Log::Info("call..3");
    co_await sf::WaitUntil([op = request.get()] { return op->done(); });
    sf::Log::Info("call..4");
    if (request->error() != sf::ReviewErrorCode::NoError || !request->token()) {
        sf::Log::Info("call..5");
    } else {
        sf::Log::Info("call..6");
        playReviewInfo = request->token();
        sf::Log::Info("call..7");
        launch = client->LaunchReviewFlow(*playReviewInfo);
        sf::Log::Info("call..8");
        co_await sf::WaitUntil([op = launch.get()] { return op->done(); });
        playReviewInfo.reset();
        sf::Log::Info("call..9");
        sf::Log::Info(launch->error() != sf::ReviewErrorCode::NoError ? "call..10" : "call..11");
    }
}

}  // namespace game
