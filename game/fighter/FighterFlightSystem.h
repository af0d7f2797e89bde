// The player aircraft's flight model: an arcade jet flown by four stick values.
//
// Rules:
//  - Speed is in km/h between speedMin and speedMax. Throttle lifts the target speed from
//    cruising toward speedMax, brake lowers it toward speedMin. In the air the attitude moves
//    the target too: climbing lowers it and diving raises it by attitudeSpeedR x speedCruising
//    x the sine of the climb angle (a vertical climb at cruising throttle bleeds toward
//    speedMin, a dive gains), always within speedMin and speedMax. The speed eases toward its
//    target at acceleR / 10 per second when rising and deceleR / 10 when braking (half that
//    when only coasting down), and never overshoots it.
//  - Full throttle held for thrustMinWait seconds lights the afterburner, which multiplies the
//    acceleration by powerAfterBurnerR.
//  - Turn rates in deg/s are addRotR (pitch, yaw, roll) times speedRotCurve at the speed's
//    argument (speedArgumentCurve of speed / speedMax): little authority near minimum speed,
//    the most around corner speed, a little less at top speed. Pitching down turns at
//    pitchUpToDownR of the pitch-up rate. Turn rates follow the sticks within about a sixth
//    of a second.
//  - Roll stops where the stick is let go: a roll stick moving back toward the centre faster
//    than rollReleaseRate a second (a key released, a finger lifted) counts as released, and a
//    roll rate that is falling follows at rollStopResponse, so the bank ends within a few
//    degrees of where it was when the key came up.
//  - Gravity, by rotGravRCurve at the same argument: x drops the nose at low speed, y turns a
//    banked aircraft into its bank, z rolls it toward its low wing. Below liftSpeed the
//    aircraft sinks, so that it settles on a runway.
//  - speedMin and speedCruising are read every step: 0 / 0 lets the aircraft roll to a stop
//    (the attitude moves nothing then, and nothing on the ground), 250 / 400 brings it back to
//    flight.
//  - Positive inputs: speed thrusts, yaw turns the nose right, pitch lifts the nose, roll banks
//    left (the input sources send the J key as a positive roll).
//  - The aircraft flies along its nose. Each physics step its velocity and rotation go to the
//    rigid body when there is one (so terrain contact is real); otherwise the transform moves.
//    While touching something, gravity leaves the nose alone and the body rests on its own
//    weight, so a stopped aircraft sits still on a runway.
//  - Engine sound pitch fades toward maxPitch with throttle, minPitch with brake and
//    neutralPitch between; tail flames' start speed and lifetime follow thrust; the high-speed
//    effect's emission rate and colour alpha follow the speed from cruising to top speed.
#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleEffect.h"

namespace sf {
class RigidBody;
}

namespace game {

class FighterFlightSystem : public sf::Component {
public:
    struct Speed_Settings {
        float speedMax = 2850;      // km/h
        float speedCruising = 600;  // km/h
        float speedMin = 150;       // km/h
        float liftSpeed = 150;      // km/h; slower than this the wings stop carrying the aircraft
        float attitudeSpeedR = 0.8f;  // share of speedCruising a vertical climb costs or dive gains
    };
    struct Accelerate_Settings {
        float acceleR = 2.4f;
        float deceleR = 9.5f;
        float thrustMinWait = 0;  // seconds of full throttle before the afterburner lights
        float powerAfterBurnerR = 1.5f;
    };
    struct RotateSettings {
        sf::Vec3 addRotR{8.5f, 8, 6.5f};  // pitch, yaw, roll
        float pitchUpToDownR = 0.8f;
        float rollReleaseRate = 2;     // stick units per second back toward the centre: a release
        float rollStopResponse = 25;   // per second, how fast a falling roll rate follows
    };
    struct RotGraph_Setting {
        sf::Curve speedArgumentCurve;  // speed / speedMax -> argument of the two curves below
        sf::Curve3 speedRotCurve;      // argument -> deg/s per addRotR unit (pitch, yaw, roll)
        sf::Curve3 rotGravRCurve;      // argument -> gravity turn rates in deg/s (see rules)
        RotGraph_Setting();
    };
    struct HighSpeedEffectInfo {
        sf::Ref<sf::ParticleEffect> highSpeedEffect;  // speed streaks around the aircraft
        float minRate = 0;
        float maxRate = 15;
        float minColorAlpha = 0;
        float maxColorAlpha = 0.2f;
        float fadeSpeedDamping = 10;
    };
    struct EngineSoundInfo {
        float minPitch = 1;
        float neutralPitch = 1.2f;
        float maxPitch = 1.5f;
        float pitchFadeDamping = 0.6f;
        float CurrentPitch = 1.2f;
        // Its pitch is written every frame; whether it is on is someone else's business.
        sf::Ref<sf::AudioSource> engineAudioSource;
    };
    struct CollisionSoundInfo {
        sf::Ref<sf::AudioSource> collisionAudioSource;  // played when a contact begins
    };
    struct Fighter_Controls {
        float throttle = 0;  // [0, 1]
        float brake = 0;     // [0, 1]
        sf::Vec3 rot{0};     // current turn rates, deg/s about the aircraft's own axes
    };

