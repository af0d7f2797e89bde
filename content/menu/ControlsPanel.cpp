/*
 * Builds the controls screen as a hidden card and hands its parts to one ControlsScreen component,
 * which does the work after that. Each action gets a button whose background and three texts go
 * into that component's cell for the action, and a click passes the action to Choose. RESET, the
 * tilt switch and CALIBRATE call its other methods in the same way, while BACK runs the menu's
 * callback. Handlers reach the component through a Ref that they test on each click.
 */
#include "content/menu/MenuPanels.h"

#include "content/art/SpriteKit.h"
#include "content/ui/PanelStyle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/controls/ControlsScreen.h"

namespace content::menu {
namespace {

using sf::Vec2;

// A 4 x 4 grid of thumb-sized cells, the fifteen actions and RESET, between the title row and
// the tilt row; all of it inside 1180 x 560 units, so it fits a phone's safe area too.
constexpr Vec2 kCardSize{1180, 560};
// With the steps below, cells stand 12 units apart across and 8 down. The outer columns end 578
// from the centre, inside the card's 590.
constexpr Vec2 kCell{280, 88};
constexpr float kColumnStep = 292;
constexpr float kRowStep = 96;
constexpr float kGridTop = 170;  // the first row's centre
// The last grid row is centred at -118 and ends at -162; this row's buttons are 88 high and start
// at -186, so the two stay 24 units apart.
constexpr float kBottomRow = -230;
constexpr float kTextSize = 26;  // the smallest a player reads at arm's length

// Counts along a row, then down, with the four columns centred on zero. Index 0 lands at (-438,
// 170) and index 15, column 3 of row 3, at (438, -118).
Vec2 CellAt(int index) {
    const int column = index % 4, row = index / 4;
    return {(column - 1.5f) * kColumnStep, kGridTop - row * kRowStep};
}

// Starts empty, for the screen component to fill. It takes no pointer hits, so a press on the
// words is left to the button under them.
sf::UiText* Text(sf::SceneObject& parent, const char* name, Vec2 box, Vec2 at, sf::Color color) {
    sf::UiText* t = panel::Label(parent, name, "", kTextSize, box, at, color);
    t->raycastTarget = false;
    return t;
}

}  // namespace

sf::SceneObject* BuildControlsPanel(const MenuContext& context) {
    sf::SceneObject* screen = nullptr;
    sf::SceneObject* card = panel::Card(context.screens, "ControlsPanel", kCardSize, context.kit, &screen);
    auto* controls = card->AddComponent<game::ControlsScreen>();
    controls->normalCell = panel::kPlain;
    controls->waitingCell = panel::kGo;
    controls->text = panel::kText;
    controls->binding = panel::kGold;
    controls->conflict = panel::kLoss;

    panel::Label(*card, "Title", "CONTROLS", 36, {260, 50}, {-460, 246}, panel::kText);
    // Two lines' room: a conflict names the key and both actions.
    controls->message = Text(*card, "Message", {900, 64}, {130, 246}, panel::kText);

    for (game::ControlAction action : game::AllControlActions()) {
        // The action's numeric value picks both its place in the grid and its slot in `cells`, so
        // reordering the enum moves the buttons.
        const int index = static_cast<int>(action);
        const std::string name = std::string("Action_") + std::string(game::ControlActionName(action));
        sf::UiButton* button = panel::Button(*card, name.c_str(), "", CellAt(index), panel::kPlain, context.kit, kCell);
        game::ControlsScreen::Cell& cell = controls->cells[static_cast<std::size_t>(index)];
        cell.background = button->GetComponent<sf::UiImage>();
        cell.label = Text(button->object(), "Name", {260, 34}, {0, 20}, panel::kText);
        cell.key = Text(button->object(), "Key", {130, 34}, {-65, -20}, panel::kGold);
        cell.pad = Text(button->object(), "Pad", {130, 34}, {65, -20}, panel::kGold);
        sf::Ref<game::ControlsScreen> owner = controls;
        button->onClick.Subscribe([owner, action] {
            if (auto* c = owner.get()) c->Choose(action);
        });
    }
    sf::Ref<game::ControlsScreen> owner = controls;
    // Makes a click handler from a member function. The Ref is copied into the handler, which
    // outlives this function.
    auto call = [owner](void (game::ControlsScreen::*method)()) {
        return [owner, method] {
            if (auto* c = owner.get()) (c->*method)();
        };
    };
    // The index one past the last action, so RESET takes the sixteenth cell.
    sf::UiButton* reset = panel::Button(*card, "ResetButton", "RESET", CellAt(game::kControlActionCount), panel::kStop,
                                        context.kit, kCell);
    reset->onClick.Subscribe(call(&game::ControlsScreen::ResetBindings));

    // The tilt row: the scheme switch, the calibration, and the tilt as the phone reads it.
    sf::UiButton* tilt = panel::Button(*card, "TiltButton", "TILT: OFF", {-460, kBottomRow}, panel::kPlain, context.kit,
                                       {240, 88});
    controls->tiltSwitchLabel = tilt->GetComponentInChildren<sf::UiText>();
    tilt->onClick.Subscribe(call(&game::ControlsScreen::ToggleTilt));
    sf::UiButton* calibrate = panel::Button(*card, "CalibrateButton", "CALIBRATE", {-200, kBottomRow}, panel::kGo,
                                            context.kit, {240, 88});
    calibrate->onClick.Subscribe(call(&game::ControlsScreen::Calibrate));
    sf::UiImage* frame = sf::ui::CreateImage(*card, "TiltIndicator", {88, 88}, panel::kPlain, context.kit.panel);
    frame->SetType(sf::UiImageType::Sliced);
    frame->uiRect()->SetAnchoredPosition({-20, kBottomRow});
    sf::UiImage* dot = sf::ui::CreateImage(frame->object(), "TiltDot", {20, 20}, panel::kGold, context.kit.softDot);
    controls->tiltDot = dot->uiRect();
    // An offset of 30 plus the dot's half size of 10 reaches 40, inside the frame's half size of
    // 44.
    controls->tiltDotRange = 30;
    controls->tiltReadout = Text(*card, "TiltReadout", {300, 50}, {180, kBottomRow}, panel::kText);

    sf::UiButton* back = panel::Button(*card, "BackButton", "BACK", {470, kBottomRow}, panel::kPlain, context.kit,
                                       {220, 88});
    // Copied, because the click comes long after this call and `context` is only a reference. An
    // empty callback makes BACK do nothing.
    std::function<void()> goBack = context.back;
    back->onClick.Subscribe([goBack] { if (goBack) goBack(); });
    screen->SetActive(false);
    return screen;
}

}  // namespace content::menu
