/*
 * Maps a touch phase to a fixed lowercase word; a value outside the five cases falls past the
 * switch to "?".
 */
#include "engine/input/Touch.h"

namespace sf {

const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Cancelled: return "cancelled";
    }
    return "?";
}

}  // namespace sf
