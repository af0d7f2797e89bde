/*
 * Supplies review clients and the completion step of their operations. Create prefers an installed
 * factory and falls back to the store-page client, while Complete publishes a result that pollers
 * of done() can read.
 */
#include "engine/services/ReviewClient.h"

#include <mutex>
#include <utility>

#include "engine/services/StorePageReviewClient.h"

namespace sf {
namespace {

std::mutex g_Mutex;
ReviewClient::Factory g_Factory;

}  // namespace

const char* ReviewErrorName(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError: return "no error";
        case ReviewErrorCode::StoreNotAvailable: return "the store is not available";
        case ReviewErrorCode::InvalidRequest: return "invalid request";
        case ReviewErrorCode::LaunchFailed: return "the review flow could not be shown";
    }
    return "unknown";
}

void ReviewOperation::Complete(ReviewErrorCode error, std::optional<ReviewToken> token) {
    // A later completion is ignored, so the first result stands.
    if (done()) return;
    m_Error = error;
    m_Token = error == ReviewErrorCode::NoError ? std::move(token) : std::nullopt;
    // Stored last, with release order: a thread that sees done() as true also sees the error and
    // token written above.
    m_Done.store(true, std::memory_order_release);
}

std::shared_ptr<ReviewClient> ReviewClient::Create() {
    Factory factory;
    {
        std::lock_guard lock(g_Mutex);
        factory = g_Factory;
    }
    // Called on a copy, outside the lock, so a factory may itself call SetFactory. One that
    // returns null gets the default client.
    if (factory) {
        if (auto client = factory()) return client;
    }
    return std::make_shared<StorePageReviewClient>();
}

ReviewClient::Factory ReviewClient::SetFactory(Factory factory) {
    std::lock_guard lock(g_Mutex);
    std::swap(g_Factory, factory);
    return factory;
}

}  // namespace sf
