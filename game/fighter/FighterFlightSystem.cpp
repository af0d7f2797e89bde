#include "game/fighter/FighterFlightSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/fighter/SafeEvent.h"

namespace game {

using sf::Quat;
using sf::Vec3;
namespace math = sf::math;

namespace {

// acceleR and deceleR are tenths of the share of the gap to the target speed closed per
// second; a floor of 100 km/h per unit rate lets the ease arrive instead of creeping.
constexpr float kEaseScale = 0.1f;
constexpr float kEaseFloorKmph = 100.0f;
// Coasting back to cruising speed (no brake held) sheds speed at this share of the braking rate.
constexpr float kCoastShare = 0.5f;
constexpr float kFullThrottle = 0.99f;
// How fast the engine spools toward the throttle, and how fast turn rates follow the stick.
constexpr float kSpoolRate = 3.0f;
constexpr float kRotResponse = 6.0f;
constexpr float kGravity = 9.81f;
// Share of full flame an idling engine still shows.
constexpr float kIdleFlame = 0.2f;

float EaseFactor(float rate, float dt) { return math::Clamp01(rate * dt); }

}  // namespace

FighterFlightSystem::RotGraph_Setting::RotGraph_Setting() {
    speedArgumentCurve = sf::Curve::Linear({{0.0f, 0.0f}, {1.0f, 1.0f}});
    // At the default speeds: 150 km/h is 0.05, cruising 0.21, corner speed (~900 km/h) 0.32.
    speedRotCurve.x = sf::Curve{{0.0f, 0.5f}, {0.05f, 2.5f}, {0.32f, 8.0f}, {1.0f, 6.0f}};
    speedRotCurve.y = sf::Curve{{0.0f, 0.3f}, {0.05f, 1.0f}, {0.32f, 3.0f}, {1.0f, 2.2f}};
    speedRotCurve.z = sf::Curve{{0.0f, 2.0f}, {0.05f, 8.0f}, {0.32f, 24.0f}, {1.0f, 20.0f}};
    rotGravRCurve.x = sf::Curve{{0.0f, 15.0f}, {0.053f, 6.0f}, {0.12f, 0.0f}};
    rotGravRCurve.y = sf::Curve{{0.0f, 6.0f}, {0.32f, 3.0f}, {1.0f, 1.0f}};
    rotGravRCurve.z = sf::Curve::Constant(0.0f);
}

void FighterFlightSystem::FlightSystemInterface(float speedControlInput, float yawInput, float pitchInput,
                                                float rollInput) {
    m_SpeedInput = math::Clamp(speedControlInput, -1.0f, 1.0f);
    m_YawInput = math::Clamp(yawInput, -1.0f, 1.0f);
    m_PitchInput = math::Clamp(pitchInput, -1.0f, 1.0f);
    m_RollInput = math::Clamp(rollInput, -1.0f, 1.0f);
}

Vec3 FighterFlightSystem::Get_Velocity_KMPH() const {
    // The body's velocity after its step is how the aircraft really moved, contacts included.
    if (const sf::RigidBody* body = m_Body.get(); body && body->isSimulated()) return body->velocity() * MPS_To_KMPH;
    return m_Velocity * MPS_To_KMPH;
}

sf::RigidBody* FighterFlightSystem::FlightBody() const {
    if (!moveByRigidbody) return nullptr;
    sf::RigidBody* body = GetComponent<sf::RigidBody>();
    return body && body->isActiveAndEnabled() && body->isSimulated() ? body : nullptr;
}

void FighterFlightSystem::OnEnabled() {
    // A pooled or re-enabled aircraft starts clean, old stick values included; the first
    // enable is covered by the start, which keeps any stick value given before it.
    if (m_HasStarted) {
        m_SpeedInput = m_YawInput = m_PitchInput = m_RollInput = 0;
        ResetFlight();
    }
}

void FighterFlightSystem::OnStarted() {
    m_HasStarted = true;
    CaptureTailFlames();
    ResetFlight();
}

void FighterFlightSystem::CaptureTailFlames() {
    if (m_TailFlamesCaptured) return;
    m_TailFlamesCaptured = true;
    m_TailFlameLifetimes.clear();
    for (const auto& flame : tailFlameArray) {
        m_TailFlameLifetimes.push_back(flame ? flame->main.startLifetime : sf::FloatRange(0));
    }
}

void FighterFlightSystem::ResetFlight() {
    m_Fighter_Controls = {};
    m_LastStepRollInput = 0;
    m_CurrentSpeed = speed_Settings.speedCruising;
    m_Velocity = transform().forward() * m_CurrentSpeed * KMPH_To_MPS;
    m_Thrust = 0;
    m_FullThrottleTime = 0;
    m_AfterBurner = false;
    m_Grounded = false;
    m_Body = nullptr;
    m_TailFlameCurrentSpeed = 0;
    m_HighSpeedLevel = 0;
    m_HighSpeedRate = highSpeedEffectInfo.minRate;
    m_HighSpeedAlpha = highSpeedEffectInfo.minColorAlpha;
    engineSoundInfo.CurrentPitch = engineSoundInfo.neutralPitch;
    if (auto* engine = engineSoundInfo.engineAudioSource.get()) engine->pitch = engineSoundInfo.CurrentPitch;
}

float FighterFlightSystem::targetSpeed() const {
    const Speed_Settings& s = speed_Settings;
    const float low = std::min(s.speedMin, s.speedMax);
    const float cruise = math::Clamp(s.speedCruising, low, s.speedMax);
    float target = cruise;
    if (m_Fighter_Controls.throttle > 0) target = math::Lerp(cruise, s.speedMax, m_Fighter_Controls.throttle);
    else if (m_Fighter_Controls.brake > 0) target = math::Lerp(cruise, low, m_Fighter_Controls.brake);
    // Climbing trades speed for height and diving height for speed; on the ground, or held
    // with no cruising speed, the attitude counts for nothing.
    if (!m_Grounded) {
        const sf::RigidBody* body = FlightBody();
        const Quat attitude = body ? body->rotation() : transform().rotation();
        const float climb = math::Clamp((attitude * math::Forward).y, -1.0f, 1.0f);
        target -= climb * s.attitudeSpeedR * cruise;
    }
    return math::Clamp(target, low, s.speedMax);
}

float FighterFlightSystem::SpeedArgument(float speedKmph) const {
    const float top = speed_Settings.speedMax > 0 ? speed_Settings.speedMax : 1.0f;
    return rotate_Graph_Setting.speedArgumentCurve.Evaluate(std::max(speedKmph, 0.0f) / top);
}

Vec3 FighterFlightSystem::RotationRatesAt(float speedKmph) const {
    const Vec3 shape = rotate_Graph_Setting.speedRotCurve.Evaluate(SpeedArgument(speedKmph));
    return math::Scale(rotate_Settings.addRotR, shape);
}

void FighterFlightSystem::OnFixedUpdate() {
    const float dt = sf::Time::FrameTime();
    UpdateThrottle(dt);
    UpdateSpeed(dt);
    sf::RigidBody* body = FlightBody();
    m_Body = body;
    // The body's own pose: the transform may show it drawn ahead of the last step.
    const Quat rotation = UpdateRotation(body ? body->rotation() : transform().rotation(), dt);
    Move(body, rotation, dt);
    m_Grounded = false;  // the contacts after this step say again
    SafeEvent::Invoke(Throttle_Brake_Event, m_Fighter_Controls.throttle, m_Fighter_Controls.brake);
}

void FighterFlightSystem::UpdateThrottle(float dt) {
    m_Fighter_Controls.throttle = std::max(m_SpeedInput, 0.0f);
    m_Fighter_Controls.brake = std::max(-m_SpeedInput, 0.0f);
    m_Thrust = math::Lerp(m_Thrust, m_Fighter_Controls.throttle, EaseFactor(kSpoolRate, dt));

    if (m_Fighter_Controls.throttle >= kFullThrottle) {
        m_FullThrottleTime += dt;
    } else {
        m_FullThrottleTime = 0;
    }
    m_AfterBurner = m_Fighter_Controls.throttle >= kFullThrottle &&
                    m_FullThrottleTime >= accelerate_Settings.thrustMinWait;
}

void FighterFlightSystem::UpdateSpeed(float dt) {
    const float target = targetSpeed();
    float rate;
    if (target > m_CurrentSpeed) {
        rate = accelerate_Settings.acceleR * kEaseScale;
        if (m_AfterBurner) rate *= accelerate_Settings.powerAfterBurnerR;
    } else {
        rate = accelerate_Settings.deceleR * kEaseScale;
        if (m_Fighter_Controls.brake <= 0) rate *= kCoastShare;
    }
    const float gap = std::fabs(target - m_CurrentSpeed);
    const float step = std::max(gap * EaseFactor(rate, dt), rate * kEaseFloorKmph * dt);
    m_CurrentSpeed = math::MoveTowards(m_CurrentSpeed, target, step);
}

Quat FighterFlightSystem::UpdateRotation(Quat rotation, float dt) {
    const Vec3 rates = RotationRatesAt(m_CurrentSpeed);
    // Nose up is a negative turn about the right axis.
    const float pitchRate = rates.x * (m_PitchInput < 0 ? rotate_Settings.pitchUpToDownR : 1.0f);
    const Vec3 command{-m_PitchInput * pitchRate, m_YawInput * rates.y, m_RollInput * rates.z};
    Vec3& rot = m_Fighter_Controls.rot;
    const Vec3 before = rot;
    rot = math::Lerp(rot, command, EaseFactor(kRotResponse, dt));

    // Roll: a stick going back to the centre quickly is a release and asks for no roll at all,
    // and a falling roll rate follows quickly, so the bank stops where the pilot let go.
    const RotateSettings& r = rotate_Settings;
    const float rollNow = std::fabs(m_RollInput), rollBefore = std::fabs(m_LastStepRollInput);
    const bool released = rollNow < rollBefore - r.rollReleaseRate * dt || (m_RollInput == 0 && rollBefore > 0);
    m_LastStepRollInput = m_RollInput;
    const float rollGoal = released ? 0.0f : command.z;
    const bool falling = std::fabs(rollGoal) < std::fabs(before.z) || rollGoal * before.z < 0;
    rot.z = math::Lerp(before.z, rollGoal, EaseFactor(falling ? r.rollStopResponse : kRotResponse, dt));

    const float turn = math::Magnitude(rot) * dt;
    if (turn > 0) rotation = rotation * math::AngleAxis(turn, rot / math::Magnitude(rot));

    // Gravity: only in the air, and fading as the nose points straight up or down.
    const Vec3 gravity = rotate_Graph_Setting.rotGravRCurve.Evaluate(SpeedArgument(m_CurrentSpeed));
    if (!m_Grounded) {
        const Vec3 forward = rotation * math::Forward;
        const Vec3 right = rotation * math::Right;
        const float level = std::sqrt(std::max(0.0f, 1.0f - forward.y * forward.y));
        const float bank = right.y;  // > 0: banked left
        if (gravity.x > 0 && level > 1e-4f) {
            const Vec3 dropped = math::RotateTowards(forward, math::Down, gravity.x * level * dt * math::Deg2Rad, 0);
            rotation = math::FromToRotation(forward, dropped) * rotation;
        }
        if (gravity.y != 0) rotation = math::AngleAxis(-gravity.y * bank * level * dt, math::Up) * rotation;
        if (gravity.z != 0) rotation = rotation * math::AngleAxis(gravity.z * bank * dt, math::Forward);
    }
    return math::Normalized(rotation);
}

void FighterFlightSystem::Move(sf::RigidBody* body, const Quat& rotation, float dt) {
    const Vec3 alongNose = rotation * math::Forward * (m_CurrentSpeed * KMPH_To_MPS);
    Vec3 velocity = alongNose;
    const float lift = speed_Settings.liftSpeed > 0 ? math::Clamp01(m_CurrentSpeed / speed_Settings.liftSpeed) : 1.0f;
    velocity.y -= kGravity * (1.0f - lift);
    m_Velocity = velocity;

    if (!body) {
        sf::Transform& t = transform();
        t.SetPositionAndRotation(t.position() + velocity * dt, rotation);
        return;
    }
    if (body->isKinematic()) {
        body->MovePosition(body->position() + velocity * dt);
        body->MoveRotation(rotation);
        return;
    }
    body->SetRotation(rotation);
    body->SetAngularVelocity(Vec3(0));
    // The step divides the velocity by (1 + drag dt) and then adds gravity. In the air, hand
    // it what comes out as the flight velocity, so the body flies exactly as the model says.
    // On the ground the wheels take the weight: the body's own gravity holds it down like any
    // resting body, with only the speed along the nose handed over.
    if (m_Grounded) {
        body->SetVelocity(alongNose * (1.0f + body->drag() * dt));
        return;
    }
    Vec3 handed = velocity * (1.0f + body->drag() * dt);
    if (body->useGravity()) {
        if (const auto* physics = world().FindSystem<sf::PhysicsWorld>()) handed -= physics->gravity() * dt;
    }
    body->SetVelocity(handed);
}

void FighterFlightSystem::OnCollisionBegin(const sf::Collision&) {
    m_Grounded = true;
    if (auto* sound = collisionSoundInfo.collisionAudioSource.get(); sound && sound->isActiveAndEnabled()) sound->Play();
    SafeEvent::Invoke(Collision_Event);
}

void FighterFlightSystem::OnCollisionStay(const sf::Collision&) { m_Grounded = true; }

void FighterFlightSystem::OnUpdate() {
    const float dt = sf::Time::FrameTime();
    EngineSoundUpdate(dt);
    TailFlamesUpdate(dt);
    HighSpeedEffectUpdate(dt);
}

void FighterFlightSystem::EngineSoundUpdate(float dt) {
    EngineSoundInfo& e = engineSoundInfo;
    const float throttle = m_Fighter_Controls.throttle;
    const float brake = m_Fighter_Controls.brake;
    const float target = e.neutralPitch + (e.maxPitch - e.neutralPitch) * throttle + (e.minPitch - e.neutralPitch) * brake;
    // Braking drops the note twice as fast as throttle lifts it.
    const float rate = e.pitchFadeDamping * (brake > 0 ? 2.0f : 1.0f);
    e.CurrentPitch = math::Lerp(e.CurrentPitch, target, EaseFactor(rate, dt));
    if (auto* engine = e.engineAudioSource.get()) engine->pitch = e.CurrentPitch;
}

float FighterFlightSystem::tailFlameLifetimeScale() const {
    return tailFlameMaxSpeed > 0 ? m_TailFlameCurrentSpeed / tailFlameMaxSpeed : 0.0f;
}

void FighterFlightSystem::TailFlamesUpdate(float dt) {
    const float k = tailFlameSpeedDamping;
    const float level = kIdleFlame + (1.0f - kIdleFlame) * m_Thrust;
    const float target = tailFlameMaxSpeed * level;
    // Flames flare up quickly and die down slowly, as the engine's own spool does.
    const float rate = target > m_TailFlameCurrentSpeed ? k * 10.0f : k;
    m_TailFlameCurrentSpeed = math::Lerp(m_TailFlameCurrentSpeed, target, EaseFactor(rate, dt));

    const float lifetime = tailFlameLifetimeScale();
    for (std::size_t i = 0; i < tailFlameArray.size() && i < m_TailFlameLifetimes.size(); ++i) {
        sf::ParticleEffect* flame = tailFlameArray[i].get();
        if (!flame) continue;
        const sf::FloatRange& full = m_TailFlameLifetimes[i];
        flame->main.startSpeed = sf::FloatRange(m_TailFlameCurrentSpeed);
        flame->main.startLifetime = sf::FloatRange(full.min * lifetime, full.max * lifetime);
    }
}

void FighterFlightSystem::HighSpeedEffectUpdate(float dt) {
    const HighSpeedEffectInfo& h = highSpeedEffectInfo;
    const float level = math::InverseLerp(speed_Settings.speedCruising, speed_Settings.speedMax, m_CurrentSpeed);
    m_HighSpeedLevel = math::Lerp(m_HighSpeedLevel, level, EaseFactor(h.fadeSpeedDamping, dt));
    m_HighSpeedRate = math::LerpUnclamped(h.minRate, h.maxRate, m_HighSpeedLevel);
    m_HighSpeedAlpha = math::LerpUnclamped(h.minColorAlpha, h.maxColorAlpha, m_HighSpeedLevel);

    if (sf::ParticleEffect* streaks = h.highSpeedEffect.get()) {
        streaks->emission.rateOverTime = sf::FloatRange(m_HighSpeedRate);
        streaks->main.startColor.min.a = m_HighSpeedAlpha;
        streaks->main.startColor.max.a = m_HighSpeedAlpha;
    }
}

}  // namespace game
