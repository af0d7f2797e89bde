// A test world with the UI system, a screen of a known size and helpers to build elements.
#pragma once

#include <gtest/gtest.h>

#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace sf::test {

class UiWorld {
public:
    explicit UiWorld(Vec2 screen = {800, 600}) {
        ui().SetScreenSize(screen);
        canvas = ui::CreateCanvas(t.world(), "Canvas");
    }

    World& world() { return t.world(); }
    UiSystem& ui() { return t->System<UiSystem>(); }
    UiEventSystem& events() { return ui().events(); }
    SceneObject& root() { return canvas->object(); }
    void Frame() { t.Frames(1); }

    // An image of `size` whose centre is at `centre` from the screen's centre.
    UiImage* Image(SceneObject& parent, const char* name, Vec2 size, Vec2 centre = {0, 0}) {
        UiImage* image = ui::CreateImage(parent, name, size);
        image->GetComponent<UiRect>()->SetAnchoredPosition(centre);
        return image;
    }

    TestWorld t;
    UiCanvas* canvas = nullptr;
};

// The lower-left and upper-right corners of an element on the screen.
inline UiRectF ScreenRect(const UiRect& r) {
    const auto c = r.WorldCorners();
    Vec2 lo(c[0]), hi(c[0]);
    for (const Vec3& p : c) {
        lo = glm::min(lo, Vec2(p));
        hi = glm::max(hi, Vec2(p));
    }
    return UiRectF::FromMinMax(lo, hi);
}

inline void ExpectRectNear(const UiRectF& actual, const UiRectF& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}  // namespace sf::test
