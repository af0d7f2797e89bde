#include <gtest/gtest.h>

#include <vector>

#include "support/TestWorld.h"

namespace sf {
namespace {

// Removes its object at once from its created or enabled handler, as a duplicate of a
// single-instance manager does.
struct Vanisher : Component {
    bool onEnable = false;
    void OnCreated() override {
        if (!onEnable) world().DestroyImmediate(&object());
    }
    void OnEnabled() override {
        if (onEnable) world().DestroyImmediate(&object());
    }
};
struct Bystander : Component {};

TEST(Lifecycle, AHandlerMayDestroyItsObjectAtOnceWhileItComesAlive) {
    for (bool onEnable : {false, true}) {
        SCOPED_TRACE(onEnable ? "from enabled" : "from created");
        test::TestWorld t;

        // Added to an active object: AddComponent hands back none.
        SceneObject* a = t->CreateObject("a");
        Ref<SceneObject> aRef(a);
        if (onEnable) {
            a->SetActive(false);
            a->AddComponent<Vanisher>()->onEnable = true;
            a->SetActive(true);
        } else {
            EXPECT_EQ(a->AddComponent<Vanisher>(), nullptr);
        }
        EXPECT_FALSE(aRef);

        // Switched on with siblings and children behind it: nothing more is touched.
        SceneObject* b = t->CreateObject("b");
        b->SetActive(false);
        b->AddComponent<Vanisher>()->onEnable = onEnable;
        b->AddComponent<Bystander>();
        t->CreateObject("child", b)->AddComponent<Bystander>();
        Ref<SceneObject> bRef(b);
        b->SetActive(true);
        EXPECT_FALSE(bRef);

        // Copied from a template: Instantiate hands back none.
        SceneObject* tpl = t->CreateTemplate("tpl");
        tpl->AddComponent<Vanisher>()->onEnable = onEnable;
        tpl->AddComponent<Bystander>();
        EXPECT_EQ(t->Instantiate(*tpl), nullptr);
        EXPECT_EQ(t->Instantiate(*tpl->GetComponent<Bystander>()), nullptr);

        t.Frames(1);
        EXPECT_EQ(t->objectCount(), 0u);
    }
}

// Moves its object under another parent as soon as it is enabled.
struct Leaver : Component {
    Transform* to = nullptr;
    void OnEnabled() override { transform().SetParent(to); }
};
struct Counter : Component {
    int enables = 0;
    void OnEnabled() override { ++enables; }
};

TEST(Lifecycle, SwitchingOnATreeReachesEveryChildWhileHandlersReshapeIt) {
    test::TestWorld t;
    SceneObject* elsewhere = t->CreateObject("elsewhere");
    SceneObject* root = t->CreateObject("root");
    root->SetActive(false);
    SceneObject* leaving = t->CreateObject("leaving", root);
    leaving->AddComponent<Leaver>()->to = &elsewhere->transform();
    SceneObject* vanishing = t->CreateObject("vanishing", root);
    vanishing->AddComponent<Vanisher>()->onEnable = true;
    std::vector<Counter*> rest;
    for (const char* name : {"a", "b"}) rest.push_back(t->CreateObject(name, root)->AddComponent<Counter>());

    root->SetActive(true);
    EXPECT_EQ(leaving->parent(), elsewhere);
    EXPECT_TRUE(leaving->activeInHierarchy());
    EXPECT_EQ(root->transform().childCount(), 2);
    for (Counter* c : rest) {
        EXPECT_TRUE(c->object().activeInHierarchy()) << c->name();
        EXPECT_EQ(c->enables, 1) << c->name();
    }

    root->SetActive(false);
    root->SetActive(true);
    for (Counter* c : rest) EXPECT_EQ(c->enables, 2) << c->name();
}

}  // namespace
}  // namespace sf
