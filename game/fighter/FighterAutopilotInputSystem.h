// The demo pilot: an input source like the keyboard and the touch controls, whose hands are
// a steering law. Each frame it picks a target (through an IAutopilotTarget), works out the
// stick, throttle and buttons a pilot would give, and raises them through the same four
// values and callback lists, so the hub, the flight model and the weapons cannot tell it from
// a player. It takes the hub's seat on its first frames and switches the other sources off.
//
// Steering, as the AI fighters fly: a target off the nose is first rolled overhead (or under
// the belly when it is well below and ahead), then pulled (pushed) onto the nose; a target
// near the nose is tracked with small pitch and rudder while the wings level. Ground near
// ahead or below wins over everything: wings level and pull.
#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "game/fighter/FighterBaseInputSystem.h"

namespace sf {
class SceneObject;
}

namespace game {

class IAutopilotTarget;
class FighterCenterControlSystem;
class FighterFlightSystem;
class FighterMissileSystem;
class FighterRadarSystem;

class FighterAutopilotInputSystem : public FighterBaseInputSystem {
public:
    enum class Goal { Attack, FlyThrough, Land };
    // The runway to land on, in the landing direction.
    struct Runway {
        sf::Vec3 threshold{0};  // the middle of the near end, on the surface
        sf::Vec3 forward{0, 0, 1};
        sf::Vec3 right{1, 0, 0};
        float length = 0, width = 0;
    };
    // What the law sees of one moment.
    struct Situation {
        Goal goal = Goal::Attack;
        float aimHeight = std::numeric_limits<float>::infinity();  // the target's height over the ground
        std::optional<Runway> runway;  // with Goal::Land
        bool onFinal = false;          // established on the approach at the last look
        sf::Quat rotation = sf::math::Identity;
        sf::Vec3 position{0};
        std::optional<sf::Vec3> aimPoint;  // none: cruise level
        float speed = 0;                    // metres per second
        float groundAhead = std::numeric_limits<float>::infinity(); // metres to the ground along the look-ahead rays
        float clearance = std::numeric_limits<float>::infinity(); // metres above the ground below
        sf::Vec3 aimVelocity{0};  // the target's velocity as it looks from here, metres a second
        bool gunArmed = true;     // the level gives it the gun
        bool gunTracking = false; // an aircraft in reach of the gun: its lead is flown onto the nose
        bool extending = false;   // running out from a fight that has gone behind it, to turn back in
        sf::Vec3 aimTurn{0};      // how fast the aim point's direction turns: axis times degrees a second
        sf::Vec3 turnRates{0};    // the aircraft's full-stick pitch, yaw and roll rates now, degrees a second
        float pushShare = 0.8f;   // a push turns this share of a pull's rate
        // The missile warning on, and where the nearest missile it warns of is, as its arrow
        // and the radar show it: none with the warning off.
        std::optional<sf::Vec3> threat;
        bool turningBack = false;  // the battle area's edge close ahead: the aim point is its middle
        bool outOfArea = false;    // past the edge, the countdown running: back in comes first
        bool goingVertical = false; // out of a flat circle with an aircraft: up over the top of it
        bool climbingOut = false;   // away from a unit on the ground at the last look, to turn in and dive
        // The aircraft it fights, where it is now (not its lead); none for a unit on the ground.
        std::optional<sf::Vec3> fighterAt;
    };
    struct Controls {
        float speed = 0, yaw = 0, pitch = 0, roll = 0;
        bool avoidingGround = false;
        bool onFinal = false;  // landing: on the approach or the runway
        bool tracking = false; // the gun's lead held near the nose
        bool dodging = false;  // away from a fighter about to be flown into
        bool climbingOut = false;  // away from a unit on the ground, to come round and dive on it
    };
    struct Law {
        float offNose = 0.05f;          // share across the nose beyond which it rolls and pulls
        float belowHorizon = -0.25f;    // world-up share of the target direction for belly first
        float rollGain = 2.5f;          // stick per radian of roll still to go
        float rollDoneAngle = 25;       // degrees: the pull grows in as the roll closes to zero
        float pitchGain = 3;            // stick per radian of the target above the nose
        float trackGain = 8;            // stick per unit across the nose, near the nose
        float levelGain = 1.5f;         // stick per radian of bank when levelling
        float lookAheadSeconds = 5;     // ground closer than this flight time ahead: climb
        float minLookAhead = 400;       // metres, at any speed
        float minClearance = 180;       // metres above the ground below
        float chaseDistance = 1500;     // beyond: full throttle
        float closeDistance = 350;      // nearer and ahead: brake, not to overshoot
        float hardTurnAngle = 40;       // degrees off the nose: a turn that wants corner speed
        float breakOffDistance = 150;
        float maxChaseClimb = 30;       // degrees: the steepest it climbs after a fighter   // nearer and ahead: pass it rather than ram it
        float waitingBank = 30;         // degrees, right: the circle it flies with no target
        // A fight with another aircraft: the speed that turns tightest while the target is
        // off the nose; on the nose, closing on it to gun range and matching its speed there.
        float cornerSpeed = 230;        // metres a second
        float gunDistance = 350;        // metres behind it it settles at
        float missileDistance = 1500;   // the same with missiles only: they lock from farther
        float closingRate = 0.15f;      // metres a second faster per metre farther than that
        float slowestChase = 70, fastestChase = 450;  // metres a second
        float speedGain = 1.0f / 40;    // throttle per metre a second off the speed wanted
        // An aircraft close behind, and slower at turning than the aircraft is at running:
        // out at full throttle, away from it, and back in from far enough to start a new attack.
        float extendWithin = 700;       // metres: behind and this close, it runs out
        float extendBehind = 110;       // degrees off the nose: behind
        float extendTo = 2200;          // metres: far enough to turn back in
        float extendFor = 15;           // seconds at the most
        float turnInFor = 20;           // seconds it turns in on a fighter that kept up, before it runs again
        float circlingAngle = 60;       // degrees off the nose, close: the two go round in a circle
        float extendCircling = 8;       // seconds of such a circle it runs out of (with missiles, only then)
        float verticalAfter = 12;       // seconds of a close circle after which it goes up out of it
        float verticalFor = 5;          // seconds it pulls up for
        float verticalClimb = 2;        // up per unit toward the target, in the pull-up's direction
        // Gun tracking: a lead this close to the nose is held in the plane the aircraft pulls
        // in (rolled overhead, or under the belly when below), the pull growing while it lags.
        float trackAngle = 12;          // degrees off the nose
        float trackRollFull = 0.03f;    // share across the nose from which the roll comes in fully
        // Low targets (a ring near the ground, a unit on it): the ground may come this close.
        float lowTarget = 120;          // metres over the ground: a target this low
        float lowClearance = 30;        // metres above the ground below, at the least
        float lowLookAheadSeconds = 2.5f;
        float lowMinLookAhead = 200;
        float lowAttackSpeed = 170;     // metres a second, the most it dives on a low target at
        // A unit on the ground is dived on from a height, never run in on at the height of
        // the dunes: beyond the dive's start, or too flat to dive from, it makes for a point
        // this high over the unit.
        float attackHeight = 600;       // metres over the unit
        float diveStart = 2500;         // metres from the unit, level, where the dive begins
        float minDive = 8;              // degrees: a flatter line to the unit is no dive
        float climbOutTo = 0.7f;        // share of the dive's start it runs out to before turning in
        // Landing.
        float glideSlope = 3;           // degrees
        float touchdownZone = 300;      // metres past the threshold the glide slope meets the surface
        float finalLength = 6000;       // metres before the threshold where the approach begins
        float captureDistance = 2500;   // at least this far out (and twice the offset) to join it
        float approachLead = 500;       // metres ahead along the centre line it steers for, at least
        float approachLeadSeconds = 6;
        float glideCorrection = 3;      // metres steered higher per metre under the slope
        float maxDescent = 6;           // degrees: the steepest it goes down to the slope
        float maxClimb = 8;             // degrees: the steepest it goes up to it
        float outboundPast = 1500;      // metres past the gate the leg out ends
        float outboundOffset = 2500;    // metres to the side of the centre line it flies out
        // A missile after it: a hard turn that puts the missile on the beam, where its line of
        // sight swings fastest and it runs out of turn, at full throttle, the nose a little
        // down for speed while there is height for it.
        float breakDive = 0.2f;         // share of down in the break's direction
        float breakDiveClearance = 600; // metres above the ground below, at least, to go down
        float edgeBeforeBreak = 800;    // metres: a missile farther off waits for the turn back from the edge
        float breakClearOf = 1500;      // metres: a fighter ahead this close, the break turns away from it
        // Breaking from a missile, the fighter it fights passing closer than this within this
        // time, both flying on as they fly now: a collision, dodged before the break and before
        // anything else but ground close ahead.
        float collisionMiss = 20;       // metres between the two at their closest
        float collisionWithin = 1;      // seconds
    };

