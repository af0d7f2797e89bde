#include "game/fighter/FighterAutopilotInputSystem.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/fighter/FighterCenterControlSystem.h"
#include "game/fighter/FighterDetectValidBattleArea.h"
#include "game/fighter/FighterFlightSystem.h"
#include "game/fighter/FighterHardwareInputSystem.h"
#include "game/fighter/LifeSystem.h"
#include "game/fighter/FighterMobileInputSystem.h"
#include "game/fighter/NearestHostileTarget.h"
#include "game/fighter/SafeEvent.h"
#include "game/maps/EnvironmentAreaSettings.h"
#include "game/maps/FighterRadarSystem.h"
#include "game/progress/Constants.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/FighterMachineGunSystem.h"
#include "game/weapons/FighterMissileSystem.h"
#include "game/weapons/Missile.h"

namespace game {
namespace {

// Within this many gun ranges it aims where its rounds would meet the target.
constexpr float kGunAimReach = 1.5f;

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

// Roll, pitch and rudder that bring `toTarget` (a unit direction) onto the nose.
void PointAt(FighterAutopilotInputSystem::Controls& c, const Quat& q, const Vec3& toTarget,
             const FighterAutopilotInputSystem::Law& law) {
    const Vec3 right = q * math::Right, up = q * math::Up, forward = q * math::Forward;
    const float x = glm::dot(toTarget, right), y = glm::dot(toTarget, up), z = glm::dot(toTarget, forward);
    const bool ahead = z > 0;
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
}

// The gun's lead near the nose, as a pilot tracks a turning aircraft: the lead is rolled into
// the plane the aircraft pulls in (overhead, or under the belly when it sits below) and pulled
// onto the nose, with the rudder for what the roll has not yet taken out. Small errors get a
// gentle roll, so the wings do not chase every wobble of the lead.
void Track(FighterAutopilotInputSystem::Controls& c, const FighterAutopilotInputSystem::Situation& s,
           const Vec3& toTarget, const FighterAutopilotInputSystem::Law& law) {
    const Quat& q = s.rotation;
    const Vec3 right = q * math::Right, up = q * math::Up;
    // The turn the lead itself makes, flown with it: the stick that gives that rate, on top
    // of what closes the angle still between.
    float pitchWith = 0, yawWith = 0;
    if (s.turnRates.x > 0 && s.turnRates.y > 0) {
        pitchWith = -glm::dot(s.aimTurn, right) / s.turnRates.x;
        if (pitchWith < 0) pitchWith /= s.pushShare;
        yawWith = glm::dot(s.aimTurn, up) / s.turnRates.y;
    }
    const float x = glm::dot(toTarget, right), y = glm::dot(toTarget, up);
    const float across = std::sqrt(x * x + y * y);
    const float sign = y < -std::fabs(x) ? -1.0f : 1.0f;
    const float rollRight = RollToOverhead(sign * x, sign * y);
    c.roll = RollStick(rollRight, law.rollGain) * math::Clamp01(across / law.trackRollFull);
    c.pitch = math::Clamp(y * law.trackGain + pitchWith, -1.0f, 1.0f);
    c.yaw = math::Clamp(x * law.trackGain + yawWith, -1.0f, 1.0f);
    c.tracking = true;
}

// Ground near ahead or below: wings level, full throttle, and pull as the wings come up.
FighterAutopilotInputSystem::Controls ClimbAway(const Quat& q, const FighterAutopilotInputSystem::Law& law) {
    FighterAutopilotInputSystem::Controls c;
    c.avoidingGround = true;
    c.speed = 1;
    c.roll = LevelRoll(q, law.levelGain * 2);
    // Pulling upside down would dive: the pull comes in as the wings come up.
    const float bank = std::fabs(RollToOverhead(glm::dot(math::Up, q * math::Right), glm::dot(math::Up, q * math::Up)));
    c.pitch = math::Clamp01((math::Pi * 0.5f - bank) / (math::Pi * 0.25f));
    return c;
}

// The fighter's place against the aircraft's at their closest, when that comes within the
// collision time and closer than the collision distance: both velocities count, so a fighter
// crossing well ahead or one already passing is no collision.
std::optional<Vec3> CollisionMiss(const FighterAutopilotInputSystem::Situation& s,
                                  const FighterAutopilotInputSystem::Law& law) {
    if (!s.fighterAt) return std::nullopt;
    const Vec3 offset = *s.fighterAt - s.position;
    const Vec3 closing = s.aimVelocity - (s.rotation * math::Forward) * s.speed;
    const float rate = glm::dot(closing, closing);
    if (rate < 1e-3f) return std::nullopt;  // flying along together
    const float t = -glm::dot(offset, closing) / rate;
    if (t < 0 || t > law.collisionWithin) return std::nullopt;
    const Vec3 miss = offset + closing * t;
    if (math::Magnitude(miss) >= law.collisionMiss) return std::nullopt;
    return miss;
}

}  // namespace

FighterAutopilotInputSystem::Controls FighterAutopilotInputSystem::Steer(const Situation& s, const Law& law) {
    if (s.goal == Goal::Land && s.runway) return Land(s, law);
    Controls c;
    const Quat& q = s.rotation;
    const Vec3 right = q * math::Right, up = q * math::Up, forward = q * math::Forward;

    // A target near the ground is worth going lower for; the look-ahead shortens with it.
    const bool low = s.aimPoint && s.aimHeight < law.lowTarget;
    const float clearance =
        low ? math::Clamp(s.aimHeight * 0.5f, law.lowClearance, law.minClearance) : law.minClearance;
    const float lookAhead = low ? std::max(law.lowMinLookAhead, s.speed * law.lowLookAheadSeconds)
                                : std::max(law.minLookAhead, s.speed * law.lookAheadSeconds);
    float groundAhead = s.groundAhead;
    // Ground beyond a ring is no reason to miss the ring.
    if (s.goal == Goal::FlyThrough && s.aimPoint && groundAhead > math::Distance(*s.aimPoint, s.position) + 30)
        groundAhead = std::numeric_limits<float>::infinity();
    // About to fly into the fighter (a break from its missile can turn straight at it): the
    // stick hard away from where it will pass, over it or under it, and rudder away from its
    // side. Only ground nearer than a few such moments ahead comes first.
    if (s.threat && s.goal == Goal::Attack && groundAhead > s.speed * law.collisionWithin * 2 &&
        s.clearance > law.lowClearance) {
        if (const std::optional<Vec3> miss = CollisionMiss(s, law)) {
            c.dodging = true;
            c.speed = 1;
            c.pitch = glm::dot(*miss, up) > 0 ? -1.0f : 1.0f;
            c.yaw = glm::dot(*miss, right) > 0 ? -1.0f : 1.0f;
            return c;
        }
    }
    if (groundAhead < lookAhead || s.clearance < clearance) {
        Controls climb = ClimbAway(q, law);
        if (low) climb.speed = 0;  // climbing bleeds speed enough; no run to top speed
        return climb;
    }
    // A break flown at full throttle covers kilometres: near the battle area's edge, with the
    // missile not yet close, the turn back inside comes first.
    const bool edgeFirst = s.turningBack && s.threat && math::Distance(*s.threat, s.position) > law.edgeBeforeBreak;
    if (s.threat && s.goal != Goal::Land && !s.outOfArea && !edgeFirst) return Break(s, law);

    if (!s.aimPoint) {
        // Nothing to fly at: a wide level circle, so it stays where the action will be.
        const float bank = RollToOverhead(glm::dot(math::Up, right), glm::dot(math::Up, up));
        c.speed = 0;
        c.roll = RollStick(law.waitingBank * math::Deg2Rad + bank, law.levelGain);
        c.pitch = math::Clamp(-glm::dot(forward, math::Up) * law.pitchGain + 0.2f, -0.5f, 0.5f);
        return c;
    }

    Vec3 aim = *s.aimPoint;
    bool climbingOut = false;
    if (low && s.goal == Goal::Attack) {
        const Vec3 flat(aim.x - s.position.x, 0, aim.z - s.position.z);
        const float level = math::Magnitude(flat), above = s.position.y - aim.y;
        if (level > law.diveStart) {
            aim += Vec3(0, law.attackHeight, 0);
        } else {
            const Vec3 heading = math::Normalized(Vec3(forward.x, 0, forward.z) + Vec3(1e-6f, 0, 0));
            const bool tooFlat = above < level * std::tan(law.minDive * math::Deg2Rad);
            // Past it or beside it, close in: a turn back onto it would be a low slow loop.
            // Once on its way out from beside it, it runs a little farther before turning back:
            // turning in from just past where it started it circles the unit with it abeam.
            const float near = law.diveStart * (s.climbingOut ? law.climbOutTo : 0.5f);
            const bool offNose = level < near && glm::dot(flat, heading) < level * 0.7f;
            if (tooFlat || offNose) {
                // Away on the heading it has, climbing to the dive's height (level while
                // slow), and back round for it from there.
                const float height = s.speed < law.lowAttackSpeed * 0.6f ? s.position.y : aim.y + law.attackHeight;
                aim = Vec3(s.position.x, height, s.position.z) + heading * law.diveStart;
                climbingOut = true;
            }
        }
    }
    const Vec3 offset = aim - s.position;
    const float distance = math::Magnitude(offset);
    if (distance < 1e-3f) return c;
    Vec3 toTarget = offset / distance;
    // A fighter climbing away is followed at a climb that keeps the speed, not straight up.
    if (!low && s.goal == Goal::Attack && toTarget.y > std::sin(law.maxChaseClimb * math::Deg2Rad)) {
        const Vec3 flatDir = math::Normalized(Vec3(toTarget.x, 0, toTarget.z) + Vec3(1e-6f, 0, 0));
        const float k = law.maxChaseClimb * math::Deg2Rad;
        toTarget = flatDir * std::cos(k) + Vec3(0, std::sin(k), 0);
    }
    const float z = glm::dot(toTarget, forward);
    const bool ahead = z > 0;

    if (s.goal == Goal::FlyThrough) {
        // Through it, not past it: slow enough to turn onto a ring close by.
        c.speed = distance > law.chaseDistance && z > 0.9f ? 1.0f : -0.5f;
        PointAt(c, q, toTarget, law);
        return c;
    }
    // About to fly into it: over it when it is below the nose, under it when above.
    if (distance < law.breakOffDistance && ahead && !climbingOut) {
        c.speed = low ? 1.0f : 0.0f;
        c.pitch = glm::dot(toTarget, up) > 0 ? -1.0f : 1.0f;
        return c;
    }
    // Round and round with an aircraft at the same rate, neither gaining: up out of the circle's
    // plane, steeply toward where it is, and down onto it from above as it comes round.
    if (!low && s.goingVertical && !s.turningBack) {
        Vec3 toward = *s.aimPoint - s.position;
        toward.y = 0;
        toward = math::Normalized(toward + Vec3(1e-3f, 0, 0));
        c.speed = 1;
        PointAt(c, q, math::Normalized(toward + Vec3(0, law.verticalClimb, 0)), law);
        return c;
    }
    // Never out past the battle area's edge, where the aim point is its middle.
    if (!low && s.extending && !s.turningBack) {
        // Away from it, level or a little up, as fast as the aircraft goes.
        Vec3 away = s.position - *s.aimPoint;
        away.y = 0;
        away = math::Normalized(away + Vec3(1e-3f, 0, 0)) + Vec3(0, 0.15f, 0);
        c.speed = 1;
        PointAt(c, q, math::Normalized(away), law);
        return c;
    }
    if (!low) {
        // Another aircraft: corner speed to bring it onto the nose, then in behind it.
        const bool turning = !ahead || z < std::cos(law.hardTurnAngle * math::Deg2Rad);
        const float settle = s.gunArmed ? law.gunDistance : law.missileDistance;
        const float want = turning ? law.cornerSpeed
                                   : math::Clamp(math::Magnitude(s.aimVelocity) + (distance - settle) * law.closingRate,
                                                 law.slowestChase, law.fastestChase);
        c.speed = math::Clamp((want - s.speed) * law.speedGain, -1.0f, 1.0f);
        if (s.gunTracking && z > std::cos(law.trackAngle * math::Deg2Rad)) Track(c, s, toTarget, law);
        else PointAt(c, q, toTarget, law);
        return c;
    }
    // Turning hard at a target in reach: slower, where the aircraft turns tightest.
    if (distance < law.chaseDistance && z < std::cos(law.hardTurnAngle * math::Deg2Rad)) c.speed = -0.5f;
    else if (distance > law.chaseDistance || !ahead) c.speed = 1;
    else if (distance < law.closeDistance) c.speed = -0.5f;
    else c.speed = 0.3f;
    // A unit on the ground is dived on slowly enough to aim, fire and pull out.
    c.climbingOut = climbingOut;
    if (climbingOut) c.speed = 1;
    else if (low && s.speed > law.lowAttackSpeed) c.speed = -1;
    else if (low && s.speed > law.lowAttackSpeed * 0.8f) c.speed = std::min(c.speed, 0.0f);
    PointAt(c, q, toTarget, law);
    return c;
}

// Pure pursuit turns the missile's nose after the aircraft; across its line of sight that line
// swings fastest, and close in faster than the missile turns, so it falls behind and loses the
// aircraft out of its view. The turn is the shortest one onto the beam.
FighterAutopilotInputSystem::Controls FighterAutopilotInputSystem::Break(const Situation& s, const Law& law) {
    Controls c;
    const Quat& q = s.rotation;
    const Vec3 forward = q * math::Forward;
    const Vec3 sight = math::Normalized(s.position - *s.threat + Vec3(0, 1e-3f, 0));
    // Near the battle area's edge, the side of the beam toward its middle: out there too long
    // loses the fight as surely as the missile.
    const Vec3 from = s.turningBack && s.aimPoint ? math::Normalized(*s.aimPoint - s.position) : forward;
    Vec3 beam = from - sight * glm::dot(from, sight);
    if (math::Magnitude(beam) < 0.2f) {
        // Head on or straight behind: the side the wings already lean to, or, with the fighter
        // it fights close ahead (a missile head on mostly comes from it), the side away from
        // it: the break is no turn into the fighter's path.
        beam = glm::cross(sight, math::Up);
        if (math::Magnitude(beam) < 0.2f) beam = q * math::Right;
        const Vec3 fighter = s.fighterAt ? *s.fighterAt - s.position : Vec3(0);
        const bool fighterAhead = s.fighterAt && glm::dot(fighter, forward) > 0 &&
                                  math::Magnitude(fighter) < law.breakClearOf;
        if (fighterAhead ? glm::dot(beam, fighter) > 0 : glm::dot(beam, q * math::Right) < 0) beam = -beam;
    }
    // A climbing break bleeds the speed the turn needs; a hard one, with height below, goes a
    // little down. Once on the beam it is only held.
    beam.y = std::min(beam.y, 0.0f);
    beam = math::Normalized(beam);
    if (s.clearance > law.breakDiveClearance && glm::dot(beam, forward) < std::cos(law.hardTurnAngle * math::Deg2Rad))
        beam.y -= law.breakDive;
    c.speed = 1;
    PointAt(c, q, math::Normalized(beam + Vec3(1e-6f, 0, 0)), law);
    return c;
}

FighterAutopilotInputSystem::Controls FighterAutopilotInputSystem::Land(const Situation& s, const Law& law) {
    const Runway& rw = *s.runway;
    const Quat& q = s.rotation;
    const Vec3 d = s.position - rw.threshold;
    const float along = glm::dot(d, rw.forward), across = glm::dot(d, rw.right), height = d.y;
    const Vec3 nose = q * math::Forward;
    const float heading = glm::dot(math::Normalized(Vec3(nose.x, 0, nose.z) + Vec3(1e-6f, 0, 0)), rw.forward);
    const float slope = std::tan(law.glideSlope * math::Deg2Rad);
    Controls c;

    // On the surface: brakes, wings level, nose level, until it rests.
    if (along > -20 && along < rw.length && std::fabs(across) < rw.width * 0.5f && height < 4) {
        c.onFinal = true;
        c.speed = -1;
        c.roll = LevelRoll(q, law.levelGain);
        c.pitch = math::Clamp(-glm::dot(nose, math::Up) * law.pitchGain, -0.3f, 0.3f);
        return c;
    }

    // On the approach: a point ahead on the centre line, at the glide slope's height there.
    // Joined far enough out to line up; left when it turns away or drifts off to the side.
    const bool join = along < -law.captureDistance - 2 * std::fabs(across) && heading > 0;
    const bool stay = s.onFinal && along < rw.length && heading > 0 &&
                      std::fabs(across) < rw.width + 0.6f * std::max(-along, 0.0f);
    if (join || stay) {
        c.onFinal = true;
        const float lead = std::max({law.approachLead, s.speed * law.approachLeadSeconds, std::fabs(across)});
        const float at = along + lead;
        // A metre under the surface past the touchdown zone: it always comes down onto it.
        float glide = std::max(law.touchdownZone - at, 0.0f) * slope - 1;
        // Held on the slope, not trailing under it: the nose sags at approach speed, so the
        // height still missing here goes onto the point it steers for.
        glide += (std::max(law.touchdownZone - along, 0.0f) * slope - height) * law.glideCorrection;
        // Joined high or low: back onto the slope at a sane angle, not in a dive.
        glide = math::Clamp(glide, height - lead * std::tan(law.maxDescent * math::Deg2Rad),
                            height + lead * std::tan(law.maxClimb * math::Deg2Rad));
        const Vec3 aim = rw.threshold + rw.forward * at + Vec3(0, glide, 0);
        PointAt(c, q, math::Normalized(aim - s.position), law);
        // Out at the start of the approach or beyond: cruise; then down to the slowest.
        c.speed = along < -law.finalLength ? 0.0f : -1.0f;
        return c;
    }

    // Out to the start of the approach, high enough for the glide slope, minding the ground.
    const float lookAhead = std::max(law.minLookAhead, s.speed * law.lookAheadSeconds);
    if (s.groundAhead < lookAhead || s.clearance < law.minClearance) return ClimbAway(q, law);
    const Vec3 up(0, (law.finalLength + law.touchdownZone) * slope, 0);
    Vec3 gate = rw.threshold - rw.forward * law.finalLength + up;
    // Headed out, or too close in: out past the gate on a leg off to the side first, and
    // from its end a turn in onto the centre line, never a loop over the gate.
    const float outbound = -law.finalLength - law.outboundPast;
    if ((heading <= 0 || along > -law.captureDistance) && along > outbound + 500) {
        const float side = across >= 0 ? 1.0f : -1.0f;
        gate = rw.threshold + rw.forward * outbound + rw.right * (side * law.outboundOffset) + up;
    }
    PointAt(c, q, math::Normalized(gate - s.position), law);
    c.speed = 0;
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
    m_Radar = GetComponent<FighterRadarSystem>();
    m_Found = sf::World::TagSearchList();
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

// The runway as its object lies: the surface's middle at its origin, the landing direction
// along its forward axis, the box collider's size its extent.
FighterAutopilotInputSystem::Runway FighterAutopilotInputSystem::RunwayOf(const sf::SceneObject& runway) {
    const sf::Transform& tr = runway.transform();
    Runway r;
    const Vec3 f = tr.forward();
    r.forward = math::Normalized(Vec3(f.x, 0, f.z));
    r.right = Vec3(r.forward.z, 0, -r.forward.x);
    Vec3 size(60, 0, 3000);
    if (const auto* box = runway.GetComponent<sf::BoxCollider>()) size = box->size();
    r.length = size.z;
    r.width = size.x;
    r.threshold = tr.position() - r.forward * (r.length * 0.5f);
    return r;
}

// Down to the ground from the unit, past the unit itself and anything on its own layer (a
// truck on the scenery layer would hide the ground it drives on). The ray starts a little
// above: a unit's origin may sit right on the surface, or a hair under it.
float FighterAutopilotInputSystem::HeightOverGround(const sf::SceneObject& unit) const {
    constexpr float kAbove = 20;
    const sf::LayerMask mask = groundMask & ~sf::layers::Bit(unit.layer());
    const Vec3 from = unit.transform().position() + math::Up * kAbove;
    const auto hit = sf::Physics::Raycast(from, math::Down, 2000 + kAbove, mask, sf::QueryTriggers::Ignore);
    return hit ? std::max(hit->distance - kAbove, 0.0f) : std::numeric_limits<float>::infinity();
}

float FighterAutopilotInputSystem::GroundDistance(const Vec3& from, const Vec3& direction, float distance) const {
    const auto hit = sf::Physics::Raycast(from, direction, distance, groundMask, sf::QueryTriggers::Ignore);
    return hit ? hit->distance : std::numeric_limits<float>::infinity();
}

FighterAutopilotInputSystem::Situation FighterAutopilotInputSystem::Look() const {
    const sf::Transform& tr = transform();
    Situation s;
    s.goal = m_Goal;
    s.onFinal = m_OnFinal;
    s.extending = m_Extending;
    s.climbingOut = m_ClimbingOut;
    s.aimHeight = m_TargetHeight;
    s.rotation = tr.rotation();
    s.position = tr.position();
    if (const FighterFlightSystem* flight = m_Flight.get()) s.speed = flight->Get_Speed_KMPH() / 3.6f;
    const float lookAhead = std::max(law.minLookAhead, s.speed * law.lookAheadSeconds);
    const Vec3 forward = tr.forward();
    // Straight on, and a little below the nose where a ridge comes up first.
    const Vec3 low = math::Normalized(forward - 0.3f * math::Up);
    s.groundAhead = GroundDistance(s.position, forward, lookAhead);
    // Going for something low, the ground below the nose is where it is going.
    if (m_TargetHeight >= law.lowTarget) s.groundAhead = std::min(s.groundAhead, GroundDistance(s.position, low, lookAhead));
    s.clearance = GroundDistance(s.position, math::Down, law.minClearance * 4);
    const sf::SceneObject* target = m_Target.get();
    if (target && m_Goal == Goal::Land) {
        s.runway = RunwayOf(*target);
        s.aimPoint = target->transform().position();
    } else if (target) {
        s.aimVelocity = m_TargetVelocity;
        if (m_Goal == Goal::Attack && m_TargetHeight >= law.lowTarget) s.fighterAt = target->transform().position();
        const auto* gun = GetComponent<FighterMachineGunSystem>();
        s.gunArmed = gun && gun->isActiveAndEnabled();
        // Lead: where the target will be when a round fired now gets there.
        const Vec3 at = target->transform().position();
        const float flightTime = math::Magnitude(at - s.position) / (300.0f + s.speed);
        s.aimPoint = at + m_TargetVelocity * flightTime;
        // In reach of the gun: where a round meets it, a round flying on with the aircraft's
        // own velocity, so that what counts is how the target moves against the aircraft.
        if (s.gunArmed && math::Magnitude(at - s.position) < gunRange * kGunAimReach) {
            const Bullet* round = gun->BulletTemplate();
            const float roundSpeed = round && round->speed > 0 ? round->speed : 300.0f;
            const Vec3 relative = m_TargetVelocity - tr.forward() * s.speed;
            Vec3 meet = at;
            for (int i = 0; i < 3; ++i) meet = at + relative * (math::Magnitude(meet - s.position) / roundSpeed);
            s.aimPoint = meet;
            s.gunTracking = true;
            s.aimTurn = m_AimTurn;
            s.pushShare = m_Flight ? m_Flight->rotate_Settings.pitchUpToDownR : 0.8f;
            if (m_Flight) s.turnRates = m_Flight->RotationRatesAt(m_Flight->Get_Speed_KMPH());
        }
    } else if (m_HasHome && math::Magnitude(m_Home - s.position) > homeRadius) {
        // Nothing to fly at and far from where it sat down: back there, as a player turns
        // round at the battle area's warning.
        s.aimPoint = m_Home;
    }
    // The battle area's edge, as the map shows it: a chase that would cross it within the
    // look-ahead turns back toward the middle first, the alert's few seconds being no time
    // for a turn.
    if (m_Goal == Goal::Attack) {
        const auto* boundary = GetComponent<FighterDetectValidBattleArea>();
        const EnvironmentAreaSettings* area = boundary ? boundary->environmentAreaSettings.get() : nullptr;
        if (area) {
            const Vec3 centre = area->transform().position();
            const auto outside = [&](const Vec3& p) {
                return std::abs(p.x - centre.x) > area->validBattleAreaWidth / 2 ||
                       std::abs(p.z - centre.z) > area->validBattleAreaLength / 2;
            };
            // A dive on a unit near the edge is flown through; its pull-out is no time to turn.
            const bool leaving = s.aimHeight >= law.lowTarget &&
                                 outside(s.position + forward * (s.speed * areaLookAheadSeconds));
            if (leaving || boundary->IsOutOfValidBattleArea()) {
                s.aimPoint = Vec3(centre.x, s.position.y, centre.z);
                s.turningBack = true;
                s.outOfArea = boundary->IsOutOfValidBattleArea();
                s.aimHeight = std::numeric_limits<float>::infinity();
                s.gunTracking = false;
            }
        }
    }
    return s;
}

// A unit it was flying at that is switched off, out of life or gone altogether went down.
void FighterAutopilotInputSystem::FollowTarget(float dt) {
    sf::SceneObject* engaged = m_Target.get();
    const bool lost = m_Engaged && (!engaged || !NearestHostileTarget::IsAlive(*engaged));
    if (lost && m_Goal == Goal::FlyThrough) {
        sf::Log::Info("Autopilot: through {0}, {1:.1f} s in", m_TargetName, world().gameTime());
    } else if (lost) {
        ++m_TargetsDown;
        sf::Log::Info("Autopilot: {0} down after {1:.1f} s on it, {2} so far, {3:.1f} s in", m_TargetName,
                      world().gameTime() - m_EngagedSince, m_TargetsDown, world().gameTime());
    }
    sf::SceneObject* chosen = m_Choice ? m_Choice->Choose(transform()) : nullptr;
    if (chosen && (chosen != engaged || lost)) {
        m_EngagedSince = world().gameTime();
        m_TargetName = chosen->name();
        m_TargetLastPosition = chosen->transform().position();
        m_TargetVelocity = Vec3(0);
        m_Goal = chosen->CompareTag(Constants::Checkpoint) ? Goal::FlyThrough
                 : chosen->CompareTag(Constants::runwayTag) ? Goal::Land
                                                            : Goal::Attack;
        m_OnFinal = false;
        if (m_Goal == Goal::Land) sf::Log::Info("Autopilot: landing on {0}", m_TargetName);
    }
    if (!chosen) m_Goal = Goal::Attack, m_TargetHeight = std::numeric_limits<float>::infinity();
    m_Target = chosen;
    m_Engaged = chosen != nullptr;
    if (chosen && dt > 0) {
        const Vec3 now = chosen->transform().position();
        m_TargetVelocity = math::Lerp(m_TargetVelocity, (now - m_TargetLastPosition) / dt, 0.2f);
        m_TargetLastPosition = now;
        // Measured as it goes: units drive over hills, and the ground is not there to measure
        // against before the first physics step.
        m_TargetHeight = HeightOverGround(*chosen);
    }
}

// The warning as the cockpit gives it: the alarm, and an arrow toward each missile tracking the
// aircraft; the nearest of those is the one to turn from.
std::optional<Vec3> FighterAutopilotInputSystem::Threat() {
    if (!m_Radar) m_Radar = GetComponent<FighterRadarSystem>();
    const FighterRadarSystem* radar = m_Radar.get();
    if (!radar || !radar->MissileAlertOn()) return std::nullopt;
    world().FindObjectsWithTag("Missile", m_Found);
    const Vec3 position = transform().position();
    std::optional<Vec3> nearest;
    float best = std::numeric_limits<float>::infinity();
    for (const sf::SceneObject* o : m_Found) {
        const Missile* missile = o->GetComponent<Missile>();
        if (!missile || missile->AttackTarget() != &object() || !missile->AttackTargetTracking()) continue;
        const Vec3 at = o->transform().position();
        const float distance = math::Distance(at, position);
        if (distance < best) best = distance, nearest = at;
    }
    return nearest;
}

bool FighterAutopilotInputSystem::MissilesLeft() const {
    const FighterMissileSystem* missiles = m_Missiles.get();
    return missiles && missiles->isActiveAndEnabled() &&
           (missiles->GetCurrentMissileVal() > 0 || missiles->GetCurrentSpecialMissileVal() > 0);
}

// An aircraft it fights that gets in close behind it: it runs out, and turns back in once far
// enough away (or after a while) to start the attack again from in front of it.
void FighterAutopilotInputSystem::WatchExtension(const Situation& s) {
    const sf::SceneObject* target = m_Target.get();
    const bool aircraft = target && m_Goal == Goal::Attack && m_TargetHeight >= law.lowTarget;
    // With missiles it fights from farther out, where a turn back in brings a lock soon enough:
    // it runs out only from a circle where neither gets the other onto the nose.
    const bool missilesLeft = MissilesLeft();
    if (!aircraft) {
        m_Extending = false;
        m_BehindSince = -1;
        return;
    }
    const Vec3 offset = target->transform().position() - s.position;
    const float distance = math::Magnitude(offset);
    const float now = world().gameTime();
    if (m_Extending) {
        if (distance > law.extendTo) m_Extending = false;
        // It has kept up: running on only gives it a straight tail to shoot at. The pilot
        // reverses into it and fights it out turning, for a while at least.
        if (now - m_ExtendSince > law.extendFor) m_Extending = false, m_TurnInUntil = now + law.turnInFor;
        return;
    }
    if (now < m_TurnInUntil) return;
    const float off = math::Angle(transform().forward(), offset);
    const bool behind = distance < law.extendWithin && off > law.extendBehind;
    const bool circling = distance < law.extendWithin && off > law.circlingAngle;
    // A circle that has gone on a while is one neither side wins flat: it goes vertical.
    if (!circling) m_CircleSince = -1;
    else if (m_CircleSince < 0) m_CircleSince = now;
    if (now >= m_VerticalUntil && m_CircleSince >= 0 && now - m_CircleSince > law.verticalAfter) {
        m_VerticalUntil = now + law.verticalFor;
        m_CircleSince = -1;
        sf::Log::Info("Autopilot: circling with {0}, going vertical, {1:.1f} s in", target->name(), now);
    }
    if (!circling) {
        m_BehindSince = -1;
        return;
    }
    if (m_BehindSince < 0) m_BehindSince = now;
    if (behind && (!missilesLeft || now - m_BehindSince > law.extendCircling)) {
        m_Extending = true;
        m_BehindSince = -1;
        m_ExtendSince = now;
        sf::Log::Info("Autopilot: {0} close behind, extending, {1:.1f} s in", target->name(), now);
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
    Situation s = Look();
    s.threat = Threat();
    // Close in, the missile that has lost the aircraft out of its view drops off the warning
    // while it still flies on at it: the break is held a little longer, from where it was.
    const float now = world().gameTime();
    if (s.threat) m_LastThreat = *s.threat, m_LastThreatTime = now;
    else if (now - m_LastThreatTime < breakHold) s.threat = m_LastThreat;
    // How fast the missile the warning shows closes, as its distance on the radar falls: one
    // left behind, falling back or far out and slow to close, is outrun, and the fight goes on
    // (running on from it only takes the aircraft out of the battle area).
    if (s.threat && dt > 0) {
        const float range = math::Distance(*s.threat, s.position);
        const float closing = m_ThreatRange > 0 ? (m_ThreatRange - range) / dt : 0;
        m_ThreatClosing = m_ThreatRange > 0 ? math::Lerp(m_ThreatClosing, closing, 0.1f) : 0;
        m_ThreatRange = range;
        const bool outrun = range > breakWithin && (m_ThreatClosing <= 0 || range > m_ThreatClosing * breakLead);
        if (outrun) s.threat.reset();
    } else if (!s.threat) {
        m_ThreatRange = -1;
        m_ThreatClosing = 0;
    }
    // Hits as the life bar shows them, for whoever reads the log after a lost fight.
    if (const LifeSystem* life = GetComponent<LifeSystem>()) {
        const int left = life->LifeCurrent();
        if (m_LastLife >= 0 && left < m_LastLife) {
            sf::Log::Info("Autopilot: hit, life {0}, warning {1}, {2:.1f} s in", left, s.threat ? "on" : "off", now);
        }
        m_LastLife = left;
    }
    if (s.threat.has_value() != m_Breaking) {
        m_Breaking = s.threat.has_value();
        if (m_Breaking) sf::Log::Info("Autopilot: missile warning, breaking, {0:.1f} s in", world().gameTime());
    }
    WatchExtension(s);
    s.extending = m_Extending;
    s.goingVertical = now < m_VerticalUntil;
    const Controls c = Steer(s, law);
    Pull(c, dt);
    // How fast the lead's direction turns, as the eye follows it: smoothed over a few frames.
    if (s.aimPoint && dt > 0) {
        const Vec3 direction = math::Normalized(*s.aimPoint - s.position);
        // A jump (a new target, the lead switching to the gun's) is no turn.
        const bool jumped = m_AimDirection == Vec3(0) || glm::dot(m_AimDirection, direction) < std::cos(3 * math::Deg2Rad);
        const Vec3 turn = jumped ? Vec3(0) : glm::cross(m_AimDirection, direction) * (math::Rad2Deg / dt);
        m_AimTurn = math::Lerp(m_AimTurn, turn, 0.2f);
        m_AimDirection = direction;
    } else {
        m_AimTurn = m_AimDirection = Vec3(0);
    }
    m_ClimbingOut = c.climbingOut;
    if (c.onFinal && !m_OnFinal) sf::Log::Info("Autopilot: on the approach, {0:.1f} s in", world().gameTime());
    m_OnFinal = c.onFinal;
    if (c.dodging != m_ReportedDodge) {
        m_ReportedDodge = c.dodging;
        if (c.dodging) sf::Log::Info("Autopilot: about to fly into {0}, dodging, {1:.1f} s in", m_TargetName, now);
    }
    if (c.avoidingGround != m_ReportedGround) {
        m_ReportedGround = c.avoidingGround;
        if (c.avoidingGround) sf::Log::Info("Autopilot: ground ahead, climbing");
    }

    m_Firing = false;
    const bool attacking = m_Goal == Goal::Attack;
    if (attacking && m_Target && s.aimPoint && !c.avoidingGround) {
        const Vec3 offset = *s.aimPoint - s.position;
        const float distance = math::Magnitude(offset);
        const float off = math::Angle(transform().forward(), offset);
        m_Firing = distance < gunRange && off < gunCone;
        // Ground close behind an aircraft, or in front of it: rounds that miss go into the
        // hillside and only heat the gun; it waits for open sky behind the target. (A unit on
        // the ground always has the ground behind it.)
        if (m_Firing && distance > 1 && m_TargetHeight >= law.lowTarget) m_Firing = GroundDistance(s.position, offset / distance, distance + groundBehind) ==
                                                  std::numeric_limits<float>::infinity();
    }
    SafeEvent::Invoke(MachineGunEvent, m_Firing);

    if (attacking) FireMissiles();
}

// Special missiles for two or more aircraft in the seeker's reach at once (or once the general
// ones are spent), general ones for one; the type button as a player presses it, not too often,
// and never while a general lock is about to be fired on.
void FighterAutopilotInputSystem::FireMissiles() {
    FighterMissileSystem* missiles = m_Missiles.get();
    sf::SceneObject* target = m_Target.get();
    if (!missiles || !target) return;
    const float now = world().gameTime();
    const bool special = missiles->CurrentAimMode == AimMode::MultiTarget;
    const bool specialLeft = missiles->GetCurrentSpecialMissileVal() > 0;
    const bool generalLeft = missiles->GetCurrentMissileVal() > 0;
    // The units the HUD marks inside the seeker's reach: in the special mode its own list, in
    // the general one those of the marked units near enough to lock.
    int inReach = 0;
    if (special) {
        inReach = static_cast<int>(missiles->m_TargetInAttackViewList.size());
    } else {
        const Vec3 at = transform().position();
        for (const auto& unit : missiles->m_TargetInSightViewList) {
            if (unit && math::Distance(unit->transform().position(), at) <= missiles->attackViewDistance) ++inReach;
        }
    }
    // Several in reach share a volley; one aircraft alone, coming nose on, gets the whole of
    // one, every slot led onto it.
    const Vec3 toTarget = target->transform().position() - transform().position();
    const bool noseOn = m_TargetHeight >= law.lowTarget && math::Angle(target->transform().forward(), -toTarget) < headOnAngle;
    const bool wantSpecial = specialLeft && (inReach >= 2 || !generalLeft || (noseOn && inReach >= 1));
    const bool holdingLock = special ? missiles->multiTargetStateInfo.LockedTargetNum() > 0 : missiles->IsTargetLocked();
    if (special != wantSpecial && (special ? generalLeft : specialLeft) && now - m_LastTypeSwitch >= typeSwitchInterval &&
        (!holdingLock || !generalLeft)) {
        m_LastTypeSwitch = now;
        SafeEvent::Invoke(ChangeMissileTypeEvent);
        return;
    }
    if (special) {
        // Every slot fires at once, and a slot without a lock fires blind: the volley goes once
        // every slot is locked, or, kept waiting, with two at least (one with nothing else left).
        const int locked = missiles->multiTargetStateInfo.LockedTargetNum();
        const int slots = static_cast<int>(missiles->multiTargetStateInfo.targetStateInfoArray.size());
        const bool allLocked = locked >= std::max(slots, 1);
        const bool waited = now - std::max(m_LastTypeSwitch, m_LastLaunch) >= volleyWait;
        const int enough = generalLeft ? std::min(2, std::max(slots, 1)) : 1;
        if (locked > 0 && (allLocked || (waited && locked >= enough)) && now - m_LastLaunch >= missileInterval) {
            m_LastLaunch = now;
            SafeEvent::Invoke(LaunchMissileEvent);
            sf::Log::Info("Autopilot: special missiles away, {0} locked", locked);
        }
        return;
    }
    // The lock is on another unit than the one it flies at: the target button, as a player
    // presses it, at most once a second.
    if (missiles->CurrentTarget() && missiles->CurrentTarget() != target && now - m_LastSwitch >= 1) {
        m_LastSwitch = now;
        SafeEvent::Invoke(ChangeTargetEvent);
    }
    // A lock far out is no shot yet: the missile burns out chasing a fighter that runs. It
    // waits for the range where one missile is enough.
    const float range = math::Distance(target->transform().position(), transform().position());
    // A fighter breaks hard the moment it sees a missile coming up behind it, and a missile
    // chasing its tail then mostly misses. With the stock running low, a missile goes only
    // where it has a chance: at a fighter coming at the aircraft, or one close enough that the
    // missile is on it before the break.
    const Vec3 sight = target->transform().position() - transform().position();
    const float aspect = math::Angle(target->transform().forward(), -sight);
    const bool tailChase = math::Angle(target->transform().forward(), sight) < tailChaseAngle;
    const bool worthIt =
        missiles->GetCurrentMissileVal() > missilesToSpare || !tailChase || range < tailChaseShotRange;
    // A fighter nose on, coming at it, never sees the missile: it is fired at from as far as
    // the lock reaches, the two closing on each other.
    const float reach = aspect < headOnAngle ? headOnShotRange : missileShotRange;
    if (missiles->IsTargetLocked() && range < reach && worthIt && now - m_LastLaunch >= missileInterval) {
        m_LastLaunch = now;
        SafeEvent::Invoke(LaunchMissileEvent);
        sf::Log::Info("Autopilot: missile away at {0}", target->name());
    }
}

}  // namespace game
