/*
 * Builds the shared pieces of the panels on top of the engine's UI factory. A canvas comes first,
 * then full-screen elements or cards on it, then labels and buttons inside those; each function
 * creates its object under the given parent, styles it and returns it for the caller to adjust
 * further.
 */
#include "content/ui/PanelStyle.h"

#include "content/art/SpriteKit.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace content::panel {

sf::UiCanvas* CreatePanelCanvas(sf::World& world, const char* name, int sortingOrder) {
    sf::UiCanvas* canvas = sf::ui::CreateCanvas(world, name);
    canvas->SetScaleMode(sf::UiScaleMode::ScaleWithScreenSize);
    // 720 * 16 / 9 gives a width of 1280.
    canvas->SetReferenceResolution({kReferenceHeight * 16 / 9, kReferenceHeight});
    // Matching height alone fixes the layout at 720 units tall while its width follows the screen:
    // at 2400x1080 the scale is 1.5 and the canvas is 1600 units wide.
    canvas->SetMatchWidthOrHeight(1);
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
}

sf::SceneObject* FullScreen(sf::SceneObject& parent, const char* name) {
    sf::SceneObject* element = sf::ui::CreateElement(parent, name);
    element->GetComponent<sf::UiRect>()->Stretch();
    return element;
}

sf::SceneObject* Card(sf::SceneObject& parent, const char* name, sf::Vec2 size, const SpriteKit& kit,
                      sf::SceneObject** panelOut) {
    // The card becomes a child of the dimmer, so hiding the dimmer hides both. The caller must
    // pass a valid `panelOut`, as it is written unconditionally.
    sf::UiImage* dim = sf::ui::CreateImage(parent, name, {100, 100}, kDim);
    dim->uiRect()->Stretch();
    dim->raycastTarget = true;
    sf::UiImage* card = sf::ui::CreateImage(dim->object(), "Card", size, kCard, kit.panel);
    // Slicing keeps the panel sprite's corners in shape whatever size the card is given.
    card->SetType(sf::UiImageType::Sliced);
    *panelOut = &dim->object();
    return &card->object();
}

sf::UiText* Label(sf::SceneObject& parent, const char* name, std::string_view text, float size, sf::Vec2 box,
                  sf::Vec2 at, sf::Color color) {
    sf::UiText* label = sf::ui::CreateText(parent, name, text, size, color);
    label->SetFontStyle(sf::UiFontStyle::Bold);
    label->uiRect()->SetSizeDelta(box);
    label->uiRect()->SetAnchoredPosition(at);
    label->SetAlignment(sf::UiHAlign::Center, sf::UiVAlign::Middle);
    label->SetOverflow(true, false);
    return label;
}

sf::UiButton* Button(sf::SceneObject& parent, const char* name, std::string_view text, sf::Vec2 at, sf::Color color,
                     const SpriteKit&, sf::Vec2 size) {
    sf::UiButton* button = sf::ui::CreateButton(parent, name, text, size);
    auto* image = button->GetComponent<sf::UiImage>();
    image->SetColor(color);
    button->GetComponent<sf::UiRect>()->SetAnchoredPosition(at);
    if (auto* label = button->GetComponentInChildren<sf::UiText>(true)) {  // also under a hidden screen
        label->SetColor(kText);
        label->SetFontStyle(sf::UiFontStyle::Bold);
        label->SetFontSize(kButtonFont);
    }
    return button;
}

}  // namespace content::panel
