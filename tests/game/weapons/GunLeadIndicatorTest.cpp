/*
 * Checks gun lead in two stages: first the bare intercept arithmetic on tables of positions and
 * velocities, then the running indicator on a fighter with a gun, a camera and a small HUD. The
 * arithmetic is verified by flying a round and the target forward to the solved time and comparing
 * where they are. For the running indicator, LeadRig wires everything before activating the
 * fighter, tests place enemies relative to it, and frames must pass before the target, its
 * measured velocity and the markers can be read.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "game/weapons/FighterMachineGunSystem.h"
#include "game/weapons/GunLeadIndicator.h"
#include "tests/game/weapons/WeaponsTestSupport.h"

namespace game {
namespace {

using sf::Vec2;
using sf::Vec3;
using namespace game::test;
namespace math = sf::math;

TEST(GunLead, TheSolutionMeetsTheTargetWhenRoundsCarryTheShootersVelocity) {
    struct Case {
        const char* what;
        Vec3 shooterVelocity, targetPosition, targetVelocity;
        float expectedTime;  // < 0: only checked by flying the round
    };
    // Known times are the gap over the closing speed: head-on, 800 / (300 + 100) = 2 s. In the
    // last row the relative speed equals that of the rounds, so the squared term of the
    // meeting-time equation vanishes and the linear remainder must give 900 / (300 + 300) = 1.5 s.
    const Case cases[] = {
        {"still target ahead", {0, 0, 0}, {0, 0, 600}, {0, 0, 0}, 2.0f},
        {"head-on", {0, 0, 0}, {0, 0, 800}, {0, 0, -100}, 2.0f},
        {"chasing a slower one", {0, 0, 200}, {0, 0, 500}, {0, 0, 250}, 2.0f},  // closing at 250
        {"crossing", {0, 0, 0}, {0, 0, 400}, {200, 0, 0}, -1},
        {"crossing while climbing", {0, 150, 220}, {-300, 100, 500}, {180, 20, 30}, -1},
        {"faster than the rounds, coming in", {0, 0, 0}, {100, 0, 900}, {0, 0, -400}, -1},
        {"as fast as the rounds, coming in", {0, 0, 0}, {0, 0, 900}, {0, 0, -300}, 1.5f},
    };
    const float speed = 300;
    for (const Case& c : cases) {
        // Set away from the origin, so a solver that confused absolute with relative positions
        // would miss.
        const Vec3 shooter{10, 1000, -20};
        const Vec3 target = shooter + c.targetPosition;
        const auto solution = GunLeadIndicator::SolveIntercept(shooter, c.shooterVelocity, target, c.targetVelocity, speed);
        ASSERT_TRUE(solution) << c.what;
        EXPECT_NEAR(math::Magnitude(solution->aimDirection), 1, 1e-4f) << c.what;
        if (c.expectedTime >= 0) {
            EXPECT_NEAR(solution->time, c.expectedTime, 1e-3f) << c.what;
        }
        // Fly a round along the solution: it must be where the target is at that time.
        const float t = solution->time;
        const Vec3 round = shooter + (c.shooterVelocity + solution->aimDirection * speed) * t;
        const Vec3 there = target + c.targetVelocity * t;
        EXPECT_NEAR(math::Distance(round, there), 0, 0.05f) << c.what;
        // The aim point leaves out the shooter's own motion, so it is not the meeting point. In
        // the chasing case the two meet 1000 ahead after 2 s, while the aim point lies 300 * 2 =
        // 600 ahead; the other 400 comes from the shooter's velocity.
        EXPECT_NEAR(math::Distance(solution->aimPoint, shooter + solution->aimDirection * speed * t), 0, 0.05f)
            << c.what << ": the drawn point lies on the gun line at the meeting range";
    }
}

TEST(GunLead, NoSolutionWhenTheRoundsCanNeverCatchTheTarget) {
    const Vec3 origin{0};
    EXPECT_FALSE(GunLeadIndicator::SolveIntercept(origin, {0, 0, 0}, {0, 0, 500}, {0, 0, 400}, 300)) << "outrunning";
    EXPECT_FALSE(GunLeadIndicator::SolveIntercept(origin, {0, 0, 0}, {0, 0, 500}, {0, 0, 300}, 300)) << "as fast, away";
    // Only relative speed counts: the target draws away at 150 + 200 = 350, faster than the
    // rounds' 300, although its own speed is lower than theirs.
    EXPECT_FALSE(GunLeadIndicator::SolveIntercept(origin, {0, 0, -200}, {0, 0, 500}, {0, 0, 150}, 300))
        << "the shooter flying away from it";
    EXPECT_FALSE(GunLeadIndicator::SolveIntercept(origin, {}, {0, 0, 500}, {}, 0)) << "no bullet speed";
}

struct LeadRig {
    WeaponsWorld w{0.02f};
    sf::SceneObject* fighter = nullptr;
    FighterMachineGunSystem* gun = nullptr;
    GunLeadIndicator* lead = nullptr;
    sf::Camera* camera = nullptr;
    sf::UiRect* marker = nullptr;
    sf::UiRect* sight = nullptr;

    LeadRig() {
        // Renderer and UI get the same size, so one screen pixel equals one panel unit and OnPanel
        // can compare projected points with anchored positions.
        w.t->System<sf::Renderer>().SetScreenSize(800, 600);
        w.t->System<sf::UiSystem>().SetScreenSize({800, 600});
        sf::UiCanvas* canvas = sf::ui::CreateCanvas(w.t.world(), "HUD");
        sf::SceneObject* panel = sf::ui::CreateElement(canvas->object(), "leadPanel", {800, 600});
        marker = sf::ui::CreateElement(*panel, "lead", {30, 30})->GetComponent<sf::UiRect>();
        sight = sf::ui::CreateElement(*panel, "boresight", {30, 30})->GetComponent<sf::UiRect>();

        fighter = w.t->CreateObject("Fighter");
        fighter->SetTag("Player");
        fighter->transform().SetPosition({0, 1000, 0});
        // Inactive until the gun, the markers and the camera are assigned, so the components start
        // with their references set.
        fighter->SetActive(false);
        sf::SceneObject* eye = w.t->CreateObject("Camera", fighter);
        // The eye sits above and behind the fighter and the muzzle off to one side, so the gun
        // line does not project to one fixed point and the boresight depends on range.
        eye->transform().SetLocalPosition({0, 4, -20});
        camera = eye->AddComponent<sf::Camera>();
        camera->farClip = 5000;
        sf::SceneObject* muzzle = w.t->CreateObject("GunPoint", fighter);
        muzzle->transform().SetLocalPosition({1, 0, 4});
        gun = fighter->AddComponent<FighterMachineGunSystem>();
        gun->bulletPrefab = w.bulletTemplate;
        gun->openFirePoint = &muzzle->transform();
        lead = fighter->AddComponent<GunLeadIndicator>();
        lead->leadMarker = marker;
        lead->boresight = sight;
        lead->mainCamera = camera;
        fighter->SetActive(true);
    }

    sf::SceneObject* Enemy(const Vec3& offset, const Vec3& velocity = Vec3(0), const char* tag = "Enemy") {
        sf::SceneObject* enemy = w.t->CreateObject("Enemy");
        enemy->SetTag(tag);
        enemy->transform().SetPosition(fighter->transform().position() + offset);
        enemy->AddComponent<Cruise>()->velocity = velocity;
        return enemy;
    }
    // Where a world point is on the panel, as an anchored position from its centre.
    Vec2 OnPanel(const Vec3& world) const {
        const Vec3 screen = camera->WorldToScreenPoint(world);
        // Half of 800 by 600 is taken off, so screen point (400, 300) becomes (0, 0).
        return Vec2(screen.x, screen.y) - Vec2(400, 300);
    }
};

TEST(GunLead, LeadsTheNearestTaggedObjectAheadOnlyWithinGunRange) {
    LeadRig rig;
    // The decoys each break one rule: this one is nearest but behind, the next has the wrong tag,
    // and the one at 1100 is a valid enemy but farther off.
    rig.Enemy({0, 0, -150});                 // nearer, but behind
    rig.Enemy({60, 0, 400}, {0, 0, 0}, "Ally");  // nearer, not an enemy
    sf::SceneObject* ahead = rig.Enemy({0, 50, 600}, {120, 0, 0});
    rig.Enemy({0, 0, 1100});
    // 25 frames of 0.02 s let the indicator measure the target's velocity from its movement.
    rig.w.t.Seconds(0.5f);
    ASSERT_EQ(rig.lead->CurrentTarget(), ahead);
    EXPECT_NEAR(math::Distance(rig.lead->TargetVelocity(), Vec3(120, 0, 0)), 0, 0.01f) << "measured each step";
    ASSERT_TRUE(rig.lead->IsShown());
    EXPECT_TRUE(rig.marker->object().activeSelf());
    EXPECT_FLOAT_EQ(rig.lead->GunRange(), 900);
    const auto& solution = *rig.lead->CurrentIntercept();
    // A round needs about 2.3 s to get there, in which the target crosses some 270 units, so the
    // margin of 50 is easily passed.
    EXPECT_GT(solution.aimPoint.x, ahead->transform().position().x + 50) << "the lead is ahead of a crossing target";
    const Vec2 expected = rig.OnPanel(solution.aimPoint);
    EXPECT_NEAR(glm::distance(rig.marker->anchoredPosition(), expected), 0, 0.5f);
    const Vec3 muzzle = rig.gun->openFirePoint->position();
    const Vec2 boresight = rig.OnPanel(muzzle + Vec3(0, 0, 1) * (300 * solution.time));
    EXPECT_NEAR(glm::distance(rig.sight->anchoredPosition(), boresight), 0, 0.5f)
        << "the boresight at the same range, for laying one on the other";

    // Beyond 300 m/s x 3 s it is still the target, but no lead is drawn.
    ahead->GetComponent<Cruise>()->velocity = Vec3(0);
    // At 950 it is still nearer than the enemy at 1100, so it stays the target while lying beyond
    // the range of 900.
    ahead->transform().SetPosition(rig.fighter->transform().position() + Vec3(0, 0, 950));
    rig.w.t.Frames(1);
    EXPECT_EQ(rig.lead->CurrentTarget(), ahead);
    EXPECT_FALSE(rig.lead->IsShown());
    EXPECT_FALSE(rig.marker->object().activeSelf());
}

TEST(GunLead, ASetTargetWinsOverTheTaggedOnesAndClearingItGoesBack) {
    LeadRig rig;
    sf::SceneObject* tagged = rig.Enemy({0, 0, 300});
    sf::SceneObject* locked = rig.w.t->CreateObject("Locked");
    // Untagged and farther off than the tagged enemy, so only SetTarget can make it the choice.
    locked->transform().SetPosition(rig.fighter->transform().position() + Vec3(-100, 0, 500));
    rig.lead->SetTarget(locked);
    rig.w.t.Frames(3);
    EXPECT_EQ(rig.lead->CurrentTarget(), locked);
    EXPECT_TRUE(rig.lead->IsShown());
    rig.lead->SetTarget(nullptr);
    rig.w.t.Frames(1);
    EXPECT_EQ(rig.lead->CurrentTarget(), tagged);

    // The locked object has no enemy tag, so with this one inactive nothing is left to pick.
    tagged->SetActive(false);
    rig.w.t.Frames(1);
    EXPECT_EQ(rig.lead->CurrentTarget(), nullptr);
    EXPECT_FALSE(rig.marker->object().activeSelf());
}

TEST(GunLead, RoundsThatCannotReachBeforeTheyExpireDrawNoLead) {
    LeadRig rig;
    // 800 m ahead and running at 250 m/s: the rounds close at only 50 m/s.
    rig.Enemy({0, 0, 800}, {0, 0, 250});
    rig.w.t.Frames(10);
    EXPECT_NE(rig.lead->CurrentTarget(), nullptr);
    EXPECT_FALSE(rig.lead->IsShown());
}

}  // namespace
}  // namespace game
