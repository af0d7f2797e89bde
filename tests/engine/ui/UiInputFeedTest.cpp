/*
 * Raw touch, mouse and key events are posted to the input system, and buttons, sliders and fields
 * are checked once a frame has passed them on. Posting alone is not enough: the tests call Frame
 * before each check, and events posted together are handled in that one frame. The screen size
 * takes the same path, from the input system through a frame to the canvas.
 */
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiInputField.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace sf {
namespace {

// The UI reading the frame's input from the input system, as in the game.
struct WithInput : test::UiWorld {
    // The input reference is bound to the world's own system before this body runs, as the base
    // world is built first and members follow. The size matches the 800 x 600 screen the pixel
    // positions are worked out for.
    WithInput() {
        input.screen().width = 800;
        input.screen().height = 600;
    }
    InputSystem& input = world().System<InputSystem>();
};

TEST(UiInputFeed, TouchesFromTheInputSystemPressAndDragControls) {
    WithInput w;
    int clicks = 0;
    UiButton* fire = ui::CreateButton(w.root(), "Fire", "Fire", {100, 40});
    fire->GetComponent<UiRect>()->SetAnchoredPosition({200, 0});  // pixels 550-650 by 280-320
    fire->onClick.Subscribe([&] { ++clicks; });
    UiSlider* throttle = ui::CreateSlider(w.root(), "Throttle", {220, 20});  // handle area 300-500

    // The two touches carry different ids and begin in the same frame, yet each must reach its own
    // control. The slider reads (350 - 300) / 200 = 0.25.
    w.input.Post(InputEvent::TouchBegin(4, {600, 300}));
    w.input.Post(InputEvent::TouchBegin(9, {350, 300}));
    w.Frame();
    EXPECT_TRUE(fire->isPressed());
    EXPECT_NEAR(throttle->value(), 0.25f, 1e-5f);
    w.input.Post(InputEvent::TouchMoveTo(9, {450, 500}));
    w.Frame();
    EXPECT_NEAR(throttle->value(), 0.75f, 1e-5f) << "the second finger drags while the first holds";
    w.input.Post(InputEvent::TouchEnd(4));
    w.input.Post(InputEvent::TouchEnd(9));
    w.Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(fire->isPressed());
}

TEST(UiInputFeed, TheMouseClicksAndKeysEditTheSelectedField) {
    WithInput w;
    UiInputField* field = ui::CreateInputField(w.root(), "Name", "name", {200, 40});
    w.input.Post(InputEvent::MouseMoveTo({400, 300}));
    w.input.Post(InputEvent::MouseButtonChange(MouseButton::Left, true));
    w.Frame();
    w.input.Post(InputEvent::MouseButtonChange(MouseButton::Left, false));
    // The text arrives in the same frame as the release, so the field has to be focused by the
    // time typed text is handed out.
    w.input.Post(InputEvent::TextTyped("ace"));
    w.Frame();
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(field->text(), "ace");
    w.input.Post(InputEvent::KeyChange(KeyCode::Backspace, true));
    w.Frame();
    EXPECT_EQ(field->text(), "ac");
    // Backspace is let go before Return goes down, so the two keys are not held together.
    w.input.Post(InputEvent::KeyChange(KeyCode::Backspace, false));
    w.input.Post(InputEvent::KeyChange(KeyCode::Return, true));
    w.Frame();
    EXPECT_FALSE(field->isFocused());
}

TEST(UiInputFeed, TheScreenSizeComesFromTheInputSystem) {
    WithInput w;
    w.input.screen().width = 1920;
    w.input.screen().height = 1080;
    // The new size reaches the UI only through a frame. The canvas then covers the screen pixel
    // for pixel, with no scale between them.
    w.Frame();
    EXPECT_EQ(w.ui().screenSize(), Vec2(1920, 1080));
    test::ExpectRectNear(test::ScreenRect(*w.canvas->GetComponent<UiRect>()), {0, 0, 1920, 1080});
}

}  // namespace
}  // namespace sf