    Speed_Settings speed_Settings;
    Accelerate_Settings accelerate_Settings;
    RotateSettings rotate_Settings;
    RotGraph_Setting rotate_Graph_Setting;

    std::vector<sf::Ref<sf::ParticleEffect>> tailFlameArray;
    float tailFlameMaxSpeed = 35;
    float tailFlameSpeedDamping = 1;

    HighSpeedEffectInfo highSpeedEffectInfo;
    EngineSoundInfo engineSoundInfo;
    CollisionSoundInfo collisionSoundInfo;

    // Off: move the transform even when the object has a rigid body.
    bool moveByRigidbody = true;

    sf::Event<float, float> Throttle_Brake_Event;  // throttle, brake; every physics step
    sf::Event<> Collision_Event;                   // when a contact begins

    // The latest stick values, each in [-1, 1].
    void FlightSystemInterface(float speedControlInput, float yawInput, float pitchInput, float rollInput);

    sf::Vec3 Get_Velocity_KMPH() const;
    float Get_Speed_KMPH() const { return m_CurrentSpeed; }
    float Get_Thrust() const { return m_Thrust; }
    bool Get_AB() const { return m_AfterBurner; }

    // Turn rates in deg/s (pitch up, yaw, roll) at a speed in km/h, before the stick scales them.
    sf::Vec3 RotationRatesAt(float speedKmph) const;
    const Fighter_Controls& controls() const { return m_Fighter_Controls; }
    // The speed the aircraft is easing toward now.
    float targetSpeed() const;

    // Effect levels the frame update writes into the effects.
    float tailFlameCurrentSpeed() const { return m_TailFlameCurrentSpeed; }
    float tailFlameLifetimeScale() const;
    float highSpeedEffectRate() const { return m_HighSpeedRate; }
    float highSpeedEffectAlpha() const { return m_HighSpeedAlpha; }

    static constexpr float MPS_To_KMPH = 3.6f;
    static constexpr float KMPH_To_MPS = 1.0f / 3.6f;

protected:
    void OnEnabled() override;
    void OnStarted() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnCollisionBegin(const sf::Collision& collision) override;
    void OnCollisionStay(const sf::Collision& collision) override;

private:
    void ResetFlight();
    void UpdateThrottle(float dt);
    void UpdateSpeed(float dt);
    sf::Quat UpdateRotation(sf::Quat rotation, float dt);
    sf::RigidBody* FlightBody() const;  // the body to fly through this step, or none
    void Move(sf::RigidBody* body, const sf::Quat& rotation, float dt);
    void EngineSoundUpdate(float dt);
    void TailFlamesUpdate(float dt);
    void HighSpeedEffectUpdate(float dt);
    void CaptureTailFlames();
    float SpeedArgument(float speedKmph) const;

    float m_SpeedInput = 0;
    float m_YawInput = 0;
    float m_PitchInput = 0;
    float m_RollInput = 0;
    float m_LastStepRollInput = 0;  // the roll input the last physics step saw

    Fighter_Controls m_Fighter_Controls;
    float m_CurrentSpeed = 0;  // km/h along the nose
    sf::Vec3 m_Velocity{0};    // m/s, as last commanded
    float m_Thrust = 0;
    float m_FullThrottleTime = 0;
    bool m_AfterBurner = false;
    bool m_Grounded = false;  // a contact stayed during the last physics step
    sf::Ref<sf::RigidBody> m_Body;  // the body flown through in the last step

    float m_TailFlameCurrentSpeed = 0;
    // Each flame's own start lifetime, which full thrust shows; taken once, at the first start.
    std::vector<sf::FloatRange> m_TailFlameLifetimes;
    bool m_TailFlamesCaptured = false;
    float m_HighSpeedLevel = 0;
    float m_HighSpeedRate = 0;
    float m_HighSpeedAlpha = 0;

    bool m_HasStarted = false;
};

}  // namespace game
