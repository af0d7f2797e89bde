/*
 * Checks that physics steps stop asking the system for memory once Bullet's pool has grown to fit
 * the scene. One busy scene is driven through a warm-up round, the allocation counter is noted,
 * and a second round must leave it unchanged. The scene mixes terrain, a trigger zone, kinematic
 * fighters, sliding crates and queries.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/Physics.h"

namespace sf {
namespace {

// Gives the contact and trigger callbacks a receiver, so the measured frames include reporting
// them.
class Listener : public Component {
public:
    int reports = 0;

protected:
    void OnCollisionBegin(const Collision&) override { ++reports; }
    void OnCollisionStay(const Collision& c) override { reports += static_cast<int>(c.contactCount() > 0); }
    void OnCollisionEnd(const Collision&) override { ++reports; }
    void OnTriggerStay(Collider&) override { ++reports; }
};

TEST(BulletMemory, ABusyStepTakesNothingFromTheSystemOnceWarm) {
    test::TestWorld t(1.0f / 60.0f);
    t->System<PhysicsWorld>();  // the first physics world puts the pool in place
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "Bullet uses plain malloc under the sanitizers";
#endif
    ASSERT_TRUE(BulletMemory::pooled());
    test::MakeTerrain(t.world(), "terrain", test::MakeHills(65, 256.0f), Vec3(-128, 0, -128));
    // Spans heights from -5 to 25, so the fighters, flying between 6.5 and 10.5, stay inside the
    // trigger.
    SceneObject* zone = test::MakeBox(t.world(), "zone", Vec3(0, 10, 0), Vec3(200, 30, 200));
    zone->GetComponent<BoxCollider>()->SetTrigger(true);
    std::vector<SceneObject*> fighters;
    for (int i = 0; i < 6; ++i) {
        // Kinematic fighters of several colliders, skimming the hills and each other.
        SceneObject* f = t->CreateObject("fighter");
        f->AddComponent<RigidBody>()->SetKinematic(true);
        f->AddComponent<Listener>();
        test::MakeBox(t.world(), "hull", Vec3(0), Vec3(2, 1, 6), f);
        test::MakeBox(t.world(), "wings", Vec3(0, 0, -1), Vec3(8, 0.3f, 2), f);
        fighters.push_back(f);
    }
    // Its top is at 29.5 + 0.5 = 30, exactly where the undersides of the crates start.
    test::MakeBox(t.world(), "deck", Vec3(0, 29.5f, 0), Vec3(100, 1, 100));
    std::vector<RigidBody*> crates;
    for (int i = 0; i < 6; ++i) {
        // Crates shoved along a deck: dynamic bodies in steady contact, solved each step.
        SceneObject* crate = test::MakeBox(t.world(), "crate", Vec3(8.0f * i - 20, 30.5f, 30), Vec3(1, 1, 1));
        crates.push_back(crate->AddComponent<RigidBody>());
        crate->AddComponent<Listener>();
    }
    // Kept outside the lambda so that the same vectors are reused from frame to frame.
    std::vector<RayHit> hits;
    std::vector<Collider*> found;
    auto frame = [&](int k) {
        for (std::size_t i = 0; i < fighters.size(); ++i) {
            const float a = 0.02f * k + static_cast<float>(i);
            fighters[i]->transform().SetPosition(Vec3(40 * std::cos(a), 8.5f + 2 * std::sin(3 * a), 40 * std::sin(a)));
        }
        // Only the sideways speed is forced; the vertical speed is kept so that gravity and the
        // deck's support still act on the crate.
        for (RigidBody* crate : crates) crate->SetVelocity(Vec3(0.5f * std::sin(0.02f * k), crate->velocity().y, 0));
        Physics::Raycast(Vec3(0.3f * k - 50, 60, 10), Vec3(0.2f, -1, 0.1f));
        Physics::RaycastAll(Vec3(-100, 20, 0), Vec3(1, -0.05f, 0), hits);
        Physics::OverlapSphere(Vec3(0, 10, 0), 30.0f, found);
        Physics::SphereCast(Vec3(0, 40, 0), 1.0f, Vec3(0, -1, 0));
        t.Frames(1);
    };
    // Everything repeats every 2 pi / 0.02 = 314 frames: after one round the peaks are known.
    for (int k = 0; k < 320; ++k) frame(k);
    const std::size_t before = BulletMemory::systemAllocations();
    // k carries on from 320, so the motion continues without a jump that could create contacts the
    // warm-up never saw.
    for (int k = 320; k < 640; ++k) frame(k);
    EXPECT_EQ(BulletMemory::systemAllocations(), before);
    // Six crates resting on the deck could account for 6 pairs alone, so more than that means
    // other contacts are active too.
    EXPECT_GT(t->System<PhysicsWorld>().touchingPairCount(), 6u) << "the scene really is busy";
}

}  // namespace
}  // namespace sf
