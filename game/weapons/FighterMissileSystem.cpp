#include "game/weapons/FighterMissileSystem.h"

#include "engine/core/World.h"
#include "game/fighter/DrawnPoseStage.h"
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

namespace {
constexpr int kAimHudOrder = 20;  // after the camera and the flight HUD
}  // namespace

void FighterMissileSystem::OnEnabled() {
    world().System<DrawnPoseStage>().Add<FighterMissileSystem, &FighterMissileSystem::FrameUpdate>(*this, kAimHudOrder);
    // Coming back on (after the hub switched the systems off) starts the seeker over; the
    // mounts keep what they hold.
    if (!m_AimInitialized) return;
    UnlockSingleTarget();
    UnLockMultiTarget();
    m_FighterPreviousFramePos = transform().position();
}

void FighterMissileSystem::OnDisabled() {
    if (auto* stage = world().FindSystem<DrawnPoseStage>()) stage->Remove(*this);
}

void FighterMissileSystem::FrameUpdate() {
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
