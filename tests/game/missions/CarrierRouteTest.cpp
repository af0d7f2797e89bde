/*
 * Runs carriers along their waypoints frame by frame and checks what the end of a route sets off.
 * A carrier past its last point raises its number of points on the EventManager's static waypoint
 * event and heads for its first point again; the tanks riding on it respond by letting go and
 * following routes of their own. Convoy builds the world, the carriers and the tanks, while
 * RouteEnds records what is raised. Because the event is shared by the whole process, a recorder
 * has to unsubscribe before the next test or case.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Math.h"
#include "game/ai/AIFighterLifeSystem.h"
#include "game/core/EventManager.h"
#include "game/core/PoolItem.h"
#include "game/core/PoolManager.h"
#include "game/missions/Tank_Manager.h"
#include "game/missions/WaypointManager.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using sf::SceneObject;
using sf::Vec3;

// Everything raised on the hub's waypoint event while it lives.
struct RouteEnds {
    std::vector<int> numbers;
    AtomicCallbackList<int>::SubscriptionId id;
    // The subscription holds a pointer to this object, so it must stay where it is until the
    // destructor unsubscribes; a copy would not be the one that is filled.
    RouteEnds() { id = EventManager::current_waypointNum.Subscribe([this](int n) { numbers.push_back(n); }); }
    ~RouteEnds() { EventManager::current_waypointNum.Unsubscribe(id); }
};

// A world with one pool manager, one explosion prefab and an empty drop zone, to which a test adds
// carriers and tanks. The preference store is declared before the world and so outlives it.
struct Convoy {
    sf::test::ScopedPreferenceStore store;
    sf::test::TestWorld t;
    SceneObject* dropZone = nullptr;  // where released tanks are moved under
    PoolItem* explosion = nullptr;

    Convoy() {
        t->CreateObject("PoolManager")->AddComponent<PoolManager>();
        explosion = t->CreateTemplate("Explosion")->AddComponent<PoolItem>();
        dropZone = t->CreateObject("dropped tanks");
    }

    // The points are created without a parent, so they stay put while the carrier drives. The
    // route is filled in before any frame runs.
    WaypointManager* Carrier(const char* name, const Vec3& at, const std::vector<Vec3>& route) {
        SceneObject* carrier = t->CreateObject(name);
        carrier->transform().SetPosition(at);
        auto* manager = carrier->AddComponent<WaypointManager>();
        for (const Vec3& p : route) {
            SceneObject* point = t->CreateObject("point");
            point->transform().SetPosition(p);
            manager->waypointArr.emplace_back(point);
        }
        // The deck is the carrier's first child, which is where Tank looks for it.
        t->CreateObject("deck", carrier);
        return manager;
    }

    // A tank on the carrier's deck, with its own route and its life both off until released.
    Tank_Manager* Tank(WaypointManager& carrier, const Vec3& onDeck, const std::vector<Vec3>& route) {
        SceneObject* deck = carrier.transform().GetChild(0) ? &carrier.transform().GetChild(0)->object() : nullptr;
        SceneObject* tank = t->CreateObject("tank", deck);
        tank->SetTag("Tank");
        // Relative to the deck, so the tank is carried along as the carrier moves.
        tank->transform().SetLocalPosition(onDeck);
        auto* ownRoute = tank->AddComponent<WaypointManager>();
        for (const Vec3& p : route) {
            SceneObject* point = t->CreateObject("tank point");
            point->transform().SetPosition(p);
            ownRoute->waypointArr.emplace_back(point);
        }
        ownRoute->SetEnabled(false);
        auto* life = tank->AddComponent<AIFighterLifeSystem>();
        life->unitDieEffect = explosion;
        life->SetEnabled(false);
        auto* manager = tank->AddComponent<Tank_Manager>();
        // On release HeadObj is switched off and the tank is moved from the deck to under
        // ParentObj.
        manager->HeadObj = t->CreateObject("lashings", tank);
        manager->ParentObj = dropZone;
        return manager;
    }
};

// 30 m legs: the carrier turns in at each point and takes it within 3 m.
const std::vector<Vec3> kThreePoints{{0, 0, 30}, {30, 0, 30}, {30, 0, 0}};

// On its last point: it announces the end of its route in its next frame.
void AtLastPoint(WaypointManager& carrier) {
    // With three points this is index 2. Standing exactly on the point puts the carrier within the
    // arrival distance, so no driving is needed.
    carrier.currentWP = static_cast<int>(carrier.waypointArr.size()) - 1;
    carrier.transform().SetPosition(carrier.waypointArr.back()->transform().position());
}

TEST(CarrierRoute, PastItsLastPointACarrierAnnouncesItsPointCountOnceAndStartsOver) {
    struct Case {
        std::vector<Vec3> route;
        float lap;  // seconds round the route, about
    };
    // Every leg is 30 m, the first one from the origin, and the speed is 10 m/s: two points make
    // 60 m and 6 s, five make 150 m and 15 s.
    const Case cases[] = {
        {{{0, 0, 30}, {30, 0, 30}}, 6},
        {kThreePoints, 9},
        {{{0, 0, 30}, {30, 0, 30}, {30, 0, 0}, {0, 0, 0}, {0, 0, -30}}, 15},
    };
    for (const Case& c : cases) {
        const int count = static_cast<int>(c.route.size());
        SCOPED_TRACE(testing::Message() << count << " points");
        Convoy w;
        RouteEnds ends;
        WaypointManager* carrier = w.Carrier("carrier", Vec3(0), c.route);
        int announcedAt = -1;
        std::vector<int> approached;
        // Gives up after 40 seconds at 60 frames a second, well beyond the longest lap, so a
        // carrier that never arrives fails the assertion below instead of hanging.
        for (int frame = 0; frame < 60 * 40 && ends.numbers.empty(); ++frame) {
            // Noted before the frame runs and only when it changes. The loop ends with the
            // announcing frame, so the return to 0 is not added to the list.
            if (approached.empty() || approached.back() != carrier->currentWP) approached.push_back(carrier->currentWP);
            w.t.Frames(1);
            announcedAt = frame;
        }
        ASSERT_EQ(ends.numbers, std::vector<int>{count});
        EXPECT_EQ(carrier->currentWP, 0) << "back to the first point at once";
        std::vector<int> inOrder;
        for (int i = 0; i < count; ++i) inOrder.push_back(i);
        EXPECT_EQ(approached, inOrder) << "every point in turn, none skipped";
        const Vec3 last = c.route.back();
        // The extra 0.2 m covers one frame of travel, about 0.17 m at 10 m/s.
        EXPECT_LT(sf::math::Distance(carrier->transform().position(), last), WaypointManager::kArrivalDistance + 0.2f);
        // Only a lower bound: corners are cut by up to the arrival distance, which shortens the
        // lap. For 6 s the announcement may come no earlier than 4.5 s.
        EXPECT_GT(announcedAt / 60.0f, c.lap * 0.8f - 0.3f) << "10 m/s along its legs";
        w.t.Seconds(0.5f);
        EXPECT_EQ(ends.numbers.size(), 1u) << "one announcement a lap";
    }
}

TEST(CarrierRoute, OnlyTheTanksOfTheCarrierThatEndsItsRouteAreReleased) {
    Convoy w;
    RouteEnds ends;
    WaypointManager* carrier = w.Carrier("carrier", Vec3(0), kThreePoints);
    // A longer route whose carrier is heading for its point 3 just when the first announces 3.
    WaypointManager* other = w.Carrier("other carrier", {200, 0, 0},
                                      {{200, 0, 300}, {500, 0, 300}, {500, 0, 0}, {200, 0, 400}, {0, 0, 0}});
    // Equal to the 3 that the first carrier will announce, so a tank going by the number alone
    // would wrongly let go here. The point is 400 m off, too far to be reached during the test.
    other->currentWP = 3;
    Tank_Manager* front = w.Tank(*carrier, {0, 2, 2}, {{-20, 0, 0}});
    Tank_Manager* back = w.Tank(*carrier, {0, 2, -2}, {{-20, 0, 10}});
    Tank_Manager* elsewhere = w.Tank(*other, {0, 2, 0}, {{0, 0, 0}});
    w.t.Frames(1);

    Vec3 frontBefore(0);
    while (ends.numbers.empty() && w.t->gameTime() < 30) {
        // Taken before each frame, so after the loop it holds where the tank rode just before its
        // release.
        frontBefore = front->transform().position();
        w.t.Frames(1);
    }
    ASSERT_EQ(ends.numbers, std::vector<int>{3});
    EXPECT_EQ(other->currentWP, 3) << "the other carrier was on its way to point 3";
    for (Tank_Manager* tank : {front, back}) {
        SceneObject& o = tank->object();
        EXPECT_TRUE(tank->released());
        EXPECT_EQ(o.tag(), "Enemy");
        EXPECT_EQ(o.parent(), w.dropZone);
        EXPECT_TRUE(o.GetComponent<WaypointManager>()->enabled()) << "its own route takes over";
        EXPECT_TRUE(o.GetComponent<AIFighterLifeSystem>()->enabled()) << "it can now be destroyed";
        EXPECT_FALSE(tank->HeadObj->activeSelf());
    }
    EXPECT_LT(sf::math::Distance(front->transform().position(), frontBefore), 0.5f) << "dropped where it rode";
    EXPECT_FALSE(elsewhere->released());
    EXPECT_EQ(elsewhere->object().tag(), "Tank");
    // Still under the deck, whose parent is the carrier.
    EXPECT_EQ(elsewhere->object().parent()->parent(), &other->object());
    EXPECT_FALSE(elsewhere->object().GetComponent<WaypointManager>()->enabled());
    EXPECT_TRUE(elsewhere->HeadObj->activeSelf());

    // The carrier drives off; the dropped tanks go their own way.
    const Vec3 dropped = front->transform().position();
    w.t.Seconds(2);
    EXPECT_GT(sf::math::Distance(carrier->transform().position(), dropped), 10.0f);
    EXPECT_LT(sf::math::Distance(front->transform().position(), Vec3(-20, 0, 0)),
              sf::math::Distance(dropped, Vec3(-20, 0, 0)) - 10.0f) << "heading for its own first point";
    w.t.Frames(1);
    EXPECT_EQ(front->object().GetComponent<AIFighterLifeSystem>()->LifeCurrent(), 100) << "full life once released";
}

TEST(CarrierRoute, ADisabledTankHearsNoAnnouncementAndIsReleasedOnceEnabledAgain) {
    Convoy w;
    WaypointManager* carrier = w.Carrier("carrier", Vec3(0), kThreePoints);
    Tank_Manager* tank = w.Tank(*carrier, {0, 2, 0}, {{-20, 0, 0}});
    w.t.Frames(1);
    // Counted after a frame has run, with the tank already listening; the test relies on the
    // difference, not on the total.
    const std::size_t listening = EventManager::current_waypointNum.Count();
    tank->SetEnabled(false);
    EXPECT_EQ(EventManager::current_waypointNum.Count(), listening - 1);
    AtLastPoint(*carrier);
    w.t.Frames(1);
    EXPECT_FALSE(tank->released());
    EXPECT_EQ(tank->object().tag(), "Tank");

    tank->SetEnabled(true);
    EXPECT_EQ(EventManager::current_waypointNum.Count(), listening);
    // Set up again because the first announcement sent the carrier back to its first point.
    AtLastPoint(*carrier);
    w.t.Frames(1);
    EXPECT_TRUE(tank->released());
}

TEST(CarrierRoute, AnAnnouncementByHandWithTheRightNumberReleasesNothing) {
    Convoy w;
    WaypointManager* carrier = w.Carrier("carrier", Vec3(0), kThreePoints);
    Tank_Manager* tank = w.Tank(*carrier, {0, 2, 0}, {{-20, 0, 0}});
    w.t.Frames(1);
    // The index is set to the announced number while the carrier still stands near its start, far
    // from that point.
    carrier->currentWP = 2;
    EventManager::CurrentWayPointHandler(2);  // the number matches, but the carrier is mid-route
    EXPECT_FALSE(tank->released());
}

TEST(CarrierRoute, TheFirstManagerEnabledIsTheInstance) {
    Convoy w;
    WaypointManager* first = w.Carrier("first", Vec3(0), kThreePoints);
    w.Carrier("second", Vec3(0), kThreePoints);
    // The instance is static, and a manager that comes later does not replace the first.
    EXPECT_EQ(WaypointManager::instance.get(), first);
}

}  // namespace
}  // namespace game
