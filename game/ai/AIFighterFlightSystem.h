// How an AI fighter flies: a kinematic model with no forces. Each physics step it turns the
// transform toward the commanded target point, roll first and then pull, at bounded rates,
// eases its speed toward one of three set speeds picked by the throttle's sign, and moves
// along its nose. Without a destination it flies free: level, on its heading, at cruise.
// Each frame it also sets the engine flames and the engine sound's pitch from the throttle.
//
// Speeds are km/h, rates degrees per second, times seconds.
#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/render/Material.h"

namespace game {

class AIFighterFlightSystem : public sf::Component {
public:
    struct Fighter_Controls {
        float throttleControl = 0;  // only its sign counts
        float rollRotationControl = 0;
        float pitchRotationControl = 0;
        float finalRotationControl = 0;
        sf::Vec3 flightTargetPos{0};  // world point
    };

    struct TailFlame {
        sf::Ref<sf::ParticleEffect> tailFlameParticleSystem;

        // The effect's main settings (none when the effect is gone).
        sf::ParticleEffect::MainSettings* tailFlame_PS_MainModle() const {
            sf::ParticleEffect* fx = tailFlameParticleSystem.get();
            return fx ? &fx->main : nullptr;
        }
        sf::ColorRange TailFlameStartColor;   // as the effect was configured, captured at reset
        sf::Color TailFlameMaterialColor;     // the material's "_TintColor", captured at reset
        sf::MaterialPtr TailFlameRenderMaterial;
    };

    struct EngineSoundInfo {
        float minPitch = 1;
        float neutralPitch = 1.2f;
        float maxPitch = 1.5f;
        float pitchFadeDamping = 1;  // 1/s
        float CurrentPitch = 1.2f;
        sf::Ref<sf::AudioSource> engineAudioSource;  // may be absent
    };

    float flightMinSpeed = 150;
    float flightCruisingSpeed = 600;
    float flightMaxSpeed = 2000;
    float pitchMaxSpeed = 150;  // also how fast free flight levels off
    float yawMaxSpeed = 150;    // the final alignment, target nearly dead ahead
    float rollMaxSpeed = 300;
    float accelerationRate = 0.5f;
    float decelerationRate = 1;

    static constexpr float MPS_To_KMPH = 3.6f;
    static constexpr float KMPH_To_MPS = 0.2777778f;

    std::vector<TailFlame> tailFlames;
    float tailFlameMaxSpeed = 35;
    float tailFlameSpeedDamping = 1;

    EngineSoundInfo engineSoundInfo;

    // A command for this step: throttle sign, the three rate factors and the point to fly to.
    // Ends free flight.
    void FlightSystemInterface(float speedControlInput, float rollRotationControlInput,
                               float pitchRotationControlInput, float finalRotationControlInput,
                               const sf::Vec3& flightTargetPos);
    void FlightSystemInterface(bool activeFreeFlight);

    float currentFlightSpeed() const { return m_CurrentFlightSpeed; }
    bool freeFlight() const { return m_FreeFlight; }
    const Fighter_Controls& controls() const { return m_Fighter_Controls; }
    float tailFlameCurrentSpeed() const { return m_TailFlameCurrentSpeed; }
    float tailMaterialCurrentAlpha() const { return m_TailMaterialCurrentAlphaValue; }

    // One physics step of the turn law and the motion, dt seconds long.
    void FlightMotionControl(float dt);
    void TailFlamesUpdate(float dt);
    void EngineSoundUpdate(float dt);

    void AddToDigest(sf::StateDigest& digest) const override;

protected:
    void OnEnabled() override;
    void OnStarted() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

private:
    void ResetFlight();
    void FreeFlightStep(float dt);
    void CommandedFlightStep(float dt);
    float SpeedGoal(float dt, float& rate) const;

    float m_CurrentFlightSpeed = 600;
    bool m_FreeFlight = false;
    Fighter_Controls m_Fighter_Controls;
    sf::Quat m_TargetRotation = sf::math::Identity;
    float m_TailFlameCurrentSpeed = 0;
    float m_TailMaterialCurrentAlphaValue = 0;
    bool m_HasBeenInit = false;
};

}  // namespace game
