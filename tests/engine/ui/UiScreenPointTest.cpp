/*
 * Maps screen points and world rays into an element's own space, where the pivot is the origin.
 * Overlay elements are checked with pixels directly, on a scaled canvas and on a turned, unevenly
 * scaled element. World-space elements are met by a ray: RayToLocal takes one as it is, while
 * ScreenPointToLocal first needs the canvas's screenPointToRay to turn a pixel into one.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestSupport.h"

namespace sf {
namespace {

using test::UiWorld;

TEST(UiScreenPoint, OverlayPointsLandInTheElementsOwnSpace) {
    UiWorld w({800, 600});
    w.canvas->SetConstantScale(2);  // 400 x 300 units
    UiRect& r = *ui::CreateElement(w.root(), "stick", {100, 60}, {50, -25})->GetComponent<UiRect>();
    r.SetPivot({0, 0});
    // The pivot sits 50 units right of and 25 below the centre: pixel (500, 250).
    struct Case {
        Vec2 screen, local;
        bool inside;
    } cases[] = {
        {{500, 250}, {0, 0}, true},
        {{600, 310}, {50, 30}, true},
        {{700, 370}, {100, 60}, true},
        {{480, 250}, {-10, 0}, false},
        {{500, 380}, {0, 65}, false},
    };
    // Points outside the rectangle still convert; only ContainsScreenPoint tells them apart. Pixel
    // (480, 250) is 20 pixels left of the pivot, or -10 units at scale 2. The upper-right corner
    // (100, 60) itself counts as inside.
    for (const Case& c : cases) {
        Vec2 local;
        ASSERT_TRUE(r.ScreenPointToLocal(c.screen, local));
        EXPECT_NEAR(local.x, c.local.x, 1e-3f);
        EXPECT_NEAR(local.y, c.local.y, 1e-3f);
        EXPECT_EQ(r.ContainsScreenPoint(c.screen), c.inside);
    }
}

TEST(UiScreenPoint, TurnedAndScaledElementsGiveBackTheirOwnPoints) {
    UiWorld w({800, 600});
    UiRect& r = *ui::CreateElement(w.root(), "compass", {200, 200}, {-60, 40})->GetComponent<UiRect>();
    r.transform().SetLocalEulerAngles({0, 0, 30});
    r.transform().SetLocalScale({1.5f, 0.5f, 1});
    for (Vec2 local : {Vec2(0, 0), Vec2(80, -20), Vec2(-99, 99)}) {
        // World coordinates on an overlay canvas are screen pixels, so this gives the pixel to
        // feed back. Rotation with unequal scales would expose an inverse applied in the wrong
        // order.
        const Vec3 onScreen = r.transform().TransformPoint(Vec3(local, 0));
        Vec2 back;
        ASSERT_TRUE(r.ScreenPointToLocal(Vec2(onScreen), back));
        EXPECT_NEAR(back.x, local.x, 1e-2f);
        EXPECT_NEAR(back.y, local.y, 1e-2f);
    }
}

// A map canvas lying flat on the ground, seen through a camera looking straight down.
struct FlatMap : UiWorld {
    FlatMap() {
        map = ui::CreateCanvas(world(), "Map", UiRenderMode::WorldSpace);
        map->GetComponent<UiRect>()->SetSizeDelta({3000, 2000});
        map->transform().SetPosition({100, 5, -200});
        map->transform().SetEulerAngles({90, 0, 0});
        marker = ui::CreateElement(map->object(), "marker", {50, 50}, {400, -300})->GetComponent<UiRect>();
    }
    UiCanvas* map;
    UiRect* marker;
};

TEST(UiScreenPoint, WorldSpaceElementsTakeAPointAlongARay) {
    FlatMap m;
    for (Vec2 local : {Vec2(0, 0), Vec2(20, -10), Vec2(-25, 25)}) {
        const Vec3 ground = m.marker->transform().TransformPoint(Vec3(local, 0));
        Vec2 back;
        ASSERT_TRUE(m.marker->RayToLocal({ground + Vec3(0, 300, 0), {0, -1, 0}}, back));
        EXPECT_NEAR(back.x, local.x, 1e-2f);
        EXPECT_NEAR(back.y, local.y, 1e-2f);
        // A slanted ray through the same ground point finds the same point.
        ASSERT_TRUE(m.marker->RayToLocal({ground + Vec3(40, 300, -70), glm::normalize(Vec3(-40, -300, 70))}, back));
        EXPECT_NEAR(back.x, local.x, 1e-2f);
        EXPECT_NEAR(back.y, local.y, 1e-2f);
    }
    Vec2 unused;
    // Both rays start 295 above the map, which lies at y = 5. A hit must be ahead along the ray,
    // so neither counts.
    EXPECT_FALSE(m.marker->RayToLocal({{0, 300, 0}, {1, 0, 0}}, unused)) << "parallel to the map";
    EXPECT_FALSE(m.marker->RayToLocal({{0, 300, 0}, {0, 1, 0}}, unused)) << "pointing away from it";
}

TEST(UiScreenPoint, WorldSpaceCanvasesSeeTheScreenThroughTheirCamera) {
    FlatMap m;
    Vec2 local;
    EXPECT_FALSE(m.marker->ScreenPointToLocal({400, 300}, local)) << "no camera, no screen points";
    // An orthographic camera over the map: one pixel is one metre, the screen centre above (0, 0).
    m.map->screenPointToRay = [](Vec2 p, Ray& ray) {
        ray = {{p.x - 400, 1000, p.y - 300}, {0, -1, 0}};
        return true;
    };
    const Vec3 centre = m.marker->transform().position();
    // Adding (400, 300) undoes the offset in the lambda, so the ray drops onto the marker's pivot.
    ASSERT_TRUE(m.marker->ScreenPointToLocal({centre.x + 400, centre.z + 300}, local));
    EXPECT_NEAR(local.x, 0, 1e-2f);
    EXPECT_NEAR(local.y, 0, 1e-2f);
    // The marker is 50 wide about its pivot and reaches 25 to each side: 10 is inside, 40 is not.
    EXPECT_TRUE(m.marker->ContainsScreenPoint({centre.x + 410, centre.z + 300}));
    EXPECT_FALSE(m.marker->ContainsScreenPoint({centre.x + 440, centre.z + 300}));
}

}  // namespace
}  // namespace sf
