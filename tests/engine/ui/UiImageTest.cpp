/*
 * Images are set up in different ways and the mesh each one builds is measured by its vertex
 * count, bounds, triangle area and uvs. Positions are in the image's own space, whose origin is
 * the pivot, while v runs down from the top of the picture. After every change the mesh is asked
 * for again through mesh(), so the numbers belong to the current settings. The last two tests also
 * count heap allocations around that call, to hold the first draw and a sprite swap to room
 * reserved beforehand.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/AllocationCounter.h"

namespace sf {
namespace {

using test::UiWorld;

// Sum of the triangles' areas.
float MeshArea(const UiMeshBuilder& m) {
    float area = 0;
    const auto& v = m.vertices();
    const auto& i = m.indices();
    // Testing k + 2 against the size, rather than k against the size less 2, keeps an empty mesh
    // from wrapping the unsigned subtraction.
    for (std::size_t k = 0; k + 2 < i.size(); k += 3) {
        const Vec2 a(v[i[k]].position), b(v[i[k + 1]].position), c(v[i[k + 2]].position);
        // Half the cross product of two edges is the triangle's area. The absolute value makes the
        // winding irrelevant; triangles that overlap are counted twice, so a correct sum also
        // means no overlap.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

UiRectF Bounds(const UiMeshBuilder& m) {
    // The limits start inside out so that the first vertex replaces both. A mesh with no vertices
    // leaves them that way, so the result has a meaning only when something is drawn.
    Vec2 lo(INFINITY), hi(-INFINITY);
    for (const UiVertex& v : m.vertices()) {
        lo = glm::min(lo, Vec2(v.position));
        hi = glm::max(hi, Vec2(v.position));
    }
    return UiRectF::FromMinMax(lo, hi);
}

struct Gauge : UiWorld {
    Gauge() {
        // Here Image is the helper inherited from UiWorld, which makes a UI element. In MakeSprite
        // below, the same name is the picture class that holds pixels.
        image = Image(root(), "gauge", {200, 100});  // own space: x -100..100, y -50..50
        image->SetType(UiImageType::Filled);
    }
    UiImage* image;
};

struct BarCase {
    UiFillMethod method;
    // With the horizontal method 0 fills from the left and 1 from the right; with the vertical one
    // 0 is the bottom and 1 the top.
    int origin;
    float amount;
    UiRectF expected;
    float uMin, uMax;  // uv.x range (v runs from the top)
};

TEST(UiImage, BarFillsCoverTheFilledPartFromTheirOrigin) {
    // A fill cuts the picture instead of squeezing it, so the uvs shrink with the rectangle. At
    // 0.75 from the left the quad is 150 of 200 wide and u ends at 0.75; from the right at 0.5 it
    // starts at x 0 with u 0.5. Vertical fills leave u whole.
    const BarCase cases[] = {
        {UiFillMethod::Horizontal, 0, 0.5f, {-100, -50, 100, 100}, 0, 0.5f},
        {UiFillMethod::Horizontal, 1, 0.5f, {0, -50, 100, 100}, 0.5f, 1},
        {UiFillMethod::Horizontal, 0, 0.75f, {-100, -50, 150, 100}, 0, 0.75f},
        {UiFillMethod::Vertical, 0, 0.25f, {-100, -50, 200, 25}, 0, 1},
        {UiFillMethod::Vertical, 1, 0.25f, {-100, 25, 200, 25}, 0, 1},
        {UiFillMethod::Horizontal, 0, 1.0f, {-100, -50, 200, 100}, 0, 1},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.method) << " origin " << c.origin << " amount " << c.amount);
        Gauge g;
        g.image->SetFillMethod(c.method);
        g.image->SetFillOrigin(c.origin);
        g.image->SetFillAmount(c.amount);
        const UiMeshBuilder& m = g.image->mesh();
        // Asserted rather than expected, so a wrong mesh ends the test before it is measured.
        ASSERT_EQ(m.vertexCount(), 4u);
        test::ExpectRectNear(Bounds(m), c.expected);
        // The two start at opposite ends of the uv range, so any vertex within 0 to 1 can pull
        // them in.
        float uLo = 1, uHi = 0;
        for (const UiVertex& v : m.vertices()) {
            uLo = std::min(uLo, v.uv.x);
            uHi = std::max(uHi, v.uv.x);
        }
        EXPECT_NEAR(uLo, c.uMin, 1e-5f);
        EXPECT_NEAR(uHi, c.uMax, 1e-5f);
    }
}

// An amount of zero must give no vertices at all, not a quad of no width or a fan with no angle.
TEST(UiImage, AnEmptyFillDrawsNothing) {
    Gauge g;
    for (UiFillMethod method : {UiFillMethod::Horizontal, UiFillMethod::Vertical, UiFillMethod::Radial360}) {
        g.image->SetFillMethod(method);
        g.image->SetFillAmount(0);
        EXPECT_EQ(g.image->mesh().vertexCount(), 0u);
    }
}

struct RadialCase {
    UiRadialOrigin origin;
    bool clockwise;
    float amount;
    std::size_t vertices;  // the centre, the start, the corners passed, the end
    Vec2 end;              // in the gauge's own space
};

TEST(UiImage, RadialFillSweepsFromItsOriginThroughTheCorners) {
    // The sweep follows the rectangle's proportions, so an eighth of a turn from the middle of a
    // side ends exactly at a corner, though the gauge is twice as wide as tall. A quarter from the
    // top has the centre, (0, 50), the corner (100, 50) and the end (100, 0): four vertices. At an
    // eighth the end is the corner itself and is not added twice, giving three. A full turn passes
    // four corners and ends where it began, giving seven.
    const RadialCase cases[] = {
        {UiRadialOrigin::Top, true, 0.25f, 4, {100, 0}},
        {UiRadialOrigin::Top, false, 0.25f, 4, {-100, 0}},
        {UiRadialOrigin::Top, true, 0.125f, 3, {100, 50}},
        {UiRadialOrigin::Right, true, 0.125f, 3, {100, -50}},
        {UiRadialOrigin::Bottom, true, 0.5f, 5, {0, 50}},
        {UiRadialOrigin::Left, false, 0.75f, 6, {0, 50}},
        {UiRadialOrigin::Top, true, 1.0f, 7, {0, 50}},
    };
    for (const RadialCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "origin " << int(c.origin) << (c.clockwise ? " cw " : " ccw ") << c.amount);
        Gauge g;
        g.image->SetFillMethod(UiFillMethod::Radial360);
        g.image->SetFillOrigin(c.origin);
        g.image->SetFillClockwise(c.clockwise);
        g.image->SetFillAmount(c.amount);
        const UiMeshBuilder& m = g.image->mesh();
        ASSERT_EQ(m.vertexCount(), c.vertices);
        // A fan of n vertices has n - 2 triangles: seven vertices make five triangles and 15
        // indices.
        EXPECT_EQ(m.indexCount(), (c.vertices - 2) * 3);
        EXPECT_EQ(Vec2(m.vertices()[0].position), Vec2(0, 0)) << "the fan turns about the centre";
        // The end of the sweep is the last vertex written, so back() finds it whatever the number
        // of corners.
        EXPECT_NEAR(m.vertices().back().position.x, c.end.x, 1e-3f);
        EXPECT_NEAR(m.vertices().back().position.y, c.end.y, 1e-3f);
        // Eighths of a turn cover that share of the rectangle.
        EXPECT_NEAR(MeshArea(m), 200 * 100 * c.amount, 1e-1f);
    }
}

TEST(UiImage, ClockwiseSweepsTurnTheOtherWayFromCounterClockwiseOnes) {
    Gauge g;
    g.image->SetFillMethod(UiFillMethod::Radial360);
    g.image->SetFillOrigin(UiRadialOrigin::Bottom);
    g.image->SetFillAmount(0.25f);
    g.image->SetFillClockwise(true);
    // Copied out as a value, because changing the direction rebuilds the mesh it was read from.
    const Vec2 cw(g.image->mesh().vertices().back().position);
    g.image->SetFillClockwise(false);
    const Vec2 ccw(g.image->mesh().vertices().back().position);
    EXPECT_NEAR(cw.x, -100, 1e-3f) << "clockwise on screen, from the bottom to the left";
    EXPECT_NEAR(cw.y, 0, 1e-3f);
    EXPECT_NEAR(ccw.x, 100, 1e-3f);
    EXPECT_NEAR(ccw.y, 0, 1e-3f);
}

// The first and third border values are the widths at the sides, the second and fourth the heights
// at the bottom and top. The default of zero gives a sprite without borders.
SpritePtr MakeSprite(int w, int h, Vec4 border = Vec4(0)) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Texture>(Image(w, h, Color{1, 1, 1, 1}));
    sprite->border = border;
    return sprite;
}

TEST(UiImage, SlicedImagesKeepTheirBordersAndStretchTheMiddle) {
    UiWorld w;
    UiImage* panel = w.Image(w.root(), "panel", {200, 100});
    panel->SetSprite(MakeSprite(64, 64, {10, 20, 10, 20}));
    panel->SetType(UiImageType::Sliced);
    const UiMeshBuilder& m = panel->mesh();
    // The nine quads share no vertices, so there are 36 and not the 16 of a shared grid.
    ASSERT_EQ(m.vertexCount(), 9u * 4u);
    // Column and row edges of the nine quads.
    std::vector<float> xs, ys;
    for (const UiVertex& v : m.vertices()) {
        xs.push_back(v.position.x);
        ys.push_back(v.position.y);
    }
    // unique removes only neighbouring repeats, so the values have to be sorted first. The 36
    // positions then come down to four edges on each axis: 10 units in from the sides and 20 in
    // from the top and bottom.
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    EXPECT_EQ(xs, (std::vector<float>{-100, -90, 90, 100}));
    EXPECT_EQ(ys, (std::vector<float>{-50, -30, 30, 50}));

    panel->SetFillCenter(false);
    EXPECT_EQ(panel->mesh().vertexCount(), 8u * 4u);
    // Smaller than its borders: they shrink together and the middle goes.
    panel->GetComponent<UiRect>()->SetSizeDelta({10, 100});
    panel->SetFillCenter(true);
    // Both side borders together need 20 units and only 10 are there, so each shrinks to 5 and the
    // middle column has no width. Two columns by three rows leave six quads. The centre was
    // switched on again first, so the missing quads come from the size alone.
    EXPECT_EQ(Bounds(panel->mesh()).width, 10);
    EXPECT_EQ(panel->mesh().vertexCount(), 6u * 4u);
}

TEST(UiImage, PreserveAspectFitsTheSpriteAroundThePivot) {
    UiWorld w;
    UiImage* icon = w.Image(w.root(), "icon", {100, 100});
    icon->SetSprite(MakeSprite(200, 100));
    icon->SetPreserveAspect(true);
    // The 200 x 100 sprite is halved to fit a width of 100, which leaves it 50 tall. With the
    // pivot in the middle the spare height is split evenly, so y starts at -25.
    test::ExpectRectNear(Bounds(icon->mesh()), {-50, -25, 100, 50});
    icon->GetComponent<UiRect>()->SetPivot({0, 0});  // shrunk toward the pivot
    // With the pivot at the lower left the own space begins there, and the spare height is all
    // above the picture.
    test::ExpectRectNear(Bounds(icon->mesh()), {0, 0, 100, 50});
}

TEST(UiImage, NativeSizeIsTheSpritesPixels) {
    UiWorld w;
    UiImage* icon = w.Image(w.root(), "icon", {10, 10});
    auto sprite = MakeSprite(256, 128);
    sprite->uvRect = {0, 0, 0.25f, 0.5f};
    icon->SetSprite(sprite);
    icon->SetNativeSize();
    // The uv rectangle picks a quarter of 256 and a half of 128 pixels, so the native size is 64 x
    // 64 and not that of the texture.
    EXPECT_EQ(icon->GetComponent<UiRect>()->size(), Vec2(64, 64));
}

TEST(UiImage, ASimpleImageDrawsOnlyWhereItsSpriteShowsUntilThePictureChanges) {
    UiWorld w;
    UiImage* ring = w.Image(w.root(), "ring", {200, 100});
    auto sprite = std::make_shared<Sprite>();
    // Visible only in the top-right quarter of the picture.
    Image picture(64, 64, {1, 1, 1, 0});
    for (int y = 0; y < 32; ++y)
        for (int x = 32; x < 64; ++x) picture.SetPixel(x, y, {1, 1, 1, 1});
    sprite->texture = std::make_shared<Texture>(std::move(picture));
    // Coverage is found from the pixels, so the picture must be painted and handed to the texture
    // first.
    sprite->FindCoverage();
    ASSERT_TRUE(sprite->coverage);
    ring->SetSprite(sprite);

    const UiMeshBuilder& m = ring->mesh();
    EXPECT_NEAR(MeshArea(m), 200 * 100 * sprite->coverage->Area(), 1.0f);
    // The visible quarter is 0.25 of the area. The limit of 0.35 leaves room for a margin around
    // it but rules out drawing the whole square.
    EXPECT_LT(MeshArea(m), 200 * 100 * 0.35f);
    const UiRectF b = Bounds(m);
    EXPECT_GT(b.x, -10.0f) << "nothing on the clear left half";
    EXPECT_GT(b.y, -10.0f) << "nor the clear bottom half";
    EXPECT_FLOAT_EQ(b.max().x, 100);
    EXPECT_FLOAT_EQ(b.max().y, 50);
    // Each vertex keeps the uv the whole square gives its place.
    for (const UiVertex& v : m.vertices()) {
        EXPECT_NEAR(v.uv.x, (v.position.x + 100) / 200, 1e-5f);
        EXPECT_NEAR(v.uv.y, 1 - (v.position.y + 50) / 100, 1e-5f);
    }

    // Painted over, the picture may show anywhere: the whole square again.
    sprite->texture->EditImage().SetPixel(0, 63, {1, 1, 1, 1});
    // The image is marked dirty so that it looks at the edited picture again. The new pixel is in
    // the bottom-left corner, outside the coverage found earlier, so a mesh still cut to that
    // coverage would leave it out.
    ring->SetDirty();
    EXPECT_FLOAT_EQ(MeshArea(ring->mesh()), 200 * 100);
}

// Nine separate dots: drawn as a quad for each where the picture shows.
SpritePtr DottedSprite() {
    // The dots are 8 pixels square and start at 4, 28 and 52 on both axes. That leaves 16 clear
    // pixels between neighbours and 4 at the edges.
    auto sprite = std::make_shared<Sprite>();
    Image picture(64, 64, {1, 1, 1, 0});
    for (int y : {4, 28, 52})
        for (int x : {4, 28, 52})
            for (int k = 0; k < 8; ++k)
                for (int j = 0; j < 8; ++j) picture.SetPixel(x + j, y + k, {1, 1, 1, 1});
    sprite->texture = std::make_shared<Texture>(std::move(picture));
    sprite->FindCoverage();
    return sprite;
}

// A HUD element is made, then given its picture and its kind, and first drawn in the middle of
// a battle: that first draw must find room for what it draws.
TEST(UiImage, GivenItsSpriteOrTypeAfterItWasMadeItsFirstDrawTakesNothingFromTheHeap) {
    struct Case {
        const char* name;
        std::function<void(UiImage&)> dress;
        std::size_t vertices;
    };
    // Made before the cases and outside any measured stretch, so its own allocations are not
    // counted. The second case captures it by reference, so it has to outlive them.
    const SpritePtr pieces = DottedSprite();
    ASSERT_TRUE(pieces->coverage);
    const std::size_t dots = pieces->coverage->rects.size();
    // If the dots merged into five rectangles or fewer, 20 vertices would do and the test could
    // pass without any room having been reserved.
    ASSERT_GT(dots * 4, 20u) << "more than the room an image is first given";
    const Case cases[] = {
        {"sliced", [](UiImage& i) { i.SetSprite(MakeSprite(64, 64, {10, 20, 10, 20})), i.SetType(UiImageType::Sliced); }, 36},
        {"cut to its picture", [&](UiImage& i) { i.SetSprite(pieces); }, dots * 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld w;
        UiImage* image = w.Image(w.root(), "icon", {200, 100});
        c.dress(*image);
        // Counting starts after the image is dressed, since reserving room is allowed there. The
        // count is read before any check runs, because the checks may allocate too.
        const long before = test::AllocationCount();
        const std::size_t drawn = image->mesh().vertexCount();
        const long taken = test::AllocationCount() - before;
        EXPECT_EQ(drawn, c.vertices);
        // The vertex count is checked in any case; the allocations only where the counter reports
        // that it is counting.
        if (test::AllocationCounting()) {
            EXPECT_EQ(taken, 0);
        }
    }
}

// A pooled marker readied for the sprites a system may hand it keeps its own until then, and
// the swap in the battle takes nothing from the heap.
TEST(UiImage, AMarkerReadiedForAnotherSpriteKeepsItsOwnAndSwapsWithoutTheHeap) {
    UiWorld w;
    UiImage* marker = w.Image(w.root(), "marker", {40, 40});
    const SpritePtr own = MakeSprite(16, 16);
    marker->SetSprite(own);
    const SpritePtr dots = DottedSprite();
    ASSERT_TRUE(dots->coverage);
    marker->PrepareForSprite(dots);
    EXPECT_EQ(marker->sprite(), own);
    // This draw fills the mesh with the plain quad before counting begins. The room for the dots
    // must therefore come from PrepareForSprite, not from this draw.
    EXPECT_EQ(marker->mesh().vertexCount(), 4u) << "still its own plain sprite";
    // SetSprite is inside the measured stretch as well as the draw, so neither of them may
    // allocate.
    const long before = test::AllocationCount();
    marker->SetSprite(dots);
    const std::size_t drawn = marker->mesh().vertexCount();
    const long taken = test::AllocationCount() - before;
    EXPECT_EQ(drawn, dots->coverage->rects.size() * 4);
    if (test::AllocationCounting()) {
        EXPECT_EQ(taken, 0);
    }
}

}  // namespace
}  // namespace sf
