/*
 * Checks how anchors, pivot, size delta and anchored position become a rectangle in screen pixels,
 * and how canvas scaling changes it. Each test sets a UiRect or UiCanvas up in a UiWorld and reads
 * the corners back through ScreenRect, with y growing upwards. Readings often follow a setter with
 * no frame between them, so the geometry has to be current without waiting for the layout pass.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestSupport.h"

namespace sf {
namespace {

using test::ExpectRectNear;
using test::ScreenRect;
using test::UiWorld;

// On each axis the size is the anchor span times the parent's size, plus sizeDelta. The pivot lies
// where its own fraction falls between the two anchors, plus anchoredPosition. For "stretched
// across, right pivot" the width is 400 - 100 = 300 and the pivot is at 400 - 10 = 390, so the
// left edge is at 90.
struct RectCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    UiRectF expected;  // on a 400 x 300 screen, in pixels
};

TEST(UiRect, AnchorsPivotSizeAndPositionGiveTheRectangleInTheParent) {
    const RectCase cases[] = {
        {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {150, 125, 100, 50}},
        {"pivot lower-left, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {10, 20}, {210, 170, 100, 50}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {5, -5}, {5, 245, 100, 50}},
        {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {50, 50}, {-10, 10}, {340, 10, 50, 50}},
        {"fills the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 400, 300}},
        {"fills less a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {10, 20, 380, 260}},
        {"stretched across, centred", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-100, 30}, {0, 0}, {50, 135, 300, 30}},
        {"stretched across, right pivot", {0, 0.5f}, {1, 0.5f}, {1, 0}, {-100, 30}, {-10, 0}, {90, 150, 300, 30}},
        {"stretched down the left", {0, 0}, {0, 1}, {0, 0.5f}, {40, 0}, {8, 0}, {8, 0, 40, 300}},
        {"half the parent", {0.25f, 0.25f}, {0.75f, 0.75f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 75, 200, 150}},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld w({400, 300});
        UiRect& r = *ui::CreateElement(w.root(), c.name)->GetComponent<UiRect>();
        r.SetAnchors(c.anchorMin, c.anchorMax);
        r.SetPivot(c.pivot);
        r.SetSizeDelta(c.sizeDelta);
        r.SetAnchoredPosition(c.anchoredPosition);
        ExpectRectNear(ScreenRect(r), c.expected);
        // In its own space the pivot is the origin.
        ExpectRectNear(r.rect(), {-c.pivot.x * c.expected.width, -c.pivot.y * c.expected.height, c.expected.width,
                                  c.expected.height});
    }
}

TEST(UiRect, NestedRectanglesFollowTheirParentAtOnce) {
    UiWorld w({400, 300});
    UiRect& panel = *ui::CreateElement(w.root(), "panel", {200, 100})->GetComponent<UiRect>();
    panel.SetPivot({0, 0});
    UiRect& inner = *ui::CreateElement(panel.object(), "inner")->GetComponent<UiRect>();
    inner.SetAnchors({0, 0}, {1, 1});
    inner.SetSizeDelta({-20, -20});
    UiRect& badge = *ui::CreateElement(inner.object(), "badge", {10, 10})->GetComponent<UiRect>();
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetPivot({1, 1});

    // The panel's lower-left corner is at the screen centre (200, 150). The inner rectangle leaves
    // 10 on each side and ends at (390, 240), where the badge's top-right corner sits.
    ExpectRectNear(ScreenRect(inner), {210, 160, 180, 80});
    ExpectRectNear(ScreenRect(badge), {380, 230, 10, 10});
    panel.SetSizeDelta({100, 50});  // no frame in between
    ExpectRectNear(ScreenRect(inner), {210, 160, 80, 30});
    ExpectRectNear(ScreenRect(badge), {280, 180, 10, 10});
}

TEST(UiRect, OffsetsMoveOneEdgeOfAStretchedRectangle) {
    UiWorld w({400, 300});
    UiRect& r = *ui::CreateElement(w.root(), "bar")->GetComponent<UiRect>();
    r.SetAnchors({0, 0}, {1, 1});
    r.SetSizeDelta({0, 0});
    // Offsets count from the anchored corners, so the edges go to (30, 10) and (400 - 50, 300),
    // which leaves 320 by 290.
    r.SetOffsetMin({30, 10});
    r.SetOffsetMax({-50, 0});
    ExpectRectNear(ScreenRect(r), {30, 10, 320, 290});
    EXPECT_EQ(r.offsetMin(), Vec2(30, 10));
    EXPECT_EQ(r.offsetMax(), Vec2(-50, 0));
    // The left edge must stay at 30 while the right one moves, so the width grows by 50 to 370.
    r.SetOffsetMax({0, 0});  // "a right offset of 0"
    ExpectRectNear(ScreenRect(r), {30, 10, 370, 290});
}

TEST(UiRect, MovingTheTransformMovesTheAnchoredPositionWithIt) {
    UiWorld w({400, 300});
    UiRect& r = *ui::CreateElement(w.root(), "marker", {20, 20}, {10, 10})->GetComponent<UiRect>();
    Vec3 p = r.transform().localPosition();
    // A direct write to the transform has to feed back into anchoredPosition, (10, 10) + (30, -5)
    // = (40, 5), or the next layout pass would pull the element back.
    r.transform().SetLocalPosition(p + Vec3(30, -5, 0));
    EXPECT_EQ(r.anchoredPosition(), Vec2(40, 5));
    w.Frame();  // the layout pass keeps it where it was put
    ExpectRectNear(ScreenRect(r), {230, 145, 20, 20});
    // A parent moved with the world position kept: the element stays put on the screen.
    UiRect& other = *ui::CreateElement(w.root(), "other", {100, 100}, {-100, 0})->GetComponent<UiRect>();
    // Passing true keeps the world position, so the anchored position is worked out again from the
    // new parent's centre: 40 - (-100) = 140 across, 5 up as before.
    r.transform().SetParent(&other.transform(), true);
    w.Frame();
    ExpectRectNear(ScreenRect(r), {230, 145, 20, 20});
    EXPECT_EQ(r.anchoredPosition(), Vec2(140, 5));
}

TEST(UiRect, WithoutAParentRectangleItStaysWhereItsTransformIs) {
    UiWorld w;
    SceneObject* map = w.world().CreateObject("Map");
    map->transform().SetLocalPosition({120, 40, -300});
    UiRect* r = map->AddComponent<UiRect>();
    map->AddComponent<UiCanvas>(UiRenderMode::WorldSpace);
    w.Frame();
    EXPECT_EQ(map->transform().localPosition(), Vec3(120, 40, -300));
    EXPECT_EQ(r->anchoredPosition(), Vec2(120, 40));
    // An element under a plain object: its anchored position is its local position.
    SceneObject* holder = w.world().CreateObject("holder", map);
    SceneObject* loose = w.world().CreateObject("loose", holder);
    loose->transform().SetLocalPosition({50, 60, 7});
    UiRect* l = loose->AddComponent<UiRect>();
    EXPECT_EQ(loose->transform().localPosition(), Vec3(50, 60, 7));
    // The anchored position replaces x and y only; the depth of 7 set on the transform has to
    // survive.
    l->SetAnchoredPosition({0, 10});
    EXPECT_EQ(loose->transform().localPosition(), Vec3(0, 10, 7));
}

// A match of 0 follows the width ratio and 1 the height ratio; between them the ratios blend as
// powers. At 400 x 1200 against 800 x 600 they are 0.5 and 2, and a match of 0.5 gives sqrt(0.5 *
// 2) = 1, where a plain average would give 1.25.
struct ScaleCase {
    Vec2 screen;
    float match;
    float scale;
};

TEST(UiCanvas, ScalesWithTheScreenFromItsReferenceResolution) {
    const ScaleCase cases[] = {
        {{800, 600}, 0, 1},          {{1600, 1200}, 0, 2},    {{1600, 1200}, 1, 2},
        {{1600, 600}, 0, 2},         {{1600, 600}, 1, 1},     {{1600, 600}, 0.5f, std::sqrt(2.0f)},
        {{400, 1200}, 0.5f, 1.0f},   {{2400, 1080}, 1, 1.8f},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        UiWorld w(c.screen);
        w.canvas->SetScaleMode(UiScaleMode::ScaleWithScreenSize);
        w.canvas->SetReferenceResolution({800, 600});
        w.canvas->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(w.canvas->scaleFactor(), c.scale, 1e-4f);
        // The canvas covers the screen whatever the scale.
        ExpectRectNear(ScreenRect(*w.canvas->GetComponent<UiRect>()), {0, 0, c.screen.x, c.screen.y}, 1e-2f);
    }
}

TEST(UiCanvas, ACornerElementStaysInItsCornerWhenTheScreenChanges) {
    UiWorld w({800, 600});
    w.canvas->SetScaleMode(UiScaleMode::ScaleWithScreenSize);
    w.canvas->SetReferenceResolution({800, 600});
    UiRect& r = *ui::CreateElement(w.root(), "radar", {100, 100})->GetComponent<UiRect>();
    r.SetAnchors({1, 1}, {1, 1});
    r.SetPivot({1, 1});
    r.SetAnchoredPosition({-10, -10});
    ExpectRectNear(ScreenRect(r), {690, 490, 100, 100});
    w.ui().SetScreenSize({1600, 900});  // scale 2 by width
    // Margin and size both double: the right edge is at 1600 - 20 = 1580, the left at 1580 - 200 =
    // 1380.
    ExpectRectNear(ScreenRect(r), {1380, 680, 200, 200}, 1e-2f);
}

}  // namespace
}  // namespace sf
