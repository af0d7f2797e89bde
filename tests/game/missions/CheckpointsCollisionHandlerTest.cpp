/*
 * Drives a checkpoint counter in two ways: by handing rings straight to the handler, and by moving
 * a collider through trigger volumes so that physics reports them. A passed ring raises the count,
 * goes inactive, plays a sound and writes a log line, and the ring that reaches the total raises
 * the completion event. The tests watch the count, the event and those side effects separately,
 * since the count goes on past the total while the event does not repeat.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/fighter/FighterLifeSystem.h"
#include "game/missions/CheckpointsCollisionHandler.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using sf::LogLevel;
using sf::SceneObject;

// A world with one handler, its sound and a number of plain rings. The event subscription captures
// this, so a Course has to stay where it was built and must not be copied or moved.
struct Course {
    sf::test::TestWorld t;
    CheckpointsCollisionHandler* handler = nullptr;
    sf::AudioSource* chime = nullptr;
    std::vector<SceneObject*> rings;
    int completed = 0;

    explicit Course(int total, int ringCount) {
        // No sound card: playback still runs, which is all the chime checks need.
        t->System<sf::AudioSystem>().OpenDevice("skyfire test: no such sound card");
        SceneObject* course = t->CreateObject("course");
        chime = course->AddComponent<sf::AudioSource>();
        chime->playOnEnable = false;
        // 24000 samples at 48000 Hz last half a second, the length the chime test relies on.
        chime->clip = sf::AudioClip::FromFloats("chime", 1, 48000, std::vector<float>(24000, 0.3f));
        handler = course->AddComponent<CheckpointsCollisionHandler>();
        handler->totalCheckpoint = total;
        handler->checkpoint_audioSource = chime;
        handler->allSpawnerRoundIsEndEvent.Subscribe([this] { ++completed; });
        for (int i = 0; i < ringCount; ++i) rings.push_back(t->CreateObject("ring"));
        t.Frames(1);
    }
};

// The total and the number of rings passed vary independently. With 4 in the course and 6 passed,
// the counter ends at 6 but the event has come once, at the fourth ring.
TEST(CheckpointCourse, TheRingThatCompletesTheCourseRaisesTheEventOnceAndLaterRingsNothing) {
    struct Case {
        int total;
        int passed;
        int expectedCompletions;
    };
    const Case cases[] = {
        {4, 3, 0},
        {4, 4, 1},
        {4, 6, 1},  // rings past the total do not raise it again
        {1, 1, 1},
        {0, 3, 0},      // a course of none is never completed by passing rings
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << " in the course, " << c.passed << " passed");
        Course course(c.total, c.passed);
        for (int i = 0; i < c.passed; ++i) {
            course.handler->check_LevelCompletion(course.rings[i]);
            // Checks the moment as well as the final number: the event must have been raised
            // inside this very call. With a total of 0 the condition is never met, because i + 1
            // starts at 1.
            if (i + 1 == c.total) {
                EXPECT_EQ(course.completed, 1) << "raised by the ring that completes it";
            }
        }
        EXPECT_EQ(course.handler->counter, c.passed);
        EXPECT_EQ(course.completed, c.expectedCompletions);
    }
}

TEST(CheckpointCourse, EachRingChimesGoesOutAndIsLoggedWithTheCountBeforeIt) {
    Course course(4, 2);
    EXPECT_FALSE(course.chime->isPlaying());
    course.handler->check_LevelCompletion(course.rings[0]);
    EXPECT_TRUE(course.chime->isPlaying());
    EXPECT_FALSE(course.rings[0]->activeSelf()) << "a passed ring counts once: it goes out";
    EXPECT_TRUE(course.rings[1]->activeSelf());
    course.t.Seconds(1);
    EXPECT_FALSE(course.chime->isPlaying()) << "the half-second chime has ended";
    course.handler->check_LevelCompletion(course.rings[1]);
    EXPECT_TRUE(course.chime->isPlaying()) << "and sounds again at the next ring";
    // The logged number is the count before the ring is added, so the first ring writes 0 and the
    // second 1.
    EXPECT_EQ(course.t.log().Count(LogLevel::Info, "level completion check.0"), 1);
    EXPECT_EQ(course.t.log().Count(LogLevel::Info, "level completion check.1"), 1);
}

TEST(CheckpointCourse, TheFirstHandlerEnabledIsTheOneTheAircraftReports) {
    sf::test::TestWorld t;
    auto* first = t->CreateObject("first")->AddComponent<CheckpointsCollisionHandler>();
    t->CreateObject("second")->AddComponent<CheckpointsCollisionHandler>();
    EXPECT_EQ(CheckpointsCollisionHandler::instance.get(), first);
    // The second handler is still in the world, yet it does not move up into instance.
    t->DestroyImmediate(&first->object());
    EXPECT_EQ(CheckpointsCollisionHandler::instance.get(), nullptr) << "none once it is gone";
}

TEST(CheckpointCourse, AHandlerWithoutASoundStillCounts) {
    sf::test::TestWorld t;
    auto* handler = t->CreateObject("course")->AddComponent<CheckpointsCollisionHandler>();
    handler->totalCheckpoint = 1;
    int completed = 0;
    handler->allSpawnerRoundIsEndEvent.Subscribe([&] { ++completed; });
    // No audio source is assigned and no frame has run, so counting may depend on neither.
    handler->check_LevelCompletion(t->CreateObject("ring"));
    EXPECT_EQ(completed, 1);
}

TEST(CheckpointCourse, TheAircraftFlyingBackThroughAPassedRingDoesNotCountItAgain) {
    sf::test::ScopedPreferenceStore store;
    // Starts with no rings, because these need a tag, a position and a trigger volume before they
    // join the course.
    Course course(4, 0);
    // The player's aircraft, moved by its flight along x through four rings 20 m apart.
    SceneObject* aircraft = course.t->CreateObject("aircraft");
    aircraft->AddComponent<sf::BoxCollider>()->SetSize({2, 2, 2});
    aircraft->AddComponent<sf::RigidBody>()->SetKinematic(true);
    aircraft->AddComponent<FighterLifeSystem>();
    for (int i = 0; i < 4; ++i) {
        SceneObject* ring = course.t->CreateObject("ring");
        ring->SetTag("Checkpoint");
        ring->transform().SetPosition({20.0f * (i + 1), 0, 0});
        auto* volume = ring->AddComponent<sf::BoxCollider>();
        // The ring is 1 m thick and the aircraft 2 m long, so they overlap while their centres are
        // within 1.5 m: for the ring at 20, from 18.5 to 21.5.
        volume->SetSize({1, 10, 10});
        volume->SetTrigger(true);
        course.rings.push_back(ring);
    }
    auto flyTo = [&](float x) {
        while (std::fabs(aircraft->transform().position().x - x) > 0.01f) {
            const float at = aircraft->transform().position().x;
            // Steps of at most 0.5 m keep the aircraft inside that 3 m overlap for several frames,
            // so it cannot jump over a ring. The clamp also shortens the last step to land on x,
            // which ends the loop.
            aircraft->transform().SetPosition({at + std::clamp(x - at, -0.5f, 0.5f), 0, 0});
            course.t.Frames(1);
        }
        course.t.Frames(2);
    };
    flyTo(30);  // through the first ring
    EXPECT_EQ(course.handler->counter, 1);
    flyTo(5);   // and back through where it was
    flyTo(30);
    EXPECT_EQ(course.handler->counter, 1) << "a passed ring is out of the course";
    // From 30 to 70 the path crosses the rings at 40 and 60 and stops short of the one at 80.
    flyTo(70);  // the second and third
    EXPECT_EQ(course.handler->counter, 3);
    EXPECT_EQ(course.completed, 0);
    flyTo(90);
    EXPECT_EQ(course.handler->counter, 4);
    EXPECT_EQ(course.completed, 1);
}

}  // namespace
}  // namespace game
