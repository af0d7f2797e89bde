/*
 * Builds small object trees, copies them with Instantiate and compares copy and source. Body
 * gathers the kinds of link a copy must handle: component, object, transform, list and event
 * subscription. It also records where it stood when enabled, which shows whether placement came
 * before OnEnabled.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "support/TestWorld.h"

namespace sf {
namespace {

struct Wing : Component {
    int hits = 0;
    void Hit() { ++hits; }
};

struct Body : Component {
    Ref<Wing> wing;               // inside the tree
    Ref<SceneObject> outside;     // outside the tree
    Ref<Transform> mount;         // a transform inside the tree
    std::vector<Ref<Wing>> wings;
    Event<> onHit;
    int power = 1;
    // Stays at -1 until OnEnabled runs, so the tests can tell "never enabled" from a real
    // position.
    int enabledAtX = -1;
    void OnEnabled() override { enabledAtX = static_cast<int>(transform().position().x); }
};

TEST(Instantiate, RemapsReferencesInsideTheTreeAndLeavesOutsideOnesAlone) {
    test::TestWorld t;
    SceneObject* outside = t->CreateObject("radar");
    SceneObject* tmpl = t->CreateTemplate("fighter");
    SceneObject* wingObj = t->CreateObject("wing", tmpl);
    auto* body = tmpl->AddComponent<Body>();
    auto* wing = wingObj->AddComponent<Wing>();
    body->wing = wing;
    body->outside = outside;
    body->mount = &wingObj->transform();
    // The same wing twice: checking the second entry later shows that remapping goes beyond the
    // first element of a list.
    body->wings = {wing, wing};
    body->onHit.Subscribe(wing, &Wing::Hit);

    SceneObject* copy = t->Instantiate(*tmpl, Vec3(5, 0, 0), math::Identity);
    auto* copyBody = copy->GetComponent<Body>();
    auto* copyWing = copy->GetComponentInChildren<Wing>();
    ASSERT_NE(copyBody, nullptr);
    ASSERT_NE(copyWing, nullptr);
    EXPECT_NE(copyWing, wing);
    EXPECT_EQ(copyBody->wing.get(), copyWing);
    EXPECT_EQ(copyBody->wings[1].get(), copyWing);
    EXPECT_EQ(copyBody->mount.get(), &copyWing->transform());
    EXPECT_EQ(copyBody->outside.get(), outside);
    copyBody->onHit.Invoke();
    // The subscription was remapped too: raising the copy's event hits the copy's wing and leaves
    // the template's at 0.
    EXPECT_EQ(copyWing->hits, 1);
    EXPECT_EQ(wing->hits, 0);
    // the template's own references are untouched
    EXPECT_EQ(body->wing.get(), wing);
    EXPECT_EQ(copyBody->enabledAtX, 5) << "a copy is enabled after it is placed";
}

TEST(Instantiate, TemplatesNeverRunAndValuesWrittenIntoThemReachLaterCopies) {
    test::TestWorld t;
    SceneObject* tmpl = t->CreateTemplate("bullet");
    auto* body = tmpl->AddComponent<Body>();
    EXPECT_EQ(body->enabledAtX, -1);
    EXPECT_EQ(t->FindObjectOfType<Body>(true), nullptr);

    // Passing a component copies its whole object and returns the matching component of the copy.
    // This copy is made while power is still 1, so the later write of 30 must not reach it.
    auto* first = t->Instantiate(*body, nullptr);
    body->power = 30;
    auto* second = t->Instantiate(*body, nullptr);
    EXPECT_EQ(first->power, 1);
    EXPECT_EQ(second->power, 30);
    // Two copies exist; the template is not counted.
    EXPECT_EQ(t->FindObjectsOfType<Body>().size(), 2u);
}

TEST(Instantiate, CopyOfAnInactiveObjectStaysInactiveUntilActivated) {
    test::TestWorld t;
    SceneObject* original = t->CreateObject("o");
    original->SetActive(false);
    original->AddComponent<Body>();
    SceneObject* copy = t->Instantiate(*original, Vec3(3, 0, 0), math::Identity);
    EXPECT_FALSE(copy->activeInHierarchy());
    EXPECT_EQ(copy->GetComponent<Body>()->enabledAtX, -1);
    copy->SetActive(true);
    // The position given to Instantiate was kept while the copy was inactive, so the first enable
    // reads x as 3.
    EXPECT_EQ(copy->GetComponent<Body>()->enabledAtX, 3);
}

}  // namespace
}  // namespace sf
