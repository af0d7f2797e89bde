#include "game/services/AppReview.h"

#include "engine/core/Log.h"

namespace game {

void AppReview::In_app_Review_Controller() {
    reviewManager = sf::ReviewClient::Create();
    sf::Log::Info("call..1");
    StartRoutine(RequestReview(reviewManager));
}

// The client is held by the routine: a second press replaces reviewManager, not this flow's.
sf::Routine AppReview::RequestReview(std::shared_ptr<sf::ReviewClient> client) {
    co_await sf::WaitForSeconds(1);
    sf::Log::Info("call..2");
    const std::shared_ptr<sf::ReviewOperation> request = client->RequestReviewFlow();
    sf::Log::Info("call..3");
    co_await sf::WaitUntil([request] { return request->done(); });
    sf::Log::Info("call..4");
    if (request->error() != sf::ReviewErrorCode::NoError || !request->token()) {
        sf::Log::Info("call..5");
        co_return;
    }
    sf::Log::Info("call..6");
    playReviewInfo = request->token();
    sf::Log::Info("call..7");
    const std::shared_ptr<sf::ReviewOperation> launch = client->LaunchReviewFlow(*playReviewInfo);
    sf::Log::Info("call..8");
    co_await sf::WaitUntil([launch] { return launch->done(); });
    playReviewInfo.reset();
    sf::Log::Info("call..9");
    sf::Log::Info(launch->error() != sf::ReviewErrorCode::NoError ? "call..10" : "call..11");
}

}  // namespace game
