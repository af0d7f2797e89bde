/*
 * Lays out the main menu screen, the gold display and the small notices with an OK button. Each
 * corner or edge group is anchored to its own side of the parent, and positions are offsets from
 * that anchor, so the groups keep their margins on any screen shape. The main screen's buttons are
 * returned without click handlers for the caller to connect; only a notice handles its own button.
 */
#include "content/art/SpriteKit.h"
#include "content/menu/MenuScreens.h"
#include "content/ui/PanelStyle.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace content::menu {
namespace {

using namespace panel;

const sf::Vec2 kSideButton{300, 88};
// The centre of the column, not its edge: a button 300 wide leaves a margin of 40.
constexpr float kSideColumnX = 190;  // from the left edge of the safe area

// The heights passed in are 104 apart, which leaves 16 between buttons 88 high. The outer two end
// 200 from the column's centre, inside its half height of 210.
sf::UiButton* SideButton(sf::SceneObject& column, const char* name, const char* text, float y, const SpriteKit& kit) {
    sf::UiButton* button = Button(column, name, text, {0, y}, kPlain, kit, kSideButton);
    return button;
}

}  // namespace

MainScreen BuildMainScreen(sf::SceneObject& parent, const SpriteKit& kit) {
    MainScreen out;
    out.screen = FullScreen(parent, "MainScreen");

    sf::UiText* title = Label(*out.screen, "GameTitle", "SKYFIRE", 64, {420, 80}, {0, 0}, kGold);
    // The top left corner; the negative y that follows goes down from it.
    title->uiRect()->SetAnchors({0, 1}, {0, 1});
    title->uiRect()->SetAnchoredPosition({kSideColumnX + 10, -60});

    // The left panel: the screens of the hangar, one under the other.
    sf::SceneObject* left = sf::ui::CreateElement(*out.screen, "LeftPanel", {kSideButton.x, 420});
    left->GetComponent<sf::UiRect>()->SetAnchors({0, 0.5f}, {0, 0.5f});
    left->GetComponent<sf::UiRect>()->SetAnchoredPosition({kSideColumnX, 40});
    out.aircraft = SideButton(*left, "AircraftButton", "AIRCRAFT", 156, kit);
    out.weapons = SideButton(*left, "WeaponsButton", "WEAPONS", 52, kit);
    out.wheel = SideButton(*left, "WheelButton", "WHEEL", -52, kit);
    out.settings = SideButton(*left, "SettingsButton", "SETTINGS", -156, kit);

    out.removeAds = Button(*out.screen, "removeAdObj", "REMOVE ADS", {0, 0}, kStop, kit, {300, 88});
    // The bottom left corner, in line with the column above and 30 clear of the bottom edge.
    out.removeAds->GetComponent<sf::UiRect>()->SetAnchors({0, 0}, {0, 0});
    out.removeAds->GetComponent<sf::UiRect>()->SetAnchoredPosition({kSideColumnX, 74});

    // Small, under the gold: rating the game is no part of playing it.
    out.rate = Button(*out.screen, "RateButton", "RATE", {0, 0}, kPlain, kit, {150, 60});
    out.rate->GetComponent<sf::UiRect>()->SetAnchors({1, 1}, {1, 1});
    // Spans 180 to 30 units from the right edge, so it ends level with the gold plate, and starts
    // 12 below it.
    out.rate->GetComponent<sf::UiRect>()->SetAnchoredPosition({-105, -134});

    // The way into a battle, big and green where a right thumb rests.
    out.play = Button(*out.screen, "PlayButton", "PLAY", {0, 0}, kGo, kit, {360, 110});
    out.play->GetComponent<sf::UiRect>()->SetAnchors({1, 0}, {1, 0});
    out.play->GetComponent<sf::UiRect>()->SetAnchoredPosition({-220, 100});
    if (auto* label = out.play->GetComponentInChildren<sf::UiText>()) label->SetFontSize(52);

    // Under the gold, small: telling us what they think is no part of playing.
    out.feedback = Button(*out.screen, "FeedbackButton", "FEEDBACK", {0, 0}, kPlain, kit, {180, 60});
    out.feedback->GetComponent<sf::UiRect>()->SetAnchors({1, 1}, {1, 1});
    // Ends 185 from the right edge, 5 short of where RATE begins; widening either button means
    // moving this one.
    out.feedback->GetComponent<sf::UiRect>()->SetAnchoredPosition({-275, -134});
    if (auto* label = out.feedback->GetComponentInChildren<sf::UiText>()) label->SetFontSize(26);
    return out;
}

// Returns the amount's text rather than the plate, since the number is the part that changes. It
// reads 0 until the caller sets it.
sf::UiText* BuildGoldDisplay(sf::SceneObject& parent, const SpriteKit& kit) {
    sf::UiImage* plate = sf::ui::CreateImage(parent, "GoldDisplay", {330, 72}, {0, 0, 0, 0.55f}, kit.panel);
    plate->SetType(sf::UiImageType::Sliced);
    // Neither the plate nor the coin takes pointer hits, as the display is only for reading.
    plate->raycastTarget = false;
    plate->uiRect()->SetAnchors({1, 1}, {1, 1});
    plate->uiRect()->SetAnchoredPosition({-195, -56});
    sf::UiImage* coin = sf::ui::CreateImage(plate->object(), "GoldCoin", {46, 46}, kGold, kit.hardDot);
    coin->uiRect()->SetAnchoredPosition({-128, 0});
    coin->raycastTarget = false;
    sf::UiText* amount = Label(plate->object(), "gold_Val_Txt", "0", 40, {250, 60}, {22, 0}, kGold);
    // Aligned right, so a longer number grows towards the coin. The box begins at -103, just past
    // the coin's edge at -105.
    amount->SetAlignment(sf::UiHAlign::Right, sf::UiVAlign::Middle);
    return amount;
}

sf::SceneObject* BuildNotice(sf::SceneObject& parent, const char* name, const char* text, const SpriteKit& kit) {
    sf::SceneObject* notice = nullptr;
    sf::SceneObject* card = Card(parent, name, {680, 300}, kit, &notice);
    Label(*card, "Message", text, 32, {620, 120}, {0, 45}, kText);
    sf::UiButton* ok = Button(*card, "OkButton", "OK", {0, -85}, kPlain, kit);
    // Hides the outer object that Card hands back through its last argument, not just the card.
    // The notice can be shown again, as nothing is destroyed.
    ok->onClick.Subscribe([notice] { notice->SetActive(false); });
    notice->SetActive(false);
    return notice;
}

}  // namespace content::menu
