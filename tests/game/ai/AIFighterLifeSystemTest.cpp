/*
 * Checks how a fighter's life system takes damage, dies, reports its kill, shows damage effects
 * and starts afresh when reused. Each test builds a new world whose enemy unit is still inactive,
 * adjusts the life system's settings, then activates the unit so that its first reset works from
 * those settings. Hits then go in through direct calls, or through a physics contact in the last
 * test. The results are read from the remaining life, the death event count, the log, the kill
 * counter and the effect objects. The pooling test uses the same world but spawns its own fighter
 * instead of starting the ready-made one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/ai/AIFighterLifeSystem.h"
#include "game/ai/LevelCompletionChecker.h"
#include "game/core/Pool.h"
#include "game/core/PoolItem.h"
#include "game/core/PoolManager.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/progress/StorageManager.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using sf::LogLevel;
using sf::SceneObject;
using sf::Vec3;

// A level's kill counter that, like the real one, takes the unit out of play at once.
class CountingChecker : public LevelCompletionChecker {
public:
    // The current checker is published through the static instance pointer, and the destructor
    // clears it, so a later world never finds a pointer to a destroyed one.
    CountingChecker() { instance = this; }
    ~CountingChecker() override { instance = nullptr; }
    void check_LevelCompletion(SceneObject* unit) override {
        units.push_back(unit);
        unit->SetActive(false);
    }
    // Repeated reports are kept, so a unit counted twice shows up as two entries.
    std::vector<SceneObject*> units;
};

// An enemy unit with its life system, a pool manager for the explosion, and the game state
// saying which world and level are played.
struct UnitWorld {
    // Members are built in this order and destroyed in reverse: the preference store exists before
    // the world and outlives it, while the checker goes before the world does.
    sf::test::ScopedPreferenceStore store;
    sf::test::TestWorld t;
    CountingChecker checker;
    PoolManager* pools = nullptr;
    PoolItem* explosion = nullptr;  // the death-effect template
    SceneObject* unit = nullptr;
    AIFighterLifeSystem* life = nullptr;
    int deaths = 0;

    explicit UnitWorld(int world = 0, int level = 1, float frameTime = 1.0f / 60.0f, bool withBody = false) : t(frameTime) {
        SceneObject* state = t->CreateObject("GameState");
        state->AddComponent<PlayerPrefsManager>()->crnt_Val = world;
        StorageManager::currentLevel(level);
        pools = t->CreateObject("PoolManager")->AddComponent<PoolManager>();
        explosion = t->CreateTemplate("Explosion")->AddComponent<PoolItem>();

        unit = t->CreateObject("enemy");
        // Kept inactive while it is assembled, so that a test can still change lifeMax, the
        // effects or the collision settings before Start() brings the unit to life.
        unit->SetActive(false);
        // Well away from the origin, so an explosion left at a default position would fail the
        // distance check.
        unit->transform().SetPosition({4, 30, -7});
        if (withBody) {
            unit->AddComponent<sf::BoxCollider>()->SetSize({2, 2, 2});
            unit->AddComponent<sf::RigidBody>();
        }
        life = unit->AddComponent<AIFighterLifeSystem>();
        life->unitDieEffect = explosion;
        life->deathEvent.Subscribe([this] { ++deaths; });
    }
    // Settings read by the first reset must be in place before this call. The extra frame lets
    // effects whose trigger is already met at full life appear.
    void Start() {
        unit->SetActive(true);
        t.Frames(1);
    }
    // Parented to the unit, so the object serves as a body part or as a damage effect.
    SceneObject* Effect(const char* name) {
        SceneObject* o = t->CreateObject(name);
        o->transform().SetParent(&unit->transform());
        return o;
    }
};

TEST(AIFighterLife, HitsTakeTheirDamageAndTheHitThatEmptiesLifeKillsOnce) {
    struct Case {
        std::vector<int> hits;
        int expectedLife;
        int expectedDeaths;
    };
    const Case cases[] = {
        {{2}, 98, 0},
        {{2, 2, 2}, 94, 0},
        {{99}, 1, 0},
        {{0}, 100, 0},              // nothing taken, nothing raised
        {{100}, 0, 1},              // exactly empty is dead
        {{60, 60}, 0, 1},           // clamped at zero
        {{7000}, 0, 1},
        {{100, 5, 0, 100}, 0, 1},   // bullets still arriving at a dead unit
    };
    for (const Case& c : cases) {
        UnitWorld w;
        w.Start();
        ASSERT_EQ(w.life->LifeCurrent(), 100) << "full at start";
        // For {60, 60} life goes 100, 40, 0: the 20 points of excess damage are dropped. In the
        // last case the first hit kills, and the other three must not raise the event again.
        for (int hit : c.hits) w.life->ReduceLife(hit);
        EXPECT_EQ(w.life->LifeCurrent(), c.expectedLife) << c.hits.size() << " hits";
        EXPECT_EQ(w.deaths, c.expectedDeaths) << c.hits.size() << " hits";
        EXPECT_EQ(w.t.log().Count(LogLevel::Info, "attacked success\t0"), c.expectedDeaths);
        EXPECT_EQ(w.life->HasDied(), c.expectedDeaths > 0);
    }
}

TEST(AIFighterLife, WeaponsFindItFromAHitPartOfTheUnitAndDamageThroughIt) {
    UnitWorld w;
    w.Start();
    SceneObject* wing = w.Effect("wing");
    // The search starts at the wing and climbs to the unit. Asking for the base type is enough to
    // find the fighter's own life system.
    LifeSystem* target = wing->GetComponentInParent<LifeSystem>();
    ASSERT_EQ(target, static_cast<LifeSystem*>(w.life));
    target->ReduceLife(30);
    EXPECT_EQ(target->LifeCurrent(), 70);
    target->ReduceLife(70);
    EXPECT_EQ(w.deaths, 1);
}

TEST(AIFighterLife, AUnitLeftAtZeroLifeDiesOnItsNextHitEvenOfNothing) {
    UnitWorld w;
    w.Start();
    w.life->LifeCurrent(0);
    EXPECT_EQ(w.deaths, 0) << "writing the life is not a hit";
    // Death is decided inside ReduceLife, so even a hit of 0 finds the life empty and kills. The
    // second one changes nothing because the unit has already died.
    w.life->ReduceLife(0);
    EXPECT_EQ(w.deaths, 1);
    w.life->ReduceLife(0);
    EXPECT_EQ(w.deaths, 1);
}

TEST(AIFighterLife, AddLifeHealsUpToLifeMaxOnly) {
    UnitWorld w;
    // Set before Start() so the unit begins with 150: 150 - 100 + 30 = 80, and the later 1000
    // stops at 150.
    w.life->lifeMax = 150;
    w.Start();
    w.life->ReduceLife(100);
    w.life->AddLife(30);
    EXPECT_EQ(w.life->LifeCurrent(), 80);
    w.life->AddLife(1000);
    EXPECT_EQ(w.life->LifeCurrent(), 150);
}

TEST(AIFighterLife, KillsGoToTheLevelCounterInDesertLevelsAndInMountainLevelsThreeToFive) {
    struct Case {
        int world;
        int level;  // the mountain level stored
        bool counted;
    };
    // The level matters only in world 0, where 3 to 5 count and the neighbours 2 and 6 do not.
    // World 1 counts at each level tried.
    const Case cases[] = {
        {0, 1, false}, {0, 2, false}, {0, 3, true}, {0, 4, true}, {0, 5, true}, {0, 6, false},
        {1, 1, true},  {1, 2, true},  {1, 6, true},
    };
    for (const Case& c : cases) {
        UnitWorld w(c.world, c.level);
        w.Start();
        w.life->ReduceLife(60);
        EXPECT_TRUE(w.checker.units.empty()) << "a hurt unit is no kill";
        w.life->ReduceLife(60);
        // Life is already 0 after the second hit (100, 40, 0). This third one checks that a dead
        // unit is neither reported nor announced again.
        w.life->ReduceLife(60);
        const std::vector<SceneObject*> expected = c.counted ? std::vector<SceneObject*>{w.unit} : std::vector<SceneObject*>{};
        EXPECT_EQ(w.checker.units, expected) << "world " << c.world << " level " << c.level;
        EXPECT_EQ(w.unit->activeSelf(), !c.counted) << "the counter takes counted units out of play";
        EXPECT_EQ(w.deaths, 1) << "world " << c.world << " level " << c.level;
        // The number that ends the log line follows the world being played.
        EXPECT_EQ(w.t.log().Count(LogLevel::Info, c.world == 0 ? "attacked success\t0" : "attacked success\t1"), 1);
    }
}

TEST(AIFighterLife, DamageEffectsShowOnceAsLifeFallsPastThemAndStayUntilTheNextReset) {
    UnitWorld w;
    SceneObject* always = w.Effect("always");  // trigger at full life: shows on the first frame
    SceneObject* smoke = w.Effect("smoke");
    SceneObject* fire = w.Effect("fire");
    // Reaching a trigger value is enough, as the entry at 100 shows at full life. The list is
    // filled before Start() so that the reset can hide the other two.
    w.life->damageEffectInfos = {{100, always}, {60, smoke}, {40, fire}};
    w.Start();
    EXPECT_TRUE(always->activeSelf());
    EXPECT_FALSE(smoke->activeSelf()) << "hidden at start";
    EXPECT_FALSE(fire->activeSelf());

    w.life->ReduceLife(39);
    w.t.Frames(1);
    EXPECT_FALSE(smoke->activeSelf()) << "61 is above the trigger";
    w.life->ReduceLife(25);  // 36: past both in one hit
    w.t.Frames(1);
    EXPECT_TRUE(smoke->activeSelf());
    EXPECT_TRUE(fire->activeSelf()) << "both crossed effects show in the same frame";
    for (const auto& info : w.life->damageEffectInfos) EXPECT_TRUE(info.triggerLock());

    w.life->AddLife(10);  // 46: above the fire, still below the smoke
    // Life is 46, still under the smoke's 60, so only the trigger lock keeps the next frames from
    // switching it on again.
    smoke->SetActive(false);  // a one-shot burst that ended: it is not started a second time
    w.t.Frames(2);
    EXPECT_TRUE(fire->activeSelf()) << "healing does not hide an effect";
    EXPECT_FALSE(smoke->activeSelf());
}

TEST(AIFighterLife, APooledUnitHandedOutAgainStartsWithFullLifeHiddenEffectsAndCanDieAgain) {
    UnitWorld w;
    // The unit under test is replaced by a pooled fighter template.
    SceneObject* prefab = w.t->CreateTemplate("Fighter");
    PoolItem* item = prefab->AddComponent<PoolItem>();
    auto* templateLife = prefab->AddComponent<AIFighterLifeSystem>();
    templateLife->unitDieEffect = w.explosion;
    // Must be set before GetPool_AutoCreate builds the pool.
    w.pools->autoPreloadNum = 1;  // one copy, so the recycled fighter is the next handed out
    Pool* fighters = w.pools->GetPool_AutoCreate(item);
    ASSERT_NE(fighters, nullptr);

    SceneObject* fighter = fighters->SpawnGameObjectPoolItem({0, 10, 0}, sf::math::Identity);
    ASSERT_NE(fighter, nullptr);
    auto* life = fighter->GetComponent<AIFighterLifeSystem>();
    SceneObject* smoke = w.t->CreateObject("smoke");
    smoke->transform().SetParent(&fighter->transform());
    life->damageEffectInfos = {{50, smoke}};
    int deaths = 0;
    // Subscribed once. The subscription outlasts the recycling, so the same counter reaches 2
    // after the second death.
    life->deathEvent.Subscribe([&] { ++deaths; });
    w.t.Frames(1);

    life->ReduceLife(150);
    w.t.Frames(1);
    ASSERT_EQ(deaths, 1);
    ASSERT_TRUE(smoke->activeSelf());
    fighter->GetComponent<PoolItem>()->Recycle();

    SceneObject* again = fighters->SpawnGameObjectPoolItem({0, 20, 0}, sf::math::Identity);
    ASSERT_EQ(again, fighter) << "the same copy comes back";
    EXPECT_EQ(life->LifeCurrent(), 100);
    EXPECT_FALSE(life->HasDied());
    EXPECT_FALSE(smoke->activeSelf()) << "hidden again";
    EXPECT_FALSE(life->damageEffectInfos[0].triggerLock());
    // 100 - 60 = 40 is below the trigger of 50, so the smoke needs a released lock to show. The 40
    // taken afterwards empties the life exactly.
    life->ReduceLife(60);
    w.t.Frames(1);
    EXPECT_TRUE(smoke->activeSelf()) << "re-armed";
    life->ReduceLife(40);
    EXPECT_EQ(deaths, 2) << "a new life dies again";
}

TEST(AIFighterLife, TheDieEffectComesFromItsPoolAtTheUnitsPlace) {
    UnitWorld w;
    // A turned unit makes the rotation check meaningful, since an unrotated explosion would fail
    // it.
    w.unit->transform().SetRotation(sf::math::AngleAxis(40.0f, Vec3(0, 1, 0)));
    w.Start();
    Pool* pool = w.life->UnitDieEffectPool();
    ASSERT_NE(pool, nullptr) << "obtained at the first reset";
    EXPECT_EQ(pool, w.pools->GetPool(w.explosion));
    const std::size_t waiting = pool->GameObjectQueue().size();
    ASSERT_GT(waiting, 0u);

    // Read before the kill, because the handed-out copy leaves the queue.
    SceneObject* shown = pool->GameObjectQueue()[0];  // the oldest goes out first
    w.life->ReduceLife(100);
    // The kill and this explicit call together must give one log line and one explosion.
    w.life->PlayUnitDieEffect();
    EXPECT_EQ(w.t.log().Count(LogLevel::Info, "unitdieeffect call................."), 1);
    EXPECT_EQ(pool->GameObjectQueue().size(), waiting - 1) << "one explosion handed out";
    EXPECT_EQ(pool->HitstoryCounter(), static_cast<int>(waiting)) << "none made beyond the warm ones";

    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_NEAR(sf::math::Distance(shown->transform().position(), w.unit->transform().position()), 0, 1e-4f);
    // A quaternion and its negative describe the same rotation, so a dot product of 1 or -1 both
    // count as a match.
    EXPECT_NEAR(std::abs(glm::dot(shown->transform().rotation(), w.unit->transform().rotation())), 1, 1e-4f);
}

TEST(AIFighterLife, AUnitWithoutADieEffectIsReportedAndDiesWithoutOne) {
    UnitWorld w;
    // Cleared before Start(), since the pool is looked up at the first reset.
    w.life->unitDieEffect = nullptr;
    w.Start();
    EXPECT_EQ(w.t.log().CountAtLeast(LogLevel::Error), 1);
    EXPECT_EQ(w.life->UnitDieEffectPool(), nullptr);
    w.life->ReduceLife(100);
    w.life->PlayUnitDieEffect();
    EXPECT_EQ(w.deaths, 1);
}

TEST(AIFighterLife, AContactWithAListedLayerDestroysTheUnitAndOthersCostNothing) {
    struct Case {
        int layer;
        sf::LayerMask mask;
        int percent;
        int lifeMax;
        int expected;
    };
    // Damage is lifeMax times the factor, so 100 x 1 already kills. In the third case 50000000 x
    // 70 = 3500000000, beyond the 2147483647 a 32-bit int can hold. Bit(9) does not include layer
    // 10, so that contact costs nothing, and neither does a factor of 0.
    const Case cases[] = {
        {10, sf::layers::All, 70, 100, 0},
        {10, sf::layers::All, 1, 100, 0},       // lifeMax times the factor: still a full life
        {10, sf::layers::All, 70, 50000000, 0}, // a product past int must not wrap into a heal
        {10, sf::layers::Bit(9), 70, 100, 100},
        {10, sf::layers::All, 0, 100, 100},
    };
    for (const Case& c : cases) {
        UnitWorld w(0, 1, 0.02f, true);
        w.life->collideLossLayerMask = c.mask;
        w.life->collideLossPercent = c.percent;
        w.life->lifeMax = c.lifeMax;
        // The unit's box reaches down to y = 2 and the ground's top lies at y = 0, so the unit
        // falls 2 units before they touch.
        w.unit->transform().SetPosition({0, 3, 0});
        w.Start();
        SceneObject* ground = w.t->CreateObject("ground");
        ground->SetLayer(c.layer);
        ground->transform().SetPosition({0, -1, 0});
        ground->AddComponent<sf::BoxCollider>()->SetSize({50, 2, 50});
        w.t.Seconds(1.5f);
        EXPECT_EQ(w.life->LifeCurrent(), c.expected) << "layer " << c.layer << " factor " << c.percent << " of " << c.lifeMax;
        // The unit may stay in contact with the ground for the rest of the run, yet the death must
        // be raised only once.
        EXPECT_EQ(w.deaths, c.expected == 0 ? 1 : 0);
    }
}

}  // namespace
}  // namespace game
