// The radar and the satellite map on a hand-built aircraft: which units get markers and
// where, edge arrows, the zoom by weapon ring, and the satellite map's view.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/AnimationController.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRect.h"
#include "game/core/PoolItem.h"
#include "game/core/PoolManager.h"
#include "game/maps/FighterRadarSystem.h"
#include "game/maps/FighterSateliteSystem.h"
#include "game/maps/MissileWarningArrows.h"
#include "game/core/Pool.h"
#include "game/weapons/Missile.h"
#include "engine/physics/RigidBody.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace game {
namespace {

using sf::Vec3;

// Holds what both maps need: a pool manager, a marker template for the pool, a flat content panel
// and an aircraft. The aircraft stays inactive so that a test can add its map component and set
// the fields first; activating it then starts the map with everything in place.
struct MapRig {
    sf::test::UiWorld w{{1280, 720}};
    sf::SceneObject* aircraft = nullptr;
    sf::UiRect* content = nullptr;
    PoolItem* markerTemplate = nullptr;

    MapRig() {
        // The pool manager has to be in the world before a map draws its first marker or a test
        // launches a missile, as both get their objects from pools.
        w.world().CreateObject("PoolManager")->AddComponent<PoolManager>();
        sf::SceneObject* prefab = w.world().CreateTemplate("Marker");
        markerTemplate = prefab->AddComponent<PoolItem>();
        prefab->AddComponent<sf::UiImage>();
        prefab->AddComponent<sf::AnimationController>()->AddBool("flash");
        content = sf::ui::CreateElement(w.root(), "content", {1000, 1000})->GetComponent<sf::UiRect>();
        aircraft = w.world().CreateObject("Aircraft");
        aircraft->SetActive(false);
        aircraft->transform().SetPosition({100, 500, 200});
    }
    sf::SceneObject* Unit(const char* tag, Vec3 at) {
        sf::SceneObject* u = w.world().CreateObject(tag);
        u->SetTag(tag);
        u->transform().SetPosition(at);
        return u;
    }
    // A marker's place on the flat map, as world x and z.
    static sf::Vec2 MapPoint(const sf::SceneObject& marker) { return sf::Vec2(marker.transform().localPosition()); }
};

// Adds a radar with three rings, at 4000, 2000 and 800 metres, and one entry for units tagged
// Enemy that turn into arrows at the edge. Tests may add further entries until Start activates the
// aircraft.
struct RadarRig : MapRig {
    FighterRadarSystem* radar = nullptr;
    sf::SceneObject* cameraRoot = nullptr;
    int events = 0;

