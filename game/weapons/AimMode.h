// How the missile seeker picks its targets: one locked target for general missiles, one
// target per slot, locked one after another, for special missiles.
#pragma once

namespace game {

enum class AimMode { SingleTarget = 0, MultiTarget = 1 };

}  // namespace game
