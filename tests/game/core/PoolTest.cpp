/*
 * Runs Pool, PoolItem and PoolManager in a TestWorld and follows a pooled copy through its life:
 * made and queued switched off under its pool, handed out from the front of the queue, and put at
 * the back again by Recycle. PoolFixture supplies the template and the manager, while Shell notes
 * in its handlers what the pool did to it and in which order. The tests fetch a pool by its
 * template and compare the queue with HitstoryCounter, which counts copies made, not copies
 * waiting. Misuse is checked through the messages in the world's log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/core/Pool.h"
#include "game/core/PoolItem.h"
#include "game/core/PoolManager.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using sf::LogLevel;
using sf::Quat;
using sf::Ref;
using sf::SceneObject;
using sf::Vec3;

// A pooled projectile that notes where and in which state its handlers ran.
class Shell : public PoolItem {
public:
    // These run on over the copy's whole life, and recycling does not reset them. For a preloaded
    // Shell, enabled equals disabled while it waits and is one higher while it is out.
    int created = 0, enabled = 0, disabled = 0, started = 0;
    // Fills all three components with -1, a place where no test spawns, so an enable handler that
    // never ran cannot pass for a correct position.
    Vec3 positionWhenEnabled{-1};
    // Overwritten by each enable, so it holds the latest one: true after the enable that
    // preloading causes, false after a hand-out.
    bool inPoolWhenEnabled = true;
    // Copies take this over from the template, so a test must change it there before the pool
    // makes its copies.
    bool startsEarly = true;
    bool StartsWhilePreloaded() const override { return startsEarly; }

protected:
    void OnCreated() override { ++created; }
    void OnEnabled() override {
        ++enabled;
        // Read inside the handler, because a look at the position after the spawn could not tell
        // whether the copy was moved before or after it was switched on.
        positionWhenEnabled = transform().position();
        inPoolWhenEnabled = IsInPool();
    }
    void OnDisabled() override { ++disabled; }
    void OnStarted() override { ++started; }
};

struct PoolFixture {
    sf::test::TestWorld t;
    Shell* shell = nullptr;  // the template's PoolItem

    PoolFixture() {
        SceneObject* prefab = t->CreateTemplate("Shell");
        // Well away from the spawn points used below, so a copy switched on before it was moved
        // would record a position that fails the distance check.
        prefab->transform().SetPosition({100, 100, 100});
        shell = prefab->AddComponent<Shell>();
    }
    // A manager whose start-up list is filled before it is created, as a scene would.
    PoolManager* Manager(std::vector<PoolItemInfo> list = {}) {
        SceneObject* object = t->CreateObject("PoolManager");
        // On an active object AddComponent would create the manager at once, with an empty list.
        // Switched off, creation waits for SetActive(true), and by then the list is in place.
        object->SetActive(false);
        PoolManager* manager = object->AddComponent<PoolManager>();
        manager->poolItemInfoList = std::move(list);
        object->SetActive(true);
        return manager;
    }
    // Lists front to back, the order in which the copies will be handed out. Each entry is
    // dereferenced, so none may have been destroyed.
    static std::vector<std::string> QueueNames(const Pool& pool) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < pool.GameObjectQueue().size(); ++i) names.push_back(pool.GameObjectQueue()[i]->name());
        return names;
    }
    // Passes a null spawn on as null instead of dereferencing it, which lets a test stop with
    // ASSERT_NE. Without a position the copy appears at the origin.
    Shell* Spawn(Pool& pool, const Vec3& at = {}) {
        SceneObject* object = pool.SpawnGameObjectPoolItem(at, sf::math::Identity);
        return object ? object->GetComponent<Shell>() : nullptr;
    }
};

using Names = std::vector<std::string>;

TEST(PoolManager, StartUpMakesTheListedPoolsWithWaitingCopies) {
    PoolFixture f;
    // No frame runs in this test: the pool and its three copies must exist as soon as the
    // manager's object is switched on.
    PoolManager* manager = f.Manager({{f.shell, 3}});
    EXPECT_EQ(PoolManager::GetInstance(), manager);
    ASSERT_TRUE(manager->HasPool(f.shell));
    Pool* pool = manager->GetPool(f.shell);
    EXPECT_EQ(pool->object().name(), "Shell Pool");
    EXPECT_EQ(pool->object().parent(), &manager->object());
    EXPECT_EQ(pool->Prefab(), &f.shell->object());
    EXPECT_EQ(PoolFixture::QueueNames(*pool), (Names{"Shell1", "Shell2", "Shell3"}));
    EXPECT_EQ(pool->HitstoryCounter(), 3);
    for (std::size_t i = 0; i < 3; ++i) {
        SceneObject* copy = pool->GameObjectQueue()[i];
        Shell* item = copy->GetComponent<Shell>();
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->parent(), &pool->object());
        EXPECT_TRUE(item->IsInPool());
        EXPECT_EQ(item->Pool(), pool);
        EXPECT_EQ(item->created, 1) << "set up while preloading, not during the battle";
    }
    EXPECT_EQ(f.t.log().CountAtLeast(LogLevel::Warning), 0);
}

TEST(PoolManager, TwoEntriesForOneTemplateMakeOnePoolAndReportTheSecond) {
    PoolFixture f;
    PoolManager* manager = f.Manager({{f.shell, 2}, {f.shell, 5}});
    EXPECT_EQ(f.t.log().Count(LogLevel::Error, "PoolManager has already created the Pool which name is : Shell Pool"), 1);
    // The first entry wins: the second entry's 5 neither replaces the 2 nor adds to it, which
    // would give 7.
    EXPECT_EQ(manager->GetPool(f.shell)->GameObjectQueue().size(), 2u);
    EXPECT_EQ(manager->object().transform().childCount(), 1);
}

TEST(PoolManager, AutoCreateMakesThePoolOnceWithTenCopies) {
    PoolFixture f;
    PoolManager* manager = f.Manager();
    Pool* first = manager->GetPool_AutoCreate(f.shell);
    Pool* second = manager->GetPool_AutoCreate(f.shell);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GameObjectQueue().size(), 10u);
    EXPECT_EQ(manager->object().transform().childCount(), 1);
    // A pool made on demand also enters the manager's list, with the number of copies it was
    // preloaded with, and the second call adds no further entry.
    ASSERT_EQ(manager->poolItemInfoList.size(), 1u);
    EXPECT_EQ(manager->poolItemInfoList[0].poolItem, Ref<PoolItem>(f.shell));
    EXPECT_EQ(manager->poolItemInfoList[0].initNum, 10);

    SceneObject* other = f.t->CreateTemplate("Flare");
    PoolItem* flare = other->AddComponent<PoolItem>();
    // The number is read when a pool is made, so changing it after Shell's pool got 10 copies
    // gives Flare's pool 4.
    manager->autoPreloadNum = 4;
    EXPECT_EQ(manager->GetPool_AutoCreate(flare)->GameObjectQueue().size(), 4u);
    EXPECT_NE(manager->GetPool(flare), first) << "pools are keyed by template";
}

TEST(PoolManager, LookupsOfATemplateWithoutPoolAreReported) {
    PoolFixture f;
    PoolManager* manager = f.Manager();
    EXPECT_FALSE(manager->HasPool(f.shell));
    EXPECT_EQ(manager->GetPool(f.shell), nullptr);
    EXPECT_TRUE(f.t.log().Has(LogLevel::Error, "GetPool():There is no named Shell Pool in m_PoolsDictionary"));
    EXPECT_EQ(manager->GetPool_AutoCreate(nullptr), nullptr);
    // Two errors in all leave room for one per failed lookup: the GetPool miss and the null
    // template.
    EXPECT_EQ(f.t.log().CountAtLeast(LogLevel::Error), 2);
}

TEST(Pool, SpawnPlacesTheCopyBeforeItsEnableRunsAndRecycleParksIt) {
    PoolFixture f;
    Pool* pool = f.Manager({{f.shell, 1}})->GetPool(f.shell);
    const Vec3 at{3, 4, 5};
    const Quat turned = sf::math::Euler({0, 90, 0});
    SceneObject* spawned = pool->SpawnGameObjectPoolItem(at, turned);
    ASSERT_NE(spawned, nullptr);
    Shell* shell = spawned->GetComponent<Shell>();
    EXPECT_TRUE(spawned->activeInHierarchy());
    EXPECT_EQ(spawned->parent(), nullptr);
    EXPECT_FALSE(shell->IsInPool());
    EXPECT_TRUE(pool->GameObjectQueue().empty());
    EXPECT_LT(glm::distance(spawned->transform().position(), at), 1e-5f);
    // A quarter turn about the y axis carries the forward direction (0, 0, 1) to (1, 0, 0), so
    // this shows that the rotation arrived as well as the position.
    EXPECT_LT(glm::distance(spawned->transform().forward(), Vec3{1, 0, 0}), 1e-5f);
    EXPECT_LT(glm::distance(shell->positionWhenEnabled, at), 1e-5f) << "enabled where it appears";
    EXPECT_FALSE(shell->inPoolWhenEnabled);
    // Preloading has already started this copy, so the frame is run to show that being handed out
    // does not bring a second start.
    f.t.Frames(1);
    EXPECT_EQ(shell->started, 1);

    // Preloading has already switched the copy off, so only the difference shows what Recycle did.
    const int disabledBefore = shell->disabled;
    shell->Recycle();
    EXPECT_FALSE(spawned->activeSelf());
    EXPECT_EQ(spawned->parent(), &pool->object());
    EXPECT_TRUE(shell->IsInPool());
    EXPECT_EQ(shell->disabled, disabledBefore + 1);
    EXPECT_EQ(PoolFixture::QueueNames(*pool), (Names{"Shell1"}));

    // The queue holds just the recycled copy, so getting the same pointer back proves that it was
    // reused and not replaced by a new one.
    EXPECT_EQ(f.Spawn(*pool, {7, 0, 0}), shell);
    f.t.Frames(1);
    EXPECT_EQ(shell->started, 1) << "started once for the copy's whole life";
    EXPECT_EQ(shell->created, 1);
}

TEST(Pool, HandsOutTheOldestWaitingCopyAndMakesNewOnesWhenEmpty) {
    PoolFixture f;
    Pool* pool = f.Manager({{f.shell, 2}})->GetPool(f.shell);
    Shell* a = f.Spawn(*pool);
    Shell* b = f.Spawn(*pool);
    Shell* c = f.Spawn(*pool);  // nothing waits: a new copy with the next number
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->name(), "Shell1");
    EXPECT_EQ(b->name(), "Shell2");
    EXPECT_EQ(c->name(), "Shell3");
    EXPECT_EQ(c->Pool(), pool);
    EXPECT_TRUE(c->object().activeInHierarchy());
    EXPECT_TRUE(pool->GameObjectQueue().empty()) << "a copy made on demand is handed out, not queued";

    // Recycled against their numbering, so the queue must read Shell3, Shell1: the order of return
    // decides who goes out next, not the number in the name.
    c->Recycle();
    a->Recycle();
    EXPECT_EQ(PoolFixture::QueueNames(*pool), (Names{"Shell3", "Shell1"}));
    EXPECT_EQ(f.Spawn(*pool), c);
    EXPECT_EQ(f.Spawn(*pool), a);
    // Five spawns but three copies made: taking a copy from the queue leaves the counter alone,
    // and only making one raises it.
    EXPECT_EQ(pool->HitstoryCounter(), 3);
}

TEST(Pool, PreloadingTopsUpToACountOfCopiesMadeInAll) {
    PoolFixture f;
    Pool* pool = f.Manager({{f.shell, 2}})->GetPool(f.shell);
    Shell* out = f.Spawn(*pool);
    ASSERT_NE(out, nullptr);
    // Copies that are out count: five made in all, four of them waiting.
    pool->PreloadUpTo(5);
    EXPECT_EQ(pool->HitstoryCounter(), 5);
    EXPECT_EQ(PoolFixture::QueueNames(*pool), (Names{"Shell2", "Shell3", "Shell4", "Shell5"}));
    EXPECT_FALSE(pool->GameObjectQueue()[3]->activeSelf()) << "preloaded copies wait switched off";
    pool->PreloadUpTo(3);
    EXPECT_EQ(pool->HitstoryCounter(), 5) << "never fewer, never remade";
    // Every copy fits back in the queue.
    out->Recycle();
    // Five spawns empty the queue of five exactly. Had the recycled copy been lost, the last spawn
    // would have made a sixth and the counter would read 6.
    for (int i = 0; i < 5; ++i) f.Spawn(*pool);
    EXPECT_EQ(pool->HitstoryCounter(), 5);
}

TEST(Pool, PreloadedCopiesAreStartedWhileLoadingAndHandedOutWithoutAnotherStart) {
    PoolFixture f;
    Pool* pool = f.Manager({{f.shell, 2}})->GetPool(f.shell);
    // Two copies come from start-up and the third from this call, so the checks below cover both
    // ways of preloading. No frame has run, so the starts they find happened during the preload
    // itself.
    pool->PreloadUpTo(3);
    ASSERT_EQ(pool->GameObjectQueue().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const Shell* waiting = pool->GameObjectQueue()[i]->GetComponent<Shell>();
        EXPECT_EQ(waiting->started, 1) << "what a first start builds is built at load";
        EXPECT_EQ(waiting->enabled, waiting->disabled) << "switched off again";
        EXPECT_TRUE(waiting->inPoolWhenEnabled) << "its handlers see it as waiting";
        EXPECT_FALSE(waiting->object().activeSelf());
    }
    // A kind that does not ask waits unstarted.
    SceneObject* plain = f.t->CreateTemplate("Plain");
    Shell* lazy = plain->AddComponent<Shell>();
    lazy->startsEarly = false;
    Pool* lazyPool = PoolManager::GetInstance()->GetPool_AutoCreate(lazy);
    ASSERT_FALSE(lazyPool->GameObjectQueue().empty());
    EXPECT_EQ(lazyPool->GameObjectQueue()[0]->GetComponent<Shell>()->started, 0);

    Shell* out = f.Spawn(*pool, {1, 2, 3});
    ASSERT_NE(out, nullptr);
    // Taken before the frame, so that a late extra enable during it would show as a difference.
    const int enabledAtHandOut = out->enabled;
    f.t.Frames(1);
    EXPECT_EQ(out->started, 1);
    EXPECT_EQ(out->enabled, enabledAtHandOut);
    EXPECT_EQ(out->enabled, out->disabled + 1);
    EXPECT_FALSE(out->inPoolWhenEnabled);
    EXPECT_EQ(pool->HitstoryCounter(), 3);
}

// A copy whose start draws from the game's random source, as a patrol picking its first turn.
class Dice : public PoolItem {
public:
    // Lies below the 0 that the test asks for, which tells a copy that was never started from one
    // that drew a number.
    float drawn = -1;

    bool StartsWhilePreloaded() const override { return true; }

protected:
    void OnStarted() override { drawn = sf::Random::Value(); }
};

TEST(Pool, ReadyingCopiesAtLoadLeavesTheSeededSequenceAsItWas) {
    sf::test::TestWorld t;
    SceneObject* prefab = t->CreateTemplate("Dice");
    Dice* dice = prefab->AddComponent<Dice>();
    PoolManager* manager = t->CreateObject("PoolManager")->AddComponent<PoolManager>();
    // Makes the pool empty, so that the three copies under test are all made after the seed is
    // set.
    manager->autoPreloadNum = 0;
    Pool* pool = manager->GetPool_AutoCreate(dice);
    ASSERT_NE(pool, nullptr);
    sf::Random::Seed(7);
    const float first = sf::Random::Value();
    // Seeding again puts the sequence back to its beginning. After the preload the next value must
    // still be the first one, although three copies have drawn in between.
    sf::Random::Seed(7);
    pool->PreloadUpTo(3);
    ASSERT_EQ(pool->GameObjectQueue().size(), 3u);
    // Without this check the test would also pass if no copy had started, since then nothing would
    // have drawn from the sequence.
    EXPECT_GE(pool->GameObjectQueue()[0]->GetComponent<Dice>()->drawn, 0.0f) << "started while loading";
    EXPECT_EQ(sf::Random::Value(), first) << "the battle a seed plays does not depend on the pools' sizes";
}

TEST(Pool, PreloadingWaitingCopiesCountsOnlyThoseInTheQueue) {
    PoolFixture f;
    Pool* pool = f.Manager({{f.shell, 2}})->GetPool(f.shell);
    Shell* a = f.Spawn(*pool);
    Shell* b = f.Spawn(*pool);
    ASSERT_TRUE(a && b);
    pool->PreloadWaiting(3);  // both made are out: three more
    // Two out plus three new make five. PreloadUpTo(3) would have counted the two that are out and
    // made only one.
    EXPECT_EQ(pool->HitstoryCounter(), 5);
    EXPECT_EQ(PoolFixture::QueueNames(*pool), (Names{"Shell3", "Shell4", "Shell5"}));
    pool->PreloadWaiting(2);
    EXPECT_EQ(pool->HitstoryCounter(), 5) << "enough wait already";
    a->Recycle();
    b->Recycle();
    EXPECT_EQ(pool->GameObjectQueue().size(), 5u);
}

TEST(Pool, RecyclingTwiceIsReportedAndLeavesOneEntry) {
    PoolFixture f;
    Pool* pool = f.Manager({{f.shell, 1}})->GetPool(f.shell);
    Shell* shell = f.Spawn(*pool);
    shell->Recycle();
    shell->Recycle();
    // The second call must not queue the copy again: with two entries for one object, two later
    // spawns would hand out the same shell.
    EXPECT_EQ(f.t.log().Count(LogLevel::Error, "This poolItem has already been recycle !"), 1);
    EXPECT_EQ(pool->GameObjectQueue().size(), 1u);

    // A waiting copy that was never handed out counts as recycled too.
    PoolFixture g;
    // This pool lives in a second world with its own log, so the single error counted below comes
    // from this Recycle alone.
    Pool* fresh = g.Manager({{g.shell, 1}})->GetPool(g.shell);
    fresh->GameObjectQueue()[0]->GetComponent<Shell>()->Recycle();
    EXPECT_EQ(g.t.log().Count(LogLevel::Error, "This poolItem has already been recycle !"), 1);
    EXPECT_EQ(fresh->GameObjectQueue().size(), 1u);
}

TEST(Pool, ASecondInitializeIsReportedAndMakesNoCopies) {
    PoolFixture f;
    Pool* pool = f.Manager({{f.shell, 2}})->GetPool(f.shell);
    // Asks for 5 where 2 exist, so a second set-up that went through would change the queue and
    // the counter.
    pool->Initialize(&f.shell->object(), 5);
    EXPECT_TRUE(f.t.log().Has(LogLevel::Error, "GameObjectPool has already been initialized !"));
    EXPECT_EQ(pool->GameObjectQueue().size(), 2u);
    EXPECT_EQ(pool->HitstoryCounter(), 2);
}

TEST(Pool, AWaitingCopyDestroyedElsewhereIsPassedOver) {
    PoolFixture f;
    Pool* pool = f.Manager({{f.shell, 2}})->GetPool(f.shell);
    // The queue was Shell1, Shell2. One spawn must skip the dead first entry, return Shell2 and
    // leave nothing behind, not even the dead entry.
    f.t->DestroyImmediate(pool->GameObjectQueue()[0]);
    Shell* shell = f.Spawn(*pool);
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->name(), "Shell2");
    EXPECT_TRUE(pool->GameObjectQueue().empty());
}

// Copies of this ask for the pool of g_WantedTemplate when they are created, as a missile
// asks for its trail's pool; here the wanted template is their own.
PoolItem* g_WantedTemplate = nullptr;
class Homing : public PoolItem {
public:
    game::Pool* poolSeen = nullptr;  // the member Pool() hides the type here

protected:
    void OnCreated() override { poolSeen = PoolManager::GetInstance()->GetPool_AutoCreate(g_WantedTemplate); }
};

TEST(PoolManager, ACopyAskingForItsOwnPoolWhileCreatedGetsThePoolBeingMade) {
    PoolFixture f;
    PoolManager* manager = f.Manager();
    Homing* homing = f.t->CreateTemplate("Homing")->AddComponent<Homing>();
    // Must be set before the pool is made, because the copies read it in OnCreated while
    // GetPool_AutoCreate is still running.
    g_WantedTemplate = homing;
    // Each of the ten copies calls GetPool_AutoCreate for the same template inside this call. That
    // works only if the pool can be found before its first copy is made; otherwise every copy
    // would begin another pool.
    Pool* pool = manager->GetPool_AutoCreate(homing);
    g_WantedTemplate = nullptr;
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->GameObjectQueue().size(), 10u);
    EXPECT_EQ(pool->GameObjectQueue()[9]->GetComponent<Homing>()->poolSeen, pool);
    EXPECT_EQ(manager->object().transform().childCount(), 1);
    EXPECT_EQ(manager->poolItemInfoList.size(), 1u);
}

TEST(PoolManager, DestroyPoolRecyclesCopiesThatAreOutThenRemovesEverything) {
    PoolFixture f;
    PoolManager* manager = f.Manager({{f.shell, 2}});
    Pool* pool = manager->GetPool(f.shell);
    // These references turn false once their object is destroyed, so they can still be tested
    // after the frame, when plain pointers would dangle.
    Ref<Pool> poolRef(pool);
    Ref<Shell> out(f.Spawn(*pool));
    Ref<Shell> waiting(pool->GameObjectQueue()[0]->GetComponent<Shell>());

    manager->DestroyPool(f.shell);
    EXPECT_FALSE(manager->HasPool(f.shell));
    // Checked before the frame runs, while the copy can still be read; after the frame it is gone.
    EXPECT_TRUE(out->IsInPool()) << "called back before the pool went";
    f.t.Frames(1);
    EXPECT_FALSE(poolRef);
    EXPECT_FALSE(out);
    EXPECT_FALSE(waiting);
    EXPECT_EQ(f.t.log().CountAtLeast(LogLevel::Warning), 0);

    // With the pool gone, this call logs two errors: one from the lookup and one for the destroy
    // itself.
    manager->DestroyPool(f.shell);
    EXPECT_TRUE(f.t.log().Has(LogLevel::Error, "GetPool():There is no named Shell Pool in m_PoolsDictionary"));
    EXPECT_TRUE(f.t.log().Has(LogLevel::Error, "The Pool has already been destroy which name is : Shell Pool"));
}

TEST(PoolManager, DestroyAllPoolsKeepsTheListAndAPoolCanBeMadeAfresh) {
    PoolFixture f;
    SceneObject* flarePrefab = f.t->CreateTemplate("Flare");
    PoolItem* flare = flarePrefab->AddComponent<PoolItem>();
    PoolManager* manager = f.Manager({{f.shell, 1}, {flare, 1}});
    Ref<Shell> out(f.Spawn(*manager->GetPool(f.shell)));

    manager->DestroyAllPools();
    EXPECT_FALSE(manager->HasPool(f.shell));
    EXPECT_FALSE(manager->HasPool(flare));
    EXPECT_EQ(manager->poolItemInfoList.size(), 2u);
    f.t.Frames(1);
    EXPECT_FALSE(out);
    EXPECT_EQ(manager->object().transform().childCount(), 0);
    // The two templates still exist but are not counted among the world's objects.
    EXPECT_EQ(f.t->objectCount(), 1u) << "only the manager is left";

    Pool* again = manager->GetPool_AutoCreate(f.shell);
    // The kept list entry says 1, yet the new pool gets the automatic 10, and its numbering begins
    // again at Shell1.
    EXPECT_EQ(again->HitstoryCounter(), 10);
    EXPECT_EQ(again->GameObjectQueue()[0]->name(), "Shell1");
    EXPECT_EQ(f.t.log().CountAtLeast(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace game
