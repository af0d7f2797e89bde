/*
 * Runs coroutines on a Timer component and reads their progress from its marks. Ticks notes the
 * game time after each wait, while Child and Parent push negative numbers that show the order in
 * which they resume. Routines advance with the world's frames, so a wait can end slightly after
 * its nominal time and the checks allow for that.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/TestWorld.h"

namespace sf {
namespace {

struct Timer : Component {
    std::vector<float> marks;
    bool flag = false;

    Routine Ticks(int count, float every) {
        for (int i = 0; i < count; ++i) {
            co_await WaitForSeconds(every);
            marks.push_back(Time::GameTime());
        }
    }
    Routine Child() {
        co_await WaitForSeconds(1);
        marks.push_back(-1);
    }
    Routine Parent() {
        co_await Child();
        marks.push_back(-2);
        co_await WaitUntil([this] { return flag; });
        marks.push_back(-3);
    }
};

TEST(Routine, WaitsGameTimeAndPausesWithTimeScaleZero) {
    test::TestWorld t(0.1f);
    auto* timer = t->CreateObject("t")->AddComponent<Timer>();
    timer->StartRoutine(timer->Ticks(3, 1.0f));
    t.Seconds(1.5f);
    ASSERT_EQ(timer->marks.size(), 1u);
    // Frames last 0.1 s, so the wait may end up to one frame late.
    EXPECT_NEAR(timer->marks[0], 1.0f, 0.11f);

    t->SetTimeScale(0);
    t.Seconds(5.0f);
    EXPECT_EQ(timer->marks.size(), 1u) << "no game time passes while paused";
    t->SetTimeScale(1);
    t.Seconds(2.0f);
    // Game time goes on from 1.5 to 3.5 s, enough for the waits ending near 2 and 3 s.
    EXPECT_EQ(timer->marks.size(), 3u);
    EXPECT_EQ(t->runningRoutines(), 0u);
}

TEST(Routine, StopsWhenItsObjectIsDisabledOrDestroyed) {
    test::TestWorld t(0.1f);
    auto* a = t->CreateObject("a")->AddComponent<Timer>();
    auto* b = t->CreateObject("b")->AddComponent<Timer>();
    auto* c = t->CreateObject("c")->AddComponent<Timer>();
    a->StartRoutine(a->Ticks(10, 0.5f));
    b->StartRoutine(b->Ticks(10, 0.5f));
    c->StartRoutine(c->Ticks(10, 0.5f));
    t.Seconds(0.6f);
    a->object().SetActive(false);
    t->Destroy(&b->object());
    c->SetEnabled(false);  // a disabled component keeps its routines
    t.Seconds(2.0f);
    a->object().SetActive(true);
    t.Seconds(2.0f);
    // One mark from the first 0.6 s and none after reactivation: deactivating the object ends a
    // routine for good, it does not pause it.
    EXPECT_EQ(a->marks.size(), 1u);
    // 4.6 s leave room for nine waits of 0.5 s; asking for eight allows for frame rounding.
    EXPECT_GE(c->marks.size(), 8u);
}

TEST(Routine, AwaitsAChildRoutineAndAPredicate) {
    test::TestWorld t(0.1f);
    auto* timer = t->CreateObject("t")->AddComponent<Timer>();
    timer->StartRoutine(timer->Parent());
    t.Seconds(0.5f);
    EXPECT_TRUE(timer->marks.empty());
    t.Seconds(1.0f);
    // The child finishes before its parent goes on, and the parent then stays at the predicate
    // while flag is false.
    EXPECT_EQ(timer->marks, (std::vector<float>{-1, -2}));
    timer->flag = true;
    t.Frames(1);
    EXPECT_EQ(timer->marks, (std::vector<float>{-1, -2, -3}));
}

TEST(Routine, StartingOnAnInactiveObjectIsRefusedWithAWarning) {
    test::TestWorld t;
    auto* obj = t->CreateObject("sleeping");
    auto* timer = obj->AddComponent<Timer>();
    obj->SetActive(false);
    EXPECT_FALSE(timer->StartRoutine(timer->Ticks(1, 1)));
    EXPECT_TRUE(t.log().Has(LogLevel::Warning, "Routine couldn't be started because the object sleeping is inactive"));
}

}  // namespace
}  // namespace sf
