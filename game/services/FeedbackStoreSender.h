// The feedback panel's document-store sender: the comment goes into the document named after
// the installed version, in the collection named after this device, as the one field
// "Feedback " (with its trailing space, as the store's readers know it). The document is
// updated when it exists and made otherwise, so a second comment from the same device and
// version replaces the first. The rating is kept here but not sent.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/services/DocumentStore.h"
#include "game/services/FeedbackOutcome.h"

namespace sf {
class UiInputField;
class UiText;
}  // namespace sf

namespace game {

class FeedbackStoreSender : public sf::Component {
public:
    static constexpr const char* FEEDBACK_FIELD = "Feedback ";
    static constexpr const char* SAVED_LOG = "Feedback saved to the document store";

    std::shared_ptr<sf::DocumentStore> db;  // none: the default instance, taken at each submission
    std::optional<sf::DocumentReference> docRef;
    std::string deviceId = "userId";  // this device's identifier once a comment is sent
    sf::Ref<sf::UiText> feedback_Txt;  // the panel's label; not sent
    sf::Ref<sf::UiInputField> feedback_data_inputfield;
    int rate_data = 5;

    // On the main thread, once for every write started, when it has ended.
    sf::Event<FeedbackOutcome> feedbackSaved;

    // The submit button: nothing without a comment.
    void SaveFeedback();
    // Aims at this device's document for this version, clears the comment field and writes.
    // `questionTxt` is the label's text and is not stored.
    void AddFeedbackToStore(const std::string& questionTxt, const std::string& detail_data);
    void WriteFeedbackDocument(const sf::DocumentFields& user);
    void SetRateData(int ratingVal) { rate_data = ratingVal; }
    void InvokeRateDataMethod() {}
};

}  // namespace game
