// The feedback panel's web-form sender: the comment and the chosen rating go to a web form
// (the setting "feedback.formUrl") as an ordinary form submission. The submit button can be
// used exactly while there is a comment. The post's own answer says whether it was sent; the
// connection test that follows it tells a failure without connection from one the form made.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/services/FeedbackOutcome.h"

namespace sf {
class UiButton;
class UiDropdown;
class UiInputField;
}  // namespace sf

namespace game {

class InGameFeedbackManager : public sf::Component {
public:
    static constexpr const char* COMMENT_FIELD = "entry.1022996849";
    static constexpr const char* RATING_FIELD = "entry.1573389342";

    std::string url;  // the form's response endpoint; empty: the setting "feedback.formUrl"
    sf::Ref<sf::UiInputField> feedbkText;
    sf::Ref<sf::UiDropdown> featuresRateDropdown;
    sf::Ref<sf::UiButton> submitFdbackBtn;
    double requestTimeoutSeconds = 15;  // the post, and the connection test after it

    // On the main thread, once for every post started, when it has ended.
    sf::Event<FeedbackOutcome> postFinished;

    // The submit button: posts the comment and the rating's index (nothing without a comment).
    void SendToGForm();
    // Every change of the comment.
    void OnvalueChangeInputText();
    void Post(const std::string& data, int rateVal);

    // The form's body: the comment, then the rating as a decimal number, form-encoded.
    static std::string FormBody(const std::string& comment, int rating);

protected:
    void OnStarted() override;

private:
    // Logs how the post went and says what the player is told.
    static FeedbackOutcome Outcome(const std::string& postError, bool connected);
};

}  // namespace game
