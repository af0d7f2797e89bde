/*
 * Drives the state machine tick by tick with states that record their hook calls and conditions
 * that a test can switch, then compares the exact calls of a tick with the expected ones. A
 * typical test adds states, names the default, adds transitions and calls OnInitialize before
 * ticking. The first tick only goes from the entry to the default state, so a test of a later move
 * spends one tick getting there. Other tests check that misuse is logged without changing the
 * machine, and use transitions and states without a machine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/FSMDefaultTransitionCondition.h"
#include "game/core/FiniteStateMachine.h"

namespace game {
namespace {

using sf::LogCapture;
using sf::LogLevel;

// Every hook call lands in one shared journal, so a test can check the order across states.
using Journal = std::vector<std::string>;

// Keeps a reference to the journal, so the journal must outlive the state. Name returns the label,
// which makes the machine's log messages and current state name distinguish several instances of
// this one class.
class RecordingState : public FSMState {
public:
    RecordingState(std::string label, Journal& journal) : m_Label(std::move(label)), m_Journal(journal) {}
    void OnEnter() override { m_Journal.push_back("enter " + m_Label); }
    void OnUpdate() override { m_Journal.push_back("update " + m_Label); }
    void OnExit() override { m_Journal.push_back("exit " + m_Label); }
    std::string Name() const override { return m_Label; }

private:
    std::string m_Label;
    Journal& m_Journal;
};

// A condition the test can flip between ticks. Counting the checks shows not only what a
// transition decided but whether this condition was consulted at all.
class Flag : public IFSMTransitionCondition {
public:
    explicit Flag(bool value = false) : value(value) {}
    bool CheckCondition() override {
        ++checks;
        return value;
    }
    bool value;
    int checks = 0;
};

// Neither class overrides Name, so both show what the base class returns. They also serve as plain
// targets where no hook calls need recording.
class Patrol : public FSMState {};
class Chase : public Patrol {};

// Shared ownership lets a test keep the flag and change it while a transition holds the same
// object.
std::shared_ptr<Flag> MakeFlag(bool value = false) { return std::make_shared<Flag>(value); }

// A machine with states A (default), B, C and D (end), owned here as a builder would own them.
struct Fixture {
    // Members are destroyed in reverse order: the machine goes first, then the states it points
    // to, and last the journal those states refer to. Keep this order when adding members.
    Journal journal;
    std::vector<std::unique_ptr<RecordingState>> states;
    FiniteStateMachine fsm;

    // The machine gets a raw pointer to the state. Holding states through unique_ptr keeps that
    // pointer valid when the vector grows.
    RecordingState* Add(const std::string& label) {
        states.push_back(std::make_unique<RecordingState>(label, journal));
        fsm.AddState(states.back().get());
        return states.back().get();
    }
    // Clears the journal before ticking, so the result holds this tick's calls only; anything
    // recorded earlier is lost.
    std::vector<std::string> Tick() {
        journal.clear();
        fsm.OnUpdate();
        return journal;
    }
};

using Steps = std::vector<std::string>;

TEST(FiniteStateMachine, FirstTickEntersTheDefaultStateAndUpdatesItThenStaysWithoutTransitions) {
    Fixture f;
    RecordingState* a = f.Add("A");
    f.Add("B");
    f.fsm.SetDefaultState(a);
    f.fsm.OnInitialize();

    // After OnInitialize the machine already stands in the entry state, and no hook of A has run
    // yet.
    EXPECT_EQ(f.fsm.OutputCurrentStateName(), "FSMEntry");
    EXPECT_EQ(f.Tick(), (Steps{"enter A", "update A"}));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f.Tick(), (Steps{"update A"}));
    EXPECT_EQ(f.fsm.GetCurrentFSMState(), a);
    EXPECT_EQ(f.fsm.OutputCurrentStateName(), "A");
}

TEST(FiniteStateMachine, InitializeAppendsEntryAndExitAfterTheRegisteredStates) {
    Fixture f;
    RecordingState* a = f.Add("A");
    RecordingState* b = f.Add("B");
    f.fsm.SetDefaultState(a);
    f.fsm.OnInitialize();
    // States keep the order they were added in, with the entry and exit put behind them by
    // OnInitialize. The entry's single transition, checked below, is what takes the first tick to
    // the default state.
    EXPECT_EQ(f.fsm.FSMStateList(), (std::vector<FSMState*>{a, b, f.fsm.GetEntry(), f.fsm.GetExit()}));
    ASSERT_EQ(f.fsm.GetEntry()->FSMTransitionList().size(), 1u);
    EXPECT_EQ(f.fsm.GetEntry()->FSMTransitionList()[0]->GetNextFSMState(), a);
}

TEST(FiniteStateMachine, MovesAtMostOncePerTickAndUpdatesTheNewState) {
    Fixture f;
    RecordingState* a = f.Add("A");
    RecordingState* b = f.Add("B");
    RecordingState* c = f.Add("C");
    f.fsm.SetDefaultState(a);
    auto toB = MakeFlag(false);
    f.fsm.CreateFSMStateToAnotherFSMStateTransition(a, b, {toB});
    // Open from the start, so a machine that kept moving within one tick would run from A through
    // B into C.
    f.fsm.CreateFSMStateToAnotherFSMStateTransition(b, c, {MakeFlag(true)});
    f.fsm.OnInitialize();

    f.Tick();
    toB->value = true;
    EXPECT_EQ(f.Tick(), (Steps{"exit A", "enter B", "update B"}));
    // The state that was left still remembers which state its transition chose.
    EXPECT_EQ(a->GetToNextFSMState(), b);
    // B's way on to C is open already, but only on the next tick.
    EXPECT_EQ(f.Tick(), (Steps{"exit B", "enter C", "update C"}));
}

TEST(FiniteStateMachine, TheEarliestAddedTransitionWinsWhenSeveralHold) {
    Fixture f;
    RecordingState* a = f.Add("A");
    RecordingState* b = f.Add("B");
    RecordingState* c = f.Add("C");
    f.fsm.SetDefaultState(a);
    auto first = MakeFlag(false);
    auto second = MakeFlag(true);
    // C is registered after B but its transition is added first, so the outcome shows that the
    // order of transitions decides, not the order of states.
    f.fsm.CreateFSMStateToAnotherFSMStateTransition(a, c, {first});
    f.fsm.CreateFSMStateToAnotherFSMStateTransition(a, b, {second});
    f.fsm.OnInitialize();
    // A is entered here without its own transitions being looked at: second is already true, yet
    // its count is still 0 at the end of the test.
    f.Tick();

    first->value = true;
    EXPECT_EQ(f.Tick(), (Steps{"exit A", "enter C", "update C"}));
    EXPECT_EQ(second->checks, 0) << "a later transition is not looked at once an earlier one fired";
}

TEST(FiniteStateMachine, ConditionsAreEvaluatedInOrderUntilTheFirstFalseOne) {
    struct Case {
        bool a, b, fires;
        int checksOfB;
    };
    // With a false, b is never asked; with a true, b is asked once and decides. The transition
    // fires only when both are true.
    for (const Case& c : {Case{false, true, false, 0}, Case{true, false, false, 1}, Case{true, true, true, 1}}) {
        auto a = MakeFlag(c.a);
        auto b = MakeFlag(c.b);
        Patrol target;
        FSMTransition transition(&target, {a, b});
        EXPECT_EQ(transition.CheckTransitionList(), c.fires) << c.a << c.b;
        EXPECT_EQ(a->checks, 1);
        EXPECT_EQ(b->checks, c.checksOfB) << c.a << c.b;
    }
    Patrol target;
    EXPECT_TRUE(FSMTransition(&target, {}).CheckTransitionList()) << "no conditions means nothing stands in the way";
}

TEST(FiniteStateMachine, RestartReturnsToTheEntryWithoutExitingAndReentersTheDefault) {
    Fixture f;
    RecordingState* a = f.Add("A");
    RecordingState* b = f.Add("B");
    f.fsm.SetDefaultState(a);
    f.fsm.CreateFSMStateToAnotherFSMStateTransition(a, b, {MakeFlag(true)});
    f.fsm.OnInitialize();
    f.Tick();
    // The second tick moves from A to B, so the restart happens away from the default state.
    f.Tick();
    ASSERT_EQ(f.fsm.GetCurrentFSMState(), b);

    f.journal.clear();
    f.fsm.OnRestart();
    EXPECT_TRUE(f.journal.empty()) << "B gets no OnExit";
    EXPECT_EQ(f.fsm.GetCurrentFSMState(), f.fsm.GetEntry());
    // The flag from A to B is still true, but reaching A uses up this tick's move, so B is not
    // entered again yet.
    EXPECT_EQ(f.Tick(), (Steps{"enter A", "update A"}));
}

TEST(FiniteStateMachine, ReachingTheExitStopsEverythingUntilRestart) {
    Fixture f;
    RecordingState* a = f.Add("A");
    RecordingState* end = f.Add("End");
    f.fsm.SetDefaultState(a);
    auto done = MakeFlag(false);
    // Gives End a transition to the machine's exit that waits for done. Until done is true, End
    // behaves like an ordinary state and is updated.
    f.fsm.SetEndState(end, {done});
    f.fsm.CreateFSMStateToAnotherFSMStateTransition(a, end, {MakeFlag(true)});
    f.fsm.OnInitialize();
    f.Tick();
    EXPECT_EQ(f.Tick(), (Steps{"exit A", "enter End", "update End"}));

    done->value = true;
    // Only End's exit shows up, because the exit state is the machine's own and does not write to
    // the journal.
    EXPECT_EQ(f.Tick(), (Steps{"exit End"}));
    EXPECT_EQ(f.fsm.GetCurrentFSMState(), f.fsm.GetExit());
    EXPECT_EQ(f.fsm.OutputCurrentStateName(), "FSMExit");
    // Nothing is updated once the exit is current, and the machine stays there until OnRestart
    // puts it back at the entry.
    EXPECT_TRUE(f.Tick().empty());

    f.fsm.OnRestart();
    EXPECT_EQ(f.Tick(), (Steps{"enter A", "update A"}));
}

TEST(FiniteStateMachine, FromAnyStateSkipsTargetEntryExitEndAndExcludedStates) {
    Fixture f;
    RecordingState* a = f.Add("A");
    RecordingState* b = f.Add("B");
    RecordingState* x = f.Add("X");
    RecordingState* skipped = f.Add("Skipped");
    RecordingState* end = f.Add("End");
    f.fsm.SetDefaultState(a);
    f.fsm.SetEndState(end, {MakeFlag(false)});
    // Initializing first puts the entry and exit in the state list, so the call below has to pass
    // over them; otherwise they would turn up in gotIt.
    f.fsm.OnInitialize();  // entry and exit are registered states from here on

    // Its flag is false because this test never ticks: early and late only mark positions in A's
    // transition list.
    auto early = f.fsm.CreateFSMStateToAnotherFSMStateTransition(a, b, {MakeFlag(false)});
    auto toX = MakeFlag(false);
    // The first list names the states to leave out, the second the conditions. X gets no
    // transition to itself, even though it is not in the first list.
    f.fsm.CreateAnyFSMStateToFSMStateTransition(x, {skipped}, {toX});
    auto late = f.fsm.CreateFSMStateToAnotherFSMStateTransition(a, b, {MakeFlag(false)});
    f.Add("Later");  // registered afterwards: gets nothing

    // Walks the registered states in order and notes those with a transition to X, so the
    // comparison below also catches a state that should have been skipped.
    std::vector<std::string> gotIt;
    for (FSMState* state : f.fsm.FSMStateList()) {
        for (const auto& t : state->FSMTransitionList()) {
            if (t->GetNextFSMState() != x) continue;
            gotIt.push_back(state->Name());
            ASSERT_EQ(t->FSMTransitionConditionList().size(), 1u);
            EXPECT_EQ(t->FSMTransitionConditionList()[0], toX) << "one condition object shared by all";
        }
    }
    EXPECT_EQ(gotIt, (std::vector<std::string>{"A", "B"}));
    // In A it ranks behind the transition A had and ahead of the one added afterwards.
    const auto& list = a->FSMTransitionList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], early);
    EXPECT_EQ(list[1]->GetNextFSMState(), x);
    EXPECT_EQ(list[2], late);
    // End keeps just the transition to the exit that SetEndState gave it.
    EXPECT_TRUE(end->FSMTransitionList().size() == 1 && end->FSMTransitionList()[0]->GetNextFSMState() == f.fsm.GetExit());
}

TEST(FiniteStateMachine, FromAnyStateTransitionFiresFromWhicheverStateIsCurrent) {
    Fixture f;
    RecordingState* a = f.Add("A");
    RecordingState* b = f.Add("B");
    RecordingState* die = f.Add("Die");
    f.fsm.SetDefaultState(a);
    f.fsm.CreateFSMStateToAnotherFSMStateTransition(a, b, {MakeFlag(true)});
    auto dead = MakeFlag(false);
    // This form takes no list of states to leave out. It is called before OnInitialize, when the
    // entry and exit are not in the list yet.
    f.fsm.CreateAnyFSMStateToFSMStateTransition(die, {dead});
    f.fsm.OnInitialize();
    f.Tick();
    // B is current after this tick, so the next move starts from a state other than the default.
    f.Tick();
    dead->value = true;
    EXPECT_EQ(f.Tick(), (Steps{"exit B", "enter Die", "update Die"}));
    // The condition is still true, but Die has no transition to itself. If it had one, each tick
    // would exit and enter it again.
    EXPECT_EQ(f.Tick(), (Steps{"update Die"}));
}

TEST(FiniteStateMachine, DeletedStateStaysReachableThroughTransitionsLeadingToIt) {
    Fixture f;
    RecordingState* a = f.Add("A");
    RecordingState* b = f.Add("B");
    f.fsm.SetDefaultState(a);
    f.fsm.CreateFSMStateToAnotherFSMStateTransition(a, b, {MakeFlag(true)});
    // Takes B off the machine's list only. A's transition still points to it, and the fixture
    // still owns the object, so that pointer stays valid.
    f.fsm.DeleteState(b);
    f.fsm.OnInitialize();
    EXPECT_FALSE(f.fsm.HasState(b));
    f.Tick();
    EXPECT_EQ(f.Tick(), (Steps{"exit A", "enter B", "update B"}));
}

TEST(FiniteStateMachine, DeletedTransitionNoLongerFires) {
    Fixture f;
    RecordingState* a = f.Add("A");
    RecordingState* b = f.Add("B");
    f.fsm.SetDefaultState(a);
    auto t = f.fsm.CreateFSMStateToAnotherFSMStateTransition(a, b, {MakeFlag(true)});
    f.fsm.OnInitialize();
    // A is entered but its open transition has not been tried yet, so removing it now is what
    // keeps the next tick in A.
    f.Tick();
    // Capturing starts after the setup, so the count covers the deletion alone.
    LogCapture log;
    f.fsm.DeleteFSMStateToAnotherFSMStateTransition(a, t);
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 0);
    EXPECT_EQ(f.Tick(), (Steps{"update A"}));
}

TEST(FiniteStateMachine, TickingBeforeInitializeDoesNothing) {
    Fixture f;
    f.fsm.SetDefaultState(f.Add("A"));
    EXPECT_TRUE(f.Tick().empty());
    // No state is current before OnInitialize, and the name then reads "null" instead of the call
    // failing.
    EXPECT_EQ(f.fsm.OutputCurrentStateName(), "null");
}

TEST(FiniteStateMachine, TextFormIsTheClassNameOfTheMostDerivedType) {
    Patrol patrol;
    Chase chase;
    FSMEntry entry;
    FSMDefaultTransitionCondition always;
    Flag flag;
    FSMTransition transition(&patrol, {});
    EXPECT_EQ(patrol.Name(), "Patrol");
    EXPECT_EQ(chase.Name(), "Chase");
    // Called through a base reference, the name still comes from the object's real type and not
    // from the type of the reference.
    EXPECT_EQ(static_cast<FSMState&>(chase).Name(), "Chase");
    EXPECT_EQ(entry.Name(), "FSMEntry");
    EXPECT_EQ(always.Name(), "FSMDefaultTransitionCondition");
    EXPECT_EQ(flag.Name(), "Flag");
    EXPECT_EQ(transition.Name(), "FSMTransition");
}

TEST(FiniteStateMachine, MisuseLogsTheErrorAndChangesNothing) {
    struct Case {
        const char* message;
        // Each misuse receives a registered state and one the machine does not know, so a case can
        // get a single argument wrong and leave the others valid.
        std::function<void(Fixture&, RecordingState* a, RecordingState* stranger)> misuse;
    };
    const std::vector<Case> cases = {
        {"the fsmState can not be null", [](Fixture& f, auto*, auto*) { f.fsm.AddState(nullptr); }},
        {"The finite state machine already have the state:A", [](Fixture& f, auto* a, auto*) { f.fsm.AddState(a); }},
        {"the fsmState can not be null", [](Fixture& f, auto*, auto*) { f.fsm.DeleteState(nullptr); }},
        {"The finite state machine do not have the state:Stranger",
            [](Fixture& f, auto*, auto* s) { f.fsm.DeleteState(s); }},
        {"the fsmState can not be null", [](Fixture& f, auto*, auto*) { f.fsm.SetDefaultState(nullptr); }},
        {"The Stranger is not exist", [](Fixture& f, auto*, auto* s) { f.fsm.SetDefaultState(s); }},
        {"the fsmState can not be null", [](Fixture& f, auto*, auto*) { f.fsm.SetEndState(nullptr, {MakeFlag()}); }},
        {"The Stranger is not exist", [](Fixture& f, auto*, auto* s) { f.fsm.SetEndState(s, {MakeFlag()}); }},
        {"The fsmState:Stranger is not exist",
            [](Fixture& f, auto* a, auto* s) { EXPECT_EQ(f.fsm.CreateFSMStateToAnotherFSMStateTransition(s, a, {MakeFlag()}), nullptr); }},
        {"The nextFSMState:Stranger is not exist",
            [](Fixture& f, auto* a, auto* s) { EXPECT_EQ(f.fsm.CreateFSMStateToAnotherFSMStateTransition(a, s, {MakeFlag()}), nullptr); }},
        {"The fsmState:null is not exist",
            [](Fixture& f, auto* a, auto*) { EXPECT_EQ(f.fsm.CreateFSMStateToAnotherFSMStateTransition(nullptr, a, {MakeFlag()}), nullptr); }},
        {"FSMTransitionConditionArray can not be null or Empty",
            [](Fixture& f, auto* a, auto*) { EXPECT_EQ(f.fsm.CreateFSMStateToAnotherFSMStateTransition(a, a, {}), nullptr); }},
        {"nextFSMState can not be null", [](Fixture&, auto* a, auto*) { EXPECT_EQ(a->AddTransition(nullptr, {MakeFlag()}), nullptr); }},
        {"The nextFSMState:Stranger is not exist",
            [](Fixture& f, auto*, auto* s) { f.fsm.CreateAnyFSMStateToFSMStateTransition(s, {MakeFlag()}); }},
        {"The fsmState:Stranger is not exist", [](Fixture& f, auto*, auto* s) {
             Patrol elsewhere;
             f.fsm.DeleteFSMStateToAnotherFSMStateTransition(s, std::make_shared<FSMTransition>(&elsewhere, FSMTransitionConditionArray{}));
         }},
        {"FSMTransition can not be null", [](Fixture& f, auto* a, auto*) { f.fsm.DeleteFSMStateToAnotherFSMStateTransition(a, nullptr); }},
        {"A do not have the fSMTransition : FSMTransition", [](Fixture& f, auto* a, auto* s) {
             // This transition is a real one, but it was never added to A, so the state passes the
             // check and the transition is what gets refused.
             f.fsm.DeleteFSMStateToAnotherFSMStateTransition(a, std::make_shared<FSMTransition>(s, FSMTransitionConditionArray{}));
         }},
    };
    for (const Case& c : cases) {
        // A new machine for each case keeps one misuse from affecting the next.
        Fixture f;
        RecordingState* a = f.Add("A");
        RecordingState* b = f.Add("B");
        // Built without Add, so it is never registered, but it writes to the same journal as the
        // others.
        RecordingState stranger("Stranger", f.journal);
        f.fsm.SetDefaultState(a);
        f.fsm.SetEndState(b, {MakeFlag()});
        auto existing = f.fsm.CreateFSMStateToAnotherFSMStateTransition(a, b, {MakeFlag()});
        // These are copies, not references, so they still hold the earlier contents if the misuse
        // changes the machine's lists.
        const auto statesBefore = f.fsm.FSMStateList();
        const auto transitionsBefore = a->FSMTransitionList();

        LogCapture log;
        c.misuse(f, a, &stranger);
        EXPECT_EQ(log.Count(LogLevel::Error, c.message), 1) << c.message;
        // One message in all at warning level or above: the misuse must not set off a second
        // complaint beside the expected one.
        EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 1) << c.message;
        EXPECT_EQ(f.fsm.FSMStateList(), statesBefore) << c.message;
        EXPECT_EQ(a->FSMTransitionList(), transitionsBefore) << c.message;
        EXPECT_EQ(f.fsm.GetDefaultFSMState(), a) << c.message;
        EXPECT_EQ(f.fsm.GetEndFSMState(), b) << c.message;
        // A refused call must not leave a transition on the unknown state either, such as when it
        // is given as the starting state.
        EXPECT_TRUE(stranger.FSMTransitionList().empty()) << c.message;
    }
}

TEST(FiniteStateMachine, AddingAStateTwiceKeepsOneEntry) {
    Fixture f;
    RecordingState* a = f.Add("A");
    LogCapture log;
    f.fsm.AddState(a);
    EXPECT_TRUE(log.Has(LogLevel::Error, "The finite state machine already have the state:A"));
    // OnInitialize has not run, so the list holds A alone, without the entry and exit.
    EXPECT_EQ(f.fsm.FSMStateList(), (std::vector<FSMState*>{a}));
}

TEST(FSMTransition, RefusesADuplicateConditionAndRemovesOnlyListedOnes) {
    Patrol target;
    auto a = MakeFlag(true);
    auto b = MakeFlag(true);
    LogCapture log;
    // The third condition repeats the first. It is logged and dropped while the other two keep
    // their order, and the transition stays usable.
    FSMTransition transition(&target, {a, b, a});
    EXPECT_TRUE(log.Has(LogLevel::Error, "The fsmTransition : FSMTransition aleady have the fSMTransitionCondition : Flag"));
    EXPECT_EQ(transition.FSMTransitionConditionList(), (FSMTransitionConditionArray{a, b}));

    log.Clear();
    transition.RemoveFSMTransitionCondition(a);
    // The first removal succeeds silently; this one finds nothing to remove and accounts for the
    // single error counted below.
    transition.RemoveFSMTransitionCondition(a);
    EXPECT_EQ(log.Count(LogLevel::Error, "The fsmTransition : FSMTransition do not have the fSMTransitionCondition : Flag"), 1);
    EXPECT_EQ(transition.FSMTransitionConditionList(), (FSMTransitionConditionArray{b}));

    log.Clear();
    transition.AddFSMTransitionCondition(nullptr);
    EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 1);
    EXPECT_EQ(transition.FSMTransitionConditionList().size(), 1u);
    // Only b is left and it is true, so the refused null neither blocks the check nor gets called.
    EXPECT_TRUE(transition.CheckTransitionList());
}

TEST(FSMState, SameTargetMayBeAddedTwiceAndTheListCanBeReplaced) {
    Patrol from;
    Chase to;
    auto first = from.AddTransition(&to, {MakeFlag(false)});
    // Two transitions to one state are alternatives: the first is closed and the second open, so
    // the check below must go on past the first to succeed.
    auto second = from.AddTransition(&to, {MakeFlag(true)});
    ASSERT_TRUE(first && second);
    EXPECT_EQ(from.FSMTransitionList(), (FSMState::TransitionList{first, second}));
    EXPECT_TRUE(from.OnCheckTransition());
    EXPECT_EQ(from.GetToNextFSMState(), &to);

    // With an argument this replaces the whole list instead of returning it. The open transition
    // is gone and only the closed one is left, so the check now fails.
    from.FSMTransitionList({first});
    EXPECT_FALSE(from.OnCheckTransition());
}

}  // namespace
}  // namespace game
