// How hard an AI fighter fights and where it patrols: shared by the fighter's brain, its states
// and the spawners that hand both out.
#pragma once

namespace game {

enum class AIDifficultyMode : int { Easy = 0, Medium = 1, Hard = 2 };
enum class AIPatrolMode : int { FollowTheRoute = 0, InValidBattleArea = 1, AroundSpawner = 2 };

}  // namespace game
