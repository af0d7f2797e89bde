// The duel scene as its settings build it: each side's spawners at its own end of the battle
// area, sending fighters of the side's difficulty to patrol the area; the i-th fighter of each
// side of the same type; the player among the allies when asked, an onlooker's camera when not.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "content/Scenes.h"
#include "content/duel/DuelCamera.h"
#include "content/duel/DuelReferee.h"
#include "content/duel/DuelScene.h"
#include "game/ai/AIFighterCenterControlSystem.h"
#include "game/ai/AIFighterSpawner.h"
#include "game/core/Pool.h"
#include "game/fighter/FighterCenterControlSystem.h"
#include "game/maps/EnvironmentAreaSettings.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace content::duel {
namespace {

using game::AIDifficultyMode;
using game::AIFighterSpawner;

struct Duel {
    sf::test::ScopedPreferenceStore prefs;
    sf::test::TestWorld t{1.0f / 60};
    explicit Duel(const char* match, bool player = false) {
        RegisterScenes(t.world());
        t->SetSetting("duel", match);
        if (player) t->SetSetting("duelPlayer", "1");
        EXPECT_TRUE(t->LoadSceneNow(kSceneName));
    }
    // Fighters flying per side, by type name ("F16_C").
    std::map<std::string, int> Types(AIFighterSpawner::AIFaction faction) {
        std::map<std::string, int> types;
        for (auto* hub : t->FindObjectsOfType<game::AIFighterCenterControlSystem>()) {
            if (hub->AIFighterSpawner->faction != faction) continue;
            std::string name = hub->object().name();
            ++types[name.substr(0, name.rfind('_'))];
        }
        return types;
    }
};

TEST(DuelScene, EachSideSpawnsItsFightersOfItsDifficultyAtItsOwnEndToPatrolTheArea) {
    struct Case {
        const char* match;
        int allies, enemies;
        AIDifficultyMode ally, enemy;
    };
    const Case cases[] = {
        {"1v1:hard:easy", 1, 1, AIDifficultyMode::Hard, AIDifficultyMode::Easy},
        {"3v7:easy:medium", 3, 7, AIDifficultyMode::Easy, AIDifficultyMode::Medium},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.match);
        Duel d(c.match);
        auto* area = d.t->FindObjectOfType<game::EnvironmentAreaSettings>();
        ASSERT_NE(area, nullptr);
        EXPECT_FLOAT_EQ(area->validBattleAreaWidth, kDuelAreaSize);
        const sf::Vec3 centre = area->transform().position();
        d.t.Seconds(8);  // everyone out, nobody near the other side yet
        int allies = 0, enemies = 0;
        for (auto* hub : d.t->FindObjectsOfType<game::AIFighterCenterControlSystem>()) {
            const AIFighterSpawner* spawner = hub->AIFighterSpawner.get();
            ASSERT_NE(spawner, nullptr);
            const bool ally = spawner->faction == AIFighterSpawner::AIFaction::Ally;
            (ally ? allies : enemies) += 1;
            EXPECT_EQ(hub->difficultyMode, ally ? c.ally : c.enemy);
            EXPECT_EQ(hub->patrolMode, game::AIPatrolMode::InValidBattleArea);
            EXPECT_EQ(hub->environmentAreaSettings.get(), area);
            EXPECT_EQ(hub->object().tag(), ally ? "Ally" : "Enemy");
            // The allies come from the south end, the enemies from the north.
            const float z = spawner->transform().position().z - centre.z;
            EXPECT_NEAR(z, ally ? -kSideStartDistance : kSideStartDistance, 1);
        }
        EXPECT_EQ(allies, c.allies);
        EXPECT_EQ(enemies, c.enemies);
        // Mirrored types: where both sides fly that many, they fly the same ones.
        if (c.allies == c.enemies) {
            EXPECT_EQ(d.Types(AIFighterSpawner::AIFaction::Ally), d.Types(AIFighterSpawner::AIFaction::Enemy));
        }
        EXPECT_GE(static_cast<int>(d.Types(AIFighterSpawner::AIFaction::Enemy).size()), std::min(c.enemies, 6));
        auto* referee = d.t->FindObjectOfType<DuelReferee>();
        ASSERT_NE(referee, nullptr);
        EXPECT_EQ(referee->allies(), c.allies);
        EXPECT_EQ(referee->enemies(), c.enemies);
        EXPECT_NE(d.t->FindObjectOfType<DuelCamera>(), nullptr) << "an onlooker's camera without the player";
        EXPECT_EQ(d.t->FindObjectOfType<game::FighterCenterControlSystem>(), nullptr);
    }
}

TEST(DuelScene, TheMissilesTheFightFiresWaitInTheirPoolOnceEveryFighterIsReady) {
    Duel d("8v8:hard:hard");
    d.t.Frames(1);  // the spawners start and ready their waiting fighters
    const game::Pool* missiles = nullptr;
    for (const game::Pool* pool : d.t->FindObjectsOfType<game::Pool>())
        if (pool->object().name() == "GeneralMissile Pool") missiles = pool;
    ASSERT_NE(missiles, nullptr);
    // The waiting fighters already carry theirs on the mounts: beyond those, every fighter's
    // four may be fired without the pool making one in the fight.
    EXPECT_GE(missiles->GameObjectQueue().size(), 16u * 4u);
}

TEST(DuelScene, ThePlayerFliesAsOneOfTheAlliesBehindTheirLine) {
    Duel d("4v4:medium:medium", true);
    auto* player = d.t->FindObjectOfType<game::FighterCenterControlSystem>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(d.t->FindObjectOfType<DuelCamera>(), nullptr);
    d.t.Seconds(3);
    int aiAllies = 0;
    for (auto* hub : d.t->FindObjectsOfType<game::AIFighterCenterControlSystem>()) {
        aiAllies += hub->AIFighterSpawner->faction == AIFighterSpawner::AIFaction::Ally ? 1 : 0;
    }
    EXPECT_EQ(aiAllies, 3);
    auto* referee = d.t->FindObjectOfType<DuelReferee>();
    EXPECT_EQ(referee->allies(), 4);
    EXPECT_EQ(referee->alliesLeft(), 4);
    EXPECT_TRUE(d.t.log().Has(sf::LogLevel::Info, "Duel: 4v4 medium vs medium, the player among the allies, 300 s at most"));
}

}  // namespace
}  // namespace content::duel
