/*
 * Simulated presses, moves, keys and typed text are sent through the event system of a test world,
 * and the value, callbacks and visible parts of a slider, toggle, dropdown or input field are
 * checked afterwards. Controls are centred on an 800 x 600 screen unless moved, so the expected
 * values follow from pixel arithmetic. Callbacks append to local lists, which lets a test check
 * the order of events and also that no extra one came. Sliders react to the pointer alone, while
 * an input field must gain focus before it takes text or keys.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiButton.h"
#include "engine/ui/UiDropdown.h"
#include "engine/ui/UiInputField.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiToggle.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace sf {
namespace {

using test::UiWorld;

// A 200-wide slider track centred on an 800 x 600 screen: pixels 300 to 500.
struct Track : UiWorld {
    // The slider moves the anchors of fillRect, so the fill starts out stretched over an area that
    // itself fills the slider. Anchor shares of that area are then shares of the whole 200-pixel
    // track.
    Track() {
        auto* o = ui::CreateElement(root(), "slider", {200, 20});
        slider = o->AddComponent<UiSlider>();
        auto* area = ui::CreateElement(*o, "area");
        ui::FillParent(*area);
        UiImage* fill = Image(*area, "fill", {0, 0});
        fill->GetComponent<UiRect>()->Stretch();
        slider->fillRect = fill->GetComponent<UiRect>();
        Image(*o, "back", {200, 20});  // something to press on
        // The callback holds this, so a Track has to stay where it was built. A copy's values
        // would not receive the slider's events.
        slider->onValueChanged.Subscribe([this](float v) { values.push_back(v); });
    }
    UiSlider* slider;
    std::vector<float> values;
};

TEST(UiSlider, PressingAndDraggingSetTheValue) {
    Track t;
    // The value is the pointer's share of the track: (350 - 300) / 200 = 0.25.
    t.events().PointerDown(0, {350, 300});
    EXPECT_FLOAT_EQ(t.slider->value(), 0.25f);
    t.events().PointerMove(0, {450, 300});
    EXPECT_FLOAT_EQ(t.slider->value(), 0.75f);
    t.events().PointerMove(0, {420, 560});  // far above the track: the drag still steers it
    EXPECT_FLOAT_EQ(t.slider->value(), 0.6f);
    // 900 lies past the right end, so the value stops at 1. The later move to 950 gives 1 again,
    // which is why it adds no event.
    t.events().PointerMove(0, {900, 300});
    EXPECT_FLOAT_EQ(t.slider->value(), 1.0f);
    t.events().PointerMove(0, {950, 300});  // no change, no event
    t.events().PointerUp(0, {950, 300});
    EXPECT_EQ(t.values, (std::vector<float>{0.25f, 0.75f, 0.6f, 1.0f}));
    // The fill reaches the value.
    EXPECT_EQ(t.slider->fillRect->anchorMax(), Vec2(1, 1));
    // 0.4 of the 200-pixel track is 80 pixels from the left end at 300. Only the x anchor moves;
    // the y anchor stays at 1, so the fill keeps the full height of 20.
    t.slider->SetValue(0.4f);
    EXPECT_EQ(t.slider->fillRect->anchorMax(), Vec2(0.4f, 1));
    test::ExpectRectNear(test::ScreenRect(*t.slider->fillRect), {300, 290, 80, 20});
}

// A press at x 456 is 156 / 200 = 0.78 along the track: 7.8 in 0 to 10, or 8 in whole numbers.
// From right to left the share is 0.22, so 2.2 rounds to 2. In -1 to 1 a share of 0.25 gives -1 +
// 0.25 * 2 = -0.5. Upwards the track is only 20 pixels tall, 290 to 310, so y 305 gives 15 / 20.
TEST(UiSlider, WholeNumbersRangesAndDirections) {
    struct Case {
        UiSliderDirection direction;
        float min, max;
        bool whole;
        Vec2 press;
        float value;
    } cases[] = {
        {UiSliderDirection::LeftToRight, 0, 10, true, {456, 300}, 8},
        {UiSliderDirection::LeftToRight, 0, 10, false, {456, 300}, 7.8f},
        {UiSliderDirection::RightToLeft, 0, 10, true, {456, 300}, 2},
        {UiSliderDirection::LeftToRight, -1, 1, false, {350, 300}, -0.5f},
        {UiSliderDirection::BottomToTop, 0, 1, false, {400, 305}, 0.75f},
    };
    for (const Case& c : cases) {
        // A new track for each case keeps the direction, range and rounding of one case out of the
        // next. All three are set before the press, so the press is read with them in force.
        Track t;
        t.slider->SetDirection(c.direction);
        t.slider->SetRange(c.min, c.max);
        t.slider->SetWholeNumbers(c.whole);
        t.events().PointerDown(0, c.press);
        EXPECT_NEAR(t.slider->value(), c.value, 1e-4f);
    }
}

TEST(UiSlider, GrabbingTheHandleKeepsItUnderTheFinger) {
    UiWorld w;
    UiSlider* slider = ui::CreateSlider(w.root(), "ammo", {220, 20});  // handle area 200 wide: 300 to 500
    slider->SetValue(0.5f);
    const UiRectF handle = test::ScreenRect(*slider->handleRect);
    EXPECT_NEAR(handle.center().x, 400, 1e-3f);
    // The press is 5 pixels right of the handle's centre and that offset is kept for the whole
    // drag. At x 425 the centre is therefore at 420, and (420 - 300) / 200 = 0.6. Without the
    // offset the press alone would move the value to 0.525.
    w.events().PointerDown(0, {405, 300});  // on the handle, right of its centre
    EXPECT_FLOAT_EQ(slider->value(), 0.5f) << "no jump";
    w.events().PointerMove(0, {425, 300});
    EXPECT_NEAR(slider->value(), 0.6f, 1e-5f);
}

TEST(UiToggle, AGroupKeepsOneOn) {
    UiWorld w;
    auto* group = w.root().AddComponent<UiToggleGroup>();
    std::vector<std::string> changes;
    UiToggle* toggles[3];
    for (int i = 0; i < 3; ++i) {
        toggles[i] = ui::CreateToggle(w.root(), "t" + std::to_string(i), "option", {160, 30});
        // The toggles are 30 tall and 40 apart, so they don't overlap and a click reaches just
        // one.
        toggles[i]->GetComponent<UiRect>()->SetAnchoredPosition({0, -40.0f * static_cast<float>(i)});
        toggles[i]->SetGroup(group);
        // Subscribed before any toggle is switched on, so the first SetIsOn is recorded too. The
        // index is captured by value because the loop variable is gone when the callback runs.
        toggles[i]->onValueChanged.Subscribe(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? " on" : " off")); });
    }
    toggles[0]->SetIsOn(true);
    auto click = [&](int i) {
        // A toggle spans x 320 to 480, so 330 is 10 pixels in from its left end.
        const Vec2 p{330, 300 - 40.0f * static_cast<float>(i)};  // on the toggle's box
        w.events().PointerDown(0, p);
        w.events().PointerUp(0, p);
    };
    click(1);
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    click(1);  // the one that is on stays on
    EXPECT_TRUE(toggles[1]->isOn());
    group->allowSwitchOff = true;
    click(1);
    EXPECT_FALSE(group->AnyTogglesOn());
    // The toggle that loses its place reports before the one that takes it. The second click on
    // toggle 1 leaves no entry, as its state did not change.
    EXPECT_EQ(changes, (std::vector<std::string>{"0 on", "0 off", "1 on", "1 off"}));
    // The check mark shows the state.
    EXPECT_FALSE(toggles[1]->graphic->enabled());
    // Setting the state without notifying must still update the check mark, while the list of
    // changes stays at four entries.
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggles[2]->graphic->enabled());
    EXPECT_EQ(changes.size(), 4u);
}

TEST(UiDropdown, PicksAnOptionFromItsList) {
    UiWorld w;
    UiDropdown* rating = ui::CreateDropdown(w.root(), "rating", {"Poor", "Fair", "Good", "Great"}, {160, 40});
    std::vector<int> picked;
    rating->onValueChanged.Subscribe([&](int v) { picked.push_back(v); });
    EXPECT_EQ(rating->captionText->text(), "Poor");
    const auto tap = [&](Vec2 p) {
        w.events().PointerDown(0, p);
        w.events().PointerUp(0, p);
    };
    tap({400, 300});
    ASSERT_TRUE(rating->isExpanded());
    // The list hangs below: item i spans y from 280 - 40 i down by 40.
    tap({400, 280 - 40 * 2 - 20});
    // The tap was at y 280 - 80 - 20 = 180, the middle of item 2, which spans 200 down to 160.
    // Items count from 0, so that is "Good".
    EXPECT_FALSE(rating->isExpanded());
    EXPECT_EQ(rating->value(), 2);
    EXPECT_EQ(rating->captionText->text(), "Good");
    // A tap beside the open list closes it and picks nothing.
    tap({400, 300});
    ASSERT_TRUE(rating->isExpanded());
    tap({700, 100});
    EXPECT_FALSE(rating->isExpanded());
    EXPECT_EQ(picked, (std::vector<int>{2}));
    // The list is looked up only after a frame has run; closing it need not free its objects at
    // once.
    w.Frame();
    EXPECT_EQ(w.world().Find("Dropdown List"), nullptr) << "the list is freed";
}

TEST(UiInputField, TypesUpToItsLimitAndEndsEditingOnEnter) {
    UiWorld w;
    UiInputField* field = ui::CreateInputField(w.root(), "name", "Your name", {200, 40});
    field->characterLimit = 5;
    std::vector<std::string> ended;
    std::vector<bool> keyboard;
    field->onEndEdit.Subscribe([&](const std::string& s) { ended.push_back(s); });
    // Records each request to show or hide text input. One editing session should give exactly one
    // true and one false.
    w.events().onTextInputWanted.Subscribe([&](bool on) { keyboard.push_back(on); });

    w.events().TextInput("ignored");  // not focused yet
    EXPECT_EQ(field->text(), "");
    w.events().PointerDown(0, {400, 300});
    w.events().PointerUp(0, {400, 300});
    ASSERT_TRUE(field->isFocused());
    // In UTF-8 the accented letter takes two bytes, so the five characters kept are six bytes
    // long. A limit counted in bytes would cut the text one letter short.
    w.events().TextInput("h\u00e9llo world");
    EXPECT_EQ(field->text(), "h\u00e9llo") << "five characters, the accent is one";
    EXPECT_EQ(field->textComponent->text(), "h\u00e9llo");
    EXPECT_FALSE(field->placeholder->enabled());
    // Backspace removes the "o" before the caret, Home moves the caret to the front, and Delete
    // removes the "h" after it. Three characters remain, which leaves room for the "!" below the
    // limit of five.
    w.events().Key(UiKey::Backspace);
    w.events().Key(UiKey::Home);
    w.events().Key(UiKey::Delete);
    EXPECT_EQ(field->text(), "\u00e9ll");
    w.events().Key(UiKey::End);
    w.events().TextInput("!");
    EXPECT_EQ(field->text(), "\u00e9ll!");
    w.events().Key(UiKey::Enter);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"\u00e9ll!"}));
    EXPECT_EQ(keyboard, (std::vector<bool>{true, false}));
}

TEST(UiInputField, NumberFieldsTakeOnlyNumbers) {
    UiWorld w;
    UiInputField* field = ui::CreateInputField(w.root(), "amount", "", {200, 40});
    struct Case {
        UiContentType type;
        const char* typed;
        const char* kept;
    } cases[] = {
        {UiContentType::IntegerNumber, "-12a3.5", "-1235"},
        {UiContentType::DecimalNumber, "-1.2.3x", "-1.23"},
        {UiContentType::Standard, "a-1.b", "a-1.b"},
    };
    // One field serves all the cases, so each one sets the type, clears the old text and ends its
    // own editing. Text left from the case before would otherwise be joined to what is typed.
    for (const Case& c : cases) {
        field->contentType = c.type;
        field->SetText("");
        field->ActivateInputField();
        // Characters are filtered one at a time and the rest of the string still goes in. The
        // integer field drops the "a" and the point from "-12a3.5"; the decimal field keeps the
        // first point of "-1.2.3x" and drops the second.
        w.events().TextInput(c.typed);
        EXPECT_EQ(field->text(), c.kept);
        field->DeactivateInputField();
    }
    field->contentType = UiContentType::Password;
    field->SetText("abc");
    // The label shows one bullet for each character, so three for "abc".
    EXPECT_EQ(field->textComponent->text(), "\u2022\u2022\u2022");
}

TEST(UiInputField, SelectingSomethingElseEndsEditing) {
    UiWorld w;
    UiInputField* field = ui::CreateInputField(w.root(), "comment", "", {200, 40});
    UiButton* send = ui::CreateButton(w.root(), "Send", "Send", {100, 40});
    send->GetComponent<UiRect>()->SetAnchoredPosition({0, -100});
    int ended = 0;
    field->onEndEdit.Subscribe([&](const std::string&) { ++ended; });
    field->ActivateInputField();
    w.events().TextInput("ok");
    // The button's centre is 100 pixels below the field's, at y 200. The press alone moves the
    // selection and ends the editing once; no release is needed.
    w.events().PointerDown(0, {400, 200});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(w.events().selected(), &send->object());
}

}  // namespace
}  // namespace sf
