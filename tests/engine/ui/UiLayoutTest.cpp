/*
 * Layout groups are put on a panel with four children of different widths, and the children's
 * screen rectangles are checked after a frame. Layout happens during the frame, so each change to
 * a group's settings is followed by Frame before anything is measured. Screen y grows upwards, so
 * a stack from the top goes down in y.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiLayoutGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace sf {
namespace {

using test::ExpectRectNear;
using test::ScreenRect;
using test::UiWorld;

// A 200 x 300 panel whose lower-left corner is at pixel (300, 150) of an 800 x 600 screen.
struct Panel : UiWorld {
    Panel() {
        panel = ui::CreateElement(root(), "panel", {200, 300});
        for (int i = 0; i < 4; ++i) {
            // The widths are 50, 60, 70 and 80, so a rectangle's width tells which item it is.
            items.push_back(ui::CreateElement(*panel, "item", {50.0f + 10.0f * float(i), 40})->GetComponent<UiRect>());
        }
    }
    SceneObject* panel;
    std::vector<UiRect*> items;
};

TEST(UiLayout, AColumnStacksItsChildrenFromTheTop) {
    Panel p;
    auto* column = p.panel->AddComponent<UiBoxLayout>();
    column->padding = {10, 10, 20, 0};
    column->spacing = 5;
    column->childHAlign = UiHAlign::Center;
    p.items[2]->object().SetActive(false);  // takes no place
    p.Frame();
    // The panel's top is at 450; less 20 of padding and 40 of height, the first item's lower edge
    // is at 390. Each next one is 45 lower, and the inactive item leaves no gap, so the last is at
    // 300.
    ExpectRectNear(ScreenRect(*p.items[0]), {375, 390, 50, 40});
    ExpectRectNear(ScreenRect(*p.items[1]), {370, 345, 60, 40});
    ExpectRectNear(ScreenRect(*p.items[3]), {360, 300, 80, 40});
    // Across the column the items now take the 200 units less 10 of padding on each side, so 180.
    column->fillAcross = true;
    p.Frame();
    ExpectRectNear(ScreenRect(*p.items[3]), {310, 300, 180, 40});
}

TEST(UiLayout, ARowAlignsItsChildrenAtTheBottomRight) {
    Panel p;
    auto* row = p.panel->AddComponent<UiBoxLayout>();
    row->axis = UiAxis::Horizontal;
    row->childHAlign = UiHAlign::Right;
    row->childVAlign = UiVAlign::Bottom;
    p.Frame();
    // 50 + 60 + 70 + 80 = 260 units in 200: the row overhangs on the left.
    ExpectRectNear(ScreenRect(*p.items[0]), {240, 150, 50, 40});
    // The right edge stays at 500, so the last item starts at 420.
    ExpectRectNear(ScreenRect(*p.items[3]), {420, 150, 80, 40});
}

TEST(UiLayout, AGridFillsRowsOfCells) {
    Panel p;
    auto* grid = p.panel->AddComponent<UiGridLayout>();
    grid->cellSize = {60, 30};
    grid->spacing = {10, 5};
    p.Frame();  // three columns fit: 60 + 10 + 60 + 10 + 60 = 200
    ExpectRectNear(ScreenRect(*p.items[0]), {300, 420, 60, 30});
    ExpectRectNear(ScreenRect(*p.items[2]), {440, 420, 60, 30});
    ExpectRectNear(ScreenRect(*p.items[3]), {300, 385, 60, 30});
    // With one column the fourth cell is three steps of 35 below the first: 420 - 105 = 315.
    grid->columns = 1;
    p.Frame();
    ExpectRectNear(ScreenRect(*p.items[3]), {300, 315, 60, 30});
}

}  // namespace
}  // namespace sf
