// The demo pilot: its steering law on its own (roll first, then pull; the ground wins), and
// the pilot in a real aircraft, where it flies through the hub like any input source.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/fighter/FighterAutopilotInputSystem.h"
#include "game/fighter/FighterCenterControlSystem.h"
#include "game/fighter/FighterFlightSystem.h"
#include "game/fighter/FighterHardwareInputSystem.h"
#include "support/TestWorld.h"

namespace game {
namespace {

namespace math = sf::math;
using sf::Vec3;
using Pilot = FighterAutopilotInputSystem;

constexpr float kInf = std::numeric_limits<float>::infinity();

Pilot::Situation At(const sf::Quat& rotation, const Vec3& aim, float groundAhead = kInf, float clearance = kInf) {
    Pilot::Situation s;
    s.rotation = rotation;
    s.position = Vec3(0, 1000, 0);
    s.aimPoint = s.position + aim;
    s.speed = 150;
    s.groundAhead = groundAhead;
    s.clearance = clearance;
    return s;
}

// Banked `degrees` to the right (negative: left), nose level and north.
sf::Quat Banked(float degrees) { return math::AngleAxis(-degrees, math::Forward); }

TEST(FighterAutopilotLaw, ATargetOffTheNoseIsRolledOverheadFirstThenPulledOnto) {
    const Pilot::Law law;
    struct Case {
        const char* what;
        float bank;        // degrees, right positive
        Vec3 aim;
        float roll;        // sign of the roll stick: negative banks right
        bool pulls;
    };
    const Case cases[] = {
        {"level, target to the right: roll right, no pull yet", 0, {1000, 0, 1000}, -1, false},
        {"level, target to the left: roll left, no pull yet", 0, {-1000, 0, 1000}, +1, false},
        {"banked right, target to the right now overhead: pull", 90, {1000, 0, 1000}, 0, true},
        {"banked left, target to the left now overhead: pull", -90, {-1000, 0, 1000}, 0, true},
        {"level, target above the nose: pull at once", 0, {0, 600, 1000}, 0, true},
        {"level, target behind: full throttle and a turn round", 0, {300, 0, -1000}, -1, false},
        {"about to ram a target just below the nose: passes over it", 0, {0, -5, 100}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto s = At(Banked(c.bank), c.aim);
        // The check uses the roll sign the axes give: a right bank of 90 deg is the same
        // whichever way the quaternion was built.
        ASSERT_NEAR(glm::dot(s.rotation * math::Up, math::Right), std::sin(c.bank * math::Deg2Rad), 1e-4f);
        const Pilot::Controls out = Pilot::Steer(s, law);
        if (c.roll < 0) {
            EXPECT_LT(out.roll, -0.5f);
        } else if (c.roll > 0) {
            EXPECT_GT(out.roll, 0.5f);
        } else {
            EXPECT_NEAR(out.roll, 0, 0.05f);
        }
        if (c.pulls) {
            EXPECT_GT(out.pitch, 0.5f);
        } else {
            EXPECT_NEAR(out.pitch, 0, 0.05f);
        }
        EXPECT_FALSE(out.avoidingGround);
    }
    // Throttle: far off the nose, toward corner speed, where it turns tightest (faster from
    // slow, slower from fast); on the nose, closing fast from far, settling to the target's
    // own speed behind it.
    struct Speed {
        Vec3 aim, targetVelocity;
        float speed;
        int throttle;  // sign
    };
    const Speed speeds[] = {
        {{3000, 0, 100}, {0, 0, 0}, 150, +1}, {{800, 0, 100}, {0, 0, 0}, 400, -1},
        {{0, 0, 3000}, {0, 0, 0}, 150, +1},   {{0, 0, 400}, {0, 0, 0}, 150, -1},
        {{0, 0, 400}, {0, 0, 140}, 100, +1},  {{0, 0, 400}, {0, 0, 140}, 180, -1},
    };
    for (const Speed& c : speeds) {
        auto s = At(math::Identity, c.aim);
        s.speed = c.speed;
        s.aimVelocity = c.targetVelocity;
        const float throttle = Pilot::Steer(s, law).speed;
        EXPECT_EQ(throttle > 0 ? 1 : throttle < 0 ? -1 : 0, c.throttle)
            << "aim " << c.aim.x << " " << c.aim.z << " at " << c.speed << " m/s: " << throttle;
    }
    // About to ram one just above the nose: passes under it.
    EXPECT_LT(Pilot::Steer(At(math::Identity, {0, 5, 100}), law).pitch, -0.5f);
    // Ahead and far: full throttle; dead ahead: nothing on the stick but a hold.
    const Pilot::Controls ahead = Pilot::Steer(At(math::Identity, {0, 0, 3000}), law);
    EXPECT_EQ(ahead.speed, 1);
    EXPECT_NEAR(ahead.pitch, 0, 1e-3f);
    EXPECT_NEAR(ahead.roll, 0, 1e-3f);
    EXPECT_NEAR(ahead.yaw, 0, 1e-3f);
}

TEST(FighterAutopilotLaw, ATargetCloseToTheNoseIsTrackedWithRudderAndPitchWhileTheWingsLevel) {
    const Pilot::Law law;
    const Pilot::Controls out = Pilot::Steer(At(Banked(10), {20, -15, 1000}), law);
    EXPECT_GT(out.yaw, 0.05f) << "rudder toward the right";
    EXPECT_LT(out.pitch, -0.05f) << "nose down a little";
    EXPECT_GT(out.roll, 0.05f) << "banked right: rolls left to level";
    // Well below and ahead: the belly already faces it, so a push rather than a roll inverted.
    const Pilot::Controls below = Pilot::Steer(At(math::Identity, {0, -700, 1000}), law);
    EXPECT_NEAR(below.roll, 0, 0.05f);
    EXPECT_LT(below.pitch, -0.5f);
}

TEST(FighterAutopilotLaw, InGunReachTheLeadIsRolledIntoThePullAndTurnedWith) {
    const Pilot::Law law;
    const auto tracking = [](const Vec3& aim, const Vec3& aimTurn = Vec3(0)) {
        auto s = At(math::Identity, aim);
        s.gunTracking = true;
        s.turnRates = Vec3(60, 20, 150);
        s.aimTurn = aimTurn;
        return s;
    };
    // Above and to the right: rolls right and pulls at once, no waiting for the roll.
    const Pilot::Controls rightUp = Pilot::Steer(tracking({20, 30, 400}), law);
    EXPECT_LT(rightUp.roll, -0.1f);
    EXPECT_GT(rightUp.pitch, 0.3f);
    EXPECT_TRUE(rightUp.tracking);
    // Just below: the belly already faces it, a push rather than a roll inverted.
    const Pilot::Controls below = Pilot::Steer(tracking({0, -20, 400}), law);
    EXPECT_NEAR(below.roll, 0, 0.05f);
    EXPECT_LT(below.pitch, -0.3f);
    // On the nose, the lead turning up at 12 deg/s: the stick that turns 12 deg/s of the 60
    // a full pull gives; turning down, the push's smaller rate needs more stick.
    EXPECT_NEAR(Pilot::Steer(tracking({0, 0, 400}), law).pitch, 0, 1e-3f);
    EXPECT_NEAR(Pilot::Steer(tracking({0, 0, 400}, -12.0f * math::Right), law).pitch, 0.2f, 0.01f);
    EXPECT_NEAR(Pilot::Steer(tracking({0, 0, 400}, 12.0f * math::Right), law).pitch, -0.25f, 0.01f);
    // Out of gun reach the same lead is flown onto the nose as any target, wings levelling.
    EXPECT_FALSE(Pilot::Steer(At(math::Identity, {20, 30, 400}), law).tracking);
    // Running out from a fight: full throttle, turning away from it.
    auto out = At(math::Identity, {0, 0, 300});
    out.extending = true;
    const Pilot::Controls away = Pilot::Steer(out, law);
    EXPECT_EQ(away.speed, 1);
    EXPECT_GT(away.pitch, 0.5f);
}

TEST(FighterAutopilotLaw, WithNothingToFlyAtItCirclesAtItsWaitingBank) {
    const Pilot::Law law;
    auto s = At(math::Identity, {});
    s.aimPoint.reset();
    EXPECT_LT(Pilot::Steer(s, law).roll, -0.3f) << "level: rolls right into the circle";
    s.rotation = Banked(law.waitingBank);
    EXPECT_NEAR(Pilot::Steer(s, law).roll, 0, 0.01f) << "at the bank: holds it";
    s.rotation = Banked(law.waitingBank + 40);
    EXPECT_GT(Pilot::Steer(s, law).roll, 0.3f) << "too steep: rolls back left";
}

TEST(FighterAutopilotLaw, GroundAheadOrBelowMakesItLevelTheWingsAndClimb) {
    const Pilot::Law law;
    const Vec3 lowTarget{0, -400, 1000};  // would be a dive
    const Pilot::Controls free = Pilot::Steer(At(math::Identity, lowTarget), law);
    ASSERT_FALSE(free.avoidingGround);
    EXPECT_LE(free.pitch, 0) << "without ground, it goes for the target below";

    struct Case {
        const char* what;
        float bank, groundAhead, clearance;
        bool pulls;
    };
    const Case cases[] = {
        {"ridge ahead within the look-ahead", 0, 500, kInf, true},
        {"too low over the ground", 0, kInf, 100, true},
        {"ridge ahead while banked 30 deg: pulls and levels", 30, 500, kInf, true},
        {"upside down near the ground: rolls upright before any pull", 180, 300, 120, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Pilot::Controls out = Pilot::Steer(At(Banked(c.bank), lowTarget, c.groundAhead, c.clearance), law);
        EXPECT_TRUE(out.avoidingGround);
        EXPECT_EQ(out.speed, 1);
        if (c.pulls) {
            EXPECT_GT(out.pitch, 0.5f);
        } else {
            EXPECT_EQ(out.pitch, 0);
        }
        if (c.bank > 0) {
            EXPECT_GT(std::fabs(out.roll), 0.5f) << "rolls the wings level";
        }
        if (c.bank > 0 && c.bank < 90) {
            EXPECT_GT(out.roll, 0) << "banked right: rolls left";
        }
    }
    // The look-ahead grows with speed: 900 m ahead is far at 100 m/s, near at 300 m/s.
    auto s = At(math::Identity, lowTarget, 900);
    s.speed = 100;
    EXPECT_FALSE(Pilot::Steer(s, law).avoidingGround);
    s.speed = 300;
    EXPECT_TRUE(Pilot::Steer(s, law).avoidingGround);
}

TEST(FighterAutopilotLaw, GoingVerticalTakesItUpOutOfAFlatCircleAtFullThrottle) {
    const Pilot::Law law;
    // A fighter level off the right wing, the aircraft on its side turning after it.
    auto s = At(Banked(90), {250, 0, 0});
    s.speed = law.cornerSpeed;
    const Pilot::Controls round = Pilot::Steer(s, law);
    EXPECT_GT(round.pitch, 0.5f) << "in the circle: pulls round after it";
    EXPECT_LT(std::fabs(round.roll), 0.3f) << "already banked toward it";
    EXPECT_EQ(round.speed, 0) << "held at corner speed";
    s.goingVertical = true;
    const Pilot::Controls up = Pilot::Steer(s, law);
    EXPECT_EQ(up.speed, 1);
    EXPECT_GT(up.roll, 0.5f) << "rolls the sky back overhead, out of the circle's plane, to pull up";
    s.aimPoint = s.position + Vec3(0, -50, 250);  // a unit on the ground is no circle to leave
    s.aimHeight = 20;
    EXPECT_LT(Pilot::Steer(s, law).speed, 1);
}

TEST(FighterAutopilotLaw, AMissileWarningMakesItBreakOntoTheMissilesBeamAtFullThrottle) {
    const Pilot::Law law;
    const Vec3 ahead{0, 0, 3000};  // without a warning: dead ahead, nothing on the stick
    struct Case {
        const char* what;
        Vec3 missile;  // from the aircraft, which flies north, level
        float roll;    // sign of the roll stick: negative banks right; 0: no hard roll
    };
    const Case cases[] = {
        {"behind on the left: breaks left, across its path", {-600, 0, -800}, +1},
        {"behind on the right: breaks right", {600, 0, -800}, -1},
        {"ahead on the left, coming in: turns right onto the beam", {-600, 0, 800}, -1},
        {"already on the beam: holds the heading", {-1000, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = At(math::Identity, ahead);
        s.threat = s.position + c.missile;
        const Pilot::Controls out = Pilot::Steer(s, law);
        EXPECT_EQ(out.speed, 1) << "full throttle for the speed the turn needs";
        if (c.roll == 0) {
            EXPECT_LT(std::fabs(out.roll), 0.3f);
        } else {
            EXPECT_GT(out.roll * c.roll, 0.5f) << out.roll;
        }
    }
    // The ground still comes first.
    auto low = At(math::Identity, ahead, 300);
    low.threat = low.position + Vec3(-600, 0, -800);
    EXPECT_TRUE(Pilot::Steer(low, law).avoidingGround);
}

// Near the battle area's edge the turn back inside comes before a break from a missile still far
// off; one close in is broken from there too.
TEST(FighterAutopilotLaw, AtTheAreasEdgeAFarMissileWaitsForTheTurnBackInside) {
    const Pilot::Law law;
    struct Case {
        float missileBehind;  // metres behind the aircraft, which flies north with the middle to the south
        bool breaks;
    };
    for (const Case& c : {Case{law.edgeBeforeBreak * 2, false}, Case{law.edgeBeforeBreak * 0.5f, true}}) {
        SCOPED_TRACE(c.missileBehind);
        auto s = At(math::Identity, {0, 0, -20000});  // the middle, straight behind
        s.turningBack = true;
        s.threat = s.position + Vec3(100, 0, -c.missileBehind);
        const Pilot::Controls out = Pilot::Steer(s, law);
        const Pilot::Controls broken = Pilot::Break(s, law);
        EXPECT_EQ(out.roll == broken.roll && out.pitch == broken.pitch && out.speed == broken.speed, c.breaks)
            << out.roll << " " << broken.roll;
    }
}

TEST(FighterAutopilotLaw, BreakingFromAMissileItDodgesAFighterItIsAboutToFlyInto) {
    const Pilot::Law law;
    struct Case {
        const char* what;
        Vec3 fighter;          // from the aircraft, which flies north, level, at 300 m/s
        Vec3 fighterVelocity;  // metres a second
        float groundAhead;
        float pitch;  // sign of the pitch stick when it dodges: positive pulls; 0: no dodge
        float yaw;    // sign of the rudder when it dodges
    };
    const Case cases[] = {
        {"head on, 300 m out and passing just above: pushes under it", {2, 4, 300}, {0, 0, -200}, kInf, -1, -1},
        {"head on, passing just below and to the left: pulls over it", {-3, -4, 300}, {0, 0, -200}, kInf, +1, +1},
        {"head on but 900 m out, nearly two seconds away: the break goes on", {2, 4, 900}, {0, 0, -200}, kInf, 0, 0},
        {"crossing 60 m off the nose: no collision", {60, 0, 300}, {0, 0, -200}, kInf, 0, 0},
        {"already past it, opening: no collision", {2, 4, -50}, {0, 0, -200}, kInf, 0, 0},
        {"flying along with it just ahead: no closing, no collision", {0, 2, 15}, {0, 0, 300}, kInf, 0, 0},
        {"head on with ground close ahead: the climb comes first", {2, 4, 300}, {0, 0, -200}, 500, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = At(math::Identity, c.fighter, c.groundAhead);
        s.speed = 300;
        s.fighterAt = s.position + c.fighter;
        s.aimVelocity = c.fighterVelocity;
        s.threat = s.position + Vec3(-400, 0, -600);  // a missile behind on the left
        const Pilot::Controls out = Pilot::Steer(s, law);
        EXPECT_EQ(out.dodging, c.pitch != 0);
        if (c.pitch != 0) {
            EXPECT_EQ(out.pitch, c.pitch);
            EXPECT_EQ(out.yaw, c.yaw);
            EXPECT_EQ(out.speed, 1);
        } else if (c.groundAhead < kInf) {
            EXPECT_TRUE(out.avoidingGround);
        } else {
            EXPECT_GT(out.roll, 0.5f) << "breaks left, across the missile's path, as with no fighter about";
        }
        // With no missile after it the chase law flies the pass as before.
        s.threat.reset();
        EXPECT_FALSE(Pilot::Steer(s, law).dodging);
    }
}

TEST(FighterAutopilotLaw, AMissileHeadOnIsBrokenFromToTheSideAwayFromTheFighterAhead) {
    const Pilot::Law law;
    struct Case {
        const char* what;
        std::optional<Vec3> fighter;  // from the aircraft, which flies north, level
        float roll;                   // sign of the roll stick: negative banks right
    };
    const Case cases[] = {
        {"no fighter about: the side the wings lean to", std::nullopt, -1},
        {"the fighter close ahead, a little to the right: breaks left", Vec3(15, 5, 800), +1},
        {"the fighter close ahead, a little to the left: breaks right", Vec3(-15, 5, 800), -1},
        {"the fighter far ahead: the side the wings lean to", Vec3(15, 5, 4000), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = At(math::Identity, {0, 0, 3000});
        s.threat = s.position + Vec3(0, 0, 700);  // head on, coming in
        if (c.fighter) s.fighterAt = s.position + *c.fighter;
        const Pilot::Controls out = Pilot::Steer(s, law);
        EXPECT_FALSE(out.dodging);
        EXPECT_GT(out.roll * c.roll, 0.5f) << out.roll;
    }
}

// A flyable aircraft (keyboard, flight model, hub) with the pilot aboard, and a target.
struct Flight {
    sf::test::TestWorld t{1.0f / 60.0f};
    sf::SceneObject* root = nullptr;
    FighterHardwareInputSystem* keyboard = nullptr;
    FighterFlightSystem* flight = nullptr;
    FighterCenterControlSystem* hub = nullptr;
    Pilot* pilot = nullptr;
    sf::SceneObject* target = nullptr;

    explicit Flight(const Vec3& targetAt) {
        root = t->CreateObject("Aircraft");
        root->SetActive(false);
        root->SetTag("Player");
        root->transform().SetPosition({0, 1500, 0});
        keyboard = root->AddComponent<FighterHardwareInputSystem>();
        flight = root->AddComponent<FighterFlightSystem>();
        hub = root->AddComponent<FighterCenterControlSystem>();
        pilot = root->AddComponent<Pilot>();
        root->SetActive(true);
        target = t->CreateObject("Drone");
        target->SetTag("Enemy");
        target->transform().SetPosition(targetAt);
    }
    float AngleToTarget() const {
        return math::Angle(root->transform().forward(), target->transform().position() - root->transform().position());
    }
};

TEST(FighterAutopilot, FliesTheAircraftThroughTheHubOntoATargetOnItsRight) {
    Flight f({2500, 1500, 1500});
    f.t.Frames(2);
    EXPECT_EQ(f.hub->chosenInput(), f.pilot) << "the pilot took the seat";
    EXPECT_FALSE(f.keyboard->isActive()) << "and the keyboard is off";
    const float before = f.AngleToTarget();
    float firstPull = -1, rollAtFirstPull = 0;
    bool rolledRight = false;
    float nearest = before;
    // Five seconds: it flies over the (motionless) target soon after.
    for (int i = 0; i < 60 * 5; ++i) {
        f.t.Frames(1);
        if (f.pilot->RollInput < -0.3f && firstPull < 0) rolledRight = true;
        if (firstPull < 0 && f.pilot->PitchInput > 0.3f) {
            firstPull = sf::Time::GameTime();
            rollAtFirstPull = glm::dot(f.root->transform().up(), math::Right);
        }
        nearest = std::min(nearest, f.AngleToTarget());
    }
    EXPECT_TRUE(rolledRight) << "the roll came before the pull";
    ASSERT_GE(firstPull, 0) << "it pulled";
    EXPECT_GT(rollAtFirstPull, 0.3f) << "banked right when the pull began";
    EXPECT_GT(before, 50.0f);
    EXPECT_LT(nearest, 2.0f) << "the nose came onto the target";
    EXPECT_EQ(f.pilot->currentTarget(), f.target);
}

TEST(FighterAutopilot, ClimbsAwayFromGroundAheadInsteadOfDivingAtATargetBelow) {
    // The target sits below and ahead; a wall of ground rises between.
    Flight f({0, 600, 4000});
    f.pilot->groundMask = sf::layers::Bit(8);
    sf::SceneObject* ridge = f.t->CreateObject("Ridge");
    ridge->SetLayer(8);
    ridge->AddComponent<sf::BoxCollider>()->SetSize({4000, 3000, 200});
    ridge->transform().SetPosition({0, 0, 900});
    const float startHeight = f.root->transform().position().y;
    bool climbed = false;
    for (int i = 0; i < 60 * 4 && !climbed; ++i) {
        f.t.Frames(1);
        climbed = f.root->transform().position().y > startHeight + 100;
    }
    EXPECT_TRUE(climbed) << "height now " << f.root->transform().position().y;
    EXPECT_TRUE(f.t.log().Has(sf::LogLevel::Info, "Autopilot: ground ahead, climbing"));
}

TEST(FighterAutopilot, FiresTheGunOnlyWithTheTargetInTheConeAndInRange) {
    struct Case {
        const char* what;
        Vec3 offset;  // from the aircraft, which flies north
        bool fires;
    };
    const Case cases[] = {
        {"dead ahead, in range", {0, 0, 600}, true},
        {"dead ahead, out of range", {0, 0, 2500}, false},
        {"ahead but 20 deg off the nose", {220, 0, 600}, false},
        {"behind", {0, 0, -400}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Flight f(Vec3(0, 1500, 0) + c.offset);
        int held = 0, frames = 0;
        f.pilot->MachineGunEvent.Subscribe([&](bool fire) { held += fire ? 1 : 0, ++frames; });
        f.t.Frames(3);
        EXPECT_EQ(frames, 3) << "the fire control's state goes out every frame";
        EXPECT_EQ(held > 0, c.fires);
    }
}

}  // namespace
}  // namespace game
