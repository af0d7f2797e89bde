// The duel's score as the spawners keep it: fighters still to come or flying per side, the
// outcome line once, losses close together as a trade, the time limit, the end of the run
// after the pause, and a run cut short saying how far it got.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ai/AIFighterTemplates.h"
#include "content/duel/DuelReferee.h"
#include "game/ai/AIFighterCenterControlSystem.h"
#include "game/ai/AIFighterLifeSystem.h"
#include "game/ai/AIFighterSpawner.h"
#include "game/core/PoolManager.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace content::duel {
namespace {

using Outcome = DuelReferee::Outcome;
using game::AIFighterSpawner;
using sf::Vec3;

// A spawner for each fighter, kilometres apart (fighters that touch destroy each other), each
// sending one easy fighter (which neither chases nor attacks) from a real template's pool;
// deaths come through the fighters' own life system and die state.
struct Refereed {
    using Side = std::vector<sf::Ref<AIFighterSpawner>>;
    sf::test::ScopedPreferenceStore store;
    sf::test::TestWorld t{0.05f};
    AIFighterTemplateKit kit;
    DuelReferee* referee = nullptr;

    Refereed(int allies, int enemies, float endPause, bool player = false) {
        t->CreateObject("PoolManager")->AddComponent<game::PoolManager>();
        kit = BuildAIFighterTemplateKit(t.world());
        referee = t->CreateObject("DuelReferee")->AddComponent<DuelReferee>();
        for (int i = 0; i < allies; ++i) referee->allySpawners.emplace_back(Spawner(AIFighterSide::Ally, i, -5000));
        for (int i = 0; i < enemies; ++i) referee->enemySpawners.emplace_back(Spawner(AIFighterSide::Enemy, i, 5000));
        referee->match = "test match";
        referee->playerAmongAllies = player;
        referee->timeLimit = 30;
        referee->endPause = endPause;
        referee->printOutcome = false;
    }
    AIFighterSpawner* Spawner(AIFighterSide side, int index, float z) {
        sf::SceneObject* o = t->CreateObject("Spawner");
        o->transform().SetPosition({static_cast<float>(index) * 4000, 2000, z});
        auto* s = o->AddComponent<AIFighterSpawner>();
        s->faction = side == AIFighterSide::Ally ? AIFighterSpawner::AIFaction::Ally : AIFighterSpawner::AIFaction::Enemy;
        s->patrolMode = game::AIPatrolMode::AroundSpawner;
        s->patrolAroundSpawner_MaxDistance = 600;
        AIFighterSpawner::SpawnAIFighterRound round;
        round.aiFighterPrefab = BuildAIFighterTemplate(t.world(), AIFighterModelType::F16_C, side, kit);
        round.spawnNum = 1;
        round.spawnInterval = 0.1f;
        s->spawnAIFighterRoundArray.push_back(round);
        return s;
    }
    // Shoots down the fighters of the side's first `count` spawners.
    void Kill(const Side& side, int count) {
        for (int i = 0; i < count; ++i) {
            auto* hub = side[static_cast<std::size_t>(i)]->aiFighter->GetComponent<game::AIFighterCenterControlSystem>();
            hub->AIFighterLifeSystem()->ReduceLife(100000);
            hub->AIFighterLifeSystem()->ReduceLife(100000);  // a second blow raises the death event again
        }
    }
    int OutcomeLines() {
        int n = 0;
        for (const auto& line : t.log().Lines()) n += line.text.rfind("Duel over", 0) == 0 ? 1 : 0;
        return n;
    }
};

TEST(DuelReferee, TheSideThatLosesItsLastFighterLosesAtThatMoment) {
    struct Case {
        int allies, enemies;
        int alliesDown, enemiesDown;  // the allies at 5 s, the enemies `enemiesLater` seconds after
        float enemiesLater;
        Outcome outcome;
        float at;  // seconds
        const char* line;
    };
    const Case cases[] = {
        {1, 1, 0, 1, 0, Outcome::AllyWins, 5, "Duel over: ally wins (test match) after 5."},
        {1, 1, 1, 0, 0, Outcome::EnemyWins, 5, "Duel over: enemy wins (test match) after 5."},
        {2, 2, 2, 2, 0, Outcome::NoWinner, 5, "Duel over: no winner (test match) after 5."},    // both at once
        {1, 1, 1, 1, 0.3f, Outcome::NoWinner, 5, "Duel over: no winner (test match) after 5."},  // a trade
        {1, 1, 1, 1, 1, Outcome::EnemyWins, 5, "Duel over: enemy wins (test match) after 5."},  // too late
        {3, 3, 2, 2, 0, Outcome::NoWinner, 30, "Duel over: no winner (test match) after 30."},  // the limit
        {3, 2, 2, 2, 0, Outcome::AllyWins, 5, "Duel over: ally wins (test match) after 5."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Refereed r(c.allies, c.enemies, -1);
        EXPECT_EQ(r.referee->alliesLeft(), c.allies) << "counted before the spawners' first frame";
        r.t.Seconds(5);
        EXPECT_EQ(r.referee->outcome(), Outcome::Undecided);
        EXPECT_EQ(r.referee->enemiesLeft(), c.enemies);
        r.Kill(r.referee->allySpawners, c.alliesDown);
        if (c.enemiesLater > 0) r.t.Seconds(c.enemiesLater);
        r.Kill(r.referee->enemySpawners, c.enemiesDown);
        r.t.Frames(1);  // the die state takes each fighter off its round
        EXPECT_EQ(r.referee->alliesLeft(), c.allies - c.alliesDown) << "a death counts once, however often it is raised";
        EXPECT_EQ(r.referee->enemiesLeft(), c.enemies - c.enemiesDown);
        r.t.Seconds(26);
        EXPECT_EQ(r.referee->outcome(), c.outcome);
        EXPECT_GE(r.referee->duration(), c.at);
        EXPECT_LT(r.referee->duration(), c.at + 0.2f);
        EXPECT_EQ(r.referee->OutcomeLine().rfind(c.line, 0), 0u) << r.referee->OutcomeLine();
        EXPECT_TRUE(r.t.log().Has(sf::LogLevel::Info, r.referee->OutcomeLine()));
        EXPECT_EQ(r.OutcomeLines(), 1);
        EXPECT_FALSE(r.t->quitRequested().has_value()) << "a negative pause never ends the run";
    }
}

TEST(DuelReferee, ThePlayerCountsAmongTheAlliesAndTheirSideFallsWithTheLastOfThem) {
    Refereed r(1, 2, -1, true);
    EXPECT_EQ(r.referee->allies(), 2);
    r.t.Seconds(1);
    r.Kill(r.referee->allySpawners, 1);
    r.t.Frames(1);
    EXPECT_EQ(r.referee->outcome(), Outcome::Undecided) << "the player still flies";
    r.t.Frames(1);
    EXPECT_EQ(r.referee->alliesLeft(), 1);
    EXPECT_EQ(r.t.log().Count(sf::LogLevel::Info, "Duel: allies lost 1, 1 of 2 left after 1.1 s"), 1) << "said once";
    r.referee->PlayerDown();
    r.t.Seconds(0.6f);
    EXPECT_EQ(r.referee->outcome(), Outcome::EnemyWins);
}

TEST(DuelReferee, TheWinIsCalledOnceTheTradeWindowHasPassedAndTheRunEndsThePauseAfter) {
    Refereed r(1, 1, 2);
    r.t.Seconds(3);
    r.Kill(r.referee->enemySpawners, 1);
    r.t.Frames(2);  // the die state's count, then the referee's look at it
    EXPECT_EQ(r.referee->outcome(), Outcome::Undecided) << "the ally might still go down with it";
    r.t.Seconds(0.5f);
    ASSERT_EQ(r.referee->outcome(), Outcome::AllyWins);
    EXPECT_NEAR(r.referee->duration(), 3.1f, 0.11f) << "timed from the loss, not from the call";
    r.t.Seconds(1.8f);
    EXPECT_FALSE(r.t->quitRequested().has_value());
    r.t.Seconds(0.3f);
    EXPECT_EQ(r.t->quitRequested(), 0);
}

TEST(DuelReferee, ARunCutShortBeforeTheOutcomeSaysHowFarTheDuelGot) {
    sf::LogCapture log;
    {
        Refereed r(3, 2, 0);
        r.t.Seconds(10);
        r.Kill(r.referee->allySpawners, 1);
        r.t.Frames(2);
    }
    EXPECT_TRUE(
        log.Has(sf::LogLevel::Info, "Duel unfinished: 2 of 3 allies and 2 of 2 enemies left (test match) after 10.1 s"));
}

}  // namespace
}  // namespace content::duel
