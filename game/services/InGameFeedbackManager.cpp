/*
 * Sends a comment and rating as form data, follows the post with a connection test, and raises one
 * event with the combined outcome. The requests run in sequence: the post's error text travels
 * into the test's callback, where both results are weighed. Callbacks hold a reference to the
 * component and check it before raising the event, since the panel may be gone by then.
 */
#include "game/services/InGameFeedbackManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Continuations.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/services/ServiceSettings.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiDropdown.h"
#include "engine/ui/UiInputField.h"
#include "game/services/ConnectionTest.h"

namespace game {

// Gives the submit button its first state, before any edit of the text has happened.
void InGameFeedbackManager::OnStarted() { OnvalueChangeInputText(); }

void InGameFeedbackManager::OnvalueChangeInputText() {
    const bool hasComment = feedbkText && !feedbkText->text().empty();
    if (submitFdbackBtn) submitFdbackBtn->SetInteractable(hasComment);
}

void InGameFeedbackManager::SendToGForm() {
    if (!feedbkText || feedbkText->text().empty()) return;
    // Without a dropdown the rating goes out as 0, the same value as its first entry.
    Post(feedbkText->text(), featuresRateDropdown ? featuresRateDropdown->value() : 0);
}

std::string InGameFeedbackManager::FormBody(const std::string& comment, int rating) {
    return sf::Http::FormEncode({{COMMENT_FIELD, comment}, {RATING_FIELD, std::to_string(rating)}});
}

void InGameFeedbackManager::Post(const std::string& data, int rateVal) {
    sf::Ref<InGameFeedbackManager> self(this);
    const std::string target = url.empty() ? sf::ServiceSettings::Get("feedback.formUrl") : url;
    if (target.empty()) {
        sf::ServiceSettings::OffWhenUnset("feedback.formUrl", "The feedback form");
        // Deferred, so listeners hear Off after Post has returned, as they would a real result.
        sf::Continuations::Post([self] {
            if (self) self->postFinished.Invoke(FeedbackOutcome::Off);
        });
        return;
    }
    sf::HttpRequest request;
    request.method = "POST";
    request.url = target;
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    request.body = FormBody(data, rateVal);
    request.timeoutSeconds = requestTimeoutSeconds;
    request.connectTimeoutSeconds = std::min(5.0, requestTimeoutSeconds);
    // Logged whether or not the sender is still there: the post went either way.
    sf::Http::Send(std::move(request), [self, timeout = requestTimeoutSeconds](const sf::HttpResponse& r) {
        // From here on an empty text means the form accepted the post.
        std::string postError = r.ok() ? std::string() : r.ErrorText();
        // The test runs after a successful post too, so the event waits for both requests: with
        // the default 15 seconds each, up to about 30. The timeout is captured by value because
        // the component may no longer exist.
        CheckInternetConnection(
            [self, postError = std::move(postError)](bool connected) {
                const FeedbackOutcome outcome = Outcome(postError, connected);
                if (self) self->postFinished.Invoke(outcome);
            },
            timeout);
    });
}

FeedbackOutcome InGameFeedbackManager::Outcome(const std::string& postError, bool connected) {
    // The post's own answer decides: a form that refused the comment has not got it, however
    // well the connection test goes.
    if (postError.empty()) {
        sf::Log::Info("Post Request Complete!");
        return FeedbackOutcome::Sent;
    }
    sf::Log::Warning(postError);
    // With "ads.probeUrl" unset the test reports false, so a failed post then ends as
    // NoConnection.
    return connected ? FeedbackOutcome::NotSent : FeedbackOutcome::NoConnection;
}

}  // namespace game
