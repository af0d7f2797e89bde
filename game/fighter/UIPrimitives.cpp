// The three fixed-shape map primitives: frame, ring and field-of-view marker.
#include <cmath>

#include "engine/ui/UiRect.h"
#include "game/fighter/UICircle.h"
#include "game/fighter/UIQuadUVs.h"
#include "game/fighter/UIRectangle.h"
#include "game/fighter/UIView.h"

namespace game {
namespace {

using sf::Vec2;

// The corners must go round the quad in order, since each takes the texture coordinate of the same
// index.
void AddQuad(sf::UiMeshBuilder& mesh, const sf::Color& color, Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const sf::UiColor32 c32 = sf::UiColor32::From(color);
    mesh.AddQuad({{a, 0}, kQuadUVs[0], c32}, {{b, 0}, kQuadUVs[1], c32}, {{c, 0}, kQuadUVs[2], c32},
                 {{d, 0}, kQuadUVs[3], c32});
}

// For a centred pivot these are the half extents: 200 by 100 gives (100, 50). Without a rect they
// are zero.
Vec2 PivotExtents(const sf::UiGraphic& graphic) {
    const sf::UiRect* rect = graphic.uiRect();
    if (!rect) return Vec2(0);
    const sf::UiRectF r = graphic.rect();
    return rect->pivot() * Vec2(r.width, r.height);
}

}  // namespace

void UIRectangle::PopulateMesh(sf::UiMeshBuilder& mesh) {
    const Vec2 outer = PivotExtents(*this);
    const Vec2 inner = outer - Vec2(thickness);
    // Corners from the bottom left round by the bottom, right, top and left sides.
    const Vec2 outerCorners[] = {{-outer.x, -outer.y}, {outer.x, -outer.y}, {outer.x, outer.y}, {-outer.x, outer.y}};
    const Vec2 innerCorners[] = {{-inner.x, -inner.y}, {inner.x, -inner.y}, {inner.x, inner.y}, {-inner.x, inner.y}};
    // Each side is a trapezoid that meets its neighbours along the corner diagonals, so the sides
    // do not overlap.
    for (int side = 0; side < 4; ++side) {
        const int next = (side + 1) % 4;
        AddQuad(mesh, color(), outerCorners[side], outerCorners[next], innerCorners[next], innerCorners[side]);
    }
}

void UICircle::PopulateMesh(sf::UiMeshBuilder& mesh) {
    const float r = PivotExtents(*this).x;
    // Signed: a ring as thick as its radius has its inner edge at the centre.
    const float ri = thickness - r;
    // Both start on the negative x side for a thin ring: radius 50 and thickness 2 put the outer
    // edge at -50 and the inner at -48.
    Vec2 previousOuter(-r, 0), previousInner(ri, 0);
    // One quad per degree, each starting from the previous edge; step 360 comes back to the start
    // and closes the ring.
    for (int k = 1; k <= 360; ++k) {
        const float a = static_cast<float>(k) * sf::math::Deg2Rad;
        const Vec2 outer(-r * std::cos(a), -r * std::sin(a));
        const Vec2 inner(ri * std::cos(a), ri * std::sin(a));
        AddQuad(mesh, color(), previousOuter, outer, inner, previousInner);
        previousOuter = outer;
        previousInner = inner;
    }
}

void UIView::PopulateMesh(sf::UiMeshBuilder& mesh) {
    // The angle must lie strictly between 0 and 180 degrees, as the sine and cosine below are
    // divisors. At 90 degrees, length 100 and thickness 2, t is 100 and a and b are about 1.41.
    const float alpha = viewAngle * 0.5f * sf::math::Deg2Rad;
    const float length = PivotExtents(*this).x;
    const float t = length * std::tan(alpha);
    const float a = thickness * 0.5f / std::cos(alpha);
    const float b = thickness * 0.5f / std::sin(alpha);
    // The arms share the edge from -b to b at the pivot, so they join without a gap.
    AddQuad(mesh, color(), {a + t, length}, {0, -b}, {0, b}, {t - a, length});    // right arm
    AddQuad(mesh, color(), {0, -b}, {-t - a, length}, {a - t, length}, {0, b});  // left arm
}

}  // namespace game
