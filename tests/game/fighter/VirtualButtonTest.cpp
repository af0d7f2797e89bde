/*
 * Drives on-screen buttons and a four-button pad with simulated fingers and checks what they
 * report after each step. A finger event goes in through the UI event system and changes the
 * pressed state at once, while sizes, alphas and axis values move on when frames are stepped. For
 * that reason the tests put the touch first and call Frames afterwards. A world frame is one
 * physics step of 0.02 seconds, which makes the expected values plain multiples of a speed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/fighter/D_Pad.h"
#include "game/fighter/VirtualButton.h"
#include "tests/game/fighter/TouchControlsWorld.h"

namespace game {
namespace {

using sf::Vec2;
using test::TouchControlsWorld;

// A 100 x 100 button centred on the screen: pixels (350, 250) to (450, 350).
struct Button : TouchControlsWorld {
    // A plain function pointer takes only lambdas without captures. Setup runs while the object is
    // still switched off, so the values it writes are there before the button first wakes.
    explicit Button(void (*setup)(VirtualButton&) = nullptr) {
        picture = Image(root(), "button", {100, 100});
        button = AddControl<VirtualButton>(picture->object(), [&](VirtualButton& b) {
            b.BGImage = picture;
            if (setup) setup(b);
        });
        // Each event adds one letter, so a single string comparison checks both which events came
        // and in what order. The handlers capture this object, so a Button must stay where it was
        // built.
        button->OnPointerDownEvent.Subscribe([&] { journal += 'D'; });
        button->OnPointerUpEvent.Subscribe([&] { journal += 'U'; });
        button->OnPointerClickEvent.Subscribe([&] { journal += 'C'; });
        Frames(1);
    }
    Vec2 size() const { return picture->uiRect()->size(); }
    float alpha() const { return picture->GetComponent<sf::UiCanvasGroup>()->alpha; }

    sf::UiImage* picture;
    VirtualButton* button;
    std::string journal;
};

// Sliding off does not end the press, but the click depends on where the finger lifts: at (700,
// 500) it is outside and C is missing, at (420, 310) it is back inside and C follows U.
TEST(VirtualButton, IsPressedFromPointerDownToPointerUpEvenOffItsRectangle) {
    struct Case {
        const char* what;
        std::vector<Vec2> path;  // down at the first point, moves, up at the last
        std::string events;
    } const cases[] = {
        {"tap", {{400, 300}, {400, 300}}, "DUC"},
        {"slide off and lift there", {{400, 300}, {700, 500}, {700, 500}}, "DU"},
        {"slide off and back on", {{400, 300}, {100, 100}, {420, 310}}, "DUC"},
    };
    for (const Case& c : cases) {
        // A new world for each case starts with an empty journal and no finger down.
        Button b;
        b.Down(1, c.path.front());
        EXPECT_TRUE(b.button->IsPressed()) << c.what;
        for (std::size_t i = 1; i < c.path.size(); ++i) {
            b.Move(1, c.path[i]);
            b.Frames(1);
            EXPECT_TRUE(b.button->IsPressed()) << c.what << " at point " << i;
        }
        b.Up(1, c.path.back());
        EXPECT_FALSE(b.button->IsPressed()) << c.what;
        EXPECT_EQ(b.journal, c.events) << c.what;
    }
}

// The press lands ten pixels right of the edge at 450. Lifting over the button afterwards must
// give neither an up nor a click, because the button never owned that finger.
TEST(VirtualButton, ATouchBesideItDoesNotPressIt) {
    Button b;
    b.Down(1, {460, 300});
    EXPECT_FALSE(b.button->IsPressed());
    b.Up(1, {400, 300});
    EXPECT_EQ(b.journal, "");
}

// Unanimated, the side jumps from 100 to 70, which is the default press scale, or to 50 with a
// scale of 0.5. Animated, the size moves as a vector: a step of 15 * sqrt(2) along the diagonal is
// 15 on each side, so 100 goes to 85 and then 70.
TEST(VirtualButton, ThePictureShrinksWhilePressedAtOnceOrAnimatedPerStep) {
    struct Case {
        const char* what;
        void (*setup)(VirtualButton&);
        std::vector<float> sides;  // the picture's side after each physics step: 3 pressed, 3 released
    } const cases[] = {
        {"jump", nullptr, {70, 70, 70, 100, 100, 100}},
        {"animated", [](VirtualButton& b) { b.useAnimation = true; b.animationSpeed = 15 * 1.41421356f; },
         {85, 70, 70, 85, 100, 100}},
        {"own scale", [](VirtualButton& b) { b.BGScaleWhenPress = 0.5f; }, {50, 50, 50, 100, 100, 100}},
    };
    for (const Case& c : cases) {
        Button b(c.setup);
        b.Down(1, {400, 300});
        std::vector<float> sides;
        for (int i = 0; i < 6; ++i) {
            // Lifting before the fourth frame makes entries 0 to 2 the pressed steps and 3 to 5
            // the released ones.
            if (i == 3) b.Up(1, {400, 300});
            b.Frames(1);
            EXPECT_NEAR(b.size().x, b.size().y, 1e-3f) << c.what;
            sides.push_back(b.size().x);
        }
        ASSERT_EQ(sides.size(), c.sides.size());
        for (std::size_t i = 0; i < sides.size(); ++i) EXPECT_NEAR(sides[i], c.sides[i], 1e-3f) << c.what << " " << i;
    }
}

// Fading by 0.25 a step from 0.9 gives 0.65 and then 0.5, because the step stops at the target
// instead of reaching 0.4. The way back is 0.75 and then 0.9 for the same reason.
TEST(VirtualButton, TransparencyGoesToThePressedValueAtOnceOrFadingPerStep) {
    for (bool fade : {false, true}) {
        Button b([](VirtualButton& v) { v.normalAlpha = 0.9f; v.pressedAlpha = 0.5f; v.fadeAlphaSpeed = 0.25f; });
        // Set after construction because the setup lambda cannot capture the loop variable. No
        // press has happened yet, so the alpha is still the normal one either way.
        b.button->buttonFadeAlpha = fade;
        EXPECT_FLOAT_EQ(b.alpha(), 0.9f);
        b.Down(1, {400, 300});
        std::vector<float> seen;
        for (int i = 0; i < 5; ++i) {
            if (i == 3) b.Up(1, {400, 300});
            b.Frames(1);
            seen.push_back(b.alpha());
        }
        const std::vector<float> expected = fade ? std::vector<float>{0.65f, 0.5f, 0.5f, 0.75f, 0.9f}
                                                 : std::vector<float>{0.5f, 0.5f, 0.5f, 0.9f, 0.9f};
        for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-5f) << fade << " " << i;
    }
}

// Four 60 x 60 buttons around the screen's centre; 3 units a second up, 6 back.
struct Pad : TouchControlsWorld {
    // The pad is added before its buttons exist and gets them, with its rates, before the first
    // frame is stepped.
    Pad() {
        pad = root().AddComponent<D_Pad>();
        up = MakeButton("up", {0, 80});
        down = MakeButton("down", {0, -80});
        left = MakeButton("left", {-80, 0});
        right = MakeButton("right", {80, 0});
        pad->upButton = up;
        pad->downButton = down;
        pad->leftButton = left;
        pad->rightButton = right;
        pad->sensitive = 3;
        pad->gravity = 6;
        Frames(1);
    }
    // With a side of 60 and a distance of 80 from the centre the four rectangles do not overlap,
    // so one finger presses exactly one button.
    VirtualButton* MakeButton(const char* name, Vec2 at) {
        sf::UiImage* picture = Image(root(), name, {60, 60}, at);
        return AddControl<VirtualButton>(picture->object(), [&](VirtualButton& b) { b.BGImage = picture; });
    }
    static Vec2 Screen(Vec2 fromCentre) { return kCentre + fromCentre; }

    D_Pad* pad;
    VirtualButton *up, *down, *left, *right;
};

// Change in one 0.02 second step: 0.06 while held and 0.12 while falling back.
constexpr float kRise = 3 * 0.02f, kFall = 6 * 0.02f;

// Five steps give 0.3. Twenty more would give 1.5 but the value stops at 1. Four steps after the
// release leave 1 - 0.48 = 0.52, and the ten after that must end at exactly zero rather than swing
// to the other side.
TEST(D_Pad, EachButtonRampsItsAxisAndReleasingFallsBackAtTheGravityRate) {
    struct Case {
        const char* what;
        Vec2 button;
        Vec2 direction;
    } const cases[] = {
        {"up", {0, 80}, {0, 1}},
        {"down", {0, -80}, {0, -1}},
        {"right", {80, 0}, {1, 0}},
        {"left", {-80, 0}, {-1, 0}},
    };
    for (const Case& c : cases) {
        Pad p;
        p.Down(1, Pad::Screen(c.button));
        p.Frames(5);
        const Vec2 held = p.pad->GetInputVector();
        EXPECT_NEAR(held.x, c.direction.x * 5 * kRise, 1e-5f) << c.what;
        EXPECT_NEAR(held.y, c.direction.y * 5 * kRise, 1e-5f) << c.what;
        p.Frames(20);
        EXPECT_FLOAT_EQ(glm::length(p.pad->GetInputVector()), 1.0f) << c.what << ": held until the end";
        p.Up(1, Pad::Screen(c.button));
        p.Frames(4);
        EXPECT_NEAR(glm::length(p.pad->GetInputVector()), 1 - 4 * kFall, 1e-5f) << c.what;
        p.Frames(10);
        EXPECT_EQ(p.pad->GetInputVector(), Vec2(0)) << c.what;
    }
}

// Opposite buttons cancel out without the fall back to zero that follows when neither is held. The
// vertical value stays at 0.24 for ten steps, while the horizontal one reaches 14 * 0.06 = 0.84,
// still short of its limit of 1.
TEST(D_Pad, HoldingUpAndDownTogetherLeavesTheVerticalValueWhereItWas) {
    Pad p;
    p.Down(1, Pad::Screen({0, 80}));
    p.Down(2, Pad::Screen({80, 0}));
    p.Frames(4);
    const float vertical = p.pad->GetInputVector().y;
    ASSERT_NEAR(vertical, 4 * kRise, 1e-5f);
    p.Down(3, Pad::Screen({0, -80}));
    p.Frames(10);
    EXPECT_NEAR(p.pad->GetInputVector().y, vertical, 1e-5f);
    EXPECT_NEAR(p.pad->GetInputVector().x, 14 * kRise, 1e-5f) << "the other axis goes on";
    // With just down held, the value drops by 0.06 a step, the pressing rate and not the faster
    // gravity rate, so 0.24 becomes 0.12 after two steps.
    p.Up(1, Pad::Screen({0, 80}));
    p.Frames(2);
    EXPECT_NEAR(p.pad->GetInputVector().y, vertical - 2 * kRise, 1e-5f) << "down alone takes over";
}

// Finger 1 is never lifted. Switching the root off has to clear both the axis value and the
// pressed state, or the value would climb again in the three frames at the end.
TEST(D_Pad, HiddenWhileHeldItComesBackAtRest) {
    Pad p;
    p.Down(1, Pad::Screen({0, 80}));
    p.Frames(10);
    ASSERT_NEAR(p.pad->GetInputVector().y, 10 * kRise, 1e-5f);
    // No frame runs between off and on, so the reset has to come from the switching itself and not
    // from an update.
    p.root().SetActive(false);
    p.root().SetActive(true);
    EXPECT_EQ(p.pad->GetInputVector(), Vec2(0)) << "no value left over from before it was hidden";
    p.Frames(3);
    EXPECT_EQ(p.pad->GetInputVector(), Vec2(0)) << "its button was let go";
}

}  // namespace
}  // namespace game
