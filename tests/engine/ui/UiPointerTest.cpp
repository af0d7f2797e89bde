/*
 * Pointer events are sent to the event system and the tests record which element receives them, in
 * what order, and whether a click results. A press ties the pointer to the element under it, so
 * later drags and the release go there even when the finger has moved elsewhere. Hit testing is
 * tried with raycast targets, groups, masks, canvas order and a camera looking at a world-space
 * canvas. A scroll view shows the exception, where a drag takes the press away from a button.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiPointerEvents.h"
#include "engine/ui/UiScrollView.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace sf {
namespace {

using test::UiWorld;
using Journal = std::vector<std::string>;

// A touch control that writes down every press, drag and release it gets, with the pointer.
class Pad : public Component,
            public IUiPointerDownHandler,
            public IUiPointerUpHandler,
            public IUiPointerClickHandler,
            public IUiBeginDragHandler,
            public IUiDragHandler,
            public IUiEndDragHandler {
public:
    // Not owned, and it must be set before the first event, since Note writes through it without a
    // check.
    Journal* journal = nullptr;
    // An entry reads like "left:down:3". The name comes first so that Of can pick out one pad's
    // entries by their prefix.
    void Note(const char* what, const UiPointerEvent& e) {
        journal->push_back(object().name() + ":" + what + ":" + std::to_string(e.pointerId));
    }
    void OnPointerDown(const UiPointerEvent& e) override { Note("down", e); }
    void OnPointerUp(const UiPointerEvent& e) override { Note("up", e); }
    void OnPointerClick(const UiPointerEvent& e) override { Note("click", e); }
    void OnBeginDrag(const UiPointerEvent& e) override { Note("begin", e); }
    void OnDrag(const UiPointerEvent& e) override { Note("drag", e); }
    void OnEndDrag(const UiPointerEvent& e) override { Note("end", e); }
};

// Screen 800 x 600; the left pad's centre at pixel (200, 300), the right one's at (600, 300).
struct TwoPads : UiWorld {
    TwoPads() {
        for (auto [name, x] : {std::pair{"left", -200.0f}, std::pair{"right", 200.0f}}) {
            UiImage* image = Image(root(), name, {100, 100}, {x, 0});
            // The pads keep the address of this fixture's journal, so a TwoPads must not be copied
            // or moved. Both write to one list, which keeps the true order between them.
            image->object().AddComponent<Pad>()->journal = &journal;
        }
    }
    Journal journal;
};

Journal Of(const Journal& all, const std::string& prefix) {
    Journal out;
    for (const std::string& line : all) {
        // Searching backwards from position 0 can match only at the start of the line, so this
        // tests for a prefix.
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    }
    return out;
}

TEST(UiPointer, TwoTouchesOnTwoControlsEachKeepTheirOwnPointer) {
    TwoPads w;
    UiEventSystem& ev = w.events();
    ev.PointerDown(3, {200, 300});
    ev.PointerDown(7, {600, 300});
    // The first move begins the drag and is also delivered as a drag, so two moves give one begin
    // and two drags.
    ev.PointerMove(3, {230, 310});
    ev.PointerMove(7, {590, 320});
    ev.PointerMove(3, {600, 300});  // finger 3 slides far off its pad, over the other one
    ev.PointerUp(3, {600, 300});
    ev.PointerMove(7, {580, 330});
    // Finger 7 has been dragging, but it is still over its own pad, so the release counts as a
    // click. The click comes after the up and before the end of the drag.
    ev.PointerUp(7, {585, 330});

    EXPECT_EQ(Of(w.journal, "left:"), (Journal{"left:down:3", "left:begin:3", "left:drag:3", "left:drag:3",
                                              "left:up:3", "left:end:3"}))
        << "the drag and the up reach the pad that was pressed, with no click off it";
    EXPECT_EQ(Of(w.journal, "right:"), (Journal{"right:down:7", "right:begin:7", "right:drag:7", "right:drag:7",
                                               "right:up:7", "right:click:7", "right:end:7"}))
        << "the other finger never reaches it";
    EXPECT_FALSE(ev.IsPointerDown(3));
    EXPECT_FALSE(ev.IsPointerDown(7));
}

TEST(UiPointer, DragEventsCarryThePointersPositionAndDelta) {
    TwoPads w;
    std::vector<Vec2> positions, deltas;
    // Added beside the Pad that is already on the object; the two listen side by side.
    auto* events = w.world().Find("left")->AddComponent<UiPointerEvents>();
    events->onDrag.Subscribe([&](const UiPointerEvent& e) {
        positions.push_back(e.position);
        deltas.push_back(e.delta);
        EXPECT_EQ(e.pressPosition, Vec2(190, 290));
    });
    w.events().PointerDown(0, {190, 290});
    w.events().PointerMove(0, {195, 290});
    w.events().PointerMove(0, {195, 250});
    // Each delta is measured from the position before it, not from the press. The second is
    // therefore (0, -40), though the pointer is then 5 pixels right of where it went down.
    EXPECT_EQ(positions, (std::vector<Vec2>{{195, 290}, {195, 250}}));
    EXPECT_EQ(deltas, (std::vector<Vec2>{{5, 0}, {0, -40}}));
}

// A button in the middle of an 800 x 600 screen, 100 x 40: pixels (350, 280) to (450, 320).
struct OneButton : UiWorld {
    OneButton() {
        button = ui::CreateButton(root(), "Fire", "Fire", {100, 40});
        // The callback counts through this, so the fixture has to stay in place while the button
        // lives.
        button->onClick.Subscribe([this] { ++clicks; });
    }
    UiButton* button;
    int clicks = 0;
};

TEST(UiButton, ClicksOnlyWhenPressedAndReleasedOnIt) {
    struct Case {
        const char* what;
        std::vector<Vec2> path;  // down at the first point, moves, up at the last
        int clicks;
    } cases[] = {
        {"down and up on it", {{400, 300}, {400, 300}}, 1},
        {"up off it", {{400, 300}, {500, 300}}, 0},
        {"down off it, up on it", {{500, 300}, {400, 300}}, 0},
        {"out and back in", {{400, 300}, {600, 300}, {420, 310}}, 1},
        {"on its label", {{360, 290}, {440, 310}}, 1},
    };
    for (const Case& c : cases) {
        OneButton w;
        w.events().PointerDown(1, c.path.front());
        // Only the points between the first and the last are sent as moves. A path of two points
        // has none, so the release itself must carry the new position: (500, 300) is off the
        // button and gives no click.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) w.events().PointerMove(1, c.path[i]);
        w.events().PointerUp(1, c.path.back());
        EXPECT_EQ(w.clicks, c.clicks) << c.what;
    }
}

TEST(UiButton, DoesNotClickWhileItCannotBeUsed) {
    // The first way switches off the button itself, the second a group on the root above it. Both
    // must end in the same disabled state.
    for (int way = 0; way < 2; ++way) {
        OneButton w;
        if (way == 0) w.button->SetInteractable(false);
        else w.root().AddComponent<UiCanvasGroup>()->interactable = false;
        w.events().PointerDown(1, {400, 300});
        w.events().PointerUp(1, {400, 300});
        EXPECT_EQ(w.clicks, 0) << (way == 0 ? "not interactable" : "in a group that is not");
        EXPECT_EQ(w.button->state(), UiSelectableState::Disabled);
    }
}

TEST(UiButton, TintsItsPictureWhilePressed) {
    OneButton w;
    // Without a fade the tint changes at once and can be compared right after each event, with no
    // frames run.
    w.button->colors.fadeDuration = 0;
    auto* picture = w.button->GetComponent<UiGraphic>();
    w.events().PointerDown(1, {400, 300});
    EXPECT_EQ(w.button->state(), UiSelectableState::Pressed);
    EXPECT_EQ(picture->tint(), w.button->colors.pressed);
    w.events().PointerMove(1, {600, 300});  // slid off: no longer shown pressed
    EXPECT_EQ(w.button->state(), UiSelectableState::Normal);
    // Coming back while still held, the pointer is released on the button, and its picture returns
    // to the normal tint.
    w.events().PointerMove(1, {400, 300});
    w.events().PointerUp(1, {400, 300});
    EXPECT_EQ(picture->tint(), w.button->colors.normal);
    // The mouse hovers.
    w.events().PointerMove(UiEventSystem::kMousePointerId, {400, 300}, UiPointerKind::Mouse);
    // The hover needs no press, and it is the mouse pointer that brings it. After the touch was
    // lifted the button went back to its normal tint.
    EXPECT_EQ(w.button->state(), UiSelectableState::Highlighted);
}

TEST(UiButton, FadesBetweenTintsInRealTime) {
    OneButton w;
    w.button->colors.fadeDuration = 0.1f;
    w.world().SetTimeScale(0);  // a paused game still fades its menus
    w.events().PointerDown(1, {400, 300});
    // Three frames make 0.05 s, half of the fade. The tolerance allows for small differences in
    // how far the fade has come.
    w.t.Frames(3);  // 0.05 s
    const Color half = Color::Lerp(w.button->colors.normal, w.button->colors.pressed, 0.5f);
    EXPECT_NEAR(w.button->GetComponent<UiGraphic>()->tint().r, half.r, 0.02f);
    // Seven frames are about 0.117 s, past the fade's 0.1 s, so the tint has arrived and can be
    // compared exactly.
    w.t.Frames(4);
    EXPECT_EQ(w.button->GetComponent<UiGraphic>()->tint(), w.button->colors.pressed);
}

TEST(UiPointer, HitsHonourRaycastTargetsGroupsMasksAndCanvasOrder) {
    OneButton w;
    // It is made after the button and spans 150 pixels each way from the centre, so it hides the
    // button completely.
    UiImage* cover = w.Image(w.root(), "cover", {300, 300});  // over the button
    struct Case {
        const char* what;
        std::function<void()> setup;
        int clicks;
    } cases[] = {
        {"a cover that catches pointers", [] {}, 0},
        {"a cover that is not a raycast target", [&] { cover->raycastTarget = false; }, 1},
        {"a cover in a group that lets pointers through",
         [&] { cover->object().AddComponent<UiCanvasGroup>()->blocksRaycasts = false; }, 1},
        {"a cover masked away from the point",
         [&] {
             // The mask covers only 10 x 10 pixels around (100, 300), far from the tap at (400,
             // 300). The cover keeps its place in the world when it moves under the mask, so what
             // changes is the clipping and not the position.
             auto* m = ui::CreateElement(w.root(), "mask", {10, 10}, {-300, 0});
             m->AddComponent<UiMask>();
             cover->transform().SetParent(&m->transform(), true);
         },
         1},
        {"a cover on a canvas drawn under this one",
         [&] {
             UiCanvas* under = ui::CreateCanvas(w.world(), "Under");
             under->SetSortingOrder(-1);
             cover->transform().SetParent(&under->transform(), true);
         },
         1},
        {"a cover on a canvas drawn over this one",
         [&] {
             UiCanvas* over = ui::CreateCanvas(w.world(), "Over");
             over->SetSortingOrder(1);
             cover->transform().SetParent(&over->transform(), true);
         },
         0},
    };
    for (const Case& c : cases) {
        // The cases share one world and run in order, so each must be undone before the next. The
        // click counter keeps growing, which is why the difference is checked.
        c.setup();
        const int before = w.clicks;
        w.events().PointerDown(1, {400, 300});
        w.events().PointerUp(1, {400, 300});
        EXPECT_EQ(w.clicks - before, c.clicks) << c.what;
        // Back to the plain cover for the next case.
        cover->transform().SetParent(&w.root().transform(), true);
        cover->raycastTarget = true;
        // Removed at once, as no frame runs between the cases. A group left on the cover would let
        // pointers through and hide what the next case tests.
        if (auto* g = cover->GetComponent<UiCanvasGroup>()) w.world().DestroyImmediate(g);
    }
}

TEST(UiPointer, EnterAndExitFollowTheMouseAcrossNestedElements) {
    OneButton w;
    Journal j;
    for (SceneObject* o : {&w.button->object(), w.world().Find("Text")}) {
        auto* e = o->AddComponent<UiPointerEvents>();
        e->onPointerEnter.Subscribe([&j, o](const UiPointerEvent&) { j.push_back("enter " + o->name()); });
        e->onPointerExit.Subscribe([&j, o](const UiPointerEvent&) { j.push_back("exit " + o->name()); });
    }
    const int mouse = UiEventSystem::kMousePointerId;
    // The label has to catch the pointer itself, or the hit would be on the button and the label
    // would never be entered.
    w.world().Find("Text")->GetComponent<UiGraphic>()->raycastTarget = true;
    w.events().PointerMove(mouse, {100, 100}, UiPointerKind::Mouse);
    w.events().PointerMove(mouse, {400, 300}, UiPointerKind::Mouse);  // on the label, inside the button
    // A move within the same element must add no entry.
    w.events().PointerMove(mouse, {401, 301}, UiPointerKind::Mouse);
    w.events().PointerMove(mouse, {100, 100}, UiPointerKind::Mouse);
    // The outer element is entered first and left last. While the mouse is on the label it still
    // counts as inside the button, so the button is not exited in between.
    EXPECT_EQ(j, (Journal{"enter Fire", "enter Text", "exit Text", "exit Fire"}));
}

TEST(UiPointer, WorldSpaceButtonsAreClickedThroughTheirCanvasCamera) {
    UiWorld w;
    SceneObject* eye = w.world().CreateObject("Eye");
    eye->transform().SetPosition({0, 10, -30});
    Camera* camera = eye->AddComponent<Camera>();
    UiCanvas* panel = ui::CreateCanvas(w.world(), "Cockpit panel", UiRenderMode::WorldSpace);
    panel->GetComponent<UiRect>()->SetSizeDelta({400, 200});
    panel->transform().SetPosition({2, 10, 0});
    panel->transform().SetEulerAngles({0, 20, 0});
    // At 0.02 the 400 x 200 canvas is 8 by 4 world units, turned 20 degrees about the vertical
    // axis. The press thus has to be matched to a tilted plane rather than to flat screen
    // rectangles.
    panel->transform().SetLocalScale(Vec3(0.02f));
    UiButton* eject = ui::CreateButton(panel->object(), "Eject", "Eject", {100, 50});
    eject->GetComponent<UiRect>()->SetAnchoredPosition({-80, 30});
    int clicks = 0;
    eject->onClick.Subscribe([&] { ++clicks; });
    const auto tap = [&](Vec3 world) {
        // The world point is projected to the pixel where the camera shows it, and the event
        // system has to find its way back from there.
        const Vec2 p(camera->WorldToScreenPoint(world));
        w.events().PointerDown(0, p);
        w.events().PointerUp(0, p);
    };
    // The button reaches 50 units to each side and 25 up and down from its centre, so (30, -15) is
    // on it. The point tapped last, (60, 0), is 10 units past its right edge.
    const Vec3 onButton = eject->transform().TransformPoint({30, -15, 0});
    tap(onButton);
    EXPECT_EQ(clicks, 0) << "no camera given: the canvas cannot be touched";
    // A pixel can be traced into the world only through a camera, so the same tap works once one
    // is set.
    panel->worldCamera = camera;
    tap(onButton);
    EXPECT_EQ(clicks, 1);
    tap(eject->transform().TransformPoint({60, 0, 0}));
    EXPECT_EQ(clicks, 1) << "beside the button";
}

TEST(UiScrollView, ADragOverAButtonScrollsAndTakesThePressFromIt) {
    UiWorld w;
    UiScrollView* view = ui::CreateScrollView(w.root(), "List", {200, 200}, {200, 600});
    UiButton* item = ui::CreateButton(view->content->object(), "Item", "Item", {180, 40});
    // The content is 600 tall and starts with its top at the view's top, pixel 400, so its centre
    // is at 100. The item is 270 above that, at 370, which is where the press goes.
    item->GetComponent<UiRect>()->SetAnchoredPosition({0, 270});  // near the top of the view
    int clicks = 0;
    item->onClick.Subscribe([&] { ++clicks; });
    const Vec2 onItem{400, 370};
    w.events().PointerDown(0, onItem);
    w.events().PointerMove(0, onItem + Vec2(0, 3));  // under the threshold: still a press
    EXPECT_TRUE(item->isPressed());
    // Past the threshold the view takes over the pointer and the button loses its press. The
    // content moves by the full 60 pixels, including those used up before the drag began.
    w.events().PointerMove(0, onItem + Vec2(0, 60));
    EXPECT_FALSE(item->isPressed());
    EXPECT_NEAR(view->content->anchoredPosition().y, 60, 1e-3f) << "the content follows the finger";
    w.events().PointerUp(0, onItem + Vec2(0, 60));
    EXPECT_EQ(clicks, 0);
    // It cannot be dragged past its ends.
    w.events().PointerDown(0, {400, 300});
    w.events().PointerMove(0, {400, 1300});
    // The content is 600 tall in a view of 200, so it can move 400 at most, however far the finger
    // goes. The normalized position is 0 at this lower end of the list and 1 at the top.
    EXPECT_NEAR(view->content->anchoredPosition().y, 400, 1e-3f);
    EXPECT_NEAR(view->normalizedPosition().y, 0, 1e-5f);
    // The same drag turns back without a new press, and the content stops at the other end.
    w.events().PointerMove(0, {400, -1300});
    EXPECT_NEAR(view->content->anchoredPosition().y, 0, 1e-3f);
    EXPECT_NEAR(view->normalizedPosition().y, 1, 1e-5f);
}

}  // namespace
}  // namespace sf
