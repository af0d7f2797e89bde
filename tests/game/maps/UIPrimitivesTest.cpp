// The map primitives' meshes: the grid's path and its vertex limit, the frame, the
// field-of-view arms and the ring, measured on the vertices they hand the canvas.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/UiFactory.h"
#include "game/fighter/UICircle.h"
#include "game/fighter/UIGrid.h"
#include "game/fighter/UIRectangle.h"
#include "game/fighter/UIView.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace game {
namespace {

using sf::Vec2;

template <class T>
T* Element(sf::test::UiWorld& w, Vec2 size) {
    sf::SceneObject* object = sf::ui::CreateElement(w.root(), "element", size);
    return object->AddComponent<T>();
}

// How far each vertex lies from the element's pivot, as the smallest and largest distance.
std::pair<float, float> RadiusRange(const sf::UiMeshBuilder& mesh) {
    float lo = 1e9f, hi = 0;
    for (const sf::UiVertex& v : mesh.vertices()) {
        const float r = glm::length(Vec2(v.position));
        lo = std::min(lo, r);
        hi = std::max(hi, r);
    }
    return {lo, hi};
}

TEST(UIGrid, OneByOneTracesTheSquaresOutlineAndEveryCornerIsMitred) {
    sf::test::UiWorld w;
    UIGrid* grid = Element<UIGrid>(w, {100, 100});
    grid->rows = grid->columns = 1;
    w.Frame();
    const std::vector<Vec2> expected = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 1}, {1, 1}, {1, 0}};
    EXPECT_EQ(grid->PointsToDraw(), expected);
    const sf::UiMeshBuilder& mesh = grid->mesh();
    // Seven sides and two caps; the two cap joins are the only join quads, the right-angle
    // corners and the turn-backs are mitred.
    EXPECT_EQ(mesh.vertexCount(), (9 + 2) * 4u);
    EXPECT_EQ(mesh.indexCount(), (9 + 2) * 6u);
    // Mitred outlines stay inside the square grown by half a line.
    for (const sf::UiVertex& v : mesh.vertices()) {
        EXPECT_LE(std::abs(v.position.x), 51.0f + 1e-3f);
        EXPECT_LE(std::abs(v.position.y), 51.0f + 1e-3f);
    }
}

TEST(UIGrid, PathLengthFollowsRowsAndColumnsAndAnOversizedGridDrawsNothing) {
    sf::test::UiWorld w;
    UIGrid* grid = Element<UIGrid>(w, {400, 400});
    for (auto [rows, columns] : {std::pair{2, 3}, std::pair{3, 2}, std::pair{10, 10}}) {
        grid->rows = rows;
        grid->columns = columns;
        grid->SetDirty();
        w.Frame();
        grid->mesh();
        EXPECT_EQ(grid->PointsToDraw().size(), 3u * (rows + columns) + (rows % 2 == 0 ? 3 : 2));
    }
    grid->rows = grid->columns = 3000;
    grid->SetDirty();
    w.t.log().Clear();
    EXPECT_EQ(grid->mesh().vertexCount(), 0u);
    bool logged = false;
    for (const auto& line : w.t.log().Lines())
        logged |= line.level == sf::LogLevel::Error && line.text.rfind("Max Verticies size is 64000, current mesh vertcies count is [", 0) == 0 &&
                  line.text.ends_with("] - Cannot Draw");
    EXPECT_TRUE(logged);
}

TEST(UIRectangle, FramesTheRectangleInsideItsEdge) {
    sf::test::UiWorld w;
    UIRectangle* frame = Element<UIRectangle>(w, {200, 100});
    frame->thickness = 10;
    w.Frame();
    const sf::UiMeshBuilder& mesh = frame->mesh();
    ASSERT_EQ(mesh.vertexCount(), 16u);
    for (const sf::UiVertex& v : mesh.vertices()) {
        const bool outer = std::abs(v.position.x) == 100 && std::abs(v.position.y) == 50;
        const bool inner = std::abs(v.position.x) == 90 && std::abs(v.position.y) == 40;
        EXPECT_TRUE(outer || inner) << v.position.x << "," << v.position.y;
    }
}

TEST(UIView, ArmsOpenByTheViewAngle) {
    sf::test::UiWorld w;
    UIView* view = Element<UIView>(w, {200, 200});
    view->viewAngle = 90;
    w.Frame();
    const sf::UiMeshBuilder& mesh = view->mesh();
    ASSERT_EQ(mesh.vertexCount(), 8u);
    // The arms' far ends: the right arm round x = L·tan 45° = 100 at height L = 100.
    const auto& v = mesh.vertices();
    const Vec2 rightTip = (Vec2(v[0].position) + Vec2(v[3].position)) * 0.5f;
    const Vec2 leftTip = (Vec2(v[5].position) + Vec2(v[6].position)) * 0.5f;
    EXPECT_NEAR(std::atan2(rightTip.x, rightTip.y) * sf::math::Rad2Deg, 45, 0.01f);
    EXPECT_NEAR(std::atan2(leftTip.x, leftTip.y) * sf::math::Rad2Deg, -45, 0.01f);
    EXPECT_NEAR(rightTip.y, 100, 1e-3f);
}

TEST(UICircle, IsARingOfItsThicknessAndADiscWhenAsThickAsItsRadius) {
    sf::test::UiWorld w;
    UICircle* ring = Element<UICircle>(w, {100, 100});
    ring->thickness = 5;
    w.Frame();
    EXPECT_EQ(ring->mesh().vertexCount(), 360u * 4);
    auto [inner, outer] = RadiusRange(ring->mesh());
    EXPECT_NEAR(outer, 50, 1e-3f);
    EXPECT_NEAR(inner, 45, 1e-3f);

    ring->thickness = 50;
    ring->SetDirty();
    std::tie(inner, outer) = RadiusRange(ring->mesh());
    EXPECT_NEAR(inner, 0, 1e-3f) << "the inner edge closes at the centre: a disc";
    EXPECT_NEAR(outer, 50, 1e-3f);
}

}  // namespace
}  // namespace game
