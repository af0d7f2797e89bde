// The showcase's interface: a screen canvas (title, gauge, click counter, the panel camera's
// picture) and a world-space panel that only an orthographic camera sees.
#include <memory>

#include "content/art/ProceduralImages.h"
#include "content/world/SafeAreaPanel.h"
#include "content/showcase/ShowcaseClickCounter.h"
#include "content/showcase/ShowcaseGauge.h"
#include "content/showcase/ShowcaseLayout.h"
#include "content/showcase/ShowcaseScene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace content::showcase {
namespace {

using sf::Color;
using sf::Vec2;

enum class Corner { TopLeft, TopRight, BottomLeft };

// Pins an element to a corner of its parent, `r` measured inwards from that corner.
void Place(sf::SceneObject& element, Corner corner, const LayoutRect& r) {
    sf::UiRect& rect = sf::EnsureUiRect(element);
    const Vec2 anchor = corner == Corner::TopLeft ? Vec2(0, 1) : corner == Corner::TopRight ? Vec2(1, 1) : Vec2(0, 0);
    // Both anchors and the pivot take the same corner, so the offset runs from the parent's corner
    // to the element's matching corner, whatever the element's size.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetSizeDelta({r.width, r.height});
    // The layout's offsets are positive inwards, while UI x grows rightwards and y upwards, so the
    // sign flips at a right or top corner. The title's {80, 70} at the top left becomes (80, -70);
    // the panel view's {80, 190} at the top right becomes (-80, -190).
    const Vec2 inwards(anchor.x > 0 ? -1.0f : 1.0f, anchor.y > 0 ? -1.0f : 1.0f);
    rect.SetAnchoredPosition(Vec2(r.x, r.y) * inwards);
}

// The backing image is placed in the corner and carries the ShowcaseGauge, which drives the
// separate fill image laid over it. Neither image is a raycast target, as the gauge is only for
// show.
void AddGauge(sf::SceneObject& parent) {
    sf::UiImage* back = sf::ui::CreateImage(parent, "Gauge", {0, 0}, {0.08f, 0.10f, 0.14f, 0.75f});
    Place(back->object(), Corner::TopLeft, kGaugeRect);
    back->raycastTarget = false;
    sf::UiImage* fill = sf::ui::CreateImage(back->object(), "Fill", {0, 0}, {0.25f, 0.85f, 0.35f, 1});
    sf::ui::FillParent(fill->object(), 3);
    fill->raycastTarget = false;
    // ShowcaseGauge changes nothing but the fill amount, so the type, method and origin are set
    // here once: the bar grows from its left edge.
    fill->SetType(sf::UiImageType::Filled);
    fill->SetFillMethod(sf::UiFillMethod::Horizontal);
    fill->SetFillOrigin(sf::UiFillOrigin::Left);
    back->object().AddComponent<ShowcaseGauge>()->fill = fill;
}

void AddClickCounter(sf::SceneObject& parent) {
    // The first text comes from the same function the counter uses, so it doesn't change when the
    // counter starts and writes its own zero.
    sf::UiButton* button = sf::ui::CreateButton(parent, "ClickButton", ShowcaseClickCounter::LabelFor(0),
                                                {kButtonRect.width, kButtonRect.height});
    Place(button->object(), Corner::BottomLeft, kButtonRect);
    auto* counter = button->object().AddComponent<ShowcaseClickCounter>();
    // The label is looked up among the button's children, so the button must be created first;
    // with an empty reference the counter would still count but write nothing.
    counter->label = button->GetComponentInChildren<sf::UiText>();
    button->onClick.Subscribe(counter, &ShowcaseClickCounter::OnClick);
}

// A panel in the world, far from the terrain and on its own layer: a magenta board with a
// sweeping dial and a caption, filmed face-on by an orthographic camera.
sf::RenderTexturePtr BuildPanel(sf::World& world) {
    // One canvas unit becomes a centimetre, so the 256-unit board is 2.56 m wide in the world.
    constexpr float kMetresPerUnit = 0.01f;
    const sf::Vec3 at{-2000, 1500, -2000};
    sf::UiCanvas* canvas = sf::ui::CreateCanvas(world, "PanelCanvas", sf::UiRenderMode::WorldSpace);
    sf::SceneObject& board = canvas->object();
    board.transform().SetPosition(at);
    board.transform().SetLocalScale(sf::Vec3(kMetresPerUnit));
    board.GetComponent<sf::UiRect>()->SetSizeDelta({kPanelTextureSize, kPanelTextureSize});

    sf::UiImage* background = sf::ui::CreateImage(board, "Board", {0, 0}, kPanelColor);
    sf::ui::FillParent(background->object());
    auto ring = std::make_shared<sf::Sprite>();
    ring->texture = std::make_shared<sf::Texture>(MakeRing(128, 20), sf::TextureFilter::Linear,
                                                  sf::TextureWrap::Clamp, "PanelDial");
    sf::UiImage* dial = sf::ui::CreateImage(board, "Dial", {150, 150}, {1, 1, 1, 1}, ring);
    dial->SetType(sf::UiImageType::Filled);
    dial->SetFillMethod(sf::UiFillMethod::Radial360);
    dial->GetComponent<sf::UiRect>()->SetAnchoredPosition({0, 20});
    // The sweep sits on the board and reaches the dial through its reference. It keeps the default
    // lowest amount, so the dial never empties below 0.15.
    auto* sweep = board.AddComponent<ShowcaseGauge>();
    sweep->fill = dial;
    sweep->secondsPerSweep = 3;
    sf::UiText* caption = sf::ui::CreateText(board, "Caption", "ORTHO", 34, {1, 1, 1, 1});
    caption->SetFontStyle(sf::UiFontStyle::Bold);
    caption->SetAlignment(sf::UiHAlign::Center, sf::UiVAlign::Middle);
    sf::UiRect* captionRect = caption->GetComponent<sf::UiRect>();
    captionRect->SetSizeDelta({240, 50});
    captionRect->SetAnchoredPosition({0, -90});
    // Must come after the board's children are created: one added later would miss the panel
    // layer, and with it this camera's culling mask.
    board.SetLayerRecursively(kPanelLayer);

    auto picture = std::make_shared<sf::RenderTexture>(kPanelTextureSize, kPanelTextureSize, true,
                                                       sf::TextureFilter::Linear, "PanelView");
    sf::SceneObject* eye = world.CreateObject("PanelCamera");
    // Five metres back along z with no rotation, the camera looks along +z straight at the board,
    // which lies between the clip planes at 0.1 and 20.
    eye->transform().SetPosition(at - sf::Vec3(0, 0, 5));
    auto* camera = eye->AddComponent<sf::Camera>();
    camera->SetOrthographic(true);
    // The orthographic size is half the view's height: 256 * 0.01 * 0.5 = 1.28 m, so the 2.56 m
    // board exactly fills the square picture.
    camera->orthographicSize = kPanelTextureSize * kMetresPerUnit * 0.5f;
    camera->nearClip = 0.1f;
    camera->farClip = 20;
    camera->clearFlags = sf::CameraClear::SolidColor;
    camera->backgroundColor = kPanelClearColor;
    // Only the panel layer's bit is set, the one bit the main camera's mask leaves out, so neither
    // camera draws what the other does.
    camera->cullingMask = 1u << kPanelLayer;
    camera->targetTexture = picture;
    camera->depth = -1;  // filmed before the main view shows it
    return picture;
}

}  // namespace

