/*
 * Builds the flight HUD once and stores pointers to its moving parts in the HUD system, which
 * drives them from then on. Sizes and positions are in units of a 720-high layout, with read-outs
 * anchored to the screen's sides and the cockpit widgets gathered under one panel. The ladder and
 * tape spacings are read from the HUD system, so its pitch and heading units must be set before
 * the build.
 */
#include "content/player/FlightHud.h"

#include <string>

#include "content/art/SpriteKit.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/fighter/FighterHUDSystem.h"
#include "game/settings/HudScale.h"

namespace content {
namespace {

using sf::Vec2;

sf::UiText* Label(sf::SceneObject& parent, const char* name, const char* text, float size, Vec2 anchor, Vec2 at,
                  Vec2 box, sf::UiHAlign align) {
    return HudText(parent, name, text, size, kHudGreen, anchor, at, box, align);
}

sf::UiImage* Line(sf::SceneObject& parent, const char* name, Vec2 size, Vec2 at) {
    sf::UiImage* line = sf::ui::CreateImage(parent, name, size, kHudGreen);
    line->raycastTarget = false;
    line->uiRect()->SetAnchoredPosition(at);
    return line;
}

}  // namespace

sf::UiText* HudText(sf::SceneObject& parent, const char* name, const char* text, float size, const sf::Color& color,
                    Vec2 anchor, Vec2 at, Vec2 box, sf::UiHAlign align) {
    sf::UiText* label = sf::ui::CreateText(parent, name, text, size, color);
    label->raycastTarget = false;
    sf::UiRect* rect = label->uiRect();
    // With both anchors on one point, the size delta is the box's full size and the anchored
    // position is an offset from that point.
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta(box);
    rect->SetAnchoredPosition(at);
    label->SetAlignment(align, sf::UiVAlign::Middle);
    return label;
}

void BuildFlightHud(sf::World& world, game::FighterHUDSystem& hud) {
    const SpriteKit kit = SpriteKit::Build();
    sf::UiCanvas* canvas = sf::ui::CreateCanvas(world, "HUDCanvas");
    canvas->SetScaleMode(sf::UiScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({kHudReferenceHeight * 16 / 9, kHudReferenceHeight});
    canvas->object().AddComponent<game::HudScale>();  // the player's HUD scale
    // Matching height alone keeps widgets the same share of the screen's height at any width: 1440
    // pixels give two pixels a unit, before the player's own scale.
    canvas->SetMatchWidthOrHeight(1);
    sf::SceneObject& root = canvas->object();
    hud.HUDCanvas = &root;

    const Vec2 left{0, 0.5f}, right{1, 0.5f}, top{0.5f, 1};
    // The box is 180 wide and centred 150 from the left edge, so it spans 60 to 240. The unit
    // below uses the same span and alignment, which keeps their right edges in line as digits are
    // added.
    hud.speedAndAltInfo.speedText = Label(root, "speedText", "0", 34, left, kSpeedTextOffset, kSpeedTextSize,
                                             sf::UiHAlign::Right);
    Label(root, "speedUnit", "km/h", 18, left, {150, -24}, {180, 24}, sf::UiHAlign::Right);
    hud.speedAndAltInfo.altText = Label(root, "altText", "0", 34, right, {-150, 10}, {180, 44}, sf::UiHAlign::Left);
    Label(root, "altUnit", "m", 18, right, {-150, -24}, {180, 24}, sf::UiHAlign::Left);

    sf::SceneObject* panel = sf::ui::CreateElement(root, "vectorPanel", {900, 520});
    sf::UiImage* marker = sf::ui::CreateImage(*panel, "vector", {34, 34}, kHudGreen, kit.ring);
    marker->raycastTarget = false;
    hud.vectorHUDInfo.vectorPanel = panel->GetComponent<sf::UiRect>();
    hud.vectorHUDInfo.vector = marker->uiRect();

    // Cockpit view: a ladder with a rung every 10 degrees, laid out at the HUD's units a degree
    // (the HUD draws each rung over its own direction and turns the ladder with the bank), and
    // a heading tape along the top, its ticks at the long height (the HUD shortens the ticks
    // between the long ones).
    sf::SceneObject* cockpit = sf::ui::CreateElement(root, "cockpitPanel", {1280, 720});
    sf::ui::FillParent(*cockpit);
    hud.cockpitHUDInfo.cockpitPanel = cockpit;
    sf::SceneObject* horizon = sf::ui::CreateElement(*cockpit, "hLinesParent", {520, 520});
    sf::SceneObject* ladder = sf::ui::CreateElement(*horizon, "hLinesChild", {420, 3800});
    const float perDegree = hud.cockpitHUDInfo.pitchUnitsPerDegree;
    for (int degrees = -80; degrees <= 80; degrees += 10) {
        const float y = static_cast<float>(degrees) * perDegree;
        // The horizon is one unbroken line without a label, while the other angles get a split
        // rung.
        if (degrees == 0) {
            Line(*ladder, "horizon", {420, 3}, {0, y});
            continue;
        }
        // The halves are centred 95 either side of the middle: a 110-wide one spans 40 to 150, a
        // 70-wide one 60 to 130, so the centre stays open for the marker.
        const float width = degrees > 0 ? 110.0f : 70.0f;  // climbing rungs solid and long
        Line(*ladder, "rung", {width, 2}, {-95, y});
        Line(*ladder, "rung", {width, 2}, {95, y});
        // The sign is dropped, so 30 up and 30 down both read "30" and the rung's length tells
        // them apart.
        const std::string text = std::to_string(degrees < 0 ? -degrees : degrees);
        Label(*ladder, "rungLabel", text.c_str(), 16, {0.5f, 0.5f}, {-185, y}, {40, 20}, sf::UiHAlign::Right);
    }
    hud.cockpitHUDInfo.hLinesParent = horizon->GetComponent<sf::UiRect>();
    hud.cockpitHUDInfo.hLinesChild = ladder->GetComponent<sf::UiRect>();

    const float spacing = hud.cockpitHUDInfo.headingStepDegrees * hud.cockpitHUDInfo.headingUnitsPerDegree;
    // Nine ticks are stored from left to right, so index 4 is the one built at the centre.
    for (int i = -4; i <= 4; ++i) {
        sf::UiImage* tick = Line(*cockpit, "directionStep", {2, 18}, {i * spacing, 0});
        tick->uiRect()->SetAnchors(top, top);
        // Line placed the tick relative to its first anchors; after the move to the top edge the
        // offset has to be given again, now 70 units down from there.
        tick->uiRect()->SetAnchoredPosition({i * spacing, -70});
        hud.cockpitHUDInfo.DirectionSteps.emplace_back(tick->uiRect());
    }
    hud.cockpitHUDInfo.directionText = Label(*cockpit, "directionText", "000", 24, top, {0, -40}, {90, 30},
                                             sf::UiHAlign::Center);
}

}  // namespace content
