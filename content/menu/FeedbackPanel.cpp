#include "content/menu/FeedbackPanel.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/art/SpriteKit.h"
#include "content/menu/MenuPanels.h"
#include "content/ui/PanelStyle.h"
#include "engine/core/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiDropdown.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiInputField.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/services/FeedbackStoreSender.h"
#include "game/services/InGameFeedbackManager.h"

namespace content::menu {
namespace {

using game::FeedbackOutcome;

constexpr sf::Vec2 kCardSize{980, 600};
// Room for the whole comment: four lines of the field's text.
constexpr sf::Vec2 kFieldSize{860, 130};
constexpr float kCommentFont = 26;
constexpr int kCommentLimit = 200;
const sf::Color kField{0.92f, 0.95f, 1.0f, 1};

const std::vector<std::string> kRatings = {"5 - EXCELLENT", "4 - GOOD", "3 - FAIR", "2 - POOR", "1 - BAD"};

// Both senders answer once for each submission; the player hears once they both have. One
// sender that got the comment through is enough.
struct Submissions {
    int pending = 0;
    bool sent = false, noConnection = false, failed = false;
};

void ShowStatus(sf::UiText* status, const Submissions& s) {
    if (s.sent) {
        status->SetText("THANK YOU! YOUR FEEDBACK WAS SENT");
        status->SetColor(panel::kWin);
    } else if (s.noConnection) {
        status->SetText("NOT SENT: NO INTERNET CONNECTION");
        status->SetColor(panel::kLoss);
    } else if (s.failed) {
        status->SetText("NOT SENT: PLEASE TRY AGAIN LATER");
        status->SetColor(panel::kLoss);
    } else {
        status->SetText("NOT SENT: FEEDBACK IS NOT SET UP IN THIS GAME");
        status->SetColor(panel::kLoss);
    }
}

}  // namespace

sf::SceneObject* BuildFeedbackPanel(const MenuContext& context) {
    sf::SceneObject* screen = nullptr;
    sf::SceneObject* card = panel::Card(context.screens, "FeedbackPanel", kCardSize, context.kit, &screen);
    panel::Label(*card, "Title", "FEEDBACK", 52, {600, 70}, {0, 235}, panel::kText);
    sf::UiText* question =
        panel::Label(*card, "feedback_Txt", "TELL US WHAT YOU THINK OF THE GAME", 28, {860, 40}, {0, 178}, panel::kText);

    sf::UiInputField* comment = sf::ui::CreateInputField(*card, "CommentField", "Type your comment here", kFieldSize);
    comment->GetComponent<sf::UiRect>()->SetAnchoredPosition({0, 80});
    comment->GetComponent<sf::UiImage>()->SetColor(kField);
    comment->characterLimit = kCommentLimit;
    // A comment is sentences, not a name: it wraps inside the box instead of running out of it.
    for (sf::UiText* text : {comment->textComponent.get(), dynamic_cast<sf::UiText*>(comment->placeholder.get())}) {
        if (!text) continue;
        text->SetFontSize(kCommentFont);
        text->SetOverflow(true, false);
        text->SetAlignment(sf::UiHAlign::Left, sf::UiVAlign::Top);
    }

    panel::Label(*card, "RatingLabel", "RATING", 32, {200, 60}, {-330, -30}, panel::kText);
    sf::UiDropdown* rating = sf::ui::CreateDropdown(*card, "RatingDropdown", kRatings, {420, 64});
    rating->GetComponent<sf::UiRect>()->SetAnchoredPosition({-20, -30});
    rating->GetComponent<sf::UiImage>()->SetColor(kField);
    // Short enough items for the list to open downwards, over the buttons, clear of the comment.
    rating->itemHeight = 48;
    rating->itemFontSize = 26;

    sf::UiText* status = panel::Label(*card, "StatusText", "", 30, {900, 50}, {0, -110}, panel::kText);
    sf::UiButton* submit = panel::Button(*card, "SubmitButton", "SUBMIT", {-160, -210}, panel::kGo, context.kit);
    sf::UiButton* close = panel::Button(*card, "CloseButton", "CLOSE", {160, -210}, panel::kPlain, context.kit);

    // The senders stay on an object of their own, so that closing the panel does not stop a
    // submission on its way.
    sf::SceneObject* senders = context.world.CreateObject("FeedbackSenders");
    auto* form = senders->AddComponent<game::InGameFeedbackManager>();
    form->feedbkText = comment;
    form->featuresRateDropdown = rating;
    form->submitFdbackBtn = submit;
    auto* store = senders->AddComponent<game::FeedbackStoreSender>();
    store->feedback_Txt = question;
    store->feedback_data_inputfield = comment;
    submit->SetInteractable(false);

    sf::Ref<game::InGameFeedbackManager> formRef(form);
    sf::Ref<game::FeedbackStoreSender> storeRef(store);
    sf::Ref<sf::UiInputField> commentRef(comment);
    sf::Ref<sf::UiText> statusRef(status);
    comment->onValueChanged.Subscribe([formRef](const std::string&) {
        if (formRef) formRef->OnvalueChangeInputText();
    });
    rating->onValueChanged.Subscribe([storeRef](int index) {
        if (storeRef) storeRef->SetRateData(static_cast<int>(kRatings.size()) - index);
    });

    auto submissions = std::make_shared<Submissions>();
    std::function<void(FeedbackOutcome)> heard = [submissions, statusRef](FeedbackOutcome outcome) {
        Submissions& s = *submissions;
        s.sent |= outcome == FeedbackOutcome::Sent;
        s.noConnection |= outcome == FeedbackOutcome::NoConnection;
        s.failed |= outcome == FeedbackOutcome::NotSent;
        if (--s.pending > 0) return;
        if (statusRef) ShowStatus(statusRef.get(), s);
        s = Submissions{};
    };
    form->postFinished.Subscribe(heard);
    store->feedbackSaved.Subscribe(heard);

    // The form reads the comment before the store's sender clears the field.
    submit->onClick.Subscribe([formRef, storeRef, commentRef, statusRef, submissions] {
        if (!commentRef || commentRef->text().empty() || !formRef || !storeRef) return;
        submissions->pending += 2;
        if (statusRef) {
            statusRef->SetText("SENDING...");
            statusRef->SetColor(panel::kText);
        }
        formRef->SendToGForm();
        storeRef->SaveFeedback();
    });
    std::function<void()> goBack = context.back;
    sf::Ref<sf::SceneObject> screenRef(screen);
    // What came of a submission still on its way is shown when the panel is opened again.
    close->onClick.Subscribe([goBack, screenRef, statusRef, submissions] {
        if (statusRef && submissions->pending == 0) statusRef->SetText("");
        if (screenRef) screenRef->SetActive(false);
        if (goBack) goBack();
    });

    screen->SetActive(false);
    return screen;
}

}  // namespace content::menu
