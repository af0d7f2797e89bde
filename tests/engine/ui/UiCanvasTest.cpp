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
    for (const UiVertex& v : list.vertices) {
        if (glm::length(Vec2(v.position) - p) < 1e-3f) return &v;
    }
    return nullptr;
}

TEST(UiCanvasGroup, AlphaMultipliesDownTheTree) {
    UiWorld w({400, 300});
    auto* outer = ui::CreateElement(w.root(), "outer", {200, 200});
    outer->AddComponent<UiCanvasGroup>()->alpha = 0.5f;
    auto* inner = ui::CreateElement(*outer, "inner", {200, 200});
    UiCanvasGroup* innerGroup = inner->AddComponent<UiCanvasGroup>();
    innerGroup->alpha = 0.5f;
    UiImage* image = w.Image(*inner, "image", {20, 20});  // lower-left corner at pixel (190, 140)
    image->SetColor({1, 1, 1, 0.8f});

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
        EXPECT_NEAR(v->color.a, c.drawn * 255, 1.0f) << "inner " << c.innerAlpha;
        EXPECT_NEAR(UiCanvasGroup::AlphaAt(image->object()), c.drawn / 0.8f, 1e-5f);
    }
    innerGroup->alpha = 0;
    w.Frame();
    EXPECT_TRUE(w.canvas->drawList().vertices.empty()) << "an invisible branch draws nothing";
}

TEST(UiCanvas, DrawsInHierarchyOrderAndBatchesByTexture) {
    UiWorld w({400, 300});
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Texture>(Image(8, 8, Color{1, 1, 1, 1}));
    UiImage* back = w.Image(w.root(), "back", {100, 100});
    UiImage* plain = w.Image(back->object(), "plain", {10, 10}, {-20, 0});
    UiImage* textured = w.Image(w.root(), "textured", {10, 10}, {20, 0});
    textured->SetSprite(sprite);
    auto* label = ui::CreateText(w.root(), "label", "Hi");
    w.Frame();

    const UiDrawList& list = w.canvas->drawList();
    const TexturePtr atlas = UiFontAtlas::Default().texture();
    ASSERT_EQ(list.commands.size(), 3u) << "flat images share the atlas with text, the sprite breaks the batch";
    EXPECT_EQ(list.commands[0].texture, atlas);
    EXPECT_EQ(list.commands[0].indexCount, 12u);  // back and plain
    EXPECT_EQ(list.commands[1].texture, sprite->texture);
    EXPECT_EQ(list.commands[2].texture, atlas);
    EXPECT_EQ(list.commands[2].firstIndex, 18u);
    EXPECT_EQ(list.commands[2].indexCount, 12u) << "two glyph quads";
    // Vertices follow the hierarchy: back, plain (its child), textured, the text.
    EXPECT_EQ(Vec2(list.vertices[0].position), Vec2(150, 100));
    EXPECT_EQ(Vec2(list.vertices[4].position), Vec2(175, 145));
    EXPECT_EQ(Vec2(list.vertices[8].position), Vec2(215, 145));
    // Flat graphics sample the atlas's white spot.
    EXPECT_EQ(list.vertices[4].uv, UiFontAtlas::Default().whiteUv());
    (void)plain;
    (void)label;
}

TEST(UiCanvas, MasksClipTheirBranchToTheirRectangle) {
    UiWorld w({400, 300});
    auto* window = ui::CreateElement(w.root(), "window", {100, 50}, {-50, 0});
    window->AddComponent<UiMask>();
    w.Image(*window, "inside", {500, 10});
    auto* nested = ui::CreateElement(*window, "nested", {40, 40}, {40, 0});
    nested->AddComponent<UiMask>();
    w.Image(*nested, "deep", {10, 10});
    w.Image(w.root(), "outside", {10, 10});
    w.Frame();

    const auto& cmds = w.canvas->drawList().commands;
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_TRUE(cmds[0].clipped);
    test::ExpectRectNear(cmds[0].clipRect, {100, 125, 100, 50});
    EXPECT_TRUE(cmds[1].clipped);
    test::ExpectRectNear(cmds[1].clipRect, {170, 130, 30, 40});  // the overlap of both masks
    EXPECT_FALSE(cmds[2].clipped);
}

TEST(UiCanvas, RebuildsOnlyWhenSomethingDrawnChanged) {
    UiWorld w({400, 300});
    UiImage* gauge = w.Image(w.root(), "gauge", {100, 20});
    gauge->SetType(UiImageType::Filled);
    gauge->SetFillMethod(UiFillMethod::Horizontal);
    auto* group = w.root().AddComponent<UiCanvasGroup>();
    UiImage* other = w.Image(w.root(), "other", {10, 10}, {100, 100});
    w.Frame();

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
    EXPECT_EQ(lo, 100);
    EXPECT_EQ(hi, 200);
}

// A graphic of game code: one triangle with a colour per corner.
class Wedge : public UiGraphic {
protected:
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
    EXPECT_EQ(w.ui().overlayCanvases(), (std::vector<UiCanvas*>{back, w.canvas, hud}));
    EXPECT_EQ(w.ui().worldCanvases(), (std::vector<UiCanvas*>{map}));
    hud->object().SetActive(false);
    w.Frame();
    EXPECT_EQ(w.ui().overlayCanvases(), (std::vector<UiCanvas*>{back, w.canvas}));
}

}  // namespace
}  // namespace sf
