/*
 * Places the active children of a group in a line or a grid. Each layout goes over the children
 * twice through ForEachPlacedChild: first to count or measure them, since alignment needs the
 * total, then to place them. Offsets are worked out from the group's top left with y downwards,
 * and Place alone turns them into anchored positions with y upwards.
 */
#include "engine/ui/UiLayoutGroup.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/UiRect.h"

namespace sf {

namespace {

// Children that take a place, with their size in the group.
template <class F>
void ForEachPlacedChild(const Transform& t, const UiRectF& own, F&& visit) {
    for (Transform* child : t.children()) {
        // Inactive children leave no gap, and children without a UiRect are passed over in both
        // rounds.
        if (!child->object().activeSelf()) continue;
        if (UiRect* r = child->object().GetComponent<UiRect>()) visit(*r, r->RectIn(&own).size());
    }
}

// Room is negative when the content is too large: Left then spills over the right edge, Center
// over both and Right over the left.
float AlignOffset(float room, UiHAlign a) {
    return a == UiHAlign::Left ? 0.0f : a == UiHAlign::Center ? room * 0.5f : room;
}
float AlignOffset(float room, UiVAlign a) {
    return a == UiVAlign::Top ? 0.0f : a == UiVAlign::Middle ? room * 0.5f : room;
}

}  // namespace

void UiLayoutGroup::Place(UiRect& child, Vec2 topLeft, Vec2 size) {
    const Vec2 pivot = child.pivot();
    // With both anchors on the top left corner the size delta is the size itself. A 100 by 40
    // child at (10, 20) with its pivot in the middle lands at (60, -40).
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    child.SetAnchoredPosition({topLeft.x + pivot.x * size.x, -topLeft.y - (1 - pivot.y) * size.y});
}

void UiLayoutGroup::Arrange() {
    if (const UiRect* self = GetComponent<UiRect>()) Arrange(self->rect());
}

void UiBoxLayout::Arrange(const UiRectF& r) {
    const Vec2 inner{r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
    const bool vertical = axis == UiAxis::Vertical;

    float total = 0;
    int count = 0;
    ForEachPlacedChild(transform(), r, [&](UiRect&, Vec2 size) {
        total += vertical ? size.y : size.x;
        ++count;
    });
    if (count == 0) return;
    // Gaps lie only between children: three heights of 30 with a spacing of 5 make 100, and
    // centred in 200 they start at 50.
    total += spacing * static_cast<float>(count - 1);

    float along = vertical ? AlignOffset(inner.y - total, childVAlign) : AlignOffset(inner.x - total, childHAlign);
    ForEachPlacedChild(transform(), r, [&](UiRect& c, Vec2 size) {
        // Changes only the size across the axis, so the total measured before still holds, and the
        // alignment across then has no room to shift.
        if (fillAcross) (vertical ? size.x : size.y) = vertical ? inner.x : inner.y;
        Vec2 topLeft;
        if (vertical) {
            topLeft = {padding.left + AlignOffset(inner.x - size.x, childHAlign), padding.top + along};
            along += size.y + spacing;
        } else {
            topLeft = {padding.left + along, padding.top + AlignOffset(inner.y - size.y, childVAlign)};
            along += size.x + spacing;
        }
        Place(c, topLeft, size);
    });
}

void UiGridLayout::Arrange(const UiRectF& r) {
    const Vec2 inner{r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
    int count = 0;
    ForEachPlacedChild(transform(), r, [&](UiRect&, Vec2) { ++count; });
    if (count == 0) return;

    // n cells need only n - 1 gaps, so one gap is added to the width before dividing: 320 wide
    // with cells of 100 and gaps of 10 gives 330 / 110 = 3.
    int perRow = columns > 0 ? columns
                             : static_cast<int>(std::floor((inner.x + spacing.x) / (cellSize.x + spacing.x)));
    // At least one column, even when a cell is wider than the group, and no more than there are
    // children, so alignment ignores columns that would stay empty.
    perRow = std::max(1, std::min(perRow, count));
    // Rounds up: 7 children in rows of 3 take 3 rows.
    const int rows = (count + perRow - 1) / perRow;
    const Vec2 used{static_cast<float>(perRow) * cellSize.x + static_cast<float>(perRow - 1) * spacing.x,
                    static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
    const Vec2 origin{padding.left + AlignOffset(inner.x - used.x, childHAlign),
                      padding.top + AlignOffset(inner.y - used.y, childVAlign)};
    int i = 0;
    ForEachPlacedChild(transform(), r, [&](UiRect& c, Vec2) {
        // Fills row by row: with 3 in a row, child 4 goes to column 1 of row 1. A short last row
        // starts at the same left edge as the others.
        const Vec2 cell{static_cast<float>(i % perRow), static_cast<float>(i / perRow)};
        Place(c, origin + cell * (cellSize + spacing), cellSize);
        ++i;
    });
}

}  // namespace sf
