// Review on desktop: there is no rating dialog, so the flow opens the game's store page (the
// setting "store.appLink") where the player can rate it. With no page set the request fails
// (the log says once that the store page is off); an address that is not http or https is
// refused by the URL opener and the launch fails.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/services/ReviewClient.h"

namespace sf {

class StorePageReviewClient final : public ReviewClient {
public:
    // Both finish on the next frame, through the main thread's continuations.
    std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewToken& token) override;

private:
    std::string m_Issued;  // the token handed out and not used yet
    std::uint32_t m_Count = 0;
};

}  // namespace sf
