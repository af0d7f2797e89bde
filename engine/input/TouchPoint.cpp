/*
 * Turns a touch point's phase into a constant lowercase name, with "?" as the fallback for a
 * number that matches no enumerator.
 */
#include "engine/input/TouchPoint.h"

namespace sf {

const char* TouchPointPhaseName(TouchPointPhase phase) {
    switch (phase) {
        case TouchPointPhase::Began: return "began";
        case TouchPointPhase::Moved: return "moved";
        case TouchPointPhase::Stationary: return "stationary";
        case TouchPointPhase::Ended: return "ended";
        case TouchPointPhase::Cancelled: return "cancelled";
    }
    return "?";
}

}  // namespace sf
