/*
 * Checks loading scenes by name and index, finding objects by tag, and reaching components and
 * objects through the hierarchy and through weak references. Each test builds its own TestWorld,
 * acts on it through the arrow operator and steps it with Frames, so deferred work such as a scene
 * load or a component's start shows at a frame boundary. Marker counts its starts, and Hull is
 * found either as itself or through the Hurtable interface.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/AllocationCounter.h"
#include "support/TestWorld.h"

namespace sf {
namespace {

struct Marker : Component {
    int starts = 0;
    void OnStarted() override { ++starts; }
};

struct Hurtable {
    virtual ~Hurtable() = default;
    virtual void Hurt() = 0;
};
struct Hull : Component, Hurtable {
    int hurt = 0;
    void Hurt() override { ++hurt; }
};

TEST(Scene, LoadsAtTheEndOfTheFrameAndKeepsOnlySurvivors) {
    test::TestWorld t;
    int builtB = 0;
    t->RegisterScene("A", [](World& w) { w.CreateObject("fromA")->AddComponent<Marker>(); });
    t->RegisterScene("B", [&](World& w) {
        ++builtB;
        w.CreateObject("fromB")->AddComponent<Marker>();
    });
    ASSERT_TRUE(t->LoadSceneNow("A"));
    auto* keeper = t->CreateObject("keeper");
    t->MarkSurvivesLoads(keeper);
    // Index 1 is B, since scenes are numbered from 0 in the order they were registered. The call
    // only accepts the request, and the next Frames carries it out.
    EXPECT_TRUE(t->LoadScene(1));
    EXPECT_EQ(builtB, 0);
    EXPECT_NE(t->Find("fromA"), nullptr);
    t.Frames(1);
    EXPECT_EQ(builtB, 1);
    EXPECT_EQ(t->Find("fromA"), nullptr);
    EXPECT_NE(t->Find("keeper"), nullptr);
    EXPECT_EQ(t->activeSceneName(), "B");
    EXPECT_EQ(t->activeSceneIndex(), 1);
    auto* b = t->Find("fromB")->GetComponent<Marker>();
    EXPECT_EQ(b->starts, 0) << "the new scene starts before its first frame";
    t.Frames(1);
    EXPECT_EQ(b->starts, 1);
    EXPECT_LT(t->gameTime(), 0.05f) << "game time counts from the scene's start";
}

TEST(Scene, UnknownScenesAreReported) {
    test::TestWorld t;
    EXPECT_FALSE(t->LoadScene("nowhere"));
    EXPECT_FALSE(t->LoadScene(3));
    EXPECT_EQ(t.log().CountAtLeast(LogLevel::Error), 2);
}

TEST(Lookup, TagsAreIndexedAndOnlyActiveObjectsAreFound) {
    test::TestWorld t;
    auto* a = t->CreateObject("a");
    auto* b = t->CreateObject("b");
    a->SetTag("Enemy");
    b->SetTag("Enemy");
    EXPECT_EQ(t->FindObjectsWithTag("Enemy").size(), 2u);
    b->SetActive(false);
    EXPECT_EQ(t->FindObjectsWithTag("Enemy").size(), 1u);
    a->SetTag("Ally");
    EXPECT_TRUE(t->FindObjectsWithTag("Enemy").empty());
    EXPECT_EQ(t->FindWithTag("Ally"), a);
    t->DestroyImmediate(a);
    EXPECT_EQ(t->FindWithTag("Ally"), nullptr);
}

TEST(Lookup, ATagReservedWhileLoadingTakesItsFirstObjectWithoutTheHeap) {
    for (const bool reserved : {true, false}) {
        SCOPED_TRACE(reserved ? "reserved" : "not reserved");
        test::TestWorld t;
        auto* missile = t->CreateObject("missile");
        // Built before the counting starts, so that only what SetTag itself allocates is measured.
        const std::string tag = "Missile";
        if (reserved) t->ReserveTag(tag);
        EXPECT_EQ(t->FindWithTag(tag), nullptr) << "a reserved tag finds nothing by itself";
        const long before = test::AllocationCount();
        missile->SetTag(tag);
        const long taken = test::AllocationCount() - before;
        EXPECT_EQ(t->FindWithTag(tag), missile);
        // The numbers mean something only where allocations are counted; elsewhere the test checks
        // the lookups alone.
        if (test::AllocationCounting()) {
            if (reserved) EXPECT_EQ(taken, 0);
            else EXPECT_GT(taken, 0) << "the first object of a tag makes its index entry";
        }
    }
}

TEST(Lookup, ComponentsOnChildrenAndNearestAncestorByInterface) {
    test::TestWorld t;
    auto* root = t->CreateObject("root");
    auto* mid = t->CreateObject("mid", root);
    auto* leaf = t->CreateObject("leaf", mid);
    auto* rootHull = root->AddComponent<Hull>();
    auto* midHull = mid->AddComponent<Hull>();
    // The leaf has no Hull, so the search climbs and must stop at mid before root. Hurtable is a
    // second base of Hull, so the cast gives the adjusted pointer to compare with.
    EXPECT_EQ(leaf->GetComponentInParent<Hurtable>(), static_cast<Hurtable*>(midHull));
    EXPECT_EQ(root->GetComponentInChildren<Hull>(), rootHull);
    EXPECT_EQ(root->GetComponentsInChildren<Hull>().size(), 2u);
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<Hull>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Hull>(true).size(), 2u);
    // The path starts below root, leaving out its own name, and passes through mid although mid is
    // switched off by now.
    EXPECT_EQ(root->transform().Find("mid/leaf"), &leaf->transform());
}

TEST(Lookup, RefIsWeakComparesByIdentityAndKeysMaps) {
    test::TestWorld t;
    auto* a = t->CreateObject("a");
    Ref<SceneObject> r1(a), r2(a);
    EXPECT_EQ(r1, r2);
    std::unordered_map<Ref<SceneObject>, int> seen{{r1, 7}};
    // Had r2 hashed or compared differently from r1, the brackets would insert a new entry and
    // give 0.
    EXPECT_EQ(seen[r2], 7);
    t->DestroyImmediate(a);
    EXPECT_FALSE(r1);
    EXPECT_EQ(r1.get(), nullptr);
    auto* b = t->CreateObject("b");  // may reuse the slot; the old Ref must not see it
    EXPECT_EQ(r1.get(), nullptr);
    EXPECT_NE(Ref<SceneObject>(b), r1);
}

}  // namespace
}  // namespace sf
