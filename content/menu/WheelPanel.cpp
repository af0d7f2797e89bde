#include <string>

#include "content/art/SpriteKit.h"
#include "content/menu/MenuPanels.h"
#include "content/menu/WheelFace.h"
#include "content/ui/PanelStyle.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/menu/CanvasHandler_3D.h"
#include "game/wheel/FortuneWheelManager.h"

namespace content::menu {
namespace {

using game::FortuneWheelManager;

// The wheel on the left of the card, the prize and the buttons on the right.
constexpr sf::Vec2 kCardSize{1180, 560};
constexpr sf::Vec2 kWheelAt{-270, -10};
constexpr float kWheelRadius = 235;
constexpr float kColumnX = 290;
const sf::Color kWatchAd{0.42f, 0.24f, 0.62f, 1};
const sf::Vec2 kSpinButton{380, 100};

// What the wheel's manager drives, gathered while the screen is built.
struct Widgets {
    sf::UiButton* TurnButton = nullptr;
    sf::UiButton* WatchAdButton = nullptr;
    sf::SceneObject* Circle = nullptr;
    sf::UiText* CoinsDeltaText = nullptr;
    sf::SceneObject* waitingPanelController = nullptr;
    sf::SceneObject* waitDefaultTxt = nullptr;
    sf::SceneObject* waitPanelObjs = nullptr;
    sf::SceneObject* internetConnectionPanel = nullptr;
    sf::SceneObject* noAdsAvailableObj = nullptr;
    sf::UiText* waitCounterTxt = nullptr;
};

// A button that calls the wheel on the screen `screen`, once the wheel is there.
void CallWheel(sf::UiButton& button, sf::SceneObject& screen, void (FortuneWheelManager::*call)()) {
    sf::Ref<sf::SceneObject> owner(&screen);
    button.onClick.Subscribe([owner, call] {
        if (FortuneWheelManager* wheel = owner ? owner->GetComponent<FortuneWheelManager>() : nullptr) (wheel->*call)();
    });
}

void ClosePanel(sf::UiButton& button, sf::SceneObject& panelObject) {
    sf::Ref<sf::SceneObject> shown(&panelObject);
    button.onClick.Subscribe([shown] {
        if (shown) shown->SetActive(false);
    });
}

// The prizes printed on the face, read from the centre out, each on its own sector.
void PrintPrizes(sf::SceneObject& circle) {
    // Turns a text's reading direction (its x) onto the face's outward direction (its y).
    const sf::Quat alongRadius = sf::math::FromToRotation({1, 0, 0}, {0, 1, 0});
    for (int i = 0; i < FortuneWheelManager::SECTOR_COUNT; ++i) {
        const FortuneWheelManager::Sector& sector = FortuneWheelManager::Sectors()[i];
        const std::string name = "Sector" + std::to_string(sector.angle);
        sf::UiText* prize = panel::Label(circle, name.c_str(), std::to_string(sector.gold), 34, {150, 44},
                                         WheelFace::Direction(static_cast<float>(sector.angle)) * (kWheelRadius * 0.58f),
                                         panel::kText);
        prize->transform().SetLocalRotation(sf::math::Euler({0, 0, static_cast<float>(sector.angle)}) * alongRadius);
        prize->raycastTarget = false;
    }
}

// The panel over the wheel while an advertisement is on its way.
sf::SceneObject* BuildWaitingPanel(sf::SceneObject& screen, const SpriteKit& kit, Widgets& widgets) {
    sf::SceneObject* panelObject = nullptr;
    sf::SceneObject* card = panel::Card(screen, "WaitingPanel", {640, 380}, kit, &panelObject);
    widgets.waitDefaultTxt =
        &panel::Label(*card, "WaitDefaultText", "PLEASE WAIT...", 40, {600, 60}, {0, 120}, panel::kText)->object();
    widgets.waitPanelObjs = sf::ui::CreateElement(*card, "WaitPanelObjs", {600, 200}, {0, 10});
    panel::Label(*widgets.waitPanelObjs, "AdStartsText", "THE AD STARTS IN", 30, {600, 44}, {0, 45}, panel::kText);
    widgets.waitCounterTxt = panel::Label(*widgets.waitPanelObjs, "CounterText", "5", 72, {200, 90}, {0, -25}, panel::kGold);
    widgets.waitPanelObjs->SetActive(false);  // shown once the connection is there
    // The wheel's manager stops the advertisement's countdown and closes the panel.
    CallWheel(*panel::Button(*card, "CancelButton", "CANCEL", {0, -125}, panel::kStop, kit), screen,
              &FortuneWheelManager::StopADCounter);
    panelObject->SetActive(false);
    return panelObject;
}

// The panel that says no advertisement is ready, so no extra spin now.
sf::SceneObject* BuildNoAdsPanel(sf::SceneObject& screen, const SpriteKit& kit) {
    sf::SceneObject* panelObject = nullptr;
    sf::SceneObject* card = panel::Card(screen, "NoAdsPanel", {640, 340}, kit, &panelObject);
    panel::Label(*card, "NoAdsText", "NO AD AVAILABLE", 36, {600, 60}, {0, 90}, panel::kText);
    panel::Label(*card, "TryLaterText", "NO EXTRA SPIN NOW - TRY LATER", 28, {600, 44}, {0, 30}, panel::kText);
    ClosePanel(*panel::Button(*card, "OkButton", "OK", {0, -100}, panel::kPlain, kit), *panelObject);
    panelObject->SetActive(false);
    return panelObject;
}

// The panel that says an advertisement cannot come without a connection.
sf::SceneObject* BuildConnectionPanel(sf::SceneObject& screen, const SpriteKit& kit) {
    sf::SceneObject* panelObject = nullptr;
    sf::SceneObject* card = panel::Card(screen, "InternetConnectionPanel", {640, 340}, kit, &panelObject);
    panel::Label(*card, "NoConnectionText", "NO INTERNET CONNECTION", 36, {600, 60}, {0, 90}, panel::kText);
    panel::Label(*card, "TryLaterText", "CONNECT AND TRY AGAIN", 28, {600, 44}, {0, 30}, panel::kText);
    ClosePanel(*panel::Button(*card, "OkButton", "OK", {0, -100}, panel::kPlain, kit), *panelObject);
    panelObject->SetActive(false);
    return panelObject;
}

}  // namespace

sf::SceneObject* BuildWheelPanel(const MenuContext& context) {
    sf::SceneObject* screen = nullptr;
    sf::SceneObject* card = panel::Card(context.screens, "WheelPanel", kCardSize, context.kit, &screen);
    // The widgets are made while the screen shows, so that the shared style reaches their
    // labels; the wheel's manager once it is hidden, as it renews the day's spins each time the
    // screen is shown, not while the menu is built.
    Widgets w;

    w.Circle = sf::ui::CreateElement(*card, "Circle", {kWheelRadius * 2, kWheelRadius * 2}, kWheelAt);
    w.Circle->AddComponent<WheelFace>()->raycastTarget = false;
    PrintPrizes(*w.Circle);

    // The pointer over the top of the wheel, pointing down at the sector that pays.
    sf::UiImage* pointer = sf::ui::CreateImage(*card, "Pointer", {56, 60}, panel::kGold, context.kit.triangle);
    pointer->uiRect()->SetAnchoredPosition(kWheelAt + sf::Vec2(0, kWheelRadius + 8));
    pointer->transform().SetLocalEulerAngles({0, 0, 180});
    pointer->raycastTarget = false;

    panel::Label(*card, "Title", "FORTUNE WHEEL", 52, {540, 70}, {kColumnX, 205}, panel::kText);
    panel::Label(*card, "Hint", "A FREE SPIN EVERY DAY", 28, {540, 40}, {kColumnX, 150}, panel::kText);
    w.CoinsDeltaText = panel::Label(*card, "CoinsDeltaText", "+0", 72, {420, 90}, {kColumnX, 60}, panel::kGold);
    w.CoinsDeltaText->object().SetActive(false);

    w.TurnButton = panel::Button(*card, "TurnButton", "TURN", {kColumnX, -55}, panel::kGo, context.kit, kSpinButton);
    CallWheel(*w.TurnButton, *screen, &FortuneWheelManager::TurnWheel);
    // Labelled for a whole day's spins until the wheel sets it from the counter.
    w.WatchAdButton = panel::Button(*card, "WatchAdButton", "WATCH AD - 3", {kColumnX, -55}, kWatchAd, context.kit,
                                    kSpinButton);
    CallWheel(*w.WatchAdButton, *screen, &FortuneWheelManager::RequestRewardedAd);
    w.WatchAdButton->object().SetActive(false);

    sf::UiButton* back = panel::Button(*card, "BackButton", "BACK", {kColumnX, -190}, panel::kPlain, context.kit);
    std::function<void()> goBack = context.back;
    back->onClick.Subscribe([goBack] {
        if (goBack) goBack();
    });

    w.waitingPanelController = BuildWaitingPanel(*screen, context.kit, w);
    w.internetConnectionPanel = BuildConnectionPanel(*screen, context.kit);
    w.noAdsAvailableObj = BuildNoAdsPanel(*screen, context.kit);

    screen->SetActive(false);
    auto* wheel = screen->AddComponent<FortuneWheelManager>();
    wheel->TurnButton = w.TurnButton;
    wheel->WatchAdButton = w.WatchAdButton;
    wheel->Circle = w.Circle;
    wheel->CoinsDeltaText = w.CoinsDeltaText;
    wheel->waitingPanelController = w.waitingPanelController;
    wheel->waitDefaultTxt = w.waitDefaultTxt;
    wheel->waitPanelObjs = w.waitPanelObjs;
    wheel->internetConnectionPanel = w.internetConnectionPanel;
    wheel->noAdsAvailableObj = w.noAdsAvailableObj;
    wheel->waitCounterTxt = w.waitCounterTxt;
    wheel->goldDisplay = &context.menu;
    return screen;
}

}  // namespace content::menu
