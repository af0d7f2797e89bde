/*
 * Exercises Event with lambdas and with member functions of a component, counting the calls each
 * handler receives. Subscriptions are held per call, so the same handler can be present twice, and
 * a component's subscription does not outlive the component.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "support/TestWorld.h"

namespace sf {
namespace {

struct Gun : Component {
    std::vector<bool> fired;
    void FireGun(bool on) { fired.push_back(on); }
};

TEST(Event, SubscribeTwiceAddsTwiceAndUnsubscribeRemovesTheMostRecent) {
    test::TestWorld t;
    auto* gun = t->CreateObject("g")->AddComponent<Gun>();
    Event<bool> ev;
    ev.Invoke(true);  // empty: nothing happens
    std::vector<int> order;
    ev.Subscribe([&](bool) { order.push_back(1); });
    ev.Subscribe(gun, &Gun::FireGun);
    ev.Subscribe(gun, &Gun::FireGun);
    ev.Subscribe([&](bool) { order.push_back(2); });
    ev.Invoke(true);
    EXPECT_EQ(gun->fired.size(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    ev.Unsubscribe(gun, &Gun::FireGun);
    ev.Invoke(false);
    // Two calls came from the first raise and one from this raise, since one of the two
    // subscriptions is gone.
    EXPECT_EQ(gun->fired.size(), 3u);
    ev.Unsubscribe(gun, &Gun::FireGun);
    ev.Unsubscribe(gun, &Gun::FireGun);  // nothing left: no effect
    ev.Invoke(false);
    EXPECT_EQ(gun->fired.size(), 3u);
    EXPECT_EQ(ev.Count(), 2u);
}

TEST(Event, DestroyedSubscribersAreSkippedAndHandlersMayUnsubscribeWhileRaised) {
    test::TestWorld t;
    auto* gun = t->CreateObject("g")->AddComponent<Gun>();
    Event<bool> ev;
    ev.Subscribe(gun, &Gun::FireGun);
    Event<bool>::Token token = 0;
    int calls = 0;
    // The lambda captures token by reference because its value is known once Subscribe returns,
    // before the first Invoke. The handler removes itself on that call, so the second raise leaves
    // calls at 1.
    token = ev.Subscribe([&](bool) {
        ++calls;
        ev.Unsubscribe(token);
    });
    t->DestroyImmediate(&gun->object());
    ev.Invoke(true);
    ev.Invoke(true);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace sf
