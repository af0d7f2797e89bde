#include "game/ai/AIFighterFlightSystem.h"

#include <cmath>

#include "engine/core/StateDigest.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

namespace math = sf::math;
using sf::Quat;
using sf::Vec3;

namespace {

// Beyond this share of the target's direction across the nose (about 2.9 deg off it), the
// fighter rolls and pulls; inside it, it only aligns.
constexpr float kOffNose = 0.05f;
// A target further below the horizon than this (about 14.5 deg) is turned to belly first: a
// push down, instead of rolling inverted to pull.
constexpr float kBelowHorizon = -0.25f;

Vec3 Across(const Vec3& v, const Vec3& n) { return math::ProjectOnPlane(v, n); }

// The shortest roll about the nose that takes `from` onto `to`, both across the nose. Half a
// turn has no shortest axis, and any axis but the nose would swing the nose away.
Quat RollOnto(const Vec3& from, const Vec3& to, const Vec3& nose) {
    const Vec3 a = math::Normalized(from), b = math::Normalized(to);
    if (glm::dot(a, b) < -0.999999f) return math::AngleAxis(180.0f, nose);
    return math::FromToRotation(a, b);
}

}  // namespace

void AIFighterFlightSystem::FlightSystemInterface(float speedControlInput, float rollRotationControlInput,
                                                  float pitchRotationControlInput, float finalRotationControlInput,
                                                  const Vec3& flightTargetPos) {
    m_Fighter_Controls.throttleControl = speedControlInput;
    m_Fighter_Controls.rollRotationControl = rollRotationControlInput;
    m_Fighter_Controls.pitchRotationControl = pitchRotationControlInput;
    m_Fighter_Controls.finalRotationControl = finalRotationControlInput;
    m_Fighter_Controls.flightTargetPos = flightTargetPos;
    m_FreeFlight = false;
}

void AIFighterFlightSystem::FlightSystemInterface(bool activeFreeFlight) { m_FreeFlight = activeFreeFlight; }

void AIFighterFlightSystem::OnEnabled() {
    // The first enable comes before the start, which resets; pooled fighters reset on every return.
    if (m_HasBeenInit) ResetFlight();
}

void AIFighterFlightSystem::OnStarted() {
    // Each fighter fades its own flames: a shared material would fade every copy of the template.
    for (TailFlame& flame : tailFlames) {
        if (sf::ParticleEffect* fx = flame.tailFlameParticleSystem.get()) fx->OwnMaterial();
    }
    ResetFlight();
    m_HasBeenInit = true;
}

void AIFighterFlightSystem::ResetFlight() {
    m_Fighter_Controls = Fighter_Controls{};
    m_CurrentFlightSpeed = flightCruisingSpeed;
    m_TargetRotation = math::Identity;
    m_FreeFlight = false;

    m_TailFlameCurrentSpeed = 0;
    for (TailFlame& flame : tailFlames) {
        sf::ParticleEffect* fx = flame.tailFlameParticleSystem.get();
        if (!fx) continue;
        flame.TailFlameStartColor = fx->main.startColor;
        flame.TailFlameRenderMaterial = fx->renderer.material;
        if (flame.TailFlameRenderMaterial) {
            flame.TailFlameMaterialColor = flame.TailFlameRenderMaterial->GetColor("_TintColor");
        }
    }

    EngineSoundInfo& e = engineSoundInfo;
    e.CurrentPitch = e.neutralPitch;
    if (sf::AudioSource* source = e.engineAudioSource.get()) source->pitch = e.neutralPitch;
}

void AIFighterFlightSystem::OnFixedUpdate() { FlightMotionControl(sf::Time::FrameTime()); }

void AIFighterFlightSystem::OnUpdate() {
    const float dt = sf::Time::FrameTime();
    TailFlamesUpdate(dt);
    EngineSoundUpdate(dt);
}

void AIFighterFlightSystem::FlightMotionControl(float dt) {
    if (m_FreeFlight) {
        FreeFlightStep(dt);
    } else {
        CommandedFlightStep(dt);
    }
    sf::Transform& tr = transform();
    tr.SetPosition(tr.position() + tr.forward() * (m_CurrentFlightSpeed * dt * KMPH_To_MPS));
}

void AIFighterFlightSystem::FreeFlightStep(float dt) {
    m_CurrentFlightSpeed = math::Lerp(m_CurrentFlightSpeed, flightCruisingSpeed, dt * accelerationRate);

    sf::Transform& tr = transform();
    const Vec3 forward = tr.forward();
    Vec3 heading = Across(forward, math::Up);
    if (math::Magnitude(heading) < 1e-4f) {
        // Straight up or down has no heading of its own: level out back toward where the
        // climb or dive began, the side the belly (climbing) or the top (diving) faces.
        heading = Across(tr.up() * (forward.y > 0 ? -1.0f : 1.0f), math::Up);
    }
    tr.SetRotation(math::RotateTowards(tr.rotation(), math::LookRotation(heading), dt * pitchMaxSpeed));
}

