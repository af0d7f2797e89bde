#include "game/fighter/FighterAutopilotInputSystem.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/fighter/FighterCenterControlSystem.h"
#include "game/fighter/FighterFlightSystem.h"
#include "game/fighter/FighterHardwareInputSystem.h"
#include "game/fighter/FighterMobileInputSystem.h"
#include "game/fighter/NearestHostileTarget.h"
#include "game/fighter/SafeEvent.h"
#include "game/weapons/FighterMissileSystem.h"

namespace game {
namespace {

using sf::Quat;
using sf::Vec3;
namespace math = sf::math;

// The roll, in radians, that brings `across` (a direction given by its right and up shares
// in the aircraft's frame) overhead: positive to the right.
float RollToOverhead(float right, float up) { return std::atan2(right, up); }

// The flight model banks left for a positive roll stick.
float RollStick(float rollRight, float gain) { return -math::Clamp(rollRight * gain, -1.0f, 1.0f); }

// Wings level: the roll that puts the world's up overhead.
float LevelRoll(const Quat& rotation, float gain) {
    const Vec3 up = math::Up;
    return RollStick(RollToOverhead(glm::dot(up, rotation * math::Right), glm::dot(up, rotation * math::Up)), gain);
}

}  // namespace

FighterAutopilotInputSystem::Controls FighterAutopilotInputSystem::Steer(const Situation& s, const Law& law) {
    Controls c;
    const Quat& q = s.rotation;
    const Vec3 right = q * math::Right, up = q * math::Up, forward = q * math::Forward;

    const float lookAhead = std::max(law.minLookAhead, s.speed * law.lookAheadSeconds);
    if (s.groundAhead < lookAhead || s.clearance < law.minClearance) {
        c.avoidingGround = true;
        c.speed = 1;
        c.roll = LevelRoll(q, law.levelGain * 2);
        // Pulling upside down would dive: the pull comes in as the wings come up.
        const float bank = std::fabs(RollToOverhead(glm::dot(math::Up, right), glm::dot(math::Up, up)));
        c.pitch = math::Clamp01((math::Pi * 0.5f - bank) / (math::Pi * 0.25f));
        return c;
    }

    if (!s.aimPoint) {
        // Nothing to fly at: a wide level circle, so it stays where the action will be.
        const float bank = RollToOverhead(glm::dot(math::Up, right), glm::dot(math::Up, up));
        c.speed = 0;
        c.roll = RollStick(law.waitingBank * math::Deg2Rad + bank, law.levelGain);
        c.pitch = math::Clamp(-glm::dot(forward, math::Up) * law.pitchGain + 0.2f, -0.5f, 0.5f);
        return c;
    }

    const Vec3 offset = *s.aimPoint - s.position;
    const float distance = math::Magnitude(offset);
    if (distance < 1e-3f) return c;
    const Vec3 toTarget = offset / distance;
    const float x = glm::dot(toTarget, right), y = glm::dot(toTarget, up), z = glm::dot(toTarget, forward);

    const bool ahead = z > 0;
    // About to fly into it: over it when it is below the nose, under it when above.
    if (distance < law.breakOffDistance && ahead) {
        c.speed = 0;
        c.pitch = y > 0 ? -1.0f : 1.0f;
        return c;
    }
    // Turning hard at a target in reach: slower, where the aircraft turns tightest.
    if (distance < law.chaseDistance && z < std::cos(law.hardTurnAngle * math::Deg2Rad)) c.speed = -0.5f;
    else if (distance > law.chaseDistance || !ahead) c.speed = 1;
    else if (distance < law.closeDistance) c.speed = -0.5f;
    else c.speed = 0.3f;

    if (std::sqrt(x * x + y * y) > law.offNose || !ahead) {
        // Well below and ahead: belly toward it and push, instead of rolling inverted to pull.
        // Behind, the push would be an outside loop, so it always pulls.
        const bool bellyFirst = ahead && glm::dot(math::Up, toTarget) < law.belowHorizon;
        const float sign = bellyFirst ? -1.0f : 1.0f;
        const float rollRight = RollToOverhead(sign * x, sign * y);
        c.roll = RollStick(rollRight, law.rollGain);
        const float rolled = math::Clamp01(1 - std::fabs(rollRight) * math::Rad2Deg / law.rollDoneAngle);
        const float above = std::atan2(sign * y, z);  // up to pi for a target behind
        c.pitch = sign * math::Clamp(above * law.pitchGain, 0.0f, 1.0f) * rolled;
    } else {
        c.pitch = math::Clamp(y * law.trackGain, -1.0f, 1.0f);
        c.yaw = math::Clamp(x * law.trackGain, -1.0f, 1.0f);
        c.roll = LevelRoll(q, law.levelGain);
    }
    return c;
}

void FighterAutopilotInputSystem::SetTargetChoice(std::shared_ptr<IAutopilotTarget> choice) {
    m_Choice = std::move(choice);
}

void FighterAutopilotInputSystem::OnCreated() {
    if (!m_Choice) m_Choice = std::make_shared<NearestHostileTarget>();
    m_Hub = GetComponent<FighterCenterControlSystem>();
    m_Flight = GetComponent<FighterFlightSystem>();
    m_Missiles = GetComponent<FighterMissileSystem>();
}

// The hub picks its source when it starts; the pilot sits down after that, and again if
// anything gave the seat back to the keyboard or the touch controls.
void FighterAutopilotInputSystem::TakeSeat() {
    FighterCenterControlSystem* hub = m_Hub.get();
    if (!hub || hub->chosenInput() == this) return;
    if (auto* keyboard = GetComponent<FighterHardwareInputSystem>()) keyboard->ActiveHardwareInput(false);
    if (auto* touch = GetComponent<FighterMobileInputSystem>()) touch->ActiveMobileInput(false);
    hub->UseInput(this);
    m_Home = transform().position();
    m_HasHome = true;
    sf::Log::Info("Autopilot: flying {0}", object().name());
}

float FighterAutopilotInputSystem::GroundDistance(const Vec3& from, const Vec3& direction, float distance) const {
    const auto hit = sf::Physics::Raycast(from, direction, distance, groundMask, sf::QueryTriggers::Ignore);
    return hit ? hit->distance : std::numeric_limits<float>::infinity();
}

FighterAutopilotInputSystem::Situation FighterAutopilotInputSystem::Look() const {
    const sf::Transform& tr = transform();
    Situation s;
    s.rotation = tr.rotation();
    s.position = tr.position();
    if (const FighterFlightSystem* flight = m_Flight.get()) s.speed = flight->Get_Speed_KMPH() / 3.6f;
    const float lookAhead = std::max(law.minLookAhead, s.speed * law.lookAheadSeconds);
    const Vec3 forward = tr.forward();
    // Straight on, and a little below the nose where a ridge comes up first.
    const Vec3 low = math::Normalized(forward - 0.3f * math::Up);
    s.groundAhead = std::min(GroundDistance(s.position, forward, lookAhead), GroundDistance(s.position, low, lookAhead));
    s.clearance = GroundDistance(s.position, math::Down, law.minClearance * 4);
    if (const sf::SceneObject* target = m_Target.get()) {
        // Lead: where the target will be when a round fired now gets there.
        const Vec3 at = target->transform().position();
        const float flightTime = math::Magnitude(at - s.position) / (300.0f + s.speed);
        s.aimPoint = at + m_TargetVelocity * flightTime;
    } else if (m_HasHome && math::Magnitude(m_Home - s.position) > homeRadius) {
        // Nothing to fly at and far from where it sat down: back there, as a player turns
        // round at the battle area's warning.
        s.aimPoint = m_Home;
    }
    return s;
}

// A unit it was flying at that is switched off, out of life or gone altogether went down.
void FighterAutopilotInputSystem::FollowTarget(float dt) {
    sf::SceneObject* engaged = m_Target.get();
    const bool lost = m_Engaged && (!engaged || !NearestHostileTarget::IsAlive(*engaged));
    if (lost) {
        ++m_TargetsDown;
        sf::Log::Info("Autopilot: {0} down after {1:.1f} s on it, {2} so far", m_TargetName,
                      world().gameTime() - m_EngagedSince, m_TargetsDown);
    }
    sf::SceneObject* chosen = m_Choice ? m_Choice->Choose(transform()) : nullptr;
    if (chosen && (chosen != engaged || lost)) {
        m_EngagedSince = world().gameTime();
        m_TargetName = chosen->name();
        m_TargetLastPosition = chosen->transform().position();
        m_TargetVelocity = Vec3(0);
    }
    m_Target = chosen;
    m_Engaged = chosen != nullptr;
    if (chosen && dt > 0) {
        const Vec3 now = chosen->transform().position();
        m_TargetVelocity = math::Lerp(m_TargetVelocity, (now - m_TargetLastPosition) / dt, 0.2f);
        m_TargetLastPosition = now;
    }
}

// The stick moves at a hand's pace, never jumps.
void FighterAutopilotInputSystem::Pull(const Controls& c, float dt) {
    const float step = stickRate * dt;
    SpeedControlInput = math::MoveTowards(SpeedControlInput, c.speed, step);
    YawInput = math::MoveTowards(YawInput, c.yaw, step);
    PitchInput = math::MoveTowards(PitchInput, c.pitch, step);
    RollInput = math::MoveTowards(RollInput, c.roll, step);
}

void FighterAutopilotInputSystem::OnUpdate() {
    TakeSeat();
    const float dt = sf::Time::FrameTime();
    FollowTarget(dt);
    const Situation s = Look();
    const Controls c = Steer(s, law);
    Pull(c, dt);
    if (c.avoidingGround != m_ReportedGround) {
        m_ReportedGround = c.avoidingGround;
        if (c.avoidingGround) sf::Log::Info("Autopilot: ground ahead, climbing");
    }

    m_Firing = false;
    if (m_Target && s.aimPoint && !c.avoidingGround) {
        const Vec3 offset = *s.aimPoint - s.position;
        const float distance = math::Magnitude(offset);
        const float off = math::Angle(transform().forward(), offset);
        m_Firing = distance < gunRange && off < gunCone;
    }
    SafeEvent::Invoke(MachineGunEvent, m_Firing);

    FighterMissileSystem* missiles = m_Missiles.get();
    const float now = world().gameTime();
    // The lock is on another unit than the one it flies at: the target button, as a player
    // presses it, at most once a second.
    if (missiles && m_Target && missiles->CurrentTarget() && missiles->CurrentTarget() != m_Target.get() &&
        now - m_LastSwitch >= 1) {
        m_LastSwitch = now;
        SafeEvent::Invoke(ChangeTargetEvent);
    }
    if (missiles && m_Target && missiles->IsTargetLocked() && now - m_LastLaunch >= missileInterval) {
        m_LastLaunch = now;
        SafeEvent::Invoke(LaunchMissileEvent);
        sf::Log::Info("Autopilot: missile away at {0}", m_Target.get()->name());
    }
}

}  // namespace game
