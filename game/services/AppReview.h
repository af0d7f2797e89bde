// The menu's rate button: asks the store's review service for its rating dialog. Each press
// makes a new client and runs one request-then-launch flow; errors are only logged, the game
// goes on either way.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/services/ReviewClient.h"

namespace game {

class AppReview : public sf::Component {
public:
    std::shared_ptr<sf::ReviewClient> reviewManager;
    std::optional<sf::ReviewToken> playReviewInfo;  // held only between request and launch

    void In_app_Review_Controller();

private:
    sf::Routine RequestReview(std::shared_ptr<sf::ReviewClient> client);
};

}  // namespace game
