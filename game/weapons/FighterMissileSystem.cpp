#include "game/weapons/FighterMissileSystem.h"

#include "game/fighter/FighterAnimationSystem.h"

namespace game {

void FighterMissileSystem::OnStarted() {
    AimInitialize();
    HUDInitialize();
    UnlockSingleTarget();
    UnLockMultiTarget();
    ShowAimMultiTargetUIPanel(false);
    m_FighterPreviousFramePos = transform().position();
    if (!m_FighterAnimationSystem) m_FighterAnimationSystem = GetComponentInChildren<FighterAnimationSystem>(true);
}

void FighterMissileSystem::OnEnabled() {
    // Coming back on (after the hub switched the systems off) starts the seeker over; the
    // mounts keep what they hold.
    if (!m_AimInitialized) return;
    UnlockSingleTarget();
    UnLockMultiTarget();
    m_FighterPreviousFramePos = transform().position();
}

void FighterMissileSystem::OnUpdate() {
    if (CurrentAimMode == AimMode::SingleTarget) {
        AimSingleTarget();
        SingleTargetHUDUpdate();
    } else {
        AimMultiTarget();
        MultiTargetHUDUpdate();
    }
    ReloadUpdate();
}

}  // namespace game
