// One finger on the screen, as the game sees it for the frame.
//
// Screen coordinates, for touches, the mouse and the safe area alike, are pixels with the
// origin at the bottom-left corner of the screen: x grows to the right, y grows upwards, so
// (0, 0) is bottom-left and (Screen::Width(), Screen::Height()) top-right. UI code converts
// screen points with the same convention.
#pragma once

#include "engine/core/Math.h"

namespace sf {

enum class TouchPointPhase {
    Began,       // the finger landed this frame
    Moved,       // it moved this frame
    Stationary,  // it is down and did not move this frame
    Ended,       // it lifted this frame; gone next frame
    Cancelled,   // the system took it away (a call, a gesture); gone next frame
};

struct TouchPoint {
    int id = -1;              // stable while the finger is down; freed ids are reused
    Vec2 position{0};         // pixels, origin bottom-left
    Vec2 deltaPosition{0};    // movement this frame
    Vec2 startPosition{0};    // where it landed
    TouchPointPhase phase = TouchPointPhase::Cancelled;
};

const char* TouchPointPhaseName(TouchPointPhase phase);

}  // namespace sf
