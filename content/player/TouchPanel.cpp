#include "content/player/TouchPanel.h"

#include "content/art/SpriteKit.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/fighter/D_Pad.h"
#include "game/fighter/FighterMobileInputSystem.h"
#include "game/fighter/VirtualButton.h"
#include "game/fighter/VirtualJoyStick.h"

namespace content {
namespace {

using sf::Vec2;

// Opacity rises from the bases (0.35) to the knobs (0.6) to the labels (0.9), so the view shows
// through the large shapes while the parts to grab or read stand out.
const sf::Color kControlColor{1, 1, 1, 0.35f};
const sf::Color kKnobColor{1, 1, 1, 0.6f};
const sf::Color kLabelColor{1, 1, 1, 0.9f};

// Places an element of the panel by its anchor corner: `anchor` in screen fractions,
// `offset` in reference pixels from that corner.
sf::UiImage* Piece(sf::SceneObject& parent, const char* name, Vec2 size, Vec2 anchor, Vec2 offset,
                   sf::SpritePtr sprite, sf::Color color = kControlColor) {
    sf::UiImage* image = sf::ui::CreateImage(parent, name, size, color, std::move(sprite));
    // A sprite with a border is sliced, so its edges keep their thickness when the picture is
    // stretched to another size. The first test covers a piece made without a sprite.
    if (image->sprite() && image->sprite()->border != sf::Vec4(0)) image->SetType(sf::UiImageType::Sliced);
    sf::UiRect* rect = image->uiRect();
    // Both anchors are the same point, so the element keeps its own size and only its position
    // follows the parent's corner.
    rect->SetAnchors(anchor, anchor);
    // With anchor {1, 1}, an offset of {-80, -80} lies 80 left of and 80 below the top right
    // corner; pieces on the right or top edge need negative offsets to stay on screen.
    rect->SetAnchoredPosition(offset);
    return image;
}

// Switches the object off while the control's scene data goes in, so it comes alive whole.
template <class T, class F>
T* AddControl(sf::SceneObject& object, F&& setup) {
    object.SetActive(false);
    T* control = object.AddComponent<T>();
    setup(*control);
    // The object ends switched on, whatever its state was before the call.
    object.SetActive(true);
    return control;
}

game::VirtualJoyStick* Stick(sf::SceneObject& panel, const SpriteKit& kit, const char* name, Vec2 anchor,
                             Vec2 offset) {
    sf::UiImage* base = Piece(panel, name, {220, 220}, anchor, offset, kit.ring);
    // The knob is a child of the ring, so it is placed relative to the ring and moves and hides
    // with it.
    sf::UiImage* knob = sf::ui::CreateImage(base->object(), "Knob", {100, 100}, kKnobColor, kit.softDot);
    // The setup runs before AddControl returns, so capturing the local pointers by reference is
    // enough.
    return AddControl<game::VirtualJoyStick>(base->object(), [&](game::VirtualJoyStick& s) {
        s.backgroundImage = base;
        s.joystickImage = knob;
    });
}

game::VirtualButton* Button(sf::SceneObject& panel, const SpriteKit& kit, const char* name, const char* label,
                            Vec2 anchor, Vec2 offset, Vec2 size = {110, 110}) {
    sf::UiImage* picture = Piece(panel, name, size, anchor, offset, kit.panel);
    sf::UiText* text = sf::ui::CreateText(picture->object(), "Label", label, 24, kLabelColor);
    // The label covers the whole button; as a raycast target it would take the touches meant for
    // the picture beneath it.
    text->raycastTarget = false;
    sf::ui::FillParent(text->object());
    text->SetAlignment(sf::UiHAlign::Center, sf::UiVAlign::Middle);
    return AddControl<game::VirtualButton>(picture->object(), [&](game::VirtualButton& b) { b.BGImage = picture; });
}

}  // namespace

// A second call would build another canvas and point `source` at the new controls, while the first
// set stayed on screen.
void BuildTouchPanel(sf::World& world, game::FighterMobileInputSystem& source) {
    const SpriteKit kit = SpriteKit::Build();
    sf::UiCanvas* canvas = sf::ui::CreateCanvas(world, "TouchControls");
    canvas->SetScaleMode(sf::UiScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({1280, 720});
    // Matching by height alone ties the controls' size to the screen's height: at 1080 pixels high
    // the scale is 1080 / 720 = 1.5, however wide the screen is.
    canvas->SetMatchWidthOrHeight(1);
    canvas->SetSortingOrder(10);

    sf::UiImage* panelImage = sf::ui::CreateImage(canvas->object(), "mobileInputPanel", {1280, 720}, {0, 0, 0, 0});
    // The panel spans the screen only to hold the controls, so it must not catch touches that miss
    // them.
    panelImage->raycastTarget = false;
    sf::ui::FillParent(panelImage->object());
    sf::SceneObject& panel = panelImage->object();

    const Vec2 bottomLeft{0, 0}, bottomRight{1, 0}, topRight{1, 1};
    source.mobileInputPanel = panelImage->uiRect();
    source.joystick_Left_Controll = Stick(panel, kit, "LeftStick", bottomLeft, {190, 190});
    source.joystick_Right_Controller = Stick(panel, kit, "RightStick", bottomRight, {-190, 190});

    // The right pad stands in for the right stick when the stick is hidden: full deflection in
    // a quarter of a second, back to rest as fast.
    sf::SceneObject* padObject = sf::ui::CreateElement(panel, "RightPad", {240, 240});
    // Same corner, offset and parent as the right stick, so the pad appears where the stick was.
    padObject->GetComponent<sf::UiRect>()->SetAnchors(bottomRight, bottomRight);
    padObject->GetComponent<sf::UiRect>()->SetAnchoredPosition({-190, 190});
    auto* pad = padObject->AddComponent<game::D_Pad>();
    // The pad's buttons are anchored to its centre: each reaches 80 + 35 = 115 from it, just
    // inside the pad's half width of 120.
    pad->upButton = Button(*padObject, kit, "PadUp", "^", {0.5f, 0.5f}, {0, 80}, {70, 70});
    pad->downButton = Button(*padObject, kit, "PadDown", "v", {0.5f, 0.5f}, {0, -80}, {70, 70});
    pad->leftButton = Button(*padObject, kit, "PadLeft", "<", {0.5f, 0.5f}, {-80, 0}, {70, 70});
    pad->rightButton = Button(*padObject, kit, "PadRight", ">", {0.5f, 0.5f}, {80, 0}, {70, 70});
    pad->sensitive = 4;
    pad->gravity = 4;
    // Off at the start, because the right stick is the one showing; `standIn` below gives the
    // stick its link to the pad.
    padObject->SetActive(false);
    source.D_Pad_Right = pad;
    source.joystick_Right_Controller->standIn = padObject;

    source.MachineGunButton = Button(panel, kit, "MachineGunButton", "GUN", bottomRight, {-420, 110});
    source.MissileButton = Button(panel, kit, "MissileButton", "MSL", bottomRight, {-420, 240});
    // The top row steps 110 to the left per button, which leaves a gap of 20 between pictures 90
    // wide.
    source.ChangeTargetButton = Button(panel, kit, "ChangeTargetButton", "TGT", topRight, {-80, -80}, {90, 90});
    source.ChangeMissileTypeButton = Button(panel, kit, "ChangeMissileTypeButton", "TYPE", topRight, {-190, -80}, {90, 90});
    source.ChangeViewButton = Button(panel, kit, "ChangeViewButton", "VIEW", topRight, {-300, -80}, {90, 90});
    source.ChangeMapButton = Button(panel, kit, "ChangeMapButton", "MAP", topRight, {-410, -80}, {90, 90});
}

}  // namespace content
