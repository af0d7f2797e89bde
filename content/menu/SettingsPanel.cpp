/*
 * Builds the settings screen: a title bar and three columns of switches, choice buttons and
 * sliders on one card. The helpers make the controls from the shared row and column tables; the
 * builder places them, then puts three components on the screen's root and hands them the
 * controls. SettingPanel takes the background sound and the two scheme buttons,
 * Switch_UI_Mode_Controller the layout lines and markers, and SettingsScreen the rest. The
 * components refer to the widgets, so the wiring has to follow the building. The screen is hidden
 * as the last step and returned.
 */
#include <array>
#include <string>

#include "content/art/SpriteKit.h"
#include "content/menu/MenuPanels.h"
#include "content/menu/SettingsScreen.h"
#include "content/ui/PanelStyle.h"
#include "engine/core/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiToggle.h"
#include "game/menu/SettingPanel.h"
#include "game/menu/Switch_UI_Mode_Controller.h"

namespace content::menu {
namespace {

using sf::Vec2;

// Three columns of settings on a card that fits the phone's safe area: switches and the frame
// cap, the control scheme and the graphics, and the sliders.
constexpr Vec2 kCardSize{1180, 560};
// Column centres, measured from the card's centre. With the widths below, the columns span -570 to
// -180, -160 to 230 and 250 to 570, which leaves 20 units between them and 20 to the card's edges
// at 590.
constexpr float kColumn[3] = {-375, 35, 410};
constexpr float kColumnWidth[3] = {390, 390, 320};
// Rows of the first two columns, 138 apart, with a control 65 below its label; a change to one
// table has to be made in the other.
constexpr float kLabelRow[3] = {150, 12, -126};
constexpr float kControlRow[3] = {85, -53, -191};
constexpr float kSliderLabelRow[4] = {150, 40, -70, -180};
// Sliders sit 46 below their labels and 110 apart. Their touch areas are 88 tall, so neighbours
// stay 22 apart, and the last one ends at -270, inside the card's -280.
constexpr float kSliderRow[4] = {104, -6, -116, -226};
constexpr float kLabelFont = 28;
constexpr float kChoiceFont = 26;
// Three buttons of 124 at steps of 133 reach 133 + 62 = 195 each way, the full 390 of the column,
// with gaps of 9.
constexpr float kThird = 124, kThirdStep = 133;  // three choices across a column
// This step is the distance from the column's centre, not between the buttons: 99.5 + 95.5 = 195,
// with a gap of 8 in the middle.
constexpr float kHalf = 191, kHalfStep = 99.5f;  // two
inline const sf::Color kAccent{0.2f, 0.55f, 0.9f, 1};

sf::UiText* Heading(sf::SceneObject& card, const char* name, const char* text, int column, float row) {
    return panel::Label(card, name, text, kLabelFont, {kColumnWidth[column], 36}, {kColumn[column], row}, panel::kText);
}

// A choice button: filled in the accent colour while chosen, an outline of it otherwise.
sf::UiButton* ChoiceButton(sf::SceneObject& card, const char* name, const char* text, Vec2 at, float width,
                           const SpriteKit& kit) {
    sf::UiButton* button = panel::Button(card, name, text, at, kAccent, kit, {width, panel::kButton.y});
    auto* image = button->GetComponent<sf::UiImage>();
    // Each choice starts as the outline. The component that owns the group is given both sprites,
    // the white fill for the chosen one and this frame for the others.
    image->SetSprite(kit.frame);
    image->SetType(sf::UiImageType::Sliced);  // the solid fill of a chosen one is sliced the same way
    if (auto* label = button->GetComponentInChildren<sf::UiText>()) label->SetFontSize(kChoiceFont);
    return button;
}

// A switch reading ON or OFF: green while on, plain while off.
sf::UiToggle* Switch(sf::SceneObject& card, const char* name, const char* stateName, Vec2 at, const SpriteKit& kit,
                     bool on) {
    sf::SceneObject* root = sf::ui::CreateElement(card, name, {160, panel::kButton.y}, at);
    auto* toggle = root->AddComponent<sf::UiToggle>();
    sf::UiImage* back = sf::ui::CreateImage(*root, "Background", {160, panel::kButton.y}, panel::kPlain, kit.white);
    back->uiRect()->Stretch();
    sf::UiImage* lit = sf::ui::CreateImage(back->object(), "OnFill", {160, panel::kButton.y}, panel::kGo, kit.white);
    lit->uiRect()->Stretch();
    // The fill lies over the background, so it lets touches through to it.
    lit->raycastTarget = false;
    sf::UiText* state = panel::Label(*root, stateName, on ? "ON" : "OFF", panel::kButtonFont, {160, panel::kButton.y}, {0, 0},
                                     panel::kText);
    toggle->targetGraphic = back;
    toggle->graphic = lit;
    // Set without notifying, so building the screen doesn't count as the player's change. No event
    // means no text update either, which is why the label above is given its word directly.
    toggle->SetIsOnWithoutNotify(on);
    sf::Ref<sf::UiText> stateRef = state;
    // The word follows the change event alone; code that sets the toggle silently has to set the
    // text too.
    toggle->onValueChanged.Subscribe([stateRef](bool isOn) {
        if (sf::UiText* t = stateRef.get()) t->SetText(isOn ? "ON" : "OFF");
    });
    return toggle;
}

// A slider with a thumb-sized handle on a thin track, its name above on the left and its
// value above on the right.
SettingsScreen::SliderRow Slider(sf::SceneObject& card, const char* name, const char* title, int row, float min,
                                 float max, const SpriteKit& kit) {
    const float x = kColumn[2], width = kColumnWidth[2];
    // In the third column the name takes 250 to 480 and the value 480 to 570, so they meet without
    // overlapping. A longer title needs room taken from the value.
    panel::Label(card, (std::string(name) + "Label").c_str(), title, kChoiceFont, {230, 36},
                 {x - width / 2 + 115, kSliderLabelRow[row]}, panel::kText)
        ->SetAlignment(sf::UiHAlign::Left, sf::UiVAlign::Middle);
    // Left empty here; the returned row hands it to SettingsScreen together with the slider.
    sf::UiText* value = panel::Label(card, (std::string(name) + "Value").c_str(), "", kChoiceFont, {90, 36},
                                     {x + width / 2 - 45, kSliderLabelRow[row]}, panel::kGold);
    value->SetAlignment(sf::UiHAlign::Right, sf::UiVAlign::Middle);

    // A thumb's height takes the touch; the handle drawn is a little smaller.
    constexpr float kTouch = 88, kHandle = 60;
    sf::UiSlider* slider = sf::ui::CreateSlider(card, std::string(name) + "Slider", {width, kTouch});
    slider->GetComponent<sf::UiRect>()->SetAnchoredPosition({x, kSliderRow[row]});
    slider->SetRange(min, max);
    slider->SetWholeNumbers(true);
    // The whole height takes the touch; what shows is a thin track under the handle.
    if (sf::Transform* found = slider->transform().Find("Background")) {
        sf::SceneObject* background = &found->object();
        // Made transparent but left active, since the track and the fill's start are its children.
        background->GetComponent<sf::UiImage>()->SetColor({0, 0, 0, 0});
        sf::UiImage* track = sf::ui::CreateImage(*background, "Track", {width, 14}, panel::kPlain, kit.white);
        track->raycastTarget = false;
        sf::UiRect* t = track->uiRect();
        // Anchored to both sides with no extra width, the track follows the slider's width and
        // keeps its height of 14.
        t->SetAnchors({0, 0.5f}, {1, 0.5f});
        t->SetSizeDelta({0, 14});
        t->SetAnchoredPosition({0, 0});
        // The fill's start, left of where the handle's centre can go.
        sf::UiImage* start = sf::ui::CreateImage(*background, "FillStart", {kTouch / 2, 14}, kAccent, kit.white);
        start->raycastTarget = false;
        sf::UiRect* st = start->uiRect();
        st->SetAnchors({0, 0.5f}, {0, 0.5f});
        // The piece is 44 wide and centred at 22, so it covers 0 to 44, the stretch the fill
        // itself doesn't reach.
        st->SetAnchoredPosition({kTouch / 4, 0});
    }
    if (sf::UiRect* fill = slider->fillRect.get()) {
        auto* image = fill->GetComponent<sf::UiImage>();
        image->SetColor(kAccent);
        image->SetSprite(kit.white);
        // Inset as the handle's area is, so that the fill ends under the handle's centre.
        sf::UiRect* area = fill->parentRect();
        area->SetAnchors({0, 0.5f}, {1, 0.5f});
        // Takes 44 off each end: a slider 320 wide leaves 232. With MUSIC at 10 of 20 the fill is
        // 116 long and ends at 44 + 116 = 160, the middle, right under the handle.
        area->SetSizeDelta({-kTouch, 14});
        area->SetAnchoredPosition({0, 0});
    }
    if (sf::UiRect* handle = slider->handleRect.get()) {
        handle->SetSizeDelta({kHandle, 0});
        if (sf::UiRect* area = handle->parentRect()) {
            area->SetAnchors({0, 0.5f}, {1, 0.5f});
            // The same inset as the fill's, and the two must stay equal or the fill's end drifts
            // from the handle. At either end the handle, 30 to each side of its centre, stops 14
            // short of the slider's edge.
            area->SetSizeDelta({-kTouch, kHandle});
            area->SetAnchoredPosition({0, 0});
        }
        auto* image = handle->GetComponent<sf::UiImage>();
        image->SetColor(panel::kText);
        image->SetSprite(kit.white);
    }
    return {slider, value};
}

// Wraps any callable for the button's event. std::function needs it to be copyable, so a lambda
// that captures a move-only value won't compile here.
template <class F>
void OnClick(sf::UiButton* button, F f) {
    button->onClick.Subscribe(std::function<void()>(std::move(f)));
}

}  // namespace

sf::SceneObject* BuildSettingsPanel(const MenuContext& context) {
    const SpriteKit& kit = context.kit;
    // Card returns the card and writes the whole screen through the last argument. The components
    // and the hiding go on the screen, the controls on the card.
    sf::SceneObject* screen = nullptr;
    sf::SceneObject* card = panel::Card(context.screens, "SettingsPanel", kCardSize, kit, &screen);

    // The title bar: the way back, the title, the key and gamepad screen.
    panel::Label(*card, "Title", "SETTINGS", 48, {500, 60}, {0, 226}, panel::kText);
    sf::UiButton* back = panel::Button(*card, "BackButton", "BACK", {-480, 226}, panel::kPlain, kit, {200, 88});
    // Copied, because the handler outlives the caller's context. The check in the handler matters:
    // calling an empty std::function throws.
    std::function<void()> goBack = context.back;
    OnClick(back, [goBack] { if (goBack) goBack(); });

    // The controls screen opens over this one and comes back to it.
    MenuContext controlsContext = context;
    sf::Ref<sf::SceneObject> screenRef = screen;
    sf::Ref<sf::SceneObject> controlsRef;
    // The way back has to be given to the builder before the panel it hides exists. The function
    // therefore holds a shared slot, which is filled once the builder has returned.
    auto controlsBack = std::make_shared<sf::Ref<sf::SceneObject>>();
    controlsContext.back = [screenRef, controlsBack] {
        if (sf::SceneObject* c = controlsBack->get()) c->SetActive(false);
        if (sf::SceneObject* s = screenRef.get()) s->SetActive(true);
    };
    sf::SceneObject* controls = BuildControlsPanel(controlsContext);
    *controlsBack = controls;
    controlsRef = controls;
    sf::UiButton* openControls = panel::Button(*card, "ControlsButton", "CONTROLS", {460, 226}, panel::kPlain, kit, {240, 88});
    OnClick(openControls, [screenRef, controlsRef] {
        if (sf::SceneObject* s = screenRef.get()) s->SetActive(false);
        if (sf::SceneObject* c = controlsRef.get()) c->SetActive(true);
    });

    // Column one: the two switches and the frame cap.
    Heading(*card, "SoundLabel", "BACKGROUND SOUND", 0, kLabelRow[0]);
    // A player who never touched the switch hears the music: the scene's state is on.
    sf::UiToggle* sound = Switch(*card, "SoundToggle", "SoundState", {kColumn[0], kControlRow[0]}, kit, true);
    Heading(*card, "InvertPitchLabel", "INVERT PITCH", 0, kLabelRow[1]);
    sf::UiToggle* invert = Switch(*card, "InvertPitchToggle", "InvertPitchState", {kColumn[0], kControlRow[1]}, kit, false);
    Heading(*card, "FrameCapLabel", "FRAME CAP", 0, kLabelRow[2]);
    const char* capNames[3] = {"30 FPS", "60 FPS", "NO CAP"};
    const char* capObjects[3] = {"Cap30Button", "Cap60Button", "NoCapButton"};
    std::array<sf::UiButton*, 3> capButtons{};
    // (i - 1) puts the three choices at -133, 0 and 133 from the column's centre, here at x -508,
    // -375 and -242.
    for (int i = 0; i < 3; ++i)
        capButtons[i] = ChoiceButton(*card, capObjects[i], capNames[i], {kColumn[0] + (i - 1) * kThirdStep, kControlRow[2]}, kThird, kit);

    // Column two: the control scheme with a line on its layout, and the graphics.
    Heading(*card, "ControlModeLabel", "CONTROL MODE", 1, kLabelRow[0]);
    sf::UiButton* joystick = ChoiceButton(*card, "JoystickButton", "JOYSTICK", {kColumn[1] - kHalfStep, kControlRow[0]}, kHalf, kit);
    sf::UiButton* touchPad = ChoiceButton(*card, "TouchPadButton", "TOUCH PAD", {kColumn[1] + kHalfStep, kControlRow[0]}, kHalf, kit);
    // The marker is 8 tall and centred 10 below the button's edge, which leaves 6 units between
    // them.
    const float markerY = kControlRow[0] - panel::kButton.y / 2 - 10;
    sf::UiImage* joystickMarker = sf::ui::CreateImage(*card, "JoystickSelected", {150, 8}, panel::kGold, kit.white);
    joystickMarker->uiRect()->SetAnchoredPosition({kColumn[1] - kHalfStep, markerY});
    sf::UiImage* padMarker = sf::ui::CreateImage(*card, "TouchPadSelected", {150, 8}, panel::kGold, kit.white);
    padMarker->uiRect()->SetAnchoredPosition({kColumn[1] + kHalfStep, markerY});
    // This line and the touch pad's sit at the same spot, so no more than one of them may be
    // active at a time.
    sf::UiText* joystickLayout = panel::Label(*card, "JoystickLayout", "Right stick steers", 26,
                                              {kColumnWidth[1], 34}, {kColumn[1], kLabelRow[1] - 20}, panel::kText);
    sf::UiText* padLayout = panel::Label(*card, "TouchPadLayout", "Right pad steers", 26, {kColumnWidth[1], 34},
                                         {kColumn[1], kLabelRow[1] - 20}, panel::kText);
    Heading(*card, "GraphicsLabel", "GRAPHICS", 1, kLabelRow[2]);
    const char* presetNames[3] = {"LOW", "MEDIUM", "HIGH"};
    const char* presetObjects[3] = {"LowButton", "MediumButton", "HighButton"};
    std::array<sf::UiButton*, 3> presetButtons{};
    for (int i = 0; i < 3; ++i)
        presetButtons[i] =
            ChoiceButton(*card, presetObjects[i], presetNames[i], {kColumn[1] + (i - 1) * kThirdStep, kControlRow[2]}, kThird, kit);

    // Column three: the sliders.
    SettingsScreen::SliderRow music = Slider(*card, "Music", "MUSIC", 0, 0, 20, kit);
    SettingsScreen::SliderRow effects = Slider(*card, "Effects", "EFFECTS", 1, 0, 20, kit);
    SettingsScreen::SliderRow sensitivity = Slider(*card, "Sensitivity", "SENSITIVITY", 2, 5, 20, kit);
    SettingsScreen::SliderRow hud = Slider(*card, "HudScale", "HUD SIZE", 3, 16, 25, kit);

    auto* panelComponent = screen->AddComponent<game::SettingPanel>();
    panelComponent->soundOnOff = sound;
    panelComponent->SoundObj = context.music;
    // The order is the index SelectSetting takes in the handlers below: 0 is the joystick, 1 the
    // touch pad.
    panelComponent->controllBtn = {joystick->GetComponent<sf::UiImage>(), touchPad->GetComponent<sf::UiImage>()};
    panelComponent->selectedSprite = kit.white;
    panelComponent->defaultSprite = kit.frame;

    auto* layout = screen->AddComponent<game::Switch_UI_Mode_Controller>();
    // What this component calls button mode is the touch pad scheme on the screen.
    layout->joystickModeObj = &joystickLayout->object();
    layout->buttonModeObj = &padLayout->object();
    layout->joystickSelectedModeObj = &joystickMarker->object();
    layout->buttonSelectedModeObj = &padMarker->object();
    sf::Ref<game::SettingPanel> panelRef = panelComponent;
    sf::Ref<game::Switch_UI_Mode_Controller> layoutRef = layout;
    // Two components share the choice: SettingPanel has the buttons' images, the layout controller
    // the text line and the marker. A handler that told just one would leave the other showing the
    // old scheme.
    OnClick(joystick, [panelRef, layoutRef] {
        if (auto* p = panelRef.get()) p->SelectSetting(0);
        if (auto* l = layoutRef.get()) l->SetJoySticControls();
    });
    OnClick(touchPad, [panelRef, layoutRef] {
        if (auto* p = panelRef.get()) p->SelectSetting(1);
        if (auto* l = layoutRef.get()) l->SetButtonControls();
    });

    auto* view = screen->AddComponent<SettingsScreen>();
    view->invertPitch = invert;
    view->music = music;
    view->effects = effects;
    view->sensitivity = sensitivity;
    view->hudScale = hud;
    view->selectedSprite = kit.white;
    view->defaultSprite = kit.frame;
    // The indices tie three things together: the button's place in the row, its image in the view
    // and the number passed on a click. For graphics 0 is LOW and 2 is HIGH; for the frame cap 0
    // is 30 FPS and 2 is NO CAP.
    for (int i = 0; i < 3; ++i) {
        view->graphicsButtons[static_cast<std::size_t>(i)] = presetButtons[i]->GetComponent<sf::UiImage>();
        view->frameCapButtons[static_cast<std::size_t>(i)] = capButtons[i]->GetComponent<sf::UiImage>();
    }
    sf::Ref<SettingsScreen> viewRef = view;
    for (int i = 0; i < 3; ++i) {
        OnClick(presetButtons[i], [viewRef, i] { if (auto* v = viewRef.get()) v->SelectGraphics(i); });
        OnClick(capButtons[i], [viewRef, i] { if (auto* v = viewRef.get()) v->SelectFrameCap(i); });
    }
    // The background sound switch is not subscribed here, as it went to SettingPanel above.
    invert->onValueChanged.Subscribe(view, &SettingsScreen::SetInvertPitch);
    music.slider->onValueChanged.Subscribe(view, &SettingsScreen::SetMusic);
    effects.slider->onValueChanged.Subscribe(view, &SettingsScreen::SetEffects);
    sensitivity.slider->onValueChanged.Subscribe(view, &SettingsScreen::SetSensitivity);
    hud.slider->onValueChanged.Subscribe(view, &SettingsScreen::SetHudScale);

    screen->SetActive(false);
    return screen;
}

}  // namespace content::menu
