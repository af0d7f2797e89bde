/*
 * Builds the hangar's aircraft screen: a carousel of models on the stand, and over it a browse
 * view and a paint view that take turns. Most of the work is wiring: game components on the stand
 * receive the texts, bars and buttons they drive, and click handlers call those components and
 * then refresh the select button. Shop figures, models, page dots and prices are matched by index,
 * so their order must agree. The carousel stays inactive until everything it may ask for is in
 * place.
 */
#include "content/menu/AircraftPanel.h"

#include <string>

#include "content/art/AircraftModels.h"
#include "content/art/SpriteKit.h"
#include "content/menu/AircraftScreenOpening.h"
#include "content/menu/AircraftShopData.h"
#include "content/menu/MenuPanels.h"
#include "content/ui/PanelStyle.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "game/hangar/AirCraftShopManager.h"
#include "game/hangar/AircraftPaintModificationManager.h"
#include "game/hangar/Meu_AircraftDetail_Handler.h"
#include "game/hangar/ModelAnimation.h"
#include "game/hangar/ModelSelection.h"
#include "game/menu/CanvasHandler_3D.h"
#include "game/progress/StorageManager.h"

namespace content::menu {
namespace {

using sf::Vec2;
using sf::Vec3;

const sf::Color kDot{0.3f, 0.36f, 0.44f, 1};
const sf::Color kTrack{0.16f, 0.2f, 0.26f, 1};
const sf::Color kClear{0, 0, 0, 0};

// Where a model waits off the stand before it glides on, in the stand's frame: behind it and
// a little low, so it comes in nose first toward a camera in front of the stand.
constexpr Vec3 kEntrance{0, -0.6f, -30};
// The stand shows the three-quarter view a player knows from brochures.
constexpr float kStandYaw = 35;

// The swatches stand in two columns at the right, clear of the aircraft in the middle.
Vec2 SwatchPosition(int swatch) {
    // Fills row by row: swatch 3 is row 1, column 1, at (532, 38).
    const int row = swatch / 2, column = swatch % 2;
    return {420 + 112.0f * static_cast<float>(column), 150 - 112.0f * static_cast<float>(row)};
}

// Takes the action by value and moves it into the subscription, so callers can pass a lambda that
// lives on with the button.
void OnClick(sf::UiButton* button, std::function<void()> action) { button->onClick.Subscribe(std::move(action)); }

// Shared look of the card's captions and values; callers keep the returned label when its text is
// filled in later.
sf::UiText* LeftLabel(sf::SceneObject& parent, const char* name, std::string_view text, Vec2 box, Vec2 at,
                      sf::Color color, sf::UiHAlign align = sf::UiHAlign::Left) {
    sf::UiText* label = panel::Label(parent, name, text, 26, box, at, color);
    label->SetAlignment(align, sf::UiVAlign::Middle);
    label->SetOverflow(false, false);  // one line, as a read-out
    return label;
}

// A statistic as a bar: read-only, gold on a dark track, no handle.
sf::UiSlider* StatBar(sf::SceneObject& parent, const char* name, Vec2 at, float max) {
    sf::UiSlider* bar = sf::ui::CreateSlider(parent, name, {330, 14});
    bar->GetComponent<sf::UiRect>()->SetAnchoredPosition(at);
    bar->SetRange(0, max);
    bar->SetWholeNumbers(true);
    // Touches can't drag the bar, so its value changes from code alone.
    bar->SetInteractable(false);
    // The parts are found by the child names of the slider CreateSlider makes; one that isn't
    // found is skipped and keeps its default look.
    if (sf::Transform* track = bar->transform().Find("Background"))
        track->object().GetComponent<sf::UiImage>()->SetColor(kTrack);
    if (sf::Transform* fill = bar->transform().Find("Fill Area/Fill"))
        fill->object().GetComponent<sf::UiImage>()->SetColor(panel::kGold);
    if (sf::Transform* handle = bar->transform().Find("Handle Slide Area/Handle")) handle->object().SetActive(false);
    return bar;
}

// Plain pointers to objects the hangar's tree holds, used while the screen is being built.
struct Carousel {
    sf::SceneObject* object = nullptr;
    game::ModelSelection* selection = nullptr;
};

// The five aircraft on the stand, each on a turntable inside a holder that glides it in.
Carousel BuildCarousel(sf::World& world, sf::SceneObject& hangar) {
    Carousel out;
    out.object = world.CreateObject("AircraftCarousel", &hangar);
    // Inactive while it is filled; BuildAircraftScreen turns it on at the end, once the shop,
    // labels and dots it works with are connected.
    out.object->SetActive(false);
    out.selection = out.object->AddComponent<game::ModelSelection>();
    // The same i picks the shop entry and the aircraft model, so both tables must list the
    // aircraft in one order.
    for (int i = 0; i < kAircraftShopCount; ++i) {
        sf::SceneObject* holder = world.CreateObject(kAircraftShop[i].name, out.object);
        // The holder starts at the entrance and ends at its parent's origin, which is the stand's
        // centre for the carousel.
        holder->transform().SetLocalPosition(kEntrance);
        holder->AddComponent<game::ModelAnimation>()->finalPosition = Vec3(0);
        sf::SceneObject* turntable = world.CreateObject("Turntable", holder);
        sf::SceneObject* model = BuildAircraftModel(world, kPlayerAircraft[i], turntable);
        // The yaw sits on the model itself, below the holder and turntable, so moving or turning
        // those keeps the three-quarter offset.
        model->transform().SetLocalRotation(sf::math::Euler(0, kStandYaw, 0));
        // A model without a "body" child still adds an entry, a null one, so that later meshes
        // keep the index of their aircraft.
        sf::Transform* body = model->transform().Find("body");
        out.selection->aircraftsMeshArr.emplace_back(body ? body->object().GetComponent<sf::MeshRenderer>() : nullptr);
    }
    return out;
}

}  // namespace

// Creates the parts in dependency order and returns handles to those the caller may need. On
// return the screen is hidden, on its browse view, and the carousel is active.
AircraftScreen BuildAircraftScreen(const MenuContext& context) {
    AircraftScreen out;
    sf::World& world = context.world;
    const SpriteKit& kit = context.kit;
    game::CanvasHandler_3D& menu = context.menu;

    // The shop, the statistics and the painter sit on the stand beside the carousel and ahead
    // of it, always awake: the carousel asks them for prices, figures and paint from the
    // menu's first frame, while the screen is still hidden.
    sf::SceneObject* shopObject = world.CreateObject("AircraftShop", &context.hangar);
    auto* shop = shopObject->AddComponent<game::AirCraftShopManager>();
    auto* detail = shopObject->AddComponent<game::Meu_AircraftDetail_Handler>();
    auto* painter = shopObject->AddComponent<game::AircraftPaintModificationManager>();
    const Carousel carousel = BuildCarousel(world, context.hangar);
    out.carousel = carousel.object;
    game::ModelSelection* selection = carousel.selection;

    // The screen lets the stand show through its middle and keeps touches from the main screen.
    sf::UiImage* screenImage = sf::ui::CreateImage(context.screens, "AircraftPanel", {100, 100}, kClear);
    screenImage->uiRect()->Stretch();
    // The image is fully transparent, so it is there for its touch area: stretched over the
    // parent, it catches what would otherwise fall through to the screen below.
    screenImage->raycastTarget = true;
    sf::SceneObject& screen = screenImage->object();
    out.screen = &screen;
    // Browse and the paint screen are siblings, so either can be hidden without affecting the
    // other.
    sf::SceneObject* browse = panel::FullScreen(screen, "Browse");
    out.browse = browse;

    // --- top: the way back, the model's name, the gold
    sf::UiButton* back = panel::Button(*browse, "BackButton", "BACK", {-470, 236}, panel::kPlain, kit, {220, 88});
    // Left empty here; the carousel is given the label so that it can show the current model's
    // name.
    selection->modelName = panel::Label(*browse, "ModelName", "", 52, {620, 70}, {0, 240}, panel::kText);
    LeftLabel(*browse, "GoldCaption", "GOLD", {110, 40}, {385, 240}, panel::kText, sf::UiHAlign::Right);
    sf::UiText* gold = LeftLabel(*browse, "GoldAmount", "", {140, 50}, {520, 240}, panel::kGold);
    gold->SetFontSize(36);

    // --- left: the statistics card
    sf::UiImage* card = sf::ui::CreateImage(*browse, "StatisticsCard", {360, 360}, panel::kCard, kit.panel);
    card->SetType(sf::UiImageType::Sliced);
    card->uiRect()->SetAnchoredPosition({-410, 10});
    sf::SceneObject& stats = card->object();
    // Adds each aircraft's figures at the same position in all five arrays, so one model index
    // reads a complete set.
    for (const AircraftShopEntry& e : kAircraftShop) {
        detail->hitPwrDataArr.push_back(e.hitPower);
        detail->firePwrDataArr.push_back(e.firePower);
        detail->speedDataArr.push_back(e.speed);
        detail->lockRngDataArr.push_back(e.lockRange);
        detail->aircraftNameDetailArr.emplace_back(e.detailName);
    }
    detail->aircraftNMTxt = LeftLabel(stats, "AircraftDetailName", "", {340, 40}, {0, 140}, panel::kGold, sf::UiHAlign::Center);
    // Points at the handler's own text and slider fields, so the loop below can create a row's
    // widgets and store them where the handler looks for them.
    struct Row {
        const char* caption;
        const char* name;
        sf::Ref<sf::UiText>* text;
        sf::Ref<sf::UiSlider>* bar;
        float max;
    };
    const Row rows[] = {
        {"HIT POWER", "HitPower", &detail->hitPwrValTxt, &detail->hitPwrSlider, kAircraftPowerMax},
        {"FIRE POWER", "FirePower", &detail->firePwrValTxt, &detail->firePwrSlider, kAircraftPowerMax},
        {"SPEED", "Speed", &detail->speedValTxt, &detail->speedSlider, kAircraftSpeedMax},
        {"LOCK RANGE", "LockRange", &detail->lockRngValTxt, &detail->lockRangeSlider, kAircraftLockRangeMax},
    };
    for (int i = 0; i < 4; ++i) {
        // Captions sit at y = 88, 18, -52 and -122, each bar 28 lower; the last bar, at -150,
        // still fits the card, whose half height is 180.
        const float y = 88 - 70.0f * static_cast<float>(i);
        const Row& row = rows[i];
        LeftLabel(stats, (std::string(row.name) + "Caption").c_str(), row.caption, {190, 34}, {-75, y}, panel::kText);
        *row.text = LeftLabel(stats, (std::string(row.name) + "Value").c_str(), "", {160, 34}, {90, y}, panel::kText,
                              sf::UiHAlign::Right);
        *row.bar = StatBar(stats, (std::string(row.name) + "Bar").c_str(), {0, y - 28}, row.max);
    }

    // --- bottom: browsing, page dots, select and paint, or the lock panel in their place
    selection->previousButton = panel::Button(*browse, "PreviousButton", "PREVIOUS", {-450, -236}, panel::kPlain, kit, {240, 88});
    selection->nextButton = panel::Button(*browse, "NextButton", "NEXT", {450, -236}, panel::kPlain, kit, {240, 88});
    for (int i = 0; i < kAircraftShopCount; ++i) {
        // Subtracting 2 centres a row of five: x runs from -80 to 80 in steps of 40. Another
        // number of aircraft would need another offset.
        const Vec2 at{(static_cast<float>(i) - 2) * 40, -150};
        sf::UiImage* dot = sf::ui::CreateImage(*browse, "PageDot" + std::to_string(i), {22, 22}, kDot, kit.hardDot);
        dot->uiRect()->SetAnchoredPosition(at);
        // The lit dot is a child slightly larger than the plain one, so it covers it when active
        // and shows it when not. The carousel receives the lit objects in aircraft order.
        sf::UiImage* lit = sf::ui::CreateImage(dot->object(), "Lit", {26, 26}, panel::kGold, kit.hardDot);
        selection->indicator_Obj_Arr.emplace_back(&lit->object());
    }
    sf::UiButton* select = panel::Button(*browse, "SelectButton", "SELECT", {-140, -236}, panel::kGo, kit);
    sf::UiButton* paint = panel::Button(*browse, "PaintButton", "PAINT", {140, -236}, panel::kPlain, kit);
    // The label is the button's child text; it is kept because its wording changes with the model
    // on show.
    out.selectLabel = select->GetComponentInChildren<sf::UiText>();

    sf::UiImage* lock = sf::ui::CreateImage(*browse, "LockPanel", {600, 100}, panel::kCard, kit.panel);
    lock->SetType(sf::UiImageType::Sliced);
    // Shares the height of the select and paint buttons and overlaps both, which is why the menu
    // has to hide them while it shows this.
    lock->uiRect()->SetAnchoredPosition({0, -236});
    LeftLabel(lock->object(), "LockedLabel", "LOCKED", {160, 40}, {-200, 0}, panel::kLoss, sf::UiHAlign::Center);
    sf::UiText* price = LeftLabel(lock->object(), "PriceText", "", {180, 50}, {-30, 0}, panel::kGold, sf::UiHAlign::Center);
    price->SetFontSize(36);
    sf::UiButton* buy = panel::Button(lock->object(), "BuyButton", "BUY", {175, 0}, panel::kGo, kit, {220, 88});
    // Hidden until the menu's controller finds a locked model.
    lock->object().SetActive(false);

    // --- the shop, with its insufficient-gold panel over everything
    for (const AircraftShopEntry& e : kAircraftShop) shop->purchase_val.push_back(e.price);
    // The shop writes the amount into the label made at the top of the browse view.
    shop->totalMoney = gold;
    sf::SceneObject* insufficient = nullptr;
    // Card returns the object to put contents on and gives the one to show or hide through its
    // last argument; it is the latter that the shop gets.
    sf::SceneObject* note = panel::Card(screen, "InsufficientGoldPanel", {720, 330}, kit, &insufficient);
    panel::Label(*note, "Title", "NOT ENOUGH GOLD", 44, {680, 60}, {0, 95}, panel::kLoss);
    panel::Label(*note, "Hint", "Win missions or spin the wheel for more gold.", 28, {680, 80}, {0, 15}, panel::kText);
    sf::UiButton* ok = panel::Button(*note, "OkButton", "OK", {0, -100}, panel::kPlain, kit);
    insufficient->SetActive(false);
    shop->insufficientObj = insufficient;

    // --- the paint screen: the stand stays in view, the swatches and the save button below it
    sf::SceneObject* paintScreen = panel::FullScreen(screen, "PaintScreen");
    out.paintScreen = paintScreen;
    panel::Label(*paintScreen, "Title", "PAINT", 52, {620, 70}, {0, 240}, panel::kText);
    sf::UiButton* paintBack = panel::Button(*paintScreen, "BackButton", "BACK", {-470, 236}, panel::kPlain, kit, {220, 88});
    sf::UiImage* frame = sf::ui::CreateImage(*paintScreen, "SwatchFrame", {116, 116}, panel::kGold, kit.frame);
    frame->SetType(sf::UiImageType::Sliced);
    // At 116 the frame reaches 8 beyond a 100-wide swatch on each side; without this it would take
    // touches there.
    frame->raycastTarget = false;
    sf::Ref<sf::UiRect> frameRect = frame->uiRect();
    // Swatch i sits at SwatchPosition(i), shows palette colour i and paints with index i, so all
    // three agree.
    for (int i = 0; i < kPaintCount; ++i) {
        const Vec2 at = SwatchPosition(i);
        sf::UiButton* swatch = sf::ui::CreateButton(*paintScreen, "Swatch" + std::to_string(i), "", {100, 100});
        swatch->GetComponent<sf::UiRect>()->SetAnchoredPosition(at);
        auto* image = swatch->GetComponent<sf::UiImage>();
        image->SetColor(kPaintPalette[static_cast<std::size_t>(i)]);
        painter->airCrftPaintClrArr.emplace_back(image);
        sf::Ref<game::AircraftPaintModificationManager> paintRef = painter;
        // `at` and `i` are copied, as they are gone once the loop moves on. The frame moves with
        // the click, which marks the colour being tried before it is saved.
        OnClick(swatch, [paintRef, frameRect, at, i] {
            if (paintRef) paintRef->SetAircraftPaint(i);
            if (frameRect) frameRect->SetAnchoredPosition(at);
        });
    }
    sf::UiButton* save = panel::Button(*paintScreen, "SaveButton", "SAVE", {0, -240}, panel::kGo, kit);
    // The screen opens on the browse view; the paint button brings this one up.
    paintScreen->SetActive(false);

    // --- the menu's controller shows the lock panel, the price and the two buttons it hides
    menu.airCraftSelection_LockPanel = &lock->object();
    menu.selectBtnObj = &select->object();
    menu.ModificationBtnObj = &paint->object();
    menu.airCraftPurchase_value_Txt = price;
    sf::Ref<game::AirCraftShopManager> shopRef = shop;
    // Gives an empty price when the shop is gone instead of calling through a null reference.
    menu.purchaseValueOf = [shopRef](int index) { return shopRef ? shopRef->GetPurchase_Value(index) : std::string(); };

    // --- wiring
    sf::Ref<game::ModelSelection> carouselRef = selection;
    sf::Ref<sf::UiText> selectLabel = out.selectLabel;
    // Compares the model on show with the stored one: with model 2 stored, the button reads
    // SELECTED on model 2 and SELECT on the rest. It holds references and no state, so the
    // handlers below each keep a copy and call it after a change.
    const auto markSelected = [carouselRef, selectLabel] {
        if (!carouselRef || !selectLabel) return;
        const bool flown = carouselRef->GetCurrentModelIndex() == game::StorageManager::selectmodelNumber();
        selectLabel->SetText(flown ? "SELECTED" : "SELECT");
    };
    // The model changes before the label is refreshed; the other way round, the label would
    // describe the model just left.
    OnClick(selection->previousButton.get(), [carouselRef, markSelected] {
        if (carouselRef) carouselRef->ChangeModel(-1);
        markSelected();
    });
    OnClick(selection->nextButton.get(), [carouselRef, markSelected] {
        if (carouselRef) carouselRef->ChangeModel(+1);
        markSelected();
    });
    // SelectedModel comes first because markSelected reads the stored number again.
    OnClick(select, [carouselRef, markSelected] {
        if (carouselRef) carouselRef->SelectedModel();
        markSelected();
    });
    OnClick(buy, [shopRef] { if (shopRef) shopRef->PurchaseAirCraftController(); });
    // Closing goes through the shop, which holds the panel, rather than hiding the panel directly.
    OnClick(ok, [shopRef] { if (shopRef) shopRef->insufficientBalancePanelController(false); });

    // The handlers run long after this function has returned, so they capture Refs and test them
    // before use.
    sf::Ref<sf::SceneObject> browseRef = browse, paintRef = paintScreen, carouselObject = carousel.object;
    sf::Ref<game::AircraftPaintModificationManager> painterRef = painter;
    OnClick(paint, [browseRef, paintRef, frameRect, painterRef, carouselRef] {
        // The frame starts on the swatch the model on show wears.
        if (painterRef && carouselRef && frameRect) {
            const std::vector<int>& worn = painterRef->aircrftPaintClr.aircraftPaintColorIndexArr;
            const int model = carouselRef->GetCurrentModelIndex();
            // Falls back to swatch 0 when the list has no entry for the model. For example, if
            // model 2 wears paint 3, the frame goes to (532, 38).
            const int swatch = model >= 0 && model < static_cast<int>(worn.size()) ? worn[static_cast<std::size_t>(model)] : 0;
            frameRect->SetAnchoredPosition(SwatchPosition(swatch));
        }
        if (browseRef) browseRef->SetActive(false);
        if (paintRef) paintRef->SetActive(true);
    });
    // Both ways out of painting end here, so they restore the same view; what differs is whether
    // the paint is dropped or stored beforehand.
    const auto closePaint = [browseRef, paintRef] {
        if (paintRef) paintRef->SetActive(false);
        if (browseRef) browseRef->SetActive(true);
    };
    // Drops colours tried on but not saved before the browse view returns, so the model isn't left
    // showing them.
    OnClick(paintBack, [painterRef, closePaint] {
        if (painterRef) painterRef->DiscardUnsavedPaint();
        closePaint();
    });
    // Stores before closing, so the browse view comes back with the paint already kept.
    OnClick(save, [painterRef, closePaint] {
        if (painterRef) painterRef->StoreAircraftPaint();
        closePaint();
    });
    // Copied out of the context, since the handler outlives this call and the context is just a
    // reference here.
    std::function<void()> goBack = context.back;
    OnClick(back, [goBack, carouselObject] {
        // Browsing without choosing leaves the stand on the aircraft the player flies.
        if (carouselObject) {
            // Switching it off and on restarts the carousel, which is what brings it back to the
            // stored aircraft. It is done before goBack hands over to the previous screen.
            carouselObject->SetActive(false);
            carouselObject->SetActive(true);
        }
        if (goBack) goBack();
    });
    out.markSelected = markSelected;
    // Gold and the stored aircraft can change while the screen is hidden, so both read-outs are
    // refreshed at each opening.
    screen.AddComponent<AircraftScreenOpening>()->openedEvent.Subscribe([shopRef, markSelected] {
        if (shopRef) shopRef->setMoneyTxt();
        markSelected();
    });

    // The order matters: the screen is hidden first, then the carousel wakes with its fields
    // filled, and then the button is labelled from the model the carousel has chosen.
    screen.SetActive(false);
    carousel.object->SetActive(true);
    markSelected();
    out.selection = selection;
    out.shop = shop;
    out.detail = detail;
    out.painter = painter;
    return out;
}

// For callers that need just the screen's root; the other handles are dropped, while the objects
// stay in the scene.
sf::SceneObject* BuildAircraftPanel(const MenuContext& context) { return BuildAircraftScreen(context).screen; }

}  // namespace content::menu
