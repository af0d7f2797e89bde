// Whether a life system regenerates on its own between hits.
#pragma once

namespace game {

enum class LifeMode {
    Normal = 0,   // life only comes back through AddLife
    Recover = 1,  // regains recoverDelta every recoverInterval while hurt but alive
};

}  // namespace game