    RadarRig() {
        cameraRoot = w.world().CreateObject("RadarCameraRoot");
        cameraRoot->transform().SetPosition({0, 3000, 0});
        radar = aircraft->AddComponent<FighterRadarSystem>();
        radar->radarCameraRoot = &cameraRoot->transform();
        radar->radarCamera = cameraRoot->AddComponent<sf::Camera>();
        radar->contentPanel_WorldSpace = content;
        radar->mapItemPrefab = markerTemplate;
        radar->circleInfoArray.radarDetectCircle.radius = 4000;
        radar->circleInfoArray.missileAttackCircle.radius = 2000;
        radar->circleInfoArray.machineGunAttackCircle.radius = 800;
        FighterRadarSystem::MapItemInfo enemy;
        enemy.tag = "Enemy";
        enemy.useDirectionSprite = true;
        radar->mapItemInfos.push_back(enemy);
        // The handler captures this, so the rig must not be moved once it is built.
        radar->RadarUIItemAnimationEvent.Subscribe([this](sf::SceneObject*, sf::SceneObject*) { ++events; });
    }
    void Start(float yaw = 0) {
        // The heading is set before activation, so the radar's first frame already sees the
        // aircraft facing the right way.
        aircraft->transform().SetRotation(sf::math::Euler(0, yaw, 0));
        aircraft->SetActive(true);
        w.Frame();
    }
    // A point `ahead` metres along the aircraft's nose and `right` to its right, at its height.
    Vec3 Around(float right, float ahead) const {
        // Works from the aircraft's current place and heading, so it has to be called after Start
        // when a yaw is used; before that the point would be laid out along the old nose.
        return aircraft->transform().position() + aircraft->transform().rotation() * Vec3(right, 0, ahead);
    }
};

TEST(FighterRadarSystem, TheRangeIsAHeadingAlignedSquareAndFarUnitsSitOnItsEdgeAsArrows) {
    RadarRig r;
    const float R = 4000;
    // The three units exist before the start but are placed after it, because their positions
    // depend on the heading of 30 degrees.
    sf::SceneObject* corner = r.Unit("Enemy", {0, 0, 0});
    sf::SceneObject* ahead = r.Unit("Enemy", {0, 0, 0});
    sf::SceneObject* diagonal = r.Unit("Enemy", {0, 0, 0});
    r.Start(30);
    // At 3600 to the right and 3600 ahead the unit is about 5091 metres away, beyond a circle of
    // 4000. Along each axis of the radar it is still within 4000, so it must be drawn at its true
    // place and not as an arrow.
    corner->transform().SetPosition(r.Around(0.9f * R, 0.9f * R));  // outside a circle of R, inside the square
    ahead->transform().SetPosition(r.Around(0, 1.5f * R));
    diagonal->transform().SetPosition(r.Around(20000, 20000));      // a tie: the side edge takes it
    r.w.Frame();
    r.w.Frame();

    const float e = r.radar->mapItemSize * 0.1f + r.radar->mapItemSize;  // marker size at zoom 1
    const sf::SceneObject* m = r.radar->markers().Find(corner);
    ASSERT_NE(m, nullptr);
    const Vec3 cornerAt = corner->transform().position();
    EXPECT_NEAR(glm::length(RadarRig::MapPoint(*m) - sf::Vec2(cornerAt.x, cornerAt.z)), 0, 0.01f) << "drawn where it is";

    // Turns a marker's map point into the radar's own axes: x is to the right and z is up the
    // radar, whatever the heading. The height of 3000 is that of the camera root, and only x and z
    // of the result are used.
    auto inRadarFrame = [&](const sf::SceneObject& marker) {
        const sf::Vec2 p = RadarRig::MapPoint(marker);
        return r.cameraRoot->transform().InverseTransformPoint({p.x, 3000, p.y});
    };
    const sf::SceneObject* arrowAhead = r.radar->markers().Find(ahead);
    ASSERT_NE(arrowAhead, nullptr);
    const Vec3 top = inRadarFrame(*arrowAhead);
    EXPECT_NEAR(top.x, 0, 0.05f);
    EXPECT_NEAR(top.z, R - 0.5f * e, 0.05f) << "on the top edge, half a marker inside";
    // Pointing up the radar: turned by the aircraft's heading only.
    EXPECT_NEAR(sf::math::EulerAngles(arrowAhead->transform().localRotation()).z, 360 - 30, 0.05f);

    const sf::SceneObject* arrowSide = r.radar->markers().Find(diagonal);
    ASSERT_NE(arrowSide, nullptr);
    const Vec3 side = inRadarFrame(*arrowSide);
    // Only the axis of the chosen edge is pulled in by half a marker. The unit is equally far to
    // the right and ahead, the side edge wins the tie, so x becomes R - e / 2 while z stays at the
    // full R.
    EXPECT_NEAR(side.x, R - 0.5f * e, 0.05f) << "on the right edge";
    EXPECT_NEAR(side.z, R, 0.05f);
}

TEST(FighterRadarSystem, ANewMarkerRaisesNoEventInItsFirstFrameAndTheGoneLoseTheirs) {
    RadarRig r;
    r.Start();
    sf::SceneObject* unit = r.Unit("Enemy", r.Around(0, 1000));
    // The first frame creates the marker silently and the second raises the event for it, since by
    // then it is a known one. Once the unit is inactive, the next frame takes its marker away.
    r.w.Frame();
    EXPECT_EQ(r.events, 0);
    EXPECT_EQ(r.radar->markers().size(), 1u);
    r.w.Frame();
    EXPECT_EQ(r.events, 1);
    unit->SetActive(false);
    r.w.Frame();
    EXPECT_EQ(r.radar->markers().size(), 0u);
    // Hidden and shown again, the radar starts from an empty book.
    unit->SetActive(true);
    r.w.Frame();
    // No frame runs between showing the radar and the checks, so the marker is drawn by the call
    // itself. The unit counts as new again after hiding, which keeps the event count at 1.
    r.radar->ShowUIMapOnScreen(false);
    r.radar->ShowUIMapOnScreen(true);
    EXPECT_EQ(r.radar->markers().size(), 1u);
    EXPECT_EQ(r.events, 1) << "the marker drawn on showing is new again";
}

TEST(FighterRadarSystem, ZoomsToTheRingThatReachesTheTargetAndEasesBackWithout) {
    RadarRig r;
    r.Start();
    sf::SceneObject* target = r.Unit("Enemy", r.Around(0, 600));  // inside the gun ring
    // The target is handed over before every frame, as the zoom eases a little at a time. After
    // 120 frames it must have arrived exactly: the scale is the outer radius over the ring's, 4000
    // / 800 = 5, and the camera's half height is 4000 / 5 = 800.
    for (int i = 0; i < 120; ++i) {
        r.radar->FadeScaleEvent(target);
        r.w.Frame();
    }
    EXPECT_FLOAT_EQ(r.radar->CurrentCircleScale(), 4000.0f / 800);
    EXPECT_FLOAT_EQ(r.radar->radarCamera->orthographicSize, 800) << "the gun ring fills the radar";
    // At 1500 metres the target is out of the 800 ring but within the 2000 one, so the scale falls
    // to 4000 / 2000 = 2.
    target->transform().SetPosition(r.Around(0, 1500));  // between the gun and missile rings
    for (int i = 0; i < 120; ++i) {
        r.radar->FadeScaleEvent(target);
        r.w.Frame();
    }
    EXPECT_FLOAT_EQ(r.radar->CurrentCircleScale(), 2);
    // Without a target the scale eases from 2 toward 1. After 60 frames about 0.05 of the extra 1
    // is left, so the value is close to 1 but must still be above it.
    for (int i = 0; i < 60; ++i) {
        r.radar->FadeScaleEvent(nullptr);
        r.w.Frame();
    }
    EXPECT_NEAR(r.radar->CurrentCircleScale(), 1, 0.06f) << "about 95 % of the way back in a second";
    EXPECT_GT(r.radar->CurrentCircleScale(), 1);

    RadarRig same;
    same.radar->circleInfoArray = {};  // all three rings at their common default
    same.Start();
    // A new target is offered in every pass, from 0 to 5900 metres ahead. With equal rings the
    // ratio is 1 at any distance, so none of them may move the zoom.
    for (int i = 0; i < 60; ++i) {
        same.radar->FadeScaleEvent(same.Unit("Enemy", same.Around(0, 100.0f * i)));
        same.w.Frame();
    }
    EXPECT_FLOAT_EQ(same.radar->CurrentCircleScale(), 1) << "equal rings: no zoom";
}

// A missile launched at the aircraft from `behind` metres back, flying at it from the start.
Missile* LaunchAt(MapRig& r, float behind, float trackDelay) {
    sf::SceneObject* prefab = r.w.world().CreateTemplate("Missile");
    prefab->AddComponent<sf::RigidBody>();
    Missile* prototype = prefab->AddComponent<Missile>();
    // Without a drop delay the missile flies under power from the launch, which leaves trackDelay
    // as the one wait before it tracks. The values are set on the prototype before the pool is
    // made, so that the spawned missile has them.
    prototype->dropDelay = 0;
    prototype->trackDelay = trackDelay;
    Pool* pool = PoolManager::GetInstance()->GetPool_AutoCreate(prototype);
    // Behind means along the world's -z, which is right while the aircraft has no yaw. The callers
    // start the rig with the default heading, and a turned aircraft would need its own direction
    // here.
    const Vec3 at = r.aircraft->transform().position() - Vec3(0, 0, behind);
    sf::SceneObject* o = pool->SpawnGameObjectPoolItem(at, sf::math::Identity);
    Missile* missile = o->GetComponent<Missile>();
    missile->Launch(Vec3(0, 0, 100), r.aircraft);
    return missile;
}

TEST(FighterRadarSystem, AMissileAfterThePlayerIsDrawnAtOnceButSoundsTheAlarmOnlyOnceItTracks) {
    RadarRig r;
    FighterRadarSystem::MapItemInfo missiles;
    missiles.tag = "Missile";
    r.radar->mapItemInfos.push_back(missiles);
    sf::SceneObject* warning = r.w.world().CreateObject("warning");
    r.radar->missileAlertUI = warning;
    r.Start();
    Missile* missile = LaunchAt(r, 2000, 0.5f);
    r.w.Frame();
    r.w.Frame();
    EXPECT_NE(r.radar->markers().Find(&missile->object()), nullptr) << "drawn while it closes";
    EXPECT_FALSE(missile->AttackTargetTracking());
    EXPECT_FALSE(r.radar->MissileAlertOn()) << "no alarm before its seeker has the aircraft";
    // Together with the two frames above, 0.6 seconds takes the missile past its delay of 0.5. The
    // marker was there before that, so drawing a missile and raising the alarm follow different
    // conditions.
    r.w.t.Seconds(0.6f);
    EXPECT_TRUE(missile->AttackTargetTracking());
    EXPECT_TRUE(r.radar->MissileAlertOn());
    EXPECT_TRUE(warning->activeSelf());

    r.radar->ShowUIMapOnScreen(false);
    r.w.Frame();
    EXPECT_TRUE(r.radar->MissileAlertOn()) << "the alarm goes on with the radar hidden";
    // Once the missile is put away, a single frame ends the alarm and hides the warning object,
    // even though the radar is still hidden.
    missile->object().SetActive(false);
    r.w.Frame();
    EXPECT_FALSE(r.radar->MissileAlertOn());
    EXPECT_FALSE(warning->activeSelf());
}

TEST(MissileWarningArrows, PointFromTheViewsCentreTowardEachTrackingMissile) {
    sf::test::TestWorld t;
    sf::SceneObject* eye = t->CreateObject("Eye");
    eye->transform().SetPositionAndRotation({0, 100, 0}, sf::math::Euler(0, 90, 0));  // looking along +x
    auto* camera = eye->AddComponent<sf::Camera>();
    struct Case {
        Vec3 at;
        sf::Vec2 expected;
    } cases[] = {
        {{1000, 100, -300}, {1, 0}},    // ahead, off to the right
        {{1000, 600, 0}, {0, 1}},       // ahead and above
        {{-1000, 100, 0}, {0, -1}},     // straight behind: look down and back
        {{-500, 100, 400}, {-1, 0}},    // behind on the left
    };
    for (const Case& c : cases) {
        const sf::Vec2 d = MissileWarningArrows::ScreenDirection(*camera, c.at);
        EXPECT_NEAR(d.x, c.expected.x, 1e-3f) << c.at.x << "," << c.at.y << "," << c.at.z;
        EXPECT_NEAR(d.y, c.expected.y, 1e-3f) << c.at.x << "," << c.at.y << "," << c.at.z;
    }
}

TEST(MissileWarningArrows, ShowAnArrowForATrackingMissileOnlyWhileTheAlarmIsOn) {
    RadarRig r;
    FighterRadarSystem::MapItemInfo missiles;
    missiles.tag = "Missile";
    r.radar->mapItemInfos.push_back(missiles);
    // The eye is a child of the aircraft and looks along its nose, so a missile launched from
    // behind lies straight behind the view as well.
    sf::SceneObject* eye = r.w.world().CreateObject("Eye", r.aircraft);
    auto* camera = eye->AddComponent<sf::Camera>();
    auto* warnings = r.aircraft->AddComponent<MissileWarningArrows>();
    warnings->radar = r.radar;
    warnings->viewCamera = camera;
    warnings->panel = sf::ui::CreateElement(r.w.root(), "ring", {1000, 600})->GetComponent<sf::UiRect>();
    sf::UiRect* arrow = sf::ui::CreateElement(r.w.root(), "arrow", {30, 30})->GetComponent<sf::UiRect>();
    arrow->object().SetActive(false);
    warnings->arrows.emplace_back(arrow);
    r.Start();
    LaunchAt(r, 2000, 0.5f);  // from behind
    r.w.Frame();
    EXPECT_EQ(warnings->shown(), 0) << "not tracking yet";
    EXPECT_FALSE(arrow->object().activeSelf());
    r.w.t.Seconds(0.6f);
    EXPECT_EQ(warnings->shown(), 1);
    EXPECT_TRUE(arrow->object().activeSelf());
    // The panel is 600 high, so its lower edge is 300 below the centre. Anything under -200 places
    // the arrow near that edge without fixing the exact margin.
    EXPECT_LT(arrow->anchoredPosition().y, -200) << "at the bottom edge: the missile is behind";
}

TEST(FighterRadarSystem, WithoutAMissileEntryTheShownRadarRaisesNoAlarm) {
    RadarRig r;
    r.Start();
    Missile* missile = LaunchAt(r, 2000, 0);
    r.w.t.Seconds(0.3f);
    // Tracking is asserted first, so a silent alarm cannot simply mean that the missile was not
    // ready. The radar finds missiles through its list of entries, and this one lists only
    // enemies.
    ASSERT_TRUE(missile->AttackTargetTracking());
    EXPECT_FALSE(r.radar->MissileAlertOn());
    EXPECT_EQ(r.radar->markers().Find(&missile->object()), nullptr);
}

TEST(FighterSateliteSystem, DrawsWhatItsFixedViewHoldsStrictlyAndRebuildsOnShow) {
    MapRig r;
    sf::SceneObject* cameraRoot = r.w.world().CreateObject("SatelliteRoot");
    cameraRoot->transform().SetPosition({0, 9000, 0});
    auto* map = r.aircraft->AddComponent<FighterSateliteSystem>();
    map->sateliteCameraRoot = &cameraRoot->transform();
    map->sateliteCamera = cameraRoot->AddComponent<sf::Camera>();
    map->sateliteCamera->orthographicSize = 10000;
    map->contentPanel_WorldSpace = r.content;
    map->mapItemPrefab = r.markerTemplate;
    map->mapItemInfos.push_back({"Enemy", nullptr, {1, 0, 0, 1}});
    // With this set the map shows itself at the start, so the first frame below already draws
    // markers without a call to ShowUIMapOnScreen.
    map->showWhenGameStart = true;
    // The view is a square reaching 10000 from the camera root along x and z, so a corner point
    // about 14140 metres out is still inside. It is centred on the root and not on the aircraft:
    // measured from the aircraft's x of 100, the second unit would be 9900 away and would be
    // drawn.
    sf::SceneObject* inside = r.Unit("Enemy", {9999, 0, -9999});
    sf::SceneObject* edge = r.Unit("Enemy", {10000, 0, 0});
    r.aircraft->SetActive(true);
    r.w.Frame();
    const sf::SceneObject* marker = map->markers().Find(inside);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetComponent<sf::UiRect>()->sizeDelta(), sf::Vec2(5000)) << "500 map units times ten";
    EXPECT_EQ(MapRig::MapPoint(*marker), sf::Vec2(9999, -9999));
    EXPECT_EQ(map->markers().Find(edge), nullptr) << "exactly at the view's half-width is out";

    inside->transform().SetPosition({10001, 0, 0});
    r.w.Frame();
    EXPECT_EQ(map->markers().size(), 0u) << "left the view: its marker goes back";
    inside->transform().SetPosition({0, 0, 0});
    r.w.Frame();
    // As with the radar, showing the map draws the markers within the call, so the count is
    // checked without another frame.
    map->ShowUIMapOnScreen(false);
    map->ShowUIMapOnScreen(true);
    EXPECT_EQ(map->markers().size(), 1u);
}

}  // namespace
}  // namespace game
