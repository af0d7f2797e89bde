#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/ai/AIFighterEvadeState.h"
#include "tests/game/ai/AIFighterBrainRig.h"

namespace game::test {
namespace {

using Edge = std::pair<std::string, std::string>;  // condition, target state
struct StateRow {
    std::string state;
    std::vector<Edge> transitions;  // in test order
};

std::vector<StateRow> BuiltMachine(const AIFighterCenterControlSystem& hub) {
    std::vector<StateRow> rows;
    const game::FiniteStateMachine* fsm = hub.FiniteStateMachine();
    for (FSMState* state : fsm->FSMStateList()) {
        if (state == fsm->GetEntry() || state == fsm->GetExit()) continue;
        StateRow row{state->Name(), {}};
        for (const auto& transition : state->FSMTransitionList()) {
            EXPECT_EQ(transition->FSMTransitionConditionList().size(), 1u) << row.state << ": one condition a transition";
            for (const auto& condition : transition->FSMTransitionConditionList()) {
                row.transitions.emplace_back(condition->Name(), transition->GetNextFSMState()->Name());
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void ExpectMachine(const std::vector<StateRow>& built, const std::vector<StateRow>& expected, const std::string& mode) {
    ASSERT_EQ(built.size(), expected.size()) << mode;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(built[i].state, expected[i].state) << mode << ": state " << i;
        EXPECT_EQ(built[i].transitions, expected[i].transitions) << mode << ": " << expected[i].state;
    }
}

const char* const kPatrol = "AIFighterPatrolState";
const char* const kChase = "AIFighterChaseState";
const char* const kAttack = "AIFighterAttackState";
const char* const kEvade = "AIFighterEvadeState";
const char* const kAvoidHit = "AIFighterAvoidHitState";
const char* const kDie = "AIFighterDieState";
const char* const kExit = "FSMExit";

Edge E(const char* condition, const char* target) { return {std::string("AIFighter") + condition + "Condition", target}; }

const std::vector<StateRow> kEasy = {
    {kPatrol, {E("AnyToAvoidHit", kAvoidHit), E("AnyToDie", kDie)}},
    {kAvoidHit, {E("AvoidHitUnitToPatrol", kPatrol), E("AnyToDie", kDie)}},
    {kDie, {E("DieToExit", kExit)}},
};

const std::vector<StateRow> kMedium = {
    {kPatrol, {E("PatrolToChase", kChase), E("PatrolToAttack", kAttack), E("AnyToAvoidHit", kAvoidHit), E("AnyToDie", kDie)}},
    {kChase, {E("ChaseToAttack", kAttack), E("ChaseToPatrol", kPatrol), E("AnyToAvoidHit", kAvoidHit), E("AnyToDie", kDie)}},
    {kAttack, {E("AttackToChase", kChase), E("AttackToPatrol", kPatrol), E("AnyToAvoidHit", kAvoidHit), E("AnyToDie", kDie)}},
    {kAvoidHit, {E("AvoidHitUnitToPatrol", kPatrol), E("AnyToDie", kDie)}},
    {kDie, {E("DieToExit", kExit)}},
};

const std::vector<StateRow> kHard = {
    {kPatrol, {E("PatrolToChase", kChase), E("PatrolToAttack", kAttack), E("AnyToAvoidHit", kAvoidHit),
               E("AnyToEvade", kEvade), E("AnyToDie", kDie)}},
    {kChase, {E("ChaseToAttack", kAttack), E("ChaseToPatrol", kPatrol), E("AnyToAvoidHit", kAvoidHit),
              E("AnyToEvade", kEvade), E("AnyToDie", kDie)}},
    {kAttack, {E("AttackToChase", kChase), E("AttackToPatrol", kPatrol), E("AnyToAvoidHit", kAvoidHit),
               E("AnyToEvade", kEvade), E("AnyToDie", kDie)}},
    {kEvade, {E("AnyToAvoidHit", kAvoidHit), E("EvadeToPatrol", kPatrol), E("AnyToDie", kDie)}},
    {kAvoidHit, {E("AvoidHitUnitToPatrol", kPatrol), E("AnyToDie", kDie)}},
    {kDie, {E("DieToExit", kExit)}},
};

// The order of each list is the fighter's priorities: acquiring a target outranks avoiding a
// collision, which outranks evading, and death is tested last. A value outside the three
// modes builds the Hard machine.
TEST(AIFighterCenterControlSystem, BuildsEachDifficultysStatesAndTransitionsInPriorityOrder) {
    struct Case {
        const char* name;
        int mode;
        const std::vector<StateRow>* expected;
    };
    const Case cases[] = {{"Easy", 0, &kEasy}, {"Medium", 1, &kMedium}, {"Hard", 2, &kHard}, {"mode 7", 7, &kHard}};
    for (const Case& c : cases) {
        AIFighterBrainRig r(static_cast<AIDifficultyMode>(c.mode));
        EXPECT_EQ(r.hub->FiniteStateMachine(), nullptr) << c.name << ": nothing is built before the start";
        r.Activate();
        ASSERT_NE(r.hub->FiniteStateMachine(), nullptr) << c.name;
        ExpectMachine(BuiltMachine(*r.hub), *c.expected, c.name);
        const game::FiniteStateMachine* fsm = r.hub->FiniteStateMachine();
        EXPECT_EQ(fsm->GetDefaultFSMState()->Name(), kPatrol) << c.name;
        EXPECT_EQ(fsm->GetEndFSMState()->Name(), kDie) << c.name;
        EXPECT_EQ(r.CurrentName(), kPatrol) << c.name << ": the first frame leaves the entry for patrol";
        EXPECT_EQ(static_cast<int>(r.hub->PreviousDifficultyMode()), c.mode) << c.name;
        EXPECT_TRUE(r.hub->HasBeenInit()) << c.name;
    }
}

// A template may list the hub before the systems beside it: what creation could not find, the
// start finds.
TEST(AIFighterCenterControlSystem, FindsSystemsAddedAfterItWhenItStarts) {
    sf::test::TestWorld t;
    sf::SceneObject* fighter = t->CreateObject("AIFighter");
    auto* hub = fighter->AddComponent<AIFighterCenterControlSystem>();
    EXPECT_EQ(hub->AI_FighterFlightSystem(), nullptr);
    auto* flight = fighter->AddComponent<AIFighterFlightSystem>();
    auto* sensor = fighter->AddComponent<AIFighterSensorSystem>();
    auto* life = fighter->AddComponent<AIFighterLifeSystem>();
    t.Frames(1);
    EXPECT_EQ(hub->AI_FighterFlightSystem(), flight);
    EXPECT_EQ(hub->AIFighterSensorSystem(), sensor);
    EXPECT_EQ(hub->AIFighterLifeSystem(), life);
    EXPECT_EQ(hub->AIFighterAimSystem(), nullptr);
    EXPECT_EQ(hub->FiniteStateMachine()->GetCurrentFSMState()->Name(), kPatrol);
}

// The spawner names the difficulty right after taking a fighter from its pool. Before the first
// start that only stores it; afterwards the same mode restarts the machine it has (its states
// keep whatever they hold), another mode builds a machine for that mode the first time and
// takes the one it built before every later time, restarted, its states as they were.
TEST(AIFighterCenterControlSystem, ResetDifficultyModeStoresBeforeStartRestartsOnTheSameModeSwapsOnAnother) {
    AIFighterBrainRig r(AIDifficultyMode::Easy);
    r.hub->ResetDifficultyMode(AIDifficultyMode::Medium);
    r.hub->ResetDifficultyMode(AIDifficultyMode::Hard);
    EXPECT_EQ(r.hub->FiniteStateMachine(), nullptr);
    r.Activate();
    EXPECT_EQ(r.hub->difficultyMode, AIDifficultyMode::Hard);
    ExpectMachine(BuiltMachine(*r.hub), kHard, "the last mode given before the start");

    // Mark the evade state so that a fresh one can be told from it.
    r.Find<AIFighterEvadeState>()->m_ChangeDirectionInterval = 99;
    const game::FiniteStateMachine* machine = r.hub->FiniteStateMachine();
    r.hub->ResetDifficultyMode(AIDifficultyMode::Hard);
    EXPECT_EQ(r.hub->FiniteStateMachine(), machine);
    EXPECT_EQ(r.Current(), machine->GetEntry()) << "a restart goes back to the entry at once";
    r.t.Frames(1);
    EXPECT_EQ(r.CurrentName(), kPatrol);
    EXPECT_EQ(r.Find<AIFighterEvadeState>()->m_ChangeDirectionInterval, 99) << "the same states";

    r.hub->ResetDifficultyMode(AIDifficultyMode::Medium);
    ExpectMachine(BuiltMachine(*r.hub), kMedium, "rebuilt for Medium");
    EXPECT_EQ(r.hub->PreviousDifficultyMode(), AIDifficultyMode::Medium);
    EXPECT_EQ(r.Current(), r.hub->FiniteStateMachine()->GetEntry());
    const game::FiniteStateMachine* medium = r.hub->FiniteStateMachine();
    r.hub->ResetDifficultyMode(AIDifficultyMode::Hard);
    ExpectMachine(BuiltMachine(*r.hub), kHard, "Hard again");
    EXPECT_EQ(r.hub->FiniteStateMachine(), machine) << "the Hard machine built first, not a new one";
    EXPECT_EQ(r.Current(), machine->GetEntry()) << "back at the entry";
    EXPECT_EQ(r.Find<AIFighterEvadeState>()->m_ChangeDirectionInterval, 99) << "its own states";
    r.t.Frames(1);
    EXPECT_EQ(r.CurrentName(), kPatrol);
    r.hub->ResetDifficultyMode(AIDifficultyMode::Medium);
    EXPECT_EQ(r.hub->FiniteStateMachine(), medium);
    ExpectMachine(BuiltMachine(*r.hub), kMedium, "Medium again");
}

// Easy fighters fly at 50/200/850 km/h. The speeds are written on the fighter itself, so a
// fighter once built Easy keeps them after a rebuild; one never built Easy keeps its own.
TEST(AIFighterCenterControlSystem, EasySpeedsStayOnTheFighterThroughLaterRebuilds) {
    struct Case {
        AIDifficultyMode first, then;
        float min, cruise, max;
    };
    const Case cases[] = {
        {AIDifficultyMode::Easy, AIDifficultyMode::Medium, 50, 200, 850},
        {AIDifficultyMode::Easy, AIDifficultyMode::Hard, 50, 200, 850},
        {AIDifficultyMode::Medium, AIDifficultyMode::Hard, 150, 600, 2000},
    };
    for (const Case& c : cases) {
        AIFighterBrainRig r(c.first);
        r.Activate();
        r.hub->ResetDifficultyMode(c.then);
        r.t.Frames(2);
        const int mode = static_cast<int>(c.first) * 10 + static_cast<int>(c.then);
        EXPECT_EQ(r.flight->flightMinSpeed, c.min) << mode;
        EXPECT_EQ(r.flight->flightCruisingSpeed, c.cruise) << mode;
        EXPECT_EQ(r.flight->flightMaxSpeed, c.max) << mode;
    }
}

// Whatever the aim system reports, an Easy fighter only patrols; a Medium one in the same
// sky goes for the target.
TEST(AIFighterCenterControlSystem, AnEasyFighterNeverChasesOrAttacks) {
    struct Case {
        AIDifficultyMode mode;
        float targetDistance;
        bool goesForIt;
    };
    const Case cases[] = {{AIDifficultyMode::Easy, 300, false},
                          {AIDifficultyMode::Easy, 800, false},
                          {AIDifficultyMode::Medium, 300, true},
                          {AIDifficultyMode::Medium, 800, true}};
    for (const Case& c : cases) {
        AIFighterBrainRig r(c.mode);
        r.Activate();
        r.flight->SetEnabled(false);  // hold the fighter still, the target dead ahead
        r.Player(r.fighter->transform().position() + sf::Vec3{0, 0, c.targetDistance});
        std::set<std::string> visited;
        bool sawTarget = false;
        for (int frame = 0; frame < 60; ++frame) {
            r.t.Frames(1);
            visited.insert(r.CurrentName());
            sawTarget = sawTarget || r.aim->CurrentTarget();
        }
        const std::string name = std::to_string(static_cast<int>(c.mode)) + " at " + std::to_string(c.targetDistance);
        EXPECT_TRUE(sawTarget) << name << ": the aim system reports the target";
        const bool wentForIt = visited.count(kChase) || visited.count(kAttack);
        EXPECT_EQ(wentForIt, c.goesForIt) << name;
        if (c.mode == AIDifficultyMode::Easy) {
            EXPECT_EQ(visited, std::set<std::string>{kPatrol}) << name;
        }
    }
}

// With the diagnostic switch off, the name shown keeps its last value.
TEST(AIFighterCenterControlSystem, ShowsTheCurrentStateOnlyWhileAsked) {
    AIFighterBrainRig r(AIDifficultyMode::Medium);
    r.hub->showCurrentState = true;
    r.Activate();
    r.t.Frames(1);
    EXPECT_EQ(r.hub->currentState, kPatrol);
    r.hub->showCurrentState = false;
    r.hub->ResetDifficultyMode(AIDifficultyMode::Medium);
    r.t.Frames(2);
    EXPECT_EQ(r.hub->currentState, kPatrol);
    r.hub->showCurrentState = true;
    r.hub->ResetDifficultyMode(AIDifficultyMode::Medium);
    r.t.Frames(1);
    EXPECT_EQ(r.hub->currentState, "FSMEntry") << "copied before the frame's tick";
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// The whole brain on the real flight model: a Medium fighter with a slower target flying away
// ahead of it chases, closes to within missile range, attacks and settles near its best
// distance behind the target, launching as it goes.
TEST(AIFighterCenterControlSystem, AMediumFighterRunsDownASlowerTargetAndAttacksIt) {
    AIFighterBrainRig r(AIDifficultyMode::Medium, 1.0f / 50.0f);
    r.missiles->missileNum = 4;
    r.Activate();
    sf::SceneObject* target = r.Player(r.fighter->transform().position() + sf::Vec3{0, 0, 800});
    target->AddComponent<AICruise>()->velocity = {0, 0, 100};
    std::set<std::string> visited;
    int launched = 0;
    float closest = 1e9f;
    for (int frame = 0; frame < 50 * 30; ++frame) {
        const int before = r.missiles->MissileCurrentNum();
        r.t.Frames(1);
        visited.insert(r.CurrentName());
        if (r.missiles->MissileCurrentNum() < before) ++launched;
        const float distance = sf::math::Distance(r.fighter->transform().position(), target->transform().position());
        if (frame > 50 * 20) closest = std::min(closest, distance);
    }
    EXPECT_TRUE(visited.count(kChase));
    EXPECT_TRUE(visited.count(kAttack));
    EXPECT_GE(launched, 1);
    const float distance = sf::math::Distance(r.fighter->transform().position(), target->transform().position());
    EXPECT_NEAR(distance, r.aim->attackBestDistance, 100) << "holding station behind it after 30 s";
    EXPECT_GT(closest, r.aim->avoidCollideWithTargetDistance * 0.5f) << "without ramming it";
    EXPECT_EQ(r.CurrentName(), kAttack);
}

}  // namespace
}  // namespace game::test
