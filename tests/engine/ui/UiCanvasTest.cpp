/*
 * Checks the draw lists that interface canvases build: which quads get in, where, in what colour,
 * in what order and in how many draws. Each test sets up a small scene in a UiWorld, runs
 * w.Frame(), and only then reads the list, since changes made to elements show up there after a
 * frame. Elements are placed from their parent's centre, while the vertices of a screen canvas are
 * in pixels from the lower-left corner, so the expected numbers convert from one to the other.
 * VertexAt finds drawn things by position and DrawnIn by colour, which keeps those tests free of
 * vertex numbering. Tests that keep a reference to the list across frames see its new content
 * after the next frame.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiFont.h"
#include "engine/ui/UiText.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace sf {
namespace {

using test::UiWorld;

// The colour of the first vertex drawn inside a screen point's neighbourhood, found by position.
const UiVertex* VertexAt(const UiDrawList& list, Vec2 p) {
    // Depth is dropped and a thousandth of a pixel is allowed for rounding. The result points into
    // the list's own vertices, so it must be looked up again after each frame; null means nothing
    // has a corner there.
    for (const UiVertex& v : list.vertices) {
        if (glm::length(Vec2(v.position) - p) < 1e-3f) return &v;
    }
    return nullptr;
}

// The drawn alpha is the image's own times that of each group above it, up to and including the
// first group that ignores its parents.
TEST(UiCanvasGroup, AlphaMultipliesDownTheTree) {
    UiWorld w({400, 300});
    auto* outer = ui::CreateElement(w.root(), "outer", {200, 200});
    outer->AddComponent<UiCanvasGroup>()->alpha = 0.5f;
    auto* inner = ui::CreateElement(*outer, "inner", {200, 200});
    UiCanvasGroup* innerGroup = inner->AddComponent<UiCanvasGroup>();
    innerGroup->alpha = 0.5f;
    UiImage* image = w.Image(*inner, "image", {20, 20});  // lower-left corner at pixel (190, 140)
    image->SetColor({1, 1, 1, 0.8f});

    // The outer group stays at 0.5 and the image at 0.8. So the first case draws 0.5 * 0.5 * 0.8 =
    // 0.2, and the third, which skips the outer group, 0.5 * 0.8 = 0.4.
    struct Case {
        float innerAlpha;
        bool ignoreParents;
        float drawn;
    } cases[] = {{0.5f, false, 0.2f}, {1.0f, false, 0.4f}, {0.5f, true, 0.4f}, {0.25f, false, 0.1f}};
    for (const Case& c : cases) {
        innerGroup->alpha = c.innerAlpha;
        innerGroup->ignoreParentGroups = c.ignoreParents;
        w.Frame();
        const UiVertex* v = VertexAt(w.canvas->drawList(), {190, 140});
        ASSERT_NE(v, nullptr);
        // Vertex colours are held in steps of 1/255, hence the tolerance of one step: 0.2 is
        // looked for as 51.
        EXPECT_NEAR(v->color.a, c.drawn * 255, 1.0f) << "inner " << c.innerAlpha;
        // AlphaAt gives the groups' product without the image's own colour, so the 0.8 is divided
        // out: 0.25 for the first case.
        EXPECT_NEAR(UiCanvasGroup::AlphaAt(image->object()), c.drawn / 0.8f, 1e-5f);
    }
    innerGroup->alpha = 0;
    w.Frame();
    EXPECT_TRUE(w.canvas->drawList().vertices.empty()) << "an invisible branch draws nothing";
}

// A clear full-screen panel (the touch controls' backdrop) would blend a whole screen of
// pixels a frame for nothing; it must still catch the pointer.
TEST(UiCanvas, ClearGraphicsAreLeftOutOfTheBatchButStillCatchThePointer) {
    UiWorld w({400, 300});
    UiImage* panel = w.Image(w.root(), "panel", {400, 300});
    // The mark stays visible through all the cases, so a missing panel can be told from a canvas
    // that drew nothing at all.
    UiImage* mark = w.Image(w.root(), "mark", {20, 20});  // lower-left corner at pixel (190, 140)
    struct Case {
        const char* what;
        Color colour;
        Color tint;
        UiBlend blend;
        bool drawn;
    } cases[] = {
        {"colour alpha 0", {1, 1, 1, 0}, {1, 1, 1, 1}, UiBlend::Alpha, false},
        {"tint alpha 0", {1, 1, 1, 1}, {1, 1, 1, 0}, UiBlend::Alpha, false},
        {"faint but visible", {1, 1, 1, 0.01f}, {1, 1, 1, 1}, UiBlend::Alpha, true},
        {"additive adds its colour at any alpha", {1, 1, 1, 0}, {1, 1, 1, 1}, UiBlend::Additive, true},
    };
    for (const Case& c : cases) {
        panel->SetColor(c.colour);
        panel->SetTint(c.tint);
        panel->SetBlend(c.blend);
        w.Frame();
        const UiDrawList& list = w.canvas->drawList();
        // The panel fills the screen, so its lower-left corner is at pixel (0, 0), where the mark
        // has no vertex.
        EXPECT_EQ(VertexAt(list, {0, 0}) != nullptr, c.drawn) << c.what;
        ASSERT_NE(VertexAt(list, {190, 140}), nullptr) << c.what << ": the visible mark is drawn";
        std::uint32_t indices = 0;
        for (const UiDrawCommand& cmd : list.commands) indices += cmd.indexCount;
        // A quad takes six indices: twelve are panel and mark, six the mark alone.
        EXPECT_EQ(indices, c.drawn ? 12u : 6u) << c.what;
        // The point is well clear of the mark, which covers 190-210 by 140-160, so only the panel
        // can be hit there, drawn or not.
        EXPECT_EQ(w.canvas->Raycast({20, 20}), &panel->object()) << c.what;
    }
    mark->SetColor({1, 1, 1, 0});
    panel->SetColor({1, 1, 1, 0});
    // The last case left the panel additive, and an additive graphic is drawn even at alpha 0.
    // Without going back to alpha blending the list would not be empty.
    panel->SetBlend(UiBlend::Alpha);
    w.Frame();
    EXPECT_TRUE(w.canvas->drawList().vertices.empty());
    EXPECT_TRUE(w.canvas->drawList().commands.empty());
}

TEST(UiCanvas, DrawsInHierarchyOrderAndBatchesByTexture) {
    UiWorld w({400, 300});
    // A texture of its own keeps this sprite from sharing a draw with the flat images and the
    // text, which both use the font atlas.
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Texture>(Image(8, 8, Color{1, 1, 1, 1}));
    UiImage* back = w.Image(w.root(), "back", {100, 100});
    UiImage* plain = w.Image(back->object(), "plain", {10, 10}, {-20, 0});
    UiImage* textured = w.Image(w.root(), "textured", {10, 10}, {20, 0});
    textured->SetSprite(sprite);
    auto* label = ui::CreateText(w.root(), "label", "Hi");
    label->GetComponent<UiRect>()->SetAnchoredPosition({-100, 0});  // clear of the sprite
    w.Frame();

    const UiDrawList& list = w.canvas->drawList();
    const TexturePtr atlas = UiFontAtlas::Default().texture();
    // The text does not touch the sprite drawn between: it joins the flat images' draw, which
    // shows the same picture with one texture switch fewer.
    ASSERT_EQ(list.commands.size(), 2u) << "flat images share the atlas with text; the sprite is a draw of its own";
    EXPECT_EQ(list.commands[0].texture, atlas);
    EXPECT_EQ(list.commands[0].indexCount, 12u + 12u) << "back, plain and two glyph quads";
    EXPECT_EQ(list.commands[1].texture, sprite->texture);
    EXPECT_EQ(list.commands[1].firstIndex, 24u);
    EXPECT_EQ(list.commands[1].indexCount, 6u);
    // Within a draw the hierarchy's order holds: back, plain (its child), the text; then the sprite.
    EXPECT_EQ(Vec2(list.vertices[0].position), Vec2(150, 100));
    // At four vertices a quad, back has 0-3, plain 4-7 and the two glyphs 8-15, so the sprite
    // starts at 16 although the text comes after it in the hierarchy.
    EXPECT_EQ(Vec2(list.vertices[4].position), Vec2(175, 145));
    EXPECT_EQ(Vec2(list.vertices[16].position), Vec2(215, 145));
    // Flat graphics sample the atlas's white spot.
    EXPECT_EQ(list.vertices[4].uv, UiFontAtlas::Default().whiteUv());
    for (const UiDrawCommand& cmd : list.commands)
        for (std::uint32_t i = 0; i < cmd.indexCount; ++i) {
            // Indices count from the start of the whole vertex list, not from the command's
            // firstVertex, and each must stay within its own command's vertices.
            const std::uint32_t v = list.indices[cmd.firstIndex + i];
            EXPECT_GE(v, cmd.firstVertex);
            EXPECT_LT(v, cmd.firstVertex + cmd.vertexCount);
        }

    // Text over the sprite must come after it: three draws in the hierarchy's order.
    textured->GetComponent<UiRect>()->SetSizeDelta({390, 290});
    // The sprite now spans 25-415 by 5-295 around its centre at (220, 150), so it lies under the
    // label centred at (100, 150). Joining the text to the first draw would now put it beneath the
    // sprite.
    w.Frame();
    ASSERT_EQ(list.commands.size(), 3u) << "the sprite breaks the batch where the text covers it";
    EXPECT_EQ(list.commands[0].texture, atlas);
    EXPECT_EQ(list.commands[0].indexCount, 12u);
    EXPECT_EQ(list.commands[1].texture, sprite->texture);
    EXPECT_EQ(list.commands[2].texture, atlas);
    // Twelve indices of back and plain and six of the sprite come before the text.
    EXPECT_EQ(list.commands[2].firstIndex, 18u);
    EXPECT_EQ(list.commands[2].indexCount, 12u) << "two glyph quads";
    (void)plain;
}

// The bounds and the area of the triangles drawn in one colour.
struct Drawn {
    UiRectF bounds;
    float area = 0;
};
Drawn DrawnIn(const UiDrawList& list, UiColor32 colour) {
    // The bounds start inside out so that the first vertex sets both ends. If no triangle has the
    // colour they stay infinite and only the area, 0, is of use.
    Vec2 lo(INFINITY), hi(-INFINITY);
    float area = 0;
    for (std::size_t k = 0; k + 2 < list.indices.size(); k += 3) {
        const UiVertex& a = list.vertices[list.indices[k]];
        // The first corner's colour stands for the whole triangle, which holds for images of one
        // flat colour but not for a mesh like Wedge's.
        if (!(a.color == colour)) continue;
        const UiVertex& b = list.vertices[list.indices[k + 1]];
        const UiVertex& c = list.vertices[list.indices[k + 2]];
        for (const UiVertex* v : {&a, &b, &c}) {
            lo = glm::min(lo, Vec2(v->position));
            hi = glm::max(hi, Vec2(v->position));
        }
        // Half the absolute cross product of two edges, so the winding does not matter.
        // Overlapping triangles of one colour would be counted twice.
        area += std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                          (c.position.x - a.position.x) * (b.position.y - a.position.y)) * 0.5f;
    }
    return {UiRectF::FromMinMax(lo, hi), area};
}

TEST(UiCanvas, MasksCutTheirBranchToTheirRectangle) {
    UiWorld w({400, 300});
    auto* window = ui::CreateElement(w.root(), "window", {100, 50}, {-50, 0});  // pixels 100-200 by 125-175
    window->AddComponent<UiMask>();
    w.Image(*window, "wide", {500, 10})->SetColor({1, 0, 0, 1});
    UiImage* turned = w.Image(*window, "turned", {60, 60}, {50, 0});  // a diamond on the window's right edge
    turned->transform().SetLocalEulerAngles({0, 0, 45});
    turned->SetColor({1, 1, 0, 1});
    auto* nested = ui::CreateElement(*window, "nested", {40, 40}, {40, 0});  // 170-210 by 130-170
    nested->AddComponent<UiMask>();
    w.Image(*nested, "deep", {100, 100})->SetColor({0, 1, 0, 1});
    // It overlaps the window but is not its child, so the mask must leave it whole.
    w.Image(w.root(), "outside", {10, 10}, {0, 0})->SetColor({0, 0, 1, 1});
    auto* hidden = ui::CreateElement(w.root(), "hidden", {10, 10}, {150, 0});
    hidden->AddComponent<UiMask>();
    // The mask covers 345-355 across and its child 245-255, so nothing of the child is left.
    w.Image(*hidden, "gone", {10, 10}, {-100, 0})->SetColor({1, 0, 1, 1});
    w.Frame();

    const UiDrawList& list = w.canvas->drawList();
    test::ExpectRectNear(DrawnIn(list, {255, 0, 0, 255}).bounds, {100, 145, 100, 10});
    test::ExpectRectNear(DrawnIn(list, {0, 255, 0, 255}).bounds, {170, 130, 30, 40});  // inside both masks
    test::ExpectRectNear(DrawnIn(list, {0, 0, 255, 255}).bounds, {195, 145, 10, 10});
    EXPECT_EQ(DrawnIn(list, {255, 0, 255, 255}).area, 0) << "wholly outside its mask";
    // The diamond keeps its left half less the tips above and below the window.
    const Drawn diamond = DrawnIn(list, {255, 255, 0, 255});
    // The diamond reaches 30 * sqrt(2) = 42.4 from its centre and the window only 25, so each tip
    // sticks out by 17.4. The left half of a tip is a right triangle with both legs that long, and
    // two of them make tip * tip: 1800 - 303.7 = 1496.3.
    const float tip = 30 * std::sqrt(2.0f) - 25;
    EXPECT_NEAR(diamond.area, 1800 - tip * tip, 0.5f);
    test::ExpectRectNear(diamond.bounds, {200 - 30 * std::sqrt(2.0f), 125, 30 * std::sqrt(2.0f), 50}, 1e-2f);
    EXPECT_EQ(list.commands.size(), 1u) << "masks do not break the batch";
}

TEST(UiCanvas, RebuildsOnlyWhenSomethingDrawnChanged) {
    UiWorld w({400, 300});
    UiImage* gauge = w.Image(w.root(), "gauge", {100, 20});
    gauge->SetType(UiImageType::Filled);
    gauge->SetFillMethod(UiFillMethod::Horizontal);
    auto* group = w.root().AddComponent<UiCanvasGroup>();
    UiImage* other = w.Image(w.root(), "other", {10, 10}, {100, 100});
    // The first build happens here, so that the step which changes nothing starts from a list
    // already up to date.
    w.Frame();

    // The steps build on one another, so their order matters: the same fill amount needs the one
    // set before it, and the hidden element's move needs the hiding.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool rebuilds;
    } steps[] = {
        {"nothing", [] {}, false},
        {"fill amount", [&] { gauge->SetFillAmount(0.5f); }, true},
        {"the same fill amount", [&] { gauge->SetFillAmount(0.5f); }, false},
        {"colour", [&] { gauge->SetColor({1, 0, 0, 1}); }, true},
        {"a move", [&] { other->GetComponent<UiRect>()->SetAnchoredPosition({90, 100}); }, true},
        {"a turn", [&] { other->transform().SetLocalEulerAngles({0, 0, 10}); }, true},
        {"group alpha", [&] { group->alpha = 0.5f; }, true},
        {"a size", [&] { other->GetComponent<UiRect>()->SetSizeDelta({20, 10}); }, true},
        {"hiding", [&] { other->object().SetActive(false); }, true},
        {"a hidden element's move", [&] { other->GetComponent<UiRect>()->SetAnchoredPosition({0, 0}); }, false},
        {"a tint", [&] { gauge->SetTint({0.5f, 0.5f, 0.5f, 1}); }, true},
        {"a disabled graphic", [&] { gauge->SetEnabled(false); }, true},
    };
    for (const Step& s : steps) {
        const std::uint64_t before = w.canvas->drawList().version;
        s.change();
        w.Frame();
        EXPECT_EQ(w.canvas->drawList().version != before, s.rebuilds) << s.what;
    }
    // By now one image is inactive and the other disabled, so the last rebuild leaves the list
    // empty.
    EXPECT_TRUE(w.canvas->drawList().vertices.empty());
}

TEST(UiCanvas, HalfFilledBarDrawsAHalfWidthQuadOnScreen) {
    UiWorld w({400, 300});
    UiImage* heat = w.Image(w.root(), "heat", {200, 20});
    heat->SetType(UiImageType::Filled);
    heat->SetFillMethod(UiFillMethod::Horizontal);
    heat->SetFillAmount(0.5f);
    w.Frame();
    const auto& v = w.canvas->drawList().vertices;
    ASSERT_EQ(v.size(), 4u);
    float lo = INFINITY, hi = -INFINITY;
    for (const UiVertex& x : v) {
        lo = std::min(lo, x.position.x);
        hi = std::max(hi, x.position.x);
    }
    // The whole bar spans 100-300; half of it, filled from the left, ends at 200.
    EXPECT_EQ(lo, 100);
    EXPECT_EQ(hi, 200);
}

// A graphic of game code: one triangle with a colour per corner.
class Wedge : public UiGraphic {
protected:
    // AddVertex hands back the index that AddTriangle takes, so the order of these calls is the
    // order in which the test finds the corners and their colours.
    void PopulateMesh(UiMeshBuilder& mesh) override {
        const UiRectF r = rect();
        const auto a = mesh.AddVertex(r.min(), {1, 0, 0, 1});
        const auto b = mesh.AddVertex(Vec2(r.x + r.width, r.y), {0, 1, 0, 1});
        const auto c = mesh.AddVertex(Vec2(r.center().x, r.y + r.height), {0, 0, 1, 1});
        mesh.AddTriangle(a, b, c);
    }
};

TEST(UiCanvas, GraphicsThatFillTheirOwnMeshAreDrawnWithTheirVertexColours) {
    UiWorld w({400, 300});
    auto* o = ui::CreateElement(w.root(), "wedge", {40, 20});
    o->AddComponent<Wedge>();
    w.Frame();
    const UiDrawList& list = w.canvas->drawList();
    ASSERT_EQ(list.vertices.size(), 3u);
    ASSERT_EQ(list.indices, (std::vector<std::uint32_t>{0, 1, 2}));
    // The 40 by 20 element is centred at (200, 150), so its lower-left corner is at (180, 140) and
    // the tip, halfway across the top, at (200, 160).
    EXPECT_EQ(Vec2(list.vertices[0].position), Vec2(180, 140));
    EXPECT_EQ(Vec2(list.vertices[2].position), Vec2(200, 160));
    EXPECT_EQ(list.vertices[1].color, (UiColor32{0, 255, 0, 255}));
}

TEST(UiCanvas, WorldSpaceCanvasesGiveVerticesInTheirOwnSpace) {
    UiWorld w;
    UiCanvas* map = ui::CreateCanvas(w.world(), "Map", UiRenderMode::WorldSpace);
    map->GetComponent<UiRect>()->SetSizeDelta({1000, 1000});
    map->transform().SetPosition({500, 20, 300});
    map->transform().SetEulerAngles({90, 0, 0});
    w.Image(map->object(), "marker", {10, 10}, {100, 200});
    w.Frame();
    const UiDrawList& list = map->drawList();
    ASSERT_EQ(list.vertices.size(), 4u);
    // Measured from the canvas's centre: 100 less half the marker's width is 95. From a corner, as
    // on screen canvases, it would be 595.
    EXPECT_NEAR(list.vertices[0].position.x, 95, 1e-3f);
    EXPECT_NEAR(list.vertices[0].position.y, 195, 1e-3f);
    // The renderer places them with the canvas's matrix.
    const Vec3 world = Vec3(map->localToWorld() * Vec4(list.vertices[0].position, 1));
    const Vec3 expected = map->transform().TransformPoint({95, 195, 0});
    EXPECT_NEAR(glm::length(world - expected), 0, 1e-3f);
}

TEST(UiSystem, CanvasesDrawInSortingOrder) {
    UiWorld w;
    UiCanvas* hud = ui::CreateCanvas(w.world(), "HUD");
    hud->SetSortingOrder(10);
    UiCanvas* back = ui::CreateCanvas(w.world(), "Back");
    back->SetSortingOrder(-5);
    UiCanvas* map = ui::CreateCanvas(w.world(), "Map", UiRenderMode::WorldSpace);
    w.Frame();
    // The canvases are created out of order, so creation order would not pass. The world's own
    // canvas belongs between the sorting orders -5 and 10, and the world space one goes in a list
    // of its own.
    EXPECT_EQ(w.ui().overlayCanvases(), (std::vector<UiCanvas*>{back, w.canvas, hud}));
    EXPECT_EQ(w.ui().worldCanvases(), (std::vector<UiCanvas*>{map}));
    hud->object().SetActive(false);
    // An inactive canvas leaves the list at the next frame, and the others keep their order.
    w.Frame();
    EXPECT_EQ(w.ui().overlayCanvases(), (std::vector<UiCanvas*>{back, w.canvas}));
}

}  // namespace
}  // namespace sf