void BuildShowcaseInterface(sf::World& world) {
    // Built first because the screen canvas needs the finished render texture for its picture
    // below.
    const sf::RenderTexturePtr panelPicture = BuildPanel(world);

    sf::UiCanvas* canvas = sf::ui::CreateCanvas(world, "ScreenCanvas");
    canvas->SetScaleMode(sf::UiScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({kReferenceWidth, kReferenceHeight});
    // Halfway between matching width and matching height, so a screen of another shape than
    // 1280x720 shares the difference between both.
    canvas->SetMatchWidthOrHeight(0.5f);
    // Everything on screen hangs from this element rather than from the canvas, so the corner
    // offsets count from the safe area's edges.
    sf::SceneObject* safe = sf::ui::CreateElement(canvas->object(), "SafeArea");
    safe->GetComponent<sf::UiRect>()->Stretch();
    safe->AddComponent<SafeAreaPanel>();

    sf::UiText* title = sf::ui::CreateText(*safe, "Title", kTitleText, kTitleFontSize, kTitleColor);
    Place(title->object(), Corner::TopLeft, kTitleRect);
    title->SetFontStyle(sf::UiFontStyle::Bold);
    title->SetOverflow(false, false);
    title->SetAlignment(sf::UiHAlign::Left, sf::UiVAlign::Middle);

    AddGauge(*safe);
    AddClickCounter(*safe);

    sf::SceneObject* view = sf::ui::CreateElement(*safe, "PanelView");
    Place(*view, Corner::TopRight, kPanelViewRect);
    auto* image = view->AddComponent<sf::UiRawImage>();
    // The view is 256 units square like the texture, so at the reference resolution one texel
    // covers one pixel.
    image->SetTexture(panelPicture->texture());
    image->raycastTarget = false;
}

}  // namespace content::showcase