    Law law;
    float stickRate = 4;         // stick units a second, as fast as a quick hand moves a stick
    float gunRange = 850;        // metres
    float gunCone = 3.5f;        // degrees off the nose to the lead point
    float groundBehind = 300;    // metres past the target its rounds fly on: ground there holds the fire
    float missileInterval = 2.5f;  // seconds between launches at a locked target
    float missileShotRange = 2000;  // metres: a locked target farther than this is not fired at yet
    int missilesToSpare = 12;       // general missiles left beyond which any locked shot is taken
    float tailChaseAngle = 90;      // degrees between the target's heading and the line to it: fleeing
    float tailChaseShotRange = 500; // metres: a fleeing target this close is still fired at
    float headOnAngle = 30;         // degrees off its nose toward the aircraft: coming at it
    float headOnShotRange = 2900;   // metres: such a target is fired at from this far
    float typeSwitchInterval = 4;  // seconds between presses of the missile type button
    float volleyWait = 4;          // seconds it waits for every special-missile lock at most
    float areaLookAheadSeconds = 6;  // seconds of flight ahead kept inside the battle area
    float breakHold = 1.5f;      // seconds the break goes on after the missile warning stops
    float breakWithin = 1500;    // metres: a missile this close is always broken from
    float breakLead = 5;         // seconds: one farther out only when it closes within this
    float homeRadius = 3000;     // metres from where it sat down it may circle with no target
    sf::LayerMask groundMask = sf::layers::All;  // what counts as ground for the look-ahead

