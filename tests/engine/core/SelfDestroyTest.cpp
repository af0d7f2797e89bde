#include <gtest/gtest.h>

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

}  // namespace
}  // namespace sf
