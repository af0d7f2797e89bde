/*
 * Steers a fixed and a finger-following joystick with simulated touches and checks the value, the
 * knob, the events and the fade. Press, move and release take effect at once through the UI event
 * system, so a value can be read right after the call; the knob's return and the alpha fade need
 * frames. A value is the finger's offset from the base's centre divided by half the base's size,
 * cut to length one. The finger-following stick first places its base near the touch and then
 * works by the same rule.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/fighter/DynamicVirtualStick.h"
#include "game/fighter/VirtualJoyStick.h"
#include "tests/game/fighter/TouchControlsWorld.h"

namespace game {
namespace {

using sf::Vec2;
using test::TouchControlsWorld;

// A 200 x 100 base centred at screen pixel (200, 300), with a 40 x 40 knob at its centre.
struct Stick : TouchControlsWorld {
    // The base covers x 100 to 300 and y 250 to 350, so its half size is (100, 50).
    static constexpr Vec2 kAt{200, 300};

    Stick() {
        // Image places a picture from its parent's centre, so the screen position is turned into
        // the offset (-200, 0).
        base = Image(root(), "stick", {200, 100}, kAt - kCentre);
        knob = Image(base->object(), "knob", {40, 40});
        stick = AddControl<VirtualJoyStick>(base->object(), [&](VirtualJoyStick& s) {
            s.backgroundImage = base;
            s.joystickImage = knob;
        });
        // The journal keeps the event's own argument, which may differ from what GetInputVector
        // says later. The handlers hold a reference to this fixture, so it must not be copied or
        // moved.
        stick->OnStartMoveEvent.Subscribe([&](Vec2 v) { journal.push_back("start " + Text(v)); });
        stick->OnMoveEvent.Subscribe([&](Vec2 v) { journal.push_back("move " + Text(v)); });
        stick->OnEndMoveEvent.Subscribe([&](Vec2 v) { journal.push_back("end " + Text(v)); });
        Frames(1);
    }
    // Two fixed decimals make values comparable as text. A negative zero would print as -0.00 and
    // not match, so the expected strings depend on the sign of zero as well.
    static std::string Text(Vec2 v) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.2f %.2f", v.x, v.y);
        return buffer;
    }
    // Measured from the base's centre in UI units, so a full push to the right reads (100, 0).
    Vec2 knobAt() const { return knob->uiRect()->anchoredPosition(); }

    sf::UiImage* base;
    sf::UiImage* knob;
    VirtualJoyStick* stick;
    std::vector<std::string> journal;
};

void ExpectVecNear(Vec2 actual, Vec2 expected, const std::string& what, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

// The finger at (300, 400) is (3, 8) half sizes away, a length of about 8.544, and dividing by it
// gives (0.351, 0.936). The limit applies to the length and not to each axis, so the direction is
// kept: the corner (-1, -1) becomes (-0.707, -0.707).
TEST(VirtualJoyStick, TheValueIsTheFingersPlaceOverTheHalfSizeAndStopsAtLengthOne) {
    struct Case {
        const char* what;
        Vec2 finger;  // from the base's centre, in pixels
        Vec2 value;
    } const cases[] = {
        {"centre", {0, 0}, {0, 0}},
        {"half way right", {50, 0}, {0.5f, 0}},
        {"each axis by its own half size", {50, 25}, {0.5f, 0.5f}},
        {"the top edge", {0, 50}, {0, 1}},
        {"down-left corner, clipped to the disc", {-100, -50}, {-0.70711f, -0.70711f}},
        {"far outside the base, along (3, 8) half sizes", {300, 400}, {0.35112f, 0.93633f}},
    };
    for (const Case& c : cases) {
        Stick s;
        // The press lands one pixel off the centre in both directions, so the centre row gets its
        // zero from the move that follows.
        s.Down(1, Stick::kAt + Vec2(1, 1));
        s.Move(1, Stick::kAt + c.finger);
        ExpectVecNear(s.stick->GetInputVector(), c.value, c.what);
        EXPECT_LE(glm::length(s.stick->GetInputVector()), 1.0f + 1e-6f) << c.what;
        EXPECT_TRUE(s.stick->IsPressed()) << c.what;
        // The knob sits where the value says: on the base's edge at most.
        ExpectVecNear(s.knobAt(), c.value * Vec2(100, 50), c.what, 1e-3f);
    }
}

// The press raises a start with the value at that point and no move of its own. The offset (0, 25)
// reads 0.5 upwards, (500, 0) is five half widths and is cut to 1, and the end event already
// carries zero.
TEST(VirtualJoyStick, PressDragAndReleaseRaiseTheirEventsAndReleaseZeroesTheValueAtOnce) {
    Stick s;
    s.Down(4, Stick::kAt + Vec2(50, 0));
    s.Move(4, Stick::kAt + Vec2(0, 25));
    s.Move(4, Stick::kAt + Vec2(500, 0));  // off the base: the finger still steers
    ASSERT_TRUE(s.stick->IsPressed());
    s.Up(4, Stick::kAt + Vec2(500, 0));
    EXPECT_FALSE(s.stick->IsPressed());
    EXPECT_EQ(s.stick->GetInputVector(), Vec2(0));
    EXPECT_EQ(s.journal, (std::vector<std::string>{"start 0.50 0.00", "move 0.00 0.50", "move 1.00 0.00",
                                                   "end 0.00 0.00"}));
}

// The knob travels from 100 to 0 in five steps and the sixth shows that it stops there. The value
// is zero from the start of the glide, so it does not come from the knob's place.
TEST(VirtualJoyStick, AfterReleaseTheKnobGlidesBackTwentyUnitsEachPhysicsStep) {
    Stick s;
    s.Down(1, Stick::kAt + Vec2(100, 0));
    s.Frames(3);  // held: the knob stays at the edge
    ExpectVecNear(s.knobAt(), {100, 0}, "held");
    s.Up(1, Stick::kAt + Vec2(100, 0));
    for (float expected : {80.0f, 60.0f, 40.0f, 20.0f, 0.0f, 0.0f}) {
        s.Frames(1);
        // The expected places hold for one step a frame. Should a frame run none or two, the test
        // stops here rather than blame the knob.
        ASSERT_EQ(s.world().fixedStepsLastFrame(), 1);
        ExpectVecNear(s.knobAt(), {expected, 0}, "gliding back");
        EXPECT_EQ(s.stick->GetInputVector(), Vec2(0));
    }
}

// Finger 2 would read -0.5 if it took over, and its lift would end the press if releases were
// accepted from any finger. Both must leave finger 1 in charge.
TEST(VirtualJoyStick, ASecondFingerOnTheStickDoesNotTakeItFromTheFirst) {
    Stick s;
    s.Down(1, Stick::kAt + Vec2(50, 0));
    s.Down(2, Stick::kAt + Vec2(-50, 0));
    s.Up(2, Stick::kAt + Vec2(-50, 0));
    EXPECT_TRUE(s.stick->IsPressed());
    ExpectVecNear(s.stick->GetInputVector(), {0.5f, 0}, "first finger");
    s.Up(1, Stick::kAt);
    EXPECT_FALSE(s.stick->IsPressed());
}

// With 0.2 a step the alpha goes 0.8, 0.6, 0.4 and then 0.3, stopping at the pressed value instead
// of reaching 0.2. After the release it climbs 0.5, 0.7 and 0.8. No knob is set here, so the fade
// has to work without one.
TEST(VirtualJoyStick, TransparencyFollowsThePressAtOnceOrFadingPerStep) {
    for (bool fade : {false, true}) {
        TouchControlsWorld w;
        sf::UiImage* base = w.Image(w.root(), "stick", {100, 100});
        VirtualJoyStick* stick = w.AddControl<VirtualJoyStick>(base->object(), [&](VirtualJoyStick& s) {
            s.backgroundImage = base;
            s.normalAlpha = 0.8f;
            s.pressedAlpha = 0.3f;
            s.joyStickFadeAlpha = fade;
            s.fadeAlphaSpeed = 0.2f;
        });
        ASSERT_NE(stick, nullptr);
        auto* group = base->GetComponent<sf::UiCanvasGroup>();
        ASSERT_NE(group, nullptr);
        // The normal alpha is in place before the first frame, as soon as the object has been
        // switched on.
        EXPECT_FLOAT_EQ(group->alpha, 0.8f);
        w.Frames(1);
        w.Down(1, TouchControlsWorld::kCentre);
        std::vector<float> seen;
        for (int i = 0; i < 4; ++i) {
            w.Frames(1);
            seen.push_back(group->alpha);
        }
        w.Up(1, TouchControlsWorld::kCentre);
        for (int i = 0; i < 3; ++i) {
            w.Frames(1);
            seen.push_back(group->alpha);
        }
        const std::vector<float> expected = fade ? std::vector<float>{0.6f, 0.4f, 0.3f, 0.3f, 0.5f, 0.7f, 0.8f}
                                                 : std::vector<float>{0.3f, 0.3f, 0.3f, 0.3f, 0.8f, 0.8f, 0.8f};
        ASSERT_EQ(seen.size(), expected.size());
        for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-5f) << fade << " " << i;
    }
}

// The stick's own switch decides, not whether it can be seen. Hiding a parent hides the stick as
// well but leaves that switch on.
TEST(VirtualJoyStick, ItsStandInShowsOnlyWhileTheStickItselfIsSwitchedOff) {
    Stick k;
    // Made a child of the root and not of the stick, because a child of the stick would be hidden
    // together with it.
    sf::SceneObject* standIn = k.world().CreateObject("pad", &k.root());
    k.stick->standIn = standIn;
    k.stick->object().SetActive(false);
    EXPECT_TRUE(standIn->activeSelf()) << "the stick hidden: its stand-in shows";
    k.stick->object().SetActive(true);
    EXPECT_FALSE(standIn->activeSelf()) << "the stick back: the stand-in goes";

    // The whole panel hidden and shown again: the stick was never switched off itself.
    k.root().SetActive(false);
    k.root().SetActive(true);
    EXPECT_FALSE(standIn->activeSelf());
    EXPECT_TRUE(k.stick->object().activeInHierarchy());
}

// A 400 x 300 area centred at screen pixel (400, 300) whose base (100 x 80) comes to the finger.
struct Dynamic : TouchControlsWorld {
    // The control sits on the area, which holds the base, which holds the knob. A press anywhere
    // in the area therefore reaches the stick, even away from the base.
    Dynamic() {
        area = Image(root(), "area", {400, 300});
        base = Image(area->object(), "base", {100, 80});
        knob = Image(base->object(), "knob", {30, 30});
        stick = AddControl<DynamicVirtualStick>(area->object(), [&](DynamicVirtualStick& s) {
            s.screenImage = area;
            s.backgroundImage = base;
            s.joystickImage = knob;
        });
        Frames(1);
    }
    sf::UiImage* area;
    sf::UiImage* base;
    sf::UiImage* knob;
    DynamicVirtualStick* stick;
};

// Lower-left and upper-right of an element on the screen.
std::pair<Vec2, Vec2> ScreenBox(const sf::UiRect& r) {
    // Both bounds start from the first corner and widen over the others, so the result does not
    // depend on the order of the corners.
    const auto corners = r.WorldCorners();
    Vec2 lo(corners[0]), hi(corners[0]);
    for (const sf::Vec3& p : corners) {
        lo = glm::min(lo, Vec2(p));
        hi = glm::max(hi, Vec2(p));
    }
    return {lo, hi};
}

// The area spans (200, 150) to (600, 450) and the base's half size is (50, 40), so its centre may
// lie between (250, 190) and (550, 410). The finger at (205, 152) is below both limits and the
// base lands at (250, 190). Each axis is limited separately: (580, 300) changes x alone.
TEST(DynamicVirtualStick, TheBaseComesToTheFingerButStaysWhollyInsideItsArea) {
    struct Case {
        const char* what;
        Vec2 finger;      // screen pixels; the area spans (200, 150) to (600, 450)
        Vec2 baseCentre;  // screen pixels
    } cases[] = {
        {"middle", {400, 300}, {400, 300}},
        {"well inside", {300, 380}, {300, 380}},
        {"lower-left corner", {205, 152}, {250, 190}},
        {"upper-right corner", {598, 449}, {550, 410}},
        {"upper-left corner", {201, 440}, {250, 410}},
        {"near the right edge only", {580, 300}, {550, 300}},
    };
    for (const Case& c : cases) {
        Dynamic d;
        d.Down(1, c.finger);
        const auto [lo, hi] = ScreenBox(*d.base->uiRect());
        const auto [areaLo, areaHi] = ScreenBox(*d.area->uiRect());
        ExpectVecNear((lo + hi) * 0.5f, c.baseCentre, c.what, 1e-3f);
        EXPECT_GE(lo.x, areaLo.x - 1e-3f) << c.what;
        EXPECT_GE(lo.y, areaLo.y - 1e-3f) << c.what;
        EXPECT_LE(hi.x, areaHi.x + 1e-3f) << c.what;
        EXPECT_LE(hi.y, areaHi.y + 1e-3f) << c.what;
        // The stick then reads the finger against the placed base.
        const Vec2 expected = (c.finger - c.baseCentre) / Vec2(50, 40);
        // A finger near a corner is off the base's centre from the start: (205, 152) gives (-45,
        // -38) / (50, 40) = (-0.9, -0.95), longer than one and so normalised. The length check
        // also keeps the zero vector of the middle case away from normalize.
        const Vec2 value = glm::length(expected) > 1 ? glm::normalize(expected) : expected;
        ExpectVecNear(d.stick->GetInputVector(), value, c.what, 1e-3f);
        EXPECT_TRUE(d.stick->IsPressed()) << c.what;
    }
}

// The press at (300, 250) is far enough from the edges for the base to land right under it. Moving
// 25 pixels is half of the half width, which reads 0.5.
TEST(DynamicVirtualStick, DragsAndReleaseWorkAsAFixedStickAndTheBaseStaysWhereItLanded) {
    Dynamic d;
    // The resting alpha comes from the component's default, since the fixture sets none.
    EXPECT_FLOAT_EQ(d.area->GetComponent<sf::UiCanvasGroup>()->alpha, 0.5f);
    d.Down(1, {300, 250});
    d.Move(1, {325, 250});
    ExpectVecNear(d.stick->GetInputVector(), {0.5f, 0}, "drag");
    d.Move(1, {700, 250});  // out of the area: still this stick's finger
    ExpectVecNear(d.stick->GetInputVector(), {1, 0}, "far drag");
    // Read after the far drag, so a base that followed the finger during a move would be found at
    // the area's edge instead.
    const auto [lo, hi] = ScreenBox(*d.base->uiRect());
    ExpectVecNear((lo + hi) * 0.5f, {300, 250}, "base", 1e-3f);
    d.Up(1, {700, 250});
    EXPECT_EQ(d.stick->GetInputVector(), Vec2(0));
    EXPECT_FALSE(d.stick->IsPressed());
}

}  // namespace
}  // namespace game
