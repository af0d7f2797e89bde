#include "game/services/FeedbackStoreSender.h"

#include <string>

#include "engine/core/Continuations.h"
#include "engine/core/Log.h"
#include "engine/platform/AppVersion.h"
#include "engine/services/DeviceId.h"
#include "engine/ui/UiInputField.h"
#include "engine/ui/UiText.h"

namespace game {
namespace {

// Logged and reported whether or not the sender is still there: a comment on its way is
// finished even when the player has left the menu.
void Report(const sf::Ref<FeedbackStoreSender>& self, const std::string& error) {
    if (error.empty()) {
        sf::Log::Info(FeedbackStoreSender::SAVED_LOG);
    } else {
        sf::Log::Warning("Feedback not saved to the document store: {0}", error);
    }
    if (self) self->feedbackSaved.Invoke(error.empty() ? FeedbackOutcome::Sent : FeedbackOutcome::NotSent);
}

}  // namespace

void FeedbackStoreSender::SaveFeedback() {
    if (!feedback_data_inputfield || feedback_data_inputfield->text().empty()) return;
    AddFeedbackToStore(feedback_Txt ? feedback_Txt->text() : std::string(), feedback_data_inputfield->text());
}

void FeedbackStoreSender::AddFeedbackToStore(const std::string& /*questionTxt*/, const std::string& detail_data) {
    std::shared_ptr<sf::DocumentStore> store = db ? db : sf::DocumentStore::DefaultInstance();
    deviceId = sf::DeviceId::Get();
    docRef = store->Collection(deviceId).Document(std::string(sf::kAppVersion));
    const sf::DocumentFields user = {{FEEDBACK_FIELD, detail_data}};
    if (feedback_data_inputfield) feedback_data_inputfield->SetText("");
    if (store->off()) {
        // The store said so in the log already; the panel still hears how this one ended.
        sf::Continuations::Post([self = sf::Ref<FeedbackStoreSender>(this)] {
            if (self) self->feedbackSaved.Invoke(FeedbackOutcome::Off);
        });
        return;
    }
    WriteFeedbackDocument(user);
}

void FeedbackStoreSender::WriteFeedbackDocument(const sf::DocumentFields& user) {
    if (!docRef) return;
    const sf::DocumentReference target = *docRef;
    sf::Ref<FeedbackStoreSender> self(this);
    target.GetSnapshotAsync([self, target, user](const sf::DocumentSnapshot& snapshot) {
        if (!snapshot.ok()) {
            Report(self, snapshot.error);
            return;
        }
        auto written = [self](const sf::DocumentWriteResult& result) { Report(self, result.error); };
        if (snapshot.exists) {
            target.UpdateAsync(user, written);
        } else {
            target.SetAsync(user, written);
        }
    });
}

}  // namespace game
