// The duel's score: deaths counted down per side, the outcome line once, the time limit, the
// end of the run after the pause, and a run cut short saying how far it got.
#include <gtest/gtest.h>

#include <string>

#include "content/duel/DuelReferee.h"
#include "support/TestWorld.h"

namespace content::duel {
namespace {

using Outcome = DuelReferee::Outcome;

struct Refereed {
    sf::test::TestWorld t{0.1f};
    DuelReferee* referee = nullptr;
    Refereed(int allies, int enemies, float endPause) {
        referee = t->CreateObject("DuelReferee")->AddComponent<DuelReferee>();
        referee->match = "test match";
        referee->allies = allies;
        referee->enemies = enemies;
        referee->timeLimit = 30;
        referee->endPause = endPause;
        referee->printOutcome = false;
    }
    int OutcomeLines() const {
        int n = 0;
        for (const auto& line : t.log().Lines()) n += line.text.rfind("Duel ", 0) == 0 ? 1 : 0;
        return n;
    }
};

TEST(DuelReferee, TheSideThatLosesItsLastFighterLosesAtThatMoment) {
    struct Case {
        int allies, enemies;
        int alliesDown, enemiesDown;  // at 5 s
        Outcome outcome;
        const char* line;
    };
    const Case cases[] = {
        {1, 1, 0, 1, Outcome::AllyWins, "Duel over: ally wins (test match) after 5.0 s"},
        {1, 1, 1, 0, Outcome::EnemyWins, "Duel over: enemy wins (test match) after 5.0 s"},
        {2, 2, 2, 2, Outcome::NoWinner, "Duel over: no winner (test match) after 5.0 s"},
        {4, 4, 3, 3, Outcome::NoWinner, "Duel over: no winner (test match) after 30.0 s"},  // the limit
        {4, 2, 3, 2, Outcome::AllyWins, "Duel over: ally wins (test match) after 5.0 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Refereed r(c.allies, c.enemies, -1);
        r.t.Seconds(5);
        EXPECT_EQ(r.referee->outcome(), Outcome::Undecided);
        for (int i = 0; i < c.alliesDown; ++i) r.referee->AllyDown();
        for (int i = 0; i < c.enemiesDown; ++i) r.referee->EnemyDown();
        r.t.Seconds(40);
        EXPECT_EQ(r.referee->outcome(), c.outcome);
        EXPECT_TRUE(r.t.log().Has(sf::LogLevel::Info, c.line));
        EXPECT_EQ(r.OutcomeLines(), 1);  // said once, later deaths or not
        EXPECT_FALSE(r.t->quitRequested().has_value());  // a negative pause never ends the run
    }
}

TEST(DuelReferee, TheRunEndsThePauseAfterTheOutcome) {
    Refereed r(1, 1, 2);
    r.t.Seconds(3);
    r.referee->EnemyDown();
    r.t.Frames(1);
    ASSERT_EQ(r.referee->outcome(), Outcome::AllyWins);
    const float decided = r.referee->duration();
    EXPECT_NEAR(decided, 3.1f, 0.11f);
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
        r.referee->AllyDown();
        r.t.Frames(1);
    }
    EXPECT_TRUE(log.Has(sf::LogLevel::Info, "Duel unfinished: 2 of 3 allies and 2 of 2 enemies left (test match) after 10.1 s"));
}

}  // namespace
}  // namespace content::duel
