/*
 * Pins down the order and number of component callbacks as objects are switched, prewarmed, paused
 * and destroyed. Most cases attach a Recorder that writes its callbacks into a Journal, run some
 * frames of a test world and compare the entries. The journal has to be hooked up before the
 * callbacks of interest, which is why many cases deactivate the object before adding the
 * component. Ref handles show whether an object still exists, since a raw pointer cannot tell.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace sf {
namespace {

using Journal = std::vector<std::string>;

// Appends "label:moment" to a shared journal for each callback, so entries from several recorders
// keep their relative order. Without a journal it stays silent, so callbacks that run inside
// AddComponent on an active object go unrecorded.
class Recorder : public Component {
public:
    Journal* journal = nullptr;
    std::string label = "r";

protected:
    void Note(const char* what) {
        if (journal) journal->push_back(label + ":" + what);
    }
    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnDisabled() override { Note("disabled"); }
    void OnStarted() override { Note("started"); }
    void OnFixedUpdate() override { Note("fixed"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDestroyed() override { Note("destroyed"); }
};

TEST(Lifecycle, MomentsComeInOrderCreatedEnabledStartedThenStepUpdateLate) {
    Journal j;  // outlives the world: destruction writes to it too
    // A frame of 0.02 s matches the fixed step, so each frame brings exactly one "fixed" entry.
    test::TestWorld t(0.02f);
    auto* obj = t->CreateObject("b");
    obj->SetActive(false);
    obj->AddComponent<Recorder>()->journal = &j;
    EXPECT_TRUE(j.empty()) << "nothing runs on an inactive object";
    obj->SetActive(true);
    t.Frames(2);
    // The first frame adds started, fixed, update and late; the second repeats the last three
    // without started.
    EXPECT_EQ(j, (Journal{"r:created", "r:enabled", "r:started", "r:fixed", "r:update", "r:late", "r:fixed",
                          "r:update", "r:late"}));
    t->DestroyImmediate(obj);
    EXPECT_EQ(j.back(), "r:destroyed");
}

TEST(Lifecycle, DisableAndEnableRepeatButCreatedAndStartedHappenOnce) {
    Journal j;
    test::TestWorld t;
    auto* obj = t->CreateObject("o");
    obj->SetActive(false);
    auto* rec = obj->AddComponent<Recorder>();
    rec->journal = &j;
    obj->SetActive(true);
    t.Frames(1);
    rec->SetEnabled(false);
    t.Frames(1);
    rec->SetEnabled(true);
    obj->SetActive(false);
    obj->SetActive(true);
    // Drops the entries of the switching above, so the counts below cover one frame: no second
    // start, but a normal update, which shows the component is running again.
    j.clear();
    t.Frames(1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "r:started"), 0);
    EXPECT_EQ(std::count(j.begin(), j.end(), "r:update"), 1);
}

TEST(Lifecycle, PrewarmRunsAnInactiveTreesFirstMomentsNowAndLeavesItOff) {
    Journal j;
    test::TestWorld t(0.02f);
    auto* root = t->CreateObject("root");
    root->SetActive(false);
    auto* child = t->CreateObject("child", root);
    auto* a = root->AddComponent<Recorder>();
    a->journal = &j;
    auto* b = child->AddComponent<Recorder>();
    b->journal = &j;
    b->label = "c";
    t->Prewarm(*root);
    // Parent and child are both created and enabled before either one starts, and both have
    // started before the tree is switched off again. A start handler can therefore rely on the
    // whole tree being enabled.
    EXPECT_EQ(j, (Journal{"r:created", "r:enabled", "c:created", "c:enabled", "r:started", "c:started", "r:disabled",
                          "c:disabled"}));
    EXPECT_FALSE(root->activeSelf());
    j.clear();
    t.Frames(1);
    EXPECT_TRUE(j.empty()) << "no frame update while it waits";
    root->SetActive(true);
    t.Frames(1);
    EXPECT_EQ(j, (Journal{"r:enabled", "c:enabled", "r:fixed", "c:fixed", "r:update", "c:update", "r:late", "c:late"}))
        << "started once: the first frame after its hand-out runs no start";
}

TEST(Lifecycle, PrewarmLeavesActiveObjectsTemplatesAndObjectsUnderInactiveParentsAlone) {
    Journal j;
    test::TestWorld t;
    auto* active = t->CreateObject("active");
    auto* parent = t->CreateObject("parent");
    parent->SetActive(false);
    auto* hidden = t->CreateObject("hidden", parent);
    // Inactive in itself and under an inactive parent, so switching on this object alone could not
    // make it active in the hierarchy.
    hidden->SetActive(false);
    auto* templ = t->CreateTemplate("template");
    for (SceneObject* o : {hidden, templ}) o->AddComponent<Recorder>()->journal = &j;
    t->Prewarm(*hidden);
    t->Prewarm(*templ);
    EXPECT_TRUE(j.empty());
    auto* live = active->AddComponent<Recorder>();
    // Set after AddComponent, so the created and enabled calls of this active object are not
    // recorded.
    live->journal = &j;
    j.clear();
    t->Prewarm(*active);
    EXPECT_TRUE(j.empty()) << "an active object starts with the frame, as always";
    EXPECT_TRUE(active->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
}

TEST(Lifecycle, ComponentDisabledBeforeItsFirstFrameStartsWhenEnabledAgain) {
    Journal j;
    test::TestWorld t;
    auto* obj = t->CreateObject("o");
    obj->SetActive(false);
    auto* rec = obj->AddComponent<Recorder>();
    rec->journal = &j;
    obj->SetActive(true);
    // Created and enabled have already run, but no frame has passed, so the start is still due. It
    // has to wait through the disabled frame instead of being lost.
    rec->SetEnabled(false);
    t.Frames(1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "r:started"), 0);
    rec->SetEnabled(true);
    t.Frames(1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "r:started"), 1);
}

TEST(Lifecycle, DestroyWaitsForTheEndOfTheFrameAndImmediateDoesNot) {
    Journal j;
    test::TestWorld t;
    auto* obj = t->CreateObject("o");
    auto* child = t->CreateObject("child", obj);
    auto* rec = child->AddComponent<Recorder>();
    rec->journal = &j;
    Ref<Recorder> ref(rec);
    Ref<SceneObject> objRef(obj);

    // The recorder sits on the child, so its end also shows that destroying a parent takes the
    // subtree along.
    t->Destroy(obj);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    t.Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    EXPECT_EQ(j.back(), "r:destroyed");
    // The entry before the last: a live component is disabled before it is destroyed.
    EXPECT_EQ(*(j.end() - 2), "r:disabled");

    auto* other = t->CreateObject("p");
    Ref<SceneObject> otherRef(other);
    t->DestroyImmediate(other);
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(t->Find("p"), nullptr);
}

TEST(Lifecycle, AHandlerMayDestroyTheObjectThatCalledIt) {
    struct SelfDestruct : Component {
        int updates = 0;
        void OnUpdate() override {
            // Destroy is deferred, so the object is still valid for the rest of this handler.
            ++updates;
            world().Destroy(&object());
        }
    };
    test::TestWorld t;
    auto* s = t->CreateObject("s")->AddComponent<SelfDestruct>();
    // Asked after the frames in place of s, which points to a destroyed component by then.
    Ref<SelfDestruct> ref(s);
    t.Frames(3);
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, TimeScaleZeroStopsPhysicsStepsButNotFrames) {
    struct Counter : Component {
        int steps = 0, frames = 0;
        void OnFixedUpdate() override { ++steps; }
        void OnUpdate() override { ++frames; }
    };
    test::TestWorld t(0.02f);
    auto* c = t->CreateObject("c")->AddComponent<Counter>();
    t.Frames(10);
    EXPECT_EQ(c->steps, 10);
    t->SetTimeScale(0);
    float before = t->gameTime();
    t.Frames(10);
    // Ten frames of 0.02 s gave ten steps. The ten frames at scale 0 add none, while the frame
    // count goes on to 20.
    EXPECT_EQ(c->steps, 10);
    EXPECT_EQ(c->frames, 20);
    EXPECT_FLOAT_EQ(t->gameTime(), before);
    EXPECT_FLOAT_EQ(t->frameTime(), 0.0f);
}

TEST(Lifecycle, StepsFollowGameTimeAtAnyFrameRate) {
    struct Counter : Component {
        int steps = 0;
        void OnFixedUpdate() override { ++steps; }
    };
    test::TestWorld t(1.0f / 60.0f);
    auto* c = t->CreateObject("c")->AddComponent<Counter>();
    t.Frames(60);
    // 50 steps over 60 frames means that some frames run no step at all, so code must not expect
    // one per frame.
    EXPECT_EQ(c->steps, 50);  // one second of 0.02 s steps
}

}  // namespace
}  // namespace sf

namespace sf {
namespace {

TEST(Lifecycle, AnObjectDestroyedAtOnceFromItsOwnCreatedMomentIsGoneSafely) {
    struct Duplicate : Component {
        Component* also = nullptr;
        void OnCreated() override { world().DestroyImmediate(&object()); }
        void OnEnabled() override { ADD_FAILURE() << "a destroyed object is never enabled"; }
    };
    test::TestWorld t;
    auto* obj = t->CreateObject("twin");
    Ref<SceneObject> ref(obj);
    auto* d = obj->AddComponent<Duplicate>();
    // The object is destroyed inside AddComponent, which then returns null, so this handle starts
    // out empty.
    Ref<Duplicate> dref(d);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(dref);
    EXPECT_EQ(t->Find("twin"), nullptr);
    // Frames run afterwards to show that nothing still tries to enable or update the destroyed
    // component.
    t.Frames(2);
}

}  // namespace
}  // namespace sf