    // The target choice; the nearest hostile ahead unless set. A copied aircraft shares it.
    void SetTargetChoice(std::shared_ptr<IAutopilotTarget> choice);
    sf::SceneObject* currentTarget() const { return m_Target.get(); }
    int targetsDown() const { return m_TargetsDown; }
    bool firing() const { return m_Firing; }

    static Controls Steer(const Situation& s, const Law& law);
    static Runway RunwayOf(const sf::SceneObject& runway);
    // The landing: out to the approach, down it, and the roll-out.
    static Controls Land(const Situation& s, const Law& law);
    // The break from a missile the warning tells of.
    static Controls Break(const Situation& s, const Law& law);
    bool onFinal() const { return m_OnFinal; }

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    void TakeSeat();
    void FollowTarget(float dt);
    void WatchExtension(const Situation& s);
    bool MissilesLeft() const;
    Situation Look() const;
    float HeightOverGround(const sf::SceneObject& unit) const;
    float GroundDistance(const sf::Vec3& from, const sf::Vec3& direction, float distance) const;
    void Pull(const Controls& c, float dt);
    void FireMissiles();
    std::optional<sf::Vec3> Threat();

    std::shared_ptr<IAutopilotTarget> m_Choice;
    sf::Ref<FighterCenterControlSystem> m_Hub;
    sf::Ref<FighterFlightSystem> m_Flight;
    sf::Ref<FighterMissileSystem> m_Missiles;
    sf::Ref<FighterRadarSystem> m_Radar;
    std::vector<sf::SceneObject*> m_Found;  // sized when made, so the warning's search never grows it
    bool m_Breaking = false;
    sf::Vec3 m_LastThreat{0};
    float m_LastThreatTime = -1000;
    float m_ThreatRange = -1;    // metres to the missile warned of at the last look; none: -1
    float m_ThreatClosing = 0;   // metres a second it closes, smoothed
    int m_LastLife = -1;  // none read yet
    sf::Ref<sf::SceneObject> m_Target;
    sf::Vec3 m_TargetLastPosition{0};
    sf::Vec3 m_TargetVelocity{0};
    std::string m_TargetName;  // kept: a unit that is gone has no name to ask
    float m_EngagedSince = 0;
    bool m_Engaged = false;
    float m_LastLaunch = -1000;
    float m_LastSwitch = -1000;
    float m_LastTypeSwitch = -1000;
    int m_TargetsDown = 0;
    bool m_Firing = false;
    sf::Vec3 m_AimDirection{0};  // the aim point's direction at the last look
    sf::Vec3 m_AimTurn{0};
    bool m_ReportedGround = false;
    bool m_ReportedDodge = false;
    bool m_Extending = false;
    float m_ExtendSince = 0;
    float m_BehindSince = -1;
    float m_TurnInUntil = -1;
    float m_CircleSince = -1;
    float m_VerticalUntil = -1;
    bool m_OnFinal = false;
    bool m_ClimbingOut = false;
    Goal m_Goal = Goal::Attack;
    float m_TargetHeight = std::numeric_limits<float>::infinity();
    sf::Vec3 m_Home{0};
    bool m_HasHome = false;
};

}  // namespace game
