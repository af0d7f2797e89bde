/*
 * Gives static access to the screen state kept in the current world's InputSystem. Getters fall
 * back to default values when there is no world or no input system, while setters do nothing
 * without a world.
 */
#include "engine/input/Screen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace sf {
namespace {

const ScreenState kDefaultScreen{};

const ScreenState& Reading() {
    World* world = World::Current();
    const InputSystem* input = world ? world->FindSystem<InputSystem>() : nullptr;
    return input ? input->screen() : kDefaultScreen;
}

ScreenState* Writing() {
    World* world = World::Current();
    return world ? &world->System<InputSystem>().screen() : nullptr;
}

}  // namespace

// The phone shape wins over an explicit area, and the full screen is the last resort. The phone
// area is computed at each call, so it follows a resize.
ScreenRect ScreenState::EffectiveSafeArea() const {
    if (phoneSafeArea) return Screen::PhoneSafeArea(width, height);
    if (hasSafeArea) return safeArea;
    return {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

int Screen::Width() { return Reading().width; }
int Screen::Height() { return Reading().height; }
float Screen::Dpi() { return Reading().dpi; }
ScreenRect Screen::SafeArea() { return Reading().EffectiveSafeArea(); }

void Screen::SetSize(int width, int height) {
    if (ScreenState* s = Writing()) {
        // A size of at least 1 keeps a minimised or empty window from giving a zero dimension.
        s->width = std::max(width, 1);
        s->height = std::max(height, 1);
    }
}

void Screen::SetDpi(float dpi) {
    if (ScreenState* s = Writing(); s && dpi > 0) s->dpi = dpi;
}

void Screen::SetPixelsPerPoint(float scale) {
    if (ScreenState* s = Writing(); s && scale > 0) s->pixelsPerPoint = scale;
}

void Screen::SetSafeArea(const ScreenRect& area) {
    if (ScreenState* s = Writing()) {
        s->safeArea = area;
        s->hasSafeArea = true;
        // The phone shape has priority when read, so it must be switched off for the explicit area
        // to show.
        s->phoneSafeArea = false;
    }
}

void Screen::ClearSafeArea() {
    if (ScreenState* s = Writing()) s->hasSafeArea = s->phoneSafeArea = false;
}

void Screen::UsePhoneSafeArea(bool phone) {
    if (ScreenState* s = Writing()) s->phoneSafeArea = phone;
}

// For 1280 by 720 the sides are round(57.6) = 58 and the bottom round(21.6) = 22, giving x 58, y
// 22, width 1164 and height 698.
ScreenRect Screen::PhoneSafeArea(int width, int height) {
    const float side = std::round(static_cast<float>(width) * 0.045f);
    const float bottom = std::round(static_cast<float>(height) * 0.03f);
    return {side, bottom, static_cast<float>(width) - 2 * side, static_cast<float>(height) - bottom};
}

}  // namespace sf
