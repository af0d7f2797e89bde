/*
 * Assembles UI trees from scene objects: a control is an object with a UiRect, child objects for
 * its parts, and a controller component pointed at those parts. The controls build on
 * CreateElement, CreateImage and CreateText, then replace the centred placement these give by
 * changing anchors, often through FillParent. Fixed part sizes are worked out once from the size
 * passed in, while stretched parts go on following their parent.
 */
#include "engine/ui/UiFactory.h"

#include "engine/core/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiDropdown.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiInputField.h"
#include "engine/ui/UiScrollView.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiToggle.h"

namespace sf::ui {

// The object has no parent, and its rectangle is already there when the canvas component is made.
UiCanvas* CreateCanvas(World& world, std::string name, UiRenderMode mode) {
    SceneObject* o = world.CreateObject(std::move(name));
    o->AddComponent<UiRect>();
    return o->AddComponent<UiCanvas>(mode);
}

// Placement is left to the rectangle, over a zero local position. A call with the defaults gives a
// 100 by 100 box centred on the parent until its anchors are changed.
SceneObject* CreateElement(SceneObject& parent, std::string name, Vec2 size, Vec2 position) {
    SceneObject* o = parent.world().CreateObject(std::move(name), &parent);
    o->transform().SetLocalPosition(Vec3(0));
    UiRect* r = o->AddComponent<UiRect>();
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
    return o;
}

// Anchors at the parent's opposite corners make the size delta a difference from the parent's
// size, so the inset comes off twice per axis. An inset of 8 in a 160 by 40 parent leaves 144 by
// 24.
void FillParent(SceneObject& element, float inset) {
    UiRect& r = EnsureUiRect(element);
    r.SetAnchors(Vec2(0), Vec2(1));
    r.SetSizeDelta(Vec2(-2 * inset));
    r.SetAnchoredPosition(Vec2(0));
}

UiImage* CreateImage(SceneObject& parent, std::string name, Vec2 size, Color color, SpritePtr sprite) {
    SceneObject* o = CreateElement(parent, std::move(name), size);
    UiImage* image = o->AddComponent<UiImage>();
    image->SetColor(color);
    image->SetSprite(std::move(sprite));
    return image;
}

UiText* CreateText(SceneObject& parent, std::string name, std::string_view text, float fontSize, Color color) {
    SceneObject* o = CreateElement(parent, std::move(name), {160, fontSize * 1.5f});
    UiText* t = o->AddComponent<UiText>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(color);
    return t;
}

UiButton* CreateButton(SceneObject& parent, std::string name, std::string_view label, Vec2 size) {
    UiImage* background = CreateImage(parent, std::move(name), size);
    UiButton* button = background->object().AddComponent<UiButton>();
    button->targetGraphic = background;
    UiText* text = CreateText(background->object(), "Text", label, size.y * 0.5f);
    FillParent(text->object());
    text->SetAlignment(UiHAlign::Center, UiVAlign::Middle);
    return button;
}

UiToggle* CreateToggle(SceneObject& parent, std::string name, std::string_view label, Vec2 size) {
    SceneObject* root = CreateElement(parent, std::move(name), size);
    UiToggle* toggle = root->AddComponent<UiToggle>();
    // The box is a square as tall as the toggle. Anchored to the middle of the left edge and moved
    // right by half its width, it sits flush: at height 30 its centre is at 15.
    const float box = size.y;
    UiImage* background = CreateImage(*root, "Background", {box, box});
    UiRect& br = *background->GetComponent<UiRect>();
    br.SetAnchors({0, 0.5f}, {0, 0.5f});
    br.SetAnchoredPosition({box * 0.5f, 0});
    UiImage* check = CreateImage(background->object(), "Checkmark", {box * 0.6f, box * 0.6f}, {0.1f, 0.1f, 0.1f, 1});
    // The mark leaves pointer hits to the box beneath it.
    check->raycastTarget = false;
    UiText* text = CreateText(*root, "Label", label, box * 0.6f);
    UiRect& tr = *text->GetComponent<UiRect>();
    tr.SetAnchors({0, 0}, {1, 1});
    // The label stretches with the toggle but starts 1.3 boxes in: at height 30 that is 39, a gap
    // of 9 after the box.
    tr.SetOffsetMin({box * 1.3f, 0});
    tr.SetOffsetMax({0, 0});
    text->SetAlignment(UiHAlign::Left, UiVAlign::Middle);
    toggle->targetGraphic = background;
    toggle->graphic = check;
    // The mark is wired up after the toggle was added, so its visibility is matched to the current
    // state by hand.
    check->SetEnabled(toggle->isOn());
    return toggle;
}

UiSlider* CreateSlider(SceneObject& parent, std::string name, Vec2 size) {
    SceneObject* root = CreateElement(parent, std::move(name), size);
    UiSlider* slider = root->AddComponent<UiSlider>();
    UiImage* background = CreateImage(*root, "Background", size, {0.75f, 0.75f, 0.75f, 1});
    FillParent(background->object());
    // The fill and the handle run inside areas inset by half the handle, so that the handle's
    // centre reaches the track's ends.
    const float handle = size.y;
    SceneObject* fillArea = CreateElement(*root, "Fill Area");
    FillParent(*fillArea);
    UiImage* fill = CreateImage(*fillArea, "Fill", {0, 0}, {0.35f, 0.6f, 1, 1});
    fill->raycastTarget = false;
    fill->GetComponent<UiRect>()->Stretch();
    SceneObject* handleArea = CreateElement(*root, "Handle Slide Area");
    FillParent(*handleArea);
    // With stretched anchors a negative delta narrows the area: a 160 by 20 slider gets one 140
    // wide, 10 short at each end, which is half a handle.
    handleArea->GetComponent<UiRect>()->SetSizeDelta({-handle, 0});
    UiImage* knob = CreateImage(*handleArea, "Handle", {handle, 0});
    slider->fillRect = fill->GetComponent<UiRect>();
    slider->handleRect = knob->GetComponent<UiRect>();
    slider->targetGraphic = knob;
    // Has to follow the assignments of both rectangles, which are the parts it works on.
    slider->UpdateVisuals();
    return slider;
}

UiDropdown* CreateDropdown(SceneObject& parent, std::string name, const std::vector<std::string>& options,
                           Vec2 size) {
    UiImage* background = CreateImage(parent, std::move(name), size);
    UiDropdown* dropdown = background->object().AddComponent<UiDropdown>();
    dropdown->targetGraphic = background;
    UiText* caption = CreateText(background->object(), "Label", "", size.y * 0.5f);
    FillParent(caption->object(), 8);
    caption->SetAlignment(UiHAlign::Left, UiVAlign::Middle);
    UiText* arrow = CreateText(background->object(), "Arrow", "\u25BC", size.y * 0.4f);
    UiRect& ar = *arrow->GetComponent<UiRect>();
    // Pins a full-height column, as wide as the dropdown is tall, to the right edge. At height 40
    // it is 40 wide with its centre 20 in from the edge.
    ar.SetAnchors({1, 0}, {1, 1});
    ar.SetSizeDelta({size.y, 0});
    ar.SetAnchoredPosition({-size.y * 0.5f, 0});
    arrow->SetAlignment(UiHAlign::Center, UiVAlign::Middle);
    dropdown->captionText = caption;
    dropdown->itemHeight = size.y;
    dropdown->itemFontSize = size.y * 0.5f;
    dropdown->AddOptions(options);
    return dropdown;
}

UiInputField* CreateInputField(SceneObject& parent, std::string name, std::string_view placeholder, Vec2 size) {
    UiImage* background = CreateImage(parent, std::move(name), size);
    UiInputField* field = background->object().AddComponent<UiInputField>();
    field->targetGraphic = background;
    UiText* hint = CreateText(background->object(), "Placeholder", placeholder, size.y * 0.5f, {0.5f, 0.5f, 0.5f, 1});
    FillParent(hint->object(), 8);
    hint->SetAlignment(UiHAlign::Left, UiVAlign::Middle);
    hint->SetOverflow(false, false);
    UiText* text = CreateText(background->object(), "Text", "", size.y * 0.5f);
    // Same inset, font size and alignment as the placeholder, so typed text begins where the hint
    // did.
    FillParent(text->object(), 8);
    text->SetAlignment(UiHAlign::Left, UiVAlign::Middle);
    text->SetOverflow(false, false);
    field->textComponent = text;
    field->placeholder = hint;
    return field;
}

UiScrollView* CreateScrollView(SceneObject& parent, std::string name, Vec2 size, Vec2 contentSize) {
    UiImage* background = CreateImage(parent, std::move(name), size, {0.9f, 0.9f, 0.9f, 1});
    UiScrollView* view = background->object().AddComponent<UiScrollView>();
    SceneObject* viewport = CreateElement(background->object(), "Viewport");
    FillParent(*viewport);
    viewport->AddComponent<UiMask>();
    SceneObject* content = CreateElement(*viewport, "Content", contentSize);
    UiRect& cr = *content->GetComponent<UiRect>();
    // Anchors and pivot share the top-left corner, so at position zero the content's corner meets
    // the viewport's, and a larger content extends to the right and down from there.
    cr.SetAnchors({0, 1}, {0, 1});
    cr.SetPivot({0, 1});
    cr.SetAnchoredPosition({0, 0});
    view->viewport = viewport->GetComponent<UiRect>();
    view->content = &cr;
    return view;
}

}  // namespace sf::ui
