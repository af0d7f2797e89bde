/*
 * Counts a mission timer down once per frame, with the mission manager's start, success and
 * failure events switching the counting on and off. An end is final: a start event arriving after
 * it leaves the clock stopped.
 */
#include "content/desert/MissionClock.h"

#include "engine/core/SceneObject.h"
#include "game/fighter/FighterLifeSystem.h"
#include "game/missions/CountDown.h"
#include "game/missions/MissionManager.h"

namespace content::desert {

void MissionClock::OnCreated() {
    m_Running = !waitForMissionStart;
    if (game::MissionManager* m = mission.get()) {
        m->missionStartEvent.Subscribe(this, &MissionClock::MissionStarted);
        m->missionSuccessEvent.Subscribe(this, &MissionClock::MissionEnded);
        m->missionFailureEvent.Subscribe(this, &MissionClock::MissionEnded);
    }
}

void MissionClock::OnUpdate() {
    game::CountDown* countDown = timer.get();
    if (!m_Running || !countDown) return;
    game::FighterLifeSystem* life = aircraft.get();
    // Skips the tick without clearing the running flag, so counting resumes by itself once the
    // aircraft is active with life above zero.
    if (!life || !life->object().activeInHierarchy() || life->LifeCurrent() <= 0) return;
    countDown->CountDownStart();
    // The tick that ran out has failed the mission; another would fail it again.
    if (countDown->CurrentTime < 0) MissionEnded();
}

}  // namespace content::desert
