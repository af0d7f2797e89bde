// Components that place their children: a row or a column, or a grid of cells. They run when
// their canvas lays out (every frame) and write through the children's UiRects, which ignore
// writes that change nothing. Inactive children take no place.
#pragma once

#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiTypes.h"

namespace sf {

class UiRect;

struct UiPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class UiLayoutGroup : public UiBehaviour {
public:
    UiLayoutGroup() : UiBehaviour(Kind::Layout) {}

    UiPadding padding;
    // Where the children sit when they do not fill the group.
    UiHAlign childHAlign = UiHAlign::Left;
    UiVAlign childVAlign = UiVAlign::Top;

    // Places the children now; canvases do it as they lay out.
    void Arrange();
    // The same with the group's own rectangle known.
    virtual void Arrange(const UiRectF& own) = 0;

protected:
    // Puts a child's rectangle with its top-left corner at `topLeft` (from the group's
    // top-left corner, y down) and gives it `size`.
    static void Place(UiRect& child, Vec2 topLeft, Vec2 size);
};

enum class UiAxis { Horizontal, Vertical };

// A row or a column.
class UiBoxLayout : public UiLayoutGroup {
public:
    UiAxis axis = UiAxis::Vertical;
    float spacing = 0;
    // Stretch the children across the group (their height in a row, their width in a column).
    bool fillAcross = false;

    using UiLayoutGroup::Arrange;
    void Arrange(const UiRectF& own) override;
};

// Cells of one size, left to right then top to bottom.
class UiGridLayout : public UiLayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    int columns = 0;  // 0: as many as fit the width

    using UiLayoutGroup::Arrange;
    void Arrange(const UiRectF& own) override;
};

}  // namespace sf