float AIFighterFlightSystem::SpeedGoal(float dt, float& rate) const {
    const float throttle = m_Fighter_Controls.throttleControl;
    if (throttle > 0) {
        rate = dt * accelerationRate;
        return flightMaxSpeed;
    }
    if (throttle < 0) {
        rate = dt * decelerationRate;
        return flightMinSpeed;
    }
    rate = dt * decelerationRate * 0.75f;
    return flightCruisingSpeed;
}

void AIFighterFlightSystem::CommandedFlightStep(float dt) {
    float rate = 0;
    const float goal = SpeedGoal(dt, rate);
    m_CurrentFlightSpeed = math::Lerp(m_CurrentFlightSpeed, goal, rate);

    sf::Transform& tr = transform();
    const Fighter_Controls& c = m_Fighter_Controls;
    const Vec3 D = c.flightTargetPos - tr.position();
    // Already at the point: there is nowhere to turn to, so hold the attitude.
    if (math::Magnitude(D) < 1e-4f) return;

    Quat orientation = tr.rotation();
    const Vec3 forward = tr.forward();
    const Vec3 toTarget = math::Normalized(D);
    const Vec3 L = Across(D, forward);
    const Vec3 N = Across(toTarget, forward);

    if (math::Magnitude(N) > kOffNose) {
        const Vec3 U = glm::dot(math::Up, toTarget) < kBelowHorizon ? -tr.up() : tr.up();
        m_TargetRotation = RollOnto(U, L, forward) * orientation;
        orientation = math::RotateTowards(orientation, m_TargetRotation, c.rollRotationControl * rollMaxSpeed * dt);

        // Pull only once the roll is complete to the nearest degree (halves to even).
        if (std::nearbyint(math::Angle(orientation, m_TargetRotation)) == 0.0f) {
            const Vec3 rolledForward = orientation * math::Forward;
            m_TargetRotation = math::FromToRotation(rolledForward, D) * orientation;
            orientation =
                math::RotateTowards(orientation, m_TargetRotation, c.pitchRotationControl * pitchMaxSpeed * dt);
        }
    } else {
        orientation = math::RotateTowards(orientation, math::LookRotation(D), c.finalRotationControl * yawMaxSpeed * dt);
    }
    tr.SetRotation(orientation);
}

void AIFighterFlightSystem::TailFlamesUpdate(float dt) {
    const float k = tailFlameSpeedDamping;
    if (m_FreeFlight || m_Fighter_Controls.throttleControl <= 0) {
        m_TailFlameCurrentSpeed = math::Lerp(m_TailFlameCurrentSpeed, 0, dt * k);
        m_TailMaterialCurrentAlphaValue = math::Lerp(m_TailMaterialCurrentAlphaValue, 0, dt * k * 5);
    } else {
        m_TailFlameCurrentSpeed = math::Lerp(m_TailFlameCurrentSpeed, tailFlameMaxSpeed, dt * k * 10);
        m_TailMaterialCurrentAlphaValue = math::Lerp(m_TailMaterialCurrentAlphaValue, 1, dt * k);
    }
    for (const TailFlame& flame : tailFlames) {
        sf::ParticleEffect::MainSettings* main = flame.tailFlame_PS_MainModle();
        if (!main) continue;
        main->startSpeed = sf::FloatRange(m_TailFlameCurrentSpeed);
        main->startColor = flame.TailFlameStartColor;
        if (flame.TailFlameRenderMaterial) {
            sf::Color tint = flame.TailFlameMaterialColor;
            tint.a = m_TailMaterialCurrentAlphaValue;
            flame.TailFlameRenderMaterial->SetColor("_TintColor", tint);
        }
    }
}

void AIFighterFlightSystem::EngineSoundUpdate(float dt) {
    EngineSoundInfo& e = engineSoundInfo;
    const float p = e.pitchFadeDamping;
    const float throttle = m_Fighter_Controls.throttleControl;
    if (m_FreeFlight) {
        e.CurrentPitch = math::Lerp(e.CurrentPitch, e.neutralPitch, dt * p);
    } else if (throttle > 0) {
        e.CurrentPitch = math::Lerp(e.CurrentPitch, e.maxPitch, dt * p);
    } else if (throttle < 0) {
        e.CurrentPitch = math::Lerp(e.CurrentPitch, e.minPitch, dt * p * 2);
    } else {
        e.CurrentPitch = math::Lerp(e.CurrentPitch, e.neutralPitch, dt * p);
    }
    if (sf::AudioSource* source = e.engineAudioSource.get()) source->pitch = e.CurrentPitch;
}

void AIFighterFlightSystem::AddToDigest(sf::StateDigest& digest) const {
    digest.Add(m_CurrentFlightSpeed);
    digest.Add(m_FreeFlight);
    digest.Add(m_Fighter_Controls.throttleControl);
    digest.Add(m_Fighter_Controls.flightTargetPos);
    digest.Add(m_TargetRotation);
    digest.Add(m_TailFlameCurrentSpeed);
    digest.Add(m_TailMaterialCurrentAlphaValue);
    digest.Add(engineSoundInfo.CurrentPitch);
}

}  // namespace game
