/*
 * Carries a review through two steps: a request issues a one-use token, and a launch spends it to
 * open the store page. m_Issued links the two, so each launch needs its own earlier request.
 */
#include "engine/services/StorePageReviewClient.h"

#include "engine/core/Continuations.h"
#include "engine/platform/UrlOpener.h"
#include "engine/services/ServiceSettings.h"

namespace sf {
namespace {

constexpr const char* kStorePageKey = "store.appLink";
constexpr const char* kStorePageName = "The store page";

void CompleteLater(const std::shared_ptr<ReviewOperation>& op, ReviewErrorCode error,
                   std::optional<ReviewToken> token = std::nullopt) {
    // The lambda shares ownership of the operation, keeping it alive until completion even if the
    // caller drops it.
    Continuations::Post([op, error, token = std::move(token)]() mutable { op->Complete(error, std::move(token)); });
}

}  // namespace

std::shared_ptr<ReviewOperation> StorePageReviewClient::RequestReviewFlow() {
    auto op = std::make_shared<ReviewOperation>();
    if (ServiceSettings::OffWhenUnset(kStorePageKey, kStorePageName)) {
        CompleteLater(op, ReviewErrorCode::StoreNotAvailable);
        return op;
    }
    // A second request turns "store-page-1" into "store-page-2", and the older token stops
    // working.
    m_Issued = "store-page-" + std::to_string(++m_Count);
    CompleteLater(op, ReviewErrorCode::NoError, ReviewToken{m_Issued});
    return op;
}

std::shared_ptr<ReviewOperation> StorePageReviewClient::LaunchReviewFlow(const ReviewToken& token) {
    auto op = std::make_shared<ReviewOperation>();
    // Without the empty check, a token with an empty id would match when none is outstanding.
    if (m_Issued.empty() || token.id != m_Issued) {
        CompleteLater(op, ReviewErrorCode::InvalidRequest);
        return op;
    }
    // Spent before the outcome is known, so a failed launch also needs a new request.
    m_Issued.clear();
    const std::string link = ServiceSettings::Get(kStorePageKey);
    if (link.empty()) {
        ServiceSettings::OffWhenUnset(kStorePageKey, kStorePageName);
        CompleteLater(op, ReviewErrorCode::StoreNotAvailable);
        return op;
    }
    CompleteLater(op, UrlOpener::Open(link) ? ReviewErrorCode::NoError : ReviewErrorCode::LaunchFailed);
    return op;
}

}  // namespace sf
